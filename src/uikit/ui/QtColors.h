// Stored colour values (&H00BBGGRR or a system colour, see uikit/Colors.h) as QColor and back.
#pragma once

#include <QColor>
#include <cstdint>

#include "uikit/Colors.h"

namespace kolvar::uikit {

// The QColor of a stored value.
inline QColor fromBgr(uint32_t value) {
    const uint32_t rgb = toRgb(value);
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// The stored value of a colour: &H00BBGGRR.
inline uint32_t toBgr(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

}  // namespace kolvar::uikit
