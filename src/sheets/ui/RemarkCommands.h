// The popup commands of the two remark boxes (the technical and the production remark): open a
// remark file into the box, save the box to one, clear it to its placeholder. A cancel or a file
// that cannot be read or written ends the command and leaves the box as it was.
#pragma once

#include <string>

namespace kolvar {
class CommonDialog;

namespace uikit {
class RemarkBox;
}  // namespace uikit

namespace sheets {

// The placeholder text of both boxes.
extern const char* const kRemarkPlaceholder;

// proposeName: the dialog proposes "Record1.Dsc"; otherwise it keeps the name of its last use.
void openRemark(CommonDialog& dlg, uikit::RemarkBox& box, const std::string& dataDir, bool proposeName);
void saveRemark(CommonDialog& dlg, const uikit::RemarkBox& box, const std::string& dataDir, bool proposeName);
// The placeholder with everything after the opening bracket selected, so that typing replaces it.
void clearRemark(uikit::RemarkBox& box);
// A new design's remark: the placeholder, selected whole.
void showPlaceholder(uikit::RemarkBox& box);

}  // namespace sheets
}  // namespace kolvar
