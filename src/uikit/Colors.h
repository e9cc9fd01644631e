// Colours as the old forms stored them: a 32-bit value &H00BBGGRR (red in the low byte), or a
// system colour &H800000nn (nn the system colour index). Grid cells and design records keep
// these values. The windows turn them into QColor through ui/QtColors.h.
#pragma once

#include <cstdint>

namespace kolvar::uikit {

// System colours used by the windows.
inline constexpr uint32_t kSysWindowBackground = 0x80000005u;
inline constexpr uint32_t kSysWindowText = 0x80000008u;
inline constexpr uint32_t kSysButtonFace = 0x8000000Fu;
inline constexpr uint32_t kSysButtonShadow = 0x80000010u;
inline constexpr uint32_t kSysGrayText = 0x80000011u;
inline constexpr uint32_t kSysButtonText = 0x80000012u;
inline constexpr uint32_t kSysButtonHighlight = 0x80000014u;

// Plain colours the windows use.
inline constexpr uint32_t kGreyCell = 0xE0E0E0u;  // a cell or box that does not apply
inline constexpr uint32_t kWhite = 0xFFFFFFu;
inline constexpr uint32_t kTitleBlue = 0x0099790Au;  // headings and frame captions
inline constexpr uint32_t kGreen = 0x00008000u;

// True for a system colour value (&H800000nn).
constexpr bool isSystemColor(uint32_t value) {
    return (value & 0xFF000000u) == 0x80000000u;
}

// The red, green and blue of a stored value as 0x00RRGGBB. System colours take a fixed classic
// palette so that a window looks the same on every desktop; the top byte of a plain value is
// ignored.
uint32_t toRgb(uint32_t value);

}  // namespace kolvar::uikit
