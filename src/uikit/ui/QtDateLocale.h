// The date forms of the program's locale for the date rules of base/DateText.h.
#pragma once

#include <QLocale>

#include "base/DateText.h"

namespace kolvar::uikit {

// The locale whose date forms the program reads and writes: the program's locale (the
// system's unless the program set another) when it is a Chinese one, else the Chinese locale
// of China, so that the order number and the dates read "2026/12/15" as the rest of the
// program reads Chinese, never "15 Dec 2026".
QLocale programDateLocale();

class QtDateLocale : public DateLocale {
public:
    explicit QtDateLocale(QLocale locale = programDateLocale()) : locale_(std::move(locale)) {}
    std::optional<CivilDate> readShort(std::string_view text) const override;
    std::optional<CivilDate> readLong(std::string_view text) const override;
    std::string shortText(const CivilDate& d) const override;

private:
    std::optional<CivilDate> read(std::string_view text, QLocale::FormatType form) const;
    QLocale locale_;
};

}  // namespace kolvar::uikit
