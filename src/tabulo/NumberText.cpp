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

void takeTypedMoney(const std::string& text, float& value, std::string& unheld) {
    if (const std::optional<float> v = typedMoney(text)) {
        value = *v;
        unheld.clear();
    } else {
        unheld = text;
    }
}

void takeTyped(const std::string& text, float& value, std::string& unheld) {
    if (const std::optional<float> v = typedSingle(text)) {
        value = *v;
        unheld.clear();
    } else {
        unheld = text;
    }
}

}  // namespace kolvar::tabulo
