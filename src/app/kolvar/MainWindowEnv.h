// What the main window uses of the program around it: the message-box and file-dialog seams,
// the registry, the screen, and the seams of its dialogs. main() fills it for the desktop, a
// test for its scripted stand-ins; the start routine hands it to the window as it is.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QDialog;

namespace kolvar {
class ColorDialogSeam;
class FileDialogSeam;
class MessageBoxSeam;

namespace uikit {
class Registry;
}  // namespace uikit

namespace app {

struct MainWindowEnv {
    MessageBoxSeam* box = nullptr;
    FileDialogSeam* dialogs = nullptr;
    uikit::Registry* registry = nullptr;
    QSize screenPixels{1280, 1024};  // the screen the window is placed on
    // Seams of the dialogs (empty: the platform's own). runDialog shows a modal dialog and
    // returns its result (tests drive the dialog and close it); openUrl hands a web or mail
    // link to the desktop; printerNames lists the installed printers, defaultPrinter names
    // the current one at start.
    std::function<int(QDialog&)> runDialog;
    std::function<void(const QUrl&)> openUrl;
    std::function<QStringList()> printerNames;
    std::function<QString()> defaultPrinter;
    // The colour dialog of the lead colours (nullptr: Qt's own).
    ColorDialogSeam* colorDialog = nullptr;
};

}  // namespace app
}  // namespace kolvar
