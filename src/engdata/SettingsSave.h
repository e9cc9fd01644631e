// The one way the program writes its settings file: every command that changes a setting
// saves through here, so a settings file that cannot be written is told to the user.
#pragma once

#include "engdata/AppContext.h"
#include "shell/MessageBoxSeam.h"

namespace kolvar {

// Writes the settings file. A failed write shows message 1335 under the title of text 1912
// (no leading blank, information icon, OK) once per run and the program goes on.
bool saveSettings(AppContext& ctx, MessageBoxSeam& box);

}  // namespace kolvar
