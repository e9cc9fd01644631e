/*
 * Maps the forms' two Chinese font names to installed CJK families and builds fonts whose pixel
 * size comes from points. formFont substitutes the family itself; installFormFonts also gives Qt
 * fallback lists for both names, then makes the 9-point plain face the application font.
 */
#include "uikit/ui/Fonts.h"

#include <QApplication>

#include "uikit/Twips.h"

namespace kolvar::uikit {

QString substituteFamily(const QString& formFamily) {
    if (formFamily == QString::fromUtf8(kSongTi)) return QStringLiteral("Noto Sans Mono CJK SC");
    if (formFamily == QString::fromUtf8(kLiShu)) return QStringLiteral("Noto Serif CJK SC");
    return formFamily;
}

QFont formFont(const QString& formFamily, double points, bool bold) {
    QFont font(substituteFamily(formFamily));
    // Sizes are fixed at 96 pixels per inch whatever the screen reports: 9 pt gives 12 px, and 18
    // pt gives 24 px.
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    // The hint follows the form name, so if the chosen family is missing, Qt falls back to a serif
    // face for the clerical name only.
    font.setStyleHint(formFamily == QString::fromUtf8(kLiShu) ? QFont::Serif : QFont::SansSerif);
    return font;
}

QFont defaultFormFont() {
    return formFont(QString::fromUtf8(kSongTi), 9);
}

QFont headingFont() {
    return formFont(QString::fromUtf8(kLiShu), 18, true);
}

void installFormFonts() {
    QFont::insertSubstitutions(QString::fromUtf8(kSongTi),
                               {QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QString::fromUtf8(kLiShu),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK"),
                                QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(defaultFormFont());
}

}  // namespace kolvar::uikit
