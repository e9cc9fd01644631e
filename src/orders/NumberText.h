// Numbers in the boxes of the order book and the cost report.
#pragma once

#include <string>
#include <string_view>

#include "base/Numbers.h"

namespace kolvar::orders {

// True when the whole text (blanks around it allowed) reads as one decimal number: an optional
// sign, digits with at most one full stop (at least one digit), an optional exponent. "12",
// " -3.5 ", ".5", "1e3" read; "", "-", ".", "12abc", "1,000" do not.
bool isNumericText(std::string_view text);

// The general text form of a Single with a zero before the point of a magnitude below 1
// ("0.35", "-0.5"); "0" for 0.
std::string singleText(float value);
// The same for a Double with up to 15 significant digits ("0.300000011920929").
std::string doubleText(double value);
// A currency value with at most four decimals and the leading zero ("0.25", "12.5").
std::string currencyText(Currency value);

}  // namespace kolvar::orders
