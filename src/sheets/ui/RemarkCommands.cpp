#include "sheets/ui/RemarkCommands.h"

#include <optional>

#include "shell/FileDialogSeam.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/RemarkFile.h"
#include "shell/SaveDialog.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {

const char* const kRemarkPlaceholder = "(此处输入其它需要说明的内容)";

namespace {

void prepare(CommonDialog& dlg, const char* title, const std::string& dataDir, bool proposeName) {
    dlg.DialogTitle = title;
    dlg.InitDir = dataDir;
    if (proposeName) dlg.FileName = "Record1.Dsc";
    dlg.Filter = "备注文件(*.Dsc)|*.Dsc";
}

// The extension of a file name (from its last dot after the last slash), in lower case.
std::string lowerExtension(const std::string& name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

}  // namespace

void openRemark(CommonDialog& dlg, uikit::RemarkBox& box, const std::string& dataDir, bool proposeName) {
    prepare(dlg, "打开备注文件", dataDir, proposeName);
    if (!dlg.ShowOpen()) return;
    if (const std::optional<std::string> text = readRemarkFile(dlg.FileName))
        box.setText(QString::fromStdString(*text));
}

std::string remarkNameAfter(const std::string& lastName) {
    const std::string ext = lowerExtension(lastName);
    if (ext == ".dsc") return lastName;
    if (ext == ".vqd") return lastName.substr(0, lastName.size() - ext.size()) + ".Dsc";
    return {};
}

void saveRemark(CommonDialog& dlg, MessageBoxSeam& messages, const uikit::RemarkBox& box,
                const std::string& dataDir, bool proposeName) {
    prepare(dlg, "保存备注文件", dataDir, proposeName);
    if (!proposeName) dlg.FileName = remarkNameAfter(dlg.FileName);
    const std::optional<std::string> path = chooseFileToWrite(dlg, messages, nullptr, nullptr);
    if (!path) return;
    if (!writeRemarkFile(*path, box.text().toStdString())) tell(messages, Problem{msg::RemarkNotSaved});
}

void showPlaceholder(uikit::RemarkBox& box) {
    const QString placeholder = QString::fromUtf8(kRemarkPlaceholder);
    box.setText(placeholder);
    box.select(0, static_cast<int>(placeholder.size()));
}

void clearRemark(uikit::RemarkBox& box) {
    const QString placeholder = QString::fromUtf8(kRemarkPlaceholder);
    box.setText(placeholder);
    box.select(1, placeholder.size());
    box.setFocus();
}

}  // namespace kolvar::sheets
