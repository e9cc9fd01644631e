#include "sheets/NumberText.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace kolvar::sheets {

namespace {

// Drops the trailing zeros of a fixed-point text and a point left bare.
std::string trimZeros(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

double RoundedValue(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

std::string RoundedText(double value, int decimals) {
    if (!(value > 0)) return "";
    return trimZeros(FormatFixed(RoundedValue(value, decimals), decimals));
}

std::string CutText(double value) {
    const double w = std::floor(value);
    return w > 0 ? FormatFixed(w, 0) : "";
}

std::string WholeText(double value) {
    const double w = std::nearbyint(value);  // the default rounding mode: halves to even
    return w > 0 ? FormatFixed(w, 0) : "";
}

}  // namespace kolvar::sheets
