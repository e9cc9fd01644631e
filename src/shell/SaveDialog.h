// The save dialog that never lets a file be replaced unasked: every command that writes a
// file the user names goes through it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kolvar {

class CommonDialog;
class MessageBoxSeam;

// The catalogue's question whether to replace a file that exists (1332); true for Yes.
bool askToReplace(MessageBoxSeam& box);

// Shows the save dialog until the user names a file that does not exist yet, or one that does
// (replacesAFile: anything but a folder, a link counting as what it names) and answers Yes to
// the catalogue's question whether to replace it (1332); No shows the dialog again. `prepare`, when given,
// sets the dialog up before each showing; `toPath` turns the name chosen into the path that will be written
// (it may add an extension, and it may note the choice). The path, or nothing when the user cancels.
std::optional<std::string> chooseFileToWrite(CommonDialog& dlg, MessageBoxSeam& box,
                                             const std::function<void()>& prepare,
                                             const std::function<std::string(const std::string&)>& toPath);

}  // namespace kolvar
