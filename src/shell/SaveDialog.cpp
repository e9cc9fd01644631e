#include "shell/SaveDialog.h"

#include "base/Record.h"
#include "shell/FileDialogSeam.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"

namespace kolvar {

bool askToReplace(MessageBoxSeam& box) {
    return askSaveNotice(box, " " + std::string(catalogText(msg::OverwriteQuestion)));
}

std::optional<std::string> chooseFileToWrite(CommonDialog& dlg, MessageBoxSeam& box,
                                             const std::function<void()>& prepare,
                                             const std::function<std::string(const std::string&)>& toPath) {
    // A user who keeps answering No is still let out in the end.
    for (int guard = 0; guard < 1000; ++guard) {
        if (prepare) prepare();
        if (!dlg.ShowSave()) return std::nullopt;
        std::string path = toPath ? toPath(dlg.FileName) : dlg.FileName;
        if (!replacesAFile(path) || askToReplace(box)) return path;
    }
    return std::nullopt;
}

}  // namespace kolvar
