// Number texts of the data sheets: plain decimal forms with a "0" before the point of a
// number below 1, no exponent, no trailing zeros. One helper for every sheet cell and the
// wire-diameter editor.
#pragma once

#include <string>

namespace kolvar::sheets {

// The shortest plain decimal text of a Single is PlainDecimal (base/Numbers.h), shared with
// the wire-diameter editor.

// Rounded half up to a fixed count of decimals (floor(x * 10^k + 0.5) / 10^k), then written in
// its shortest plain form: 2.50 -> "2.5", 3.00 -> "3", 0.5 -> "0.5". "" for a value of 0 or
// below.
std::string RoundedText(double value, int decimals);
// The value cut to its whole part: "" for a whole part of 0 or below.
std::string CutText(double value);
// Taken to the nearest whole number, halves to even (12.5 -> "12", 13.5 -> "14"); "" when that
// number is 0 or below.
std::string WholeText(double value);

// The rounded value of RoundedText, to compare a shown value with a limit.
double RoundedValue(double value, int decimals);

}  // namespace kolvar::sheets
