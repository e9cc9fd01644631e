// The toolbar pictures of the main window, painted at start: 23 pictures of 32 x 32 pixels
// in one flat style (dark outline, the program's blue-green accent). Picture numbers are the
// image-list numbers the toolbar table uses (1..23; 21 is painted but used by no button).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kolvar::app {

inline constexpr int kToolPictureCount = 23;

QPixmap toolPicture(int number);
QIcon toolIcon(int number);

}  // namespace kolvar::app
