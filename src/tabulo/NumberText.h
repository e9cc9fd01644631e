// The number text of the editors' grids and boxes (wire values, bobbin prices, core costs).
#pragma once

#include <optional>
#include <string>

namespace kolvar::tabulo {

// A value as the editors show it: the short number text (seven significant digits) with a "0"
// before the point of a magnitude below 1 (0.35 -> "0.35", -0.5 -> "-0.5", not ".35"), the
// sign kept, as Kolvar's wire lists show diameters.
std::string shownNumber(float v);

// The number a box's text begins with (0 when it begins with none), in single precision;
// nothing when that number lies beyond what a Single holds ("1e40", "-1e40", "3.5e38",
// "1e999"). A number too small to tell from 0 gives 0.
std::optional<float> typedSingle(const std::string& text);

// A number cell follows the whole text typed into it, never a part of it typed on the way
// ("1e4" of "1e40"): the number, when a Single holds it, becomes `value` and `unheld` empties;
// otherwise the text is kept in `unheld`, as typed, for the save to refuse.
void takeTyped(const std::string& text, float& value, std::string& unheld);

// The first number cell of a row table whose typed text a Single cannot hold (Row::unheld[col]
// not empty): its row (1-based, 0 when every cell holds what was typed), column and text.
struct UnheldCell {
    int row = 0;
    int col = 0;
    std::string text;
};
template <class Rows>
UnheldCell firstUnheldCell(const Rows& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        const auto& unheld = rows[i].unheld;
        for (size_t c = 0; c < unheld.size(); ++c)
            if (!unheld[c].empty()) return {i, static_cast<int>(c), unheld[c]};
    }
    return {};
}

}  // namespace kolvar::tabulo
