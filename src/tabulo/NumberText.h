// The number text of the editors' grids and boxes (wire values, bobbin prices, core costs).
#pragma once

#include <string>

namespace kolvar::tabulo {

// A value as the editors show it: the short number text (seven significant digits) with a "0"
// before the point of a magnitude below 1 (0.35 -> "0.35", -0.5 -> "-0.5", not ".35"), the
// sign kept, as Kolvar's wire lists show diameters.
std::string shownNumber(float v);

}  // namespace kolvar::tabulo
