// The start routine of Tabulo: refuses a second instance, a program folder without Kolvar and
// an argument string without one of the editor tokens, all silently; otherwise makes the one
// editor window the token selects. The program shows it modally and ends when it closes.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <string>

#include "shell/EditorTokens.h"
#include "tabulo/ui/EditorWindow.h"

namespace kolvar::app_tabulo {

enum class TabuloOutcome { Editor, SecondInstance, MainProgramMissing, NoToken };

struct TabuloStart {
    TabuloOutcome outcome = TabuloOutcome::NoToken;
    EditorKind kind = EditorKind::Wire;
    std::unique_ptr<QLockFile> lock;               // held while the editor runs
    std::unique_ptr<tabulo::EditorWindow> window;  // made, not yet loaded (Editor only)
};

// The lock file of the running instance: Tabulo.lock in the user's runtime folder.
QString defaultTabuloLockFile();

namespace KolvarAdj {

// arguments: the argument string (the arguments joined by blanks); lockFile: empty for the
// default. The checks run in this order: the lock, Kolvar in the program folder, the token.
TabuloStart Main(const tabulo::EditorEnv& env, const std::string& arguments, const QString& lockFile = {});

}  // namespace KolvarAdj
}  // namespace kolvar::app_tabulo
