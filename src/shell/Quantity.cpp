#include "shell/Quantity.h"

#include <cmath>

#include "base/Numbers.h"

namespace kolvar {

std::optional<int32_t> quantityOf(double value) {
    // Within a half of the bounds the rounding lands on them or inside.
    if (!(value >= kLeastQuantity - 0.5 && value < kMostQuantity + 0.5)) return std::nullopt;
    const int32_t whole = CLng(value);
    if (whole < kLeastQuantity) return std::nullopt;
    return whole;
}

}  // namespace kolvar
