// The start checks of the library editor that need no window: which editor the command line
// asks for, and whether Kolvar stands in the program folder. Every refusal is silent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/EditorTokens.h"

namespace kolvar::tabulo {

// The argument string as the platform hands it over: the arguments after the program's own
// path joined by single blanks.
std::string argumentString(const std::vector<std::string>& args);

// The token: the last 8 characters of the argument string, or the whole string when it is
// shorter; neither trimmed nor folded to one letter case.
std::string tokenOf(std::string_view arguments);

// The editor whose token equals the argument string's token, compared case-sensitively in
// the order of kEditorTokens; nothing when none does.
std::optional<EditorKind> editorFor(std::string_view arguments);

// True when a plain file named "Kolvar" (any letter case) stands in the program folder.
bool mainProgramPresent(const std::string& programDir);

// A file of the program folder: the folder, a "/" when it does not end in one, and rel.
std::string programFile(const std::string& programDir, const std::string& rel);

}  // namespace kolvar::tabulo
