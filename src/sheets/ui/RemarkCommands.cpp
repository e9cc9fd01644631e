#include "sheets/ui/RemarkCommands.h"

#include <optional>

#include "base/Record.h"
#include "shell/DesignNames.h"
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

}  // namespace

Problem openRemark(CommonDialog& dlg, uikit::RemarkBox& box, const std::string& dataDir, bool proposeName) {
    prepare(dlg, "打开备注文件", dataDir, proposeName);
    if (!proposeName) dlg.FileName = remarkNameAfter(dlg.FileName);
    if (!dlg.ShowOpen()) return kNoProblem;
    FileRead why = FileRead::Ok;
    const std::optional<std::string> text = readRemarkFile(dlg.FileName, &why);
    if (text) {
        // Measured as the box will keep it: a file of bare line feeds takes a byte more a line
        // there, and a remark no file can hold whole is not taken.
        const QString read = QString::fromStdString(*text);
        if (!uikit::RemarkBox::keepsWhole(read)) return Problem{msg::RemarkTooLarge};
        box.setText(read);
    }
    if (why == FileRead::TooLarge) return Problem{msg::RemarkTooLarge};
    // A file that is there but cannot be read (no permission, a read error) is told as such.
    if (why == FileRead::Unreadable && isRegularFile(dlg.FileName)) return Problem{msg::RemarkUnreadable};
    return kNoProblem;
}

std::string remarkNameAfter(const std::string& lastName) {
    const std::string design = kDesignExtension;
    if (hasExtension(lastName, ".Dsc")) return lastName;
    if (hasExtension(lastName, design)) return lastName.substr(0, lastName.size() - design.size()) + ".Dsc";
    return {};
}

Problem saveRemark(CommonDialog& dlg, MessageBoxSeam& messages, const uikit::RemarkBox& box,
                   const std::string& dataDir, bool proposeName) {
    // A remark no file can hold whole is told before a name is asked for.
    const std::string text = box.text().toStdString();
    if (!remarkFits(text)) return Problem{msg::RemarkTooLong};
    prepare(dlg, "保存备注文件", dataDir, proposeName);
    if (!proposeName) dlg.FileName = remarkNameAfter(dlg.FileName);
    const std::optional<std::string> path = chooseFileToWrite(dlg, messages, nullptr, nullptr);
    if (!path) return kNoProblem;
    if (const FileSave saved = writeRemarkFile(*path, text); saved != FileSave::Written)
        return fileNotSaved(msg::RemarkNotSaved, *path, saved);
    return kNoProblem;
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
