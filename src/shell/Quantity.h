// A quantity of transformers: a design's production quantity (生产数量, DesignRecord::Quantity)
// and an order's quantity in the order book. Both hold whole pieces, and the design takes the
// order's, so they share one bound: the design file's 32-bit Long, from none (0) up. An order the
// book keeps is then always one the design can take, and a number beyond it is told, not stored.
#pragma once

#include <cstdint>
#include <optional>

namespace kolvar {

inline constexpr double kLeastQuantity = 0;
inline constexpr double kMostQuantity = 2147483647;

// The quantity a number stands for, rounded to the nearest whole piece (halves to the even one);
// nothing when that lies outside kLeastQuantity .. kMostQuantity (or the number is not finite).
std::optional<int32_t> quantityOf(double value);

}  // namespace kolvar
