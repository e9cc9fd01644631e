#include "orders/NumberText.h"

#include <cctype>

namespace kolvar::orders {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ".35" -> "0.35", "-.5" -> "-0.5"; every other text unchanged.
std::string withLeadingZero(std::string s) {
    if (!s.empty() && s[0] == '.') return "0" + s;
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') return "-0" + s.substr(1);
    return s;
}

}  // namespace

bool isNumericText(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    size_t end = n;
    while (end > i && text[end - 1] == ' ') --end;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        if (isDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    return i == end;
}

std::string singleText(float value) {
    return withLeadingZero(Str(value));
}

std::string doubleText(double value) {
    return withLeadingZero(StrD(value));
}

std::string currencyText(Currency value) {
    return withLeadingZero(StrD(value.toDouble()));
}

}  // namespace kolvar::orders
