// Numbers as the old run time handled them: leading-number parsing, floor, step rounding,
// whole-number conversion with halves to even, checked division and square root, Single
// stores, and the general text form of a number. Floor, the Single store and the checked
// division and root are defined here: the design loops run them at every step.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Fault.h"

namespace kolvar {

// The leading number of a text, 0 when it does not begin with one. Leading blanks are
// skipped; a sign, digits, a point and an exponent are taken as far as they form a number:
// "12abc" -> 12, " -3.5e1x" -> -35, "abc" -> 0, ".5" -> 0.5, "1e" -> 1. Independent of the
// C locale. A number too large for a Double ("1e999") raises Overflow, as the old run time
// did; one too small to represent gives 0.
double Val(std::string_view text);

// Int(x): the largest whole number not greater than x (floor).
inline double Int(double x) {
    return std::floor(x);
}

// Rounding to a step of 10^-n, halves up: Int(x * 10^n + 0.5) * 10^-n.
double RoundTo(double x, int decimals);

// Conversion to a whole-number field: nearest, ties to even (60.5 -> 60, 61.5 -> 62).
// A NaN, an infinity or a value outside the type's range raises Overflow.
int16_t CInt(double x);
int32_t CLng(double x);

// Store into a Single: a NaN or infinity raises InvalidValue, a finite value beyond the
// float range raises Overflow. Never stores a non-finite value.
inline float CSng(double x) {
    if (!std::isfinite(x)) raiseFault(FaultKind::InvalidValue, "CSng");
    if (std::fabs(x) > static_cast<double>(FLT_MAX)) raiseFault(FaultKind::Overflow, "CSng");
    return static_cast<float>(x);
}

// Checked arithmetic: b == 0 raises DivisionByZero; a non-finite result raises Overflow.
inline double Div(double a, double b) {
    if (b == 0.0) raiseFault(FaultKind::DivisionByZero, "Div");
    const double r = a / b;
    if (!std::isfinite(r)) raiseFault(FaultKind::Overflow, "Div");
    return r;
}
// Square root: a negative argument raises InvalidValue.
inline double Sqrt(double x) {
    if (std::isnan(x) || x < 0.0) raiseFault(FaultKind::InvalidValue, "Sqrt");
    if (std::isinf(x)) raiseFault(FaultKind::Overflow, "Sqrt");
    return std::sqrt(x);
}
// Natural logarithm and power with the old run time's domain faults.
double Log(double x);
double Pow(double base, double exponent);

// The general text form of a Single: up to 7 significant digits, trailing zeros dropped,
// no leading zero before the point (0.35 -> ".35", -0.5 -> "-.5"), exponent form when the
// decimal exponent is below -4 or at least 7 (0.0001 -> ".0001", 0.00001 -> "1E-05",
// 1234567 -> "1234567", 12345678 -> "1.234568E+07", 1e9 -> "1E+09"); 0 -> "0".
// This is the CStr form: unlike the old Str function it puts no blank before a positive
// number. Independent of the C locale.
std::string Str(float value);
// The same form for a Double with up to 15 significant digits.
std::string StrD(double value);

// The number text of the data sheets and the wire-diameter editor: a Single in its shortest
// plain decimal form with up to 7 significant digits, trailing zeros dropped, one "0" before the
// point below 1 and never an exponent (0.35 -> "0.35", 1.25 -> "1.25", 0.00001 -> "0.00001",
// 12345678 -> "12345680", -0.5 -> "-0.5", 0 -> "0"). Independent of the C locale.
std::string PlainDecimal(float value);

// Formatting with a fixed number of decimals ("0.00" style): 0.5 with 2 -> "0.50";
// halves are rounded away from zero as the old Format did, on the value's 15-significant-
// digit decimal form (2.675 -> "2.68"). A result that rounds to zero carries no sign.
std::string FormatFixed(double value, int decimals);

// Currency: the value times 10,000 in 64 bits, four decimals.
struct Currency {
    int64_t scaled = 0;
    static Currency fromDouble(double value);  // rounds to 4 decimals, halves to even; range checked
    double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
    friend bool operator==(Currency, Currency) = default;
};

}  // namespace kolvar
