#include "tabulo/NumberText.h"

#include "base/Fault.h"
#include "base/Numbers.h"

namespace kolvar::tabulo {

std::string shownNumber(float v) {
    std::string s = Str(v);
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

std::optional<float> typedSingle(const std::string& text) {
    try {
        return CSng(Val(text));
    } catch (const RuntimeFault&) {
        return std::nullopt;  // beyond a Double, or beyond a Single
    }
}

namespace {

// A cell takes the number its parser made of the text, or keeps the text it cannot hold.
void take(const std::optional<float>& parsed, const std::string& text, float& value, std::string& unheld) {
    if (parsed) {
        value = *parsed;
        unheld.clear();
    } else {
        unheld = text;
    }
}

}  // namespace

void takeTyped(const std::string& text, float& value, std::string& unheld) {
    take(typedSingle(text), text, value, unheld);
}

}  // namespace kolvar::tabulo
