#include "shell/ScriptedFileDialogs.h"

namespace kolvar {

std::optional<std::string> ScriptedFileDialogs::openFile(const FileDialogRequest& request) {
    calls_.push_back({Kind::Open, request, 0});
    return take(opens_);
}

std::optional<std::string> ScriptedFileDialogs::saveFile(const FileDialogRequest& request) {
    calls_.push_back({Kind::Save, request, 0});
    return take(saves_);
}

std::optional<std::string> ScriptedFileDialogs::chooseFolder(const std::string& title,
                                                             const std::string& initDir) {
    FileDialogRequest r;
    r.title = title;
    r.initDir = initDir;
    calls_.push_back({Kind::Folder, r, 0});
    return take(folders_);
}

std::optional<uint32_t> ScriptedFileDialogs::chooseColor(uint32_t initial) {
    calls_.push_back({Kind::Color, {}, initial});
    return take(colors_);
}

}  // namespace kolvar
