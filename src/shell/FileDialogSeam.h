// The seam in front of the platform's file, folder and colour dialogs. Windows ask through it
// (mostly through CommonDialog, which keeps the dialog's state between uses); the program
// plugs in QtFileDialogs and tests plug in ScriptedFileDialogs. Texts are UTF-8; paths are
// absolute. No Qt type appears here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvar {

struct FileDialogRequest {
    std::string title;
    std::string initDir;   // folder the dialog opens in
    std::string fileName;  // proposed file name (a bare name or a full path)
    // Filter pairs in the old dialog's form: "description|pattern|description|pattern",
    // a pattern may list several masks separated by ";" ("*.bmp;*.jpg").
    std::string filter;
    int filterIndex = 1;  // which pair is chosen first, from 1
};

class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    // The chosen file's full path, or nothing when the user cancels.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    // As openFile; an existing file is not questioned here: the commands that write ask
    // through chooseFileToWrite (shell/SaveDialog.h), in the catalogue's words.
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // A folder, or nothing when cancelled.
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& initDir) = 0;
    // A colour (&H00BBGGRR), or nothing when cancelled.
    virtual std::optional<uint32_t> chooseColor(uint32_t initial) = 0;
};

// The state of one common dialog control of a window: its title, folder, file name, filter
// and colour stay from one use to the next, as the old control kept them. A chosen file
// becomes FileName; a cancel leaves FileName and Color as they were.
class CommonDialog {
public:
    explicit CommonDialog(FileDialogSeam& seam) : seam_(&seam) {}

    std::string DialogTitle;
    std::string InitDir;
    std::string FileName;
    std::string Filter;
    int FilterIndex = 1;
    uint32_t Color = 0;

    // True when a file was chosen (FileName holds it).
    bool ShowOpen();
    bool ShowSave();
    // True when a colour was chosen (Color holds it); false on cancel, Color unchanged.
    bool ShowColor();

    FileDialogSeam& seam() { return *seam_; }
    void setSeam(FileDialogSeam& seam) { seam_ = &seam; }

private:
    FileDialogRequest request() const;
    FileDialogSeam* seam_;
};

}  // namespace kolvar
