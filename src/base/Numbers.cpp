#include "base/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/Fault.h"

namespace kolvar {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^n as an exact double for |n| <= 22; beyond that the nearest power the library gives.
double powerOfTen(int n) {
    double p = 1.0;
    const int m = n < 0 ? -n : n;
    if (m > 22) return std::pow(10.0, static_cast<double>(m));
    for (int i = 0; i < m; ++i) p *= 10.0;
    return p;
}

// Nearest whole number, ties to even, independent of the floating-point rounding mode.
double roundHalfEven(double x) {
    const double r = std::floor(x);
    const double d = x - r;  // exact for every finite double
    if (d > 0.5) return r + 1.0;
    if (d < 0.5) return r;
    return std::fmod(r, 2.0) == 0.0 ? r : r + 1.0;
}

// Text of a value in the general form with `digits` significant digits, as the old run time
// wrote it: exponent form when the decimal exponent (after rounding) is below -4 or at least
// `digits`, upper-case "E" with a sign and two exponent digits at least, trailing zeros
// dropped, no leading zero before the point. Locale-independent.
std::string generalForm(double value, int digits) {
    if (value == 0.0) return "0";  // also -0
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s) {
        if (c == 'e') c = 'E';
    }
    if (s.size() >= 2 && s[0] == '0' && s[1] == '.') {
        s.erase(0, 1);
    } else if (s.size() >= 3 && s[0] == '-' && s[1] == '0' && s[2] == '.') {
        s.erase(1, 1);
    }
    return s;
}

}  // namespace

double Val(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string intDigits, fracDigits, expDigits;
    bool expNegative = false;
    while (i < n && isDigit(text[i])) intDigits += text[i++];
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) fracDigits += text[i++];
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool eneg = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            eneg = text[j] == '-';
            ++j;
        }
        std::string e;
        while (j < n && isDigit(text[j])) e += text[j++];
        if (!e.empty()) {
            expDigits = e;
            expNegative = eneg;
        }
    }
    // Drop leading zeros so that the size of the integer part tells the magnitude.
    const size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
    std::string norm = (intDigits.empty() ? std::string("0") : intDigits) + "." + fracDigits + "0";
    if (!expDigits.empty()) norm += std::string("e") + (expNegative ? "-" : "") + expDigits;

    double v = 0.0;
    const auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large, or so small that it is zero: the decimal magnitude decides which.
        long long exp10 = 0;
        for (char c : expDigits) exp10 = std::min(exp10 * 10 + (c - '0'), 1000000000LL);
        if (expNegative) exp10 = -exp10;
        const size_t firstFrac = fracDigits.find_first_not_of('0');
        const long long lead = !intDigits.empty()               ? static_cast<long long>(intDigits.size())
                               : firstFrac == std::string::npos ? -1000000000LL
                                                                : -static_cast<long long>(firstFrac);
        if (lead + exp10 <= 0) return 0.0;
        raiseFault(FaultKind::Overflow, "Val");
    }
    if (res.ec != std::errc()) return 0.0;
    if (std::isinf(v)) raiseFault(FaultKind::Overflow, "Val");
    if (v == 0.0) return 0.0;
    return negative ? -v : v;
}

double RoundTo(double x, int decimals) {
    const double p = powerOfTen(decimals);
    if (decimals >= 0) return std::floor(x * p + 0.5) / p;
    return std::floor(x / p + 0.5) * p;
}

int16_t CInt(double x) {
    if (!std::isfinite(x)) raiseFault(FaultKind::Overflow, "CInt");
    const double r = roundHalfEven(x);
    if (r < -32768.0 || r > 32767.0) raiseFault(FaultKind::Overflow, "CInt");
    return static_cast<int16_t>(r);
}

int32_t CLng(double x) {
    if (!std::isfinite(x)) raiseFault(FaultKind::Overflow, "CLng");
    const double r = roundHalfEven(x);
    if (r < -2147483648.0 || r > 2147483647.0) raiseFault(FaultKind::Overflow, "CLng");
    return static_cast<int32_t>(r);
}

double Log(double x) {
    if (std::isnan(x) || x <= 0.0) raiseFault(FaultKind::InvalidValue, "Log");
    if (std::isinf(x)) raiseFault(FaultKind::Overflow, "Log");
    return std::log(x);
}

double Pow(double base, double exponent) {
    if (std::isnan(base) || std::isnan(exponent)) raiseFault(FaultKind::InvalidValue, "Pow");
    if (base < 0.0 && exponent != std::floor(exponent)) raiseFault(FaultKind::InvalidValue, "Pow");
    if (base == 0.0 && exponent < 0.0) raiseFault(FaultKind::DivisionByZero, "Pow");
    const double r = std::pow(base, exponent);
    if (!std::isfinite(r)) raiseFault(FaultKind::Overflow, "Pow");
    return r;
}

std::string Str(float value) {
    return generalForm(static_cast<double>(value), 7);
}

std::string StrD(double value) {
    return generalForm(value, 15);
}

std::string PlainDecimal(float value) {
    const double v = static_cast<double>(value);
    if (!std::isfinite(v)) return generalForm(v, 7);
    if (v == 0.0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6);
    const std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // 7 significant digits
    int exp10 = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int point = exp10 + 1;  // digits before the decimal point
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return (v < 0 ? "-" : "") + out;
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return generalForm(value, 15);
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    const bool negative = std::signbit(value);
    const double mag = std::fabs(value);

    // The value as 15 significant decimal digits d0.d1...d14 x 10^exp.
    std::string digits;
    int point = 0;  // number of digits before the decimal point
    if (mag != 0.0) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 14);
        const std::string s(buf, res.ptr);
        const size_t e = s.find('e');
        digits = s.substr(0, 1) + s.substr(2, e - 2);
        int exp10 = 0;
        std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
        point = exp10 + 1;
    } else {
        digits = "0";
        point = 1;
    }

    // Keep `point + decimals` digits, halves away from zero.
    const int keep = point + decimals;
    if (keep < 0) {
        digits = "0";
        point = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
            if (k >= 0) {
                ++digits[static_cast<size_t>(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Digits now cover whole part and at most `decimals` decimals; lay them out.
    std::string whole, frac;
    for (int k = 0; k < point; ++k)
        whole += k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] : '0';
    for (int k = 0; k < decimals; ++k) {
        const int idx = point + k;
        frac += (idx >= 0 && idx < static_cast<int>(digits.size())) ? digits[static_cast<size_t>(idx)] : '0';
    }
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string("0") : whole.substr(nz);
    const bool allZero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !allZero) ? "-" : "";
    out += whole;
    if (decimals > 0) out += "." + frac;
    return out;
}

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) raiseFault(FaultKind::Overflow, "Currency");
    const double r = roundHalfEven(value * 10000.0);
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) raiseFault(FaultKind::Overflow, "Currency");
    Currency c;
    c.scaled = static_cast<int64_t>(r);
    return c;
}

}  // namespace kolvar
