// Fonts of the forms. The forms name the Chinese system fonts "宋体" (the plain text face) and
// "隶书" (the clerical face of the headings); here they become the installed CJK faces. The
// text face is Noto Sans Mono CJK SC: like the face the layouts were drawn for, it gives a
// Latin character half the width of a Chinese one (6 and 12 pixels at 9 points), so captions
// and cell texts fit the twips tables. Headings take Noto Serif CJK SC. Sizes are given in
// points and set as pixel sizes at 96 pixels per inch, so that text fits the twips layouts
// on every screen.
#pragma once

#include <QFont>
#include <QString>

namespace kolvar::uikit {

inline constexpr const char* kSongTi = "宋体";
inline constexpr const char* kLiShu = "隶书";

// The installed family that stands in for a form's font name; other names come back unchanged.
QString substituteFamily(const QString& formFamily);

// A font as a form declares it: family (form name), size in points, weight.
QFont formFont(const QString& formFamily, double points, bool bold = false);

// The plain text font of every form: "宋体" 9 pt.
QFont defaultFormFont();

// The sheet and window headings: "隶书" 18 pt bold.
QFont headingFont();

// Registers the substitutions with Qt and makes the plain form font the application font.
// Called once by each program before its first window.
void installFormFonts();

}  // namespace kolvar::uikit
