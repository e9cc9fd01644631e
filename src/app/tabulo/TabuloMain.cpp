#include "app/tabulo/TabuloMain.h"

#include <QDir>
#include <QStandardPaths>

#include "tabulo/StartChecks.h"
#include "tabulo/ui/BobbinEditWindow.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/CostEditWindows.h"
#include "tabulo/ui/LineEditWindow.h"
#include "tabulo/ui/NomalEditWindow.h"

namespace kolvar::app_tabulo {

QString defaultTabuloLockFile() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("Tabulo.lock"));
}

namespace KolvarAdj {

TabuloStart Main(const tabulo::EditorEnv& env, const std::string& arguments, const QString& lockFile) {
    TabuloStart s;
    // 1. Another instance runs.
    s.lock = std::make_unique<QLockFile>(lockFile.isEmpty() ? defaultTabuloLockFile() : lockFile);
    s.lock->setStaleLockTime(0);
    if (!s.lock->tryLock(0)) {
        s.lock.reset();
        s.outcome = TabuloOutcome::SecondInstance;
        return s;
    }
    // 2. Kolvar must stand in the program folder.
    if (!tabulo::mainProgramPresent(env.programDir)) {
        s.outcome = TabuloOutcome::MainProgramMissing;
        return s;
    }
    // 3, 4. The token selects the editor.
    const auto kind = tabulo::editorFor(arguments);
    if (!kind) {
        s.outcome = TabuloOutcome::NoToken;
        return s;
    }
    s.kind = *kind;
    switch (*kind) {
        case EditorKind::Wire:
            s.window = std::make_unique<tabulo::LineEditWindow>(env);
            break;
        case EditorKind::Colour:
            s.window = std::make_unique<tabulo::ColorEditWindow>(env);
            break;
        case EditorKind::General:
            s.window = std::make_unique<tabulo::NomalEditWindow>(env);
            break;
        case EditorKind::CorePrice:
            s.window = std::make_unique<tabulo::IrBoEditWindow>(env);
            break;
        case EditorKind::OtherCost:
            s.window = std::make_unique<tabulo::OtherCostWindow>(env);
            break;
        case EditorKind::Bobbin:
            s.window = std::make_unique<tabulo::BobbinEditWindow>(env);
            break;
    }
    s.outcome = TabuloOutcome::Editor;
    return s;
}

}  // namespace KolvarAdj
}  // namespace kolvar::app_tabulo
