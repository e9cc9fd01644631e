#include "uikit/ui/QtDateLocale.h"

#include <QDate>
#include <QString>

namespace kolvar::uikit {

QLocale programDateLocale() {
    const QLocale current;
    if (current.language() == QLocale::Chinese) return current;
    return QLocale(QLocale::Chinese, QLocale::China);
}

std::optional<CivilDate> QtDateLocale::read(std::string_view text, QLocale::FormatType form) const {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QDate d = locale_.toDate(s, form);
    if (!d.isValid()) return std::nullopt;
    return CivilDate{d.year(), d.month(), d.day()};
}

std::optional<CivilDate> QtDateLocale::readShort(std::string_view text) const {
    return read(text, QLocale::ShortFormat);
}

std::optional<CivilDate> QtDateLocale::readLong(std::string_view text) const {
    return read(text, QLocale::LongFormat);
}

std::string QtDateLocale::shortText(const CivilDate& d) const {
    return locale_.toString(QDate(d.year, d.month, d.day), QLocale::ShortFormat).toStdString();
}

}  // namespace kolvar::uikit
