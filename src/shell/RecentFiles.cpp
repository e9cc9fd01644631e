#include "shell/RecentFiles.h"

#include <algorithm>
#include <cmath>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace kolvar {

namespace {

std::string slotKey(int slot) {
    return "File" + std::to_string(slot);
}

int previousSlot(int slot) {
    return slot - 1 < 0 ? 3 : slot - 1;
}

}  // namespace

int recentFirstSlot(const RecentStore& store) {
    std::string text = store.get("FirstFile");
    if (text.empty()) text = "0";
    double v = 0;
    try {
        v = Val(text);
    } catch (const RuntimeFault&) {
        v = 0;
    }
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, 0.0, 3.0);
    return CLng(v);
}

std::vector<std::string> recentFiles(const RecentStore& store) {
    std::vector<std::string> out;
    int j = recentFirstSlot(store);
    for (int i = 0; i <= 3; ++i) {
        const std::string path = store.get(slotKey(j));
        if (path.empty()) break;
        out.push_back(path);
        j = j == 3 ? 0 : j + 1;
    }
    return out;
}

void addRecentFile(RecentStore& store, const std::string& path) {
    if (Trim(path).empty()) return;
    const int slot = previousSlot(recentFirstSlot(store));
    store.set("FirstFile", std::to_string(slot));
    store.set(slotKey(slot), path);
}

void moveRecentToFront(RecentStore& store, int position) {
    const int first = recentFirstSlot(store);
    if (position == 3) {
        store.set("FirstFile", std::to_string(previousSlot(first)));
        return;
    }
    if (position != 1 && position != 2) return;
    int s = first + position;
    if (s >= 4) s -= 4;
    const std::string chosen = store.get(slotKey(s));
    for (int guard = 0; guard < 4; ++guard) {
        const int p = previousSlot(s);
        const std::string v = store.get(slotKey(p));
        if (v.empty() || s == first) break;
        store.set(slotKey(s), v);
        s = p;
    }
    store.set(slotKey(first), chosen);
}

}  // namespace kolvar
