// The popup commands of the two remark boxes (the technical and the production remark): open a
// remark file into the box, save the box to one, clear it to its placeholder. A cancel or a file
// that cannot be read ends the command and leaves the box as it was; a save that cannot be
// written leaves the old file whole and is told.
#pragma once

#include <string>

#include "shell/Problem.h"

namespace kolvar {
class CommonDialog;
class MessageBoxSeam;

namespace uikit {
class RemarkBox;
}  // namespace uikit

namespace sheets {

// The placeholder text of both boxes.
extern const char* const kRemarkPlaceholder;

// proposeName: the dialog proposes "Record1.Dsc"; otherwise it keeps the name of its last use,
// except that it never proposes a design file's name (see remarkNameAfter). A file larger than
// any remark is not read: the box keeps its text and the problem says so (1348).
[[nodiscard]] Problem openRemark(CommonDialog& dlg, uikit::RemarkBox& box, const std::string& dataDir,
                                 bool proposeName);
// Asks before replacing an existing file; returns the problem of a file that cannot be written
// (1344: also one the user may not write) and of a text no remark file can hold whole (1351,
// told before the dialog).
[[nodiscard]] Problem saveRemark(CommonDialog& dlg, MessageBoxSeam& messages, const uikit::RemarkBox& box,
                                 const std::string& dataDir, bool proposeName);
// The name a remark open or save proposes after the dialog's last use: a remark file's name as it was,
// a design file's (*.Vqd) with the remark extension in its place ("/u/2.Vqd" gives "/u/2.Dsc"),
// and nothing after any other file.
std::string remarkNameAfter(const std::string& lastName);
// The placeholder with everything after the opening bracket selected, so that typing replaces it.
void clearRemark(uikit::RemarkBox& box);
// A new design's remark: the placeholder, selected whole.
void showPlaceholder(uikit::RemarkBox& box);

}  // namespace sheets
}  // namespace kolvar
