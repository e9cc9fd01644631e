#include "shell/FileDialogSeam.h"

namespace kolvar {

FileDialogRequest CommonDialog::request() const {
    FileDialogRequest r;
    r.title = DialogTitle;
    r.initDir = InitDir;
    r.fileName = FileName;
    r.filter = Filter;
    r.filterIndex = FilterIndex;
    return r;
}

bool CommonDialog::ShowOpen() {
    auto chosen = seam_->openFile(request());
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool CommonDialog::ShowSave() {
    auto chosen = seam_->saveFile(request());
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool CommonDialog::ShowColor() {
    auto chosen = seam_->chooseColor(Color);
    if (!chosen) return false;
    Color = *chosen;
    return true;
}

}  // namespace kolvar
