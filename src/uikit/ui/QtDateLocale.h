// The system locale's date forms for the date rules of base/DateText.h.
#pragma once

#include <QLocale>

#include "base/DateText.h"

namespace kolvar::uikit {

class QtDateLocale : public DateLocale {
public:
    explicit QtDateLocale(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}
    std::optional<CivilDate> readShort(std::string_view text) const override;
    std::optional<CivilDate> readLong(std::string_view text) const override;
    std::string shortText(const CivilDate& d) const override;

private:
    std::optional<CivilDate> read(std::string_view text, QLocale::FormatType form) const;
    QLocale locale_;
};

}  // namespace kolvar::uikit
