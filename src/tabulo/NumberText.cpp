#include "tabulo/NumberText.h"

#include "base/Fault.h"
#include "base/Numbers.h"
#include "db/Database.h"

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

std::optional<float> typedMoney(const std::string& text) {
    try {
        const double typed = Val(text);
        // The single the save writes must fit as well: near the bound it rounds away from zero.
        const float single = CSng(typed);
        if (!db::fitsCurrencyField(typed) || !db::fitsCurrencyField(single)) return std::nullopt;
        return single;
    } catch (const RuntimeFault&) {
        return std::nullopt;  // beyond a Double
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

void takeTypedMoney(const std::string& text, float& value, std::string& unheld) {
    take(typedMoney(text), text, value, unheld);
}

void takeTyped(const std::string& text, float& value, std::string& unheld) {
    take(typedSingle(text), text, value, unheld);
}

}  // namespace kolvar::tabulo
