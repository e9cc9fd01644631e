// The platform side of the file-dialog seam: QFileDialog, QColorDialog.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "shell/FileDialogSeam.h"

namespace kolvar::uikit {

class QtFileDialogs : public FileDialogSeam {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initDir) override;
    std::optional<uint32_t> chooseColor(uint32_t initial) override;

private:
    QPointer<QWidget> parent_;
};

// Qt name filters of an old-style filter "description|pattern|...": each pair becomes
// "description (masks)" where every letter of a mask matches either case ("*.Dsc" becomes
// "*.[Dd][Ss][Cc]"), since file names on this platform are case-sensitive and the old
// dialogs were not: "TechLib.MDB" finds "TechLib.mdb". The dialogs hide these masks and show
// the description, which gets the masks as written when it names none itself.
QStringList qtNameFilters(const std::string& filter);
// One mask made blind to letter case.
QString caseBlindMask(const QString& mask);

// The path the dialog opens on: the proposed file name inside the initial folder (a full path
// in the file name wins).
QString initialPath(const FileDialogRequest& request);

}  // namespace kolvar::uikit
