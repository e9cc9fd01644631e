// The design-file type on the desktop: a shared-mime-info package for
// application/x-kolvar-design (glob *.Vqd, with its icon) and a .desktop entry that starts
// Kolvar by its absolute path, written under the user's data folder ($XDG_DATA_HOME,
// usually ~/.local/share). The desktop learns the type at its next mime-database update
// (`update-mime-database ~/.local/share/mime` makes it known at once).
#pragma once

#include <QString>

namespace kolvar::app {

inline constexpr const char* kDesignMimeType = "application/x-kolvar-design";

// The three files under a data folder.
QString mimePackagePath(const QString& dataHome);   // mime/packages/kolvar-design.xml
QString desktopEntryPath(const QString& dataHome);  // applications/kolvar.desktop
QString mimeIconPath(const QString& dataHome);      // icons/hicolor/48x48/mimetypes/...png

QString mimePackageText();
// False for a program path that an entry cannot name (a line break or another control
// character in it).
bool desktopEntryCanName(const QString& kolvarPath);
QString desktopEntryText(const QString& kolvarPath);

// True when the files are present and the entry starts this program path.
bool fileTypeRegistered(const QString& dataHome, const QString& kolvarPath);

namespace KolvarModule {
// Writes the files when they are missing or name another program path; a path that an entry
// cannot name registers nothing. Failures are passed over (false); nothing is shown.
bool RegisterFileType(const QString& dataHome, const QString& kolvarPath);
}  // namespace KolvarModule

}  // namespace kolvar::app
