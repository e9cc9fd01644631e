#include "shell/Helpers.h"

#include <exception>

#include "base/Gbk.h"
#include "base/Text.h"

namespace kolvar::KolvarModule {

namespace {
constexpr const char* kSeparators = "/\\";
constexpr int32_t kNarrowTwips = 90;
constexpr int32_t kWideTwips = 180;
}  // namespace

std::string FileNameOf(const std::string& path) {
    if (path.empty()) return "1";
    size_t cut = path.find_last_of(kSeparators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of(kSeparators);
    return cut == std::string::npos ? path : path.substr(0, cut + 1);
}

std::string FirstToken(const std::string& text) {
    return text.substr(0, text.find(' '));
}

std::string ClipToWidth(const std::string& text, int32_t widthTwips) {
    std::u32string kept;
    int64_t used = 0;
    for (char32_t cp : toCodePoints(text)) {
        int32_t w = isSingleByte(cp) ? kNarrowTwips : kWideTwips;
        if (used + w <= widthTwips) {
            kept += cp;
            used += w;
        }
    }
    return fromCodePoints(kept);
}

std::string helpDocumentPath(const std::string& programDir, const std::string& docName) {
    std::string dir = programDir;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    std::string name = docName;
    size_t dot = name.find_last_of('.');
    size_t sep = name.find_last_of(kSeparators);
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) name.erase(dot);
    return dir + "Help/" + name + ".html";
}

}  // namespace kolvar::KolvarModule
