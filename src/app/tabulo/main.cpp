// Tabulo: the library editor. Kolvar starts it with one editor token; the start routine makes
// that editor, which runs modally, and the program ends when it closes.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tabulo/TabuloMain.h"
#include "tabulo/StartChecks.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/QtFileDialogs.h"
#include "uikit/ui/QtMessageBox.h"
#include "uikit/ui/QtTranslations.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const std::string arguments = kolvar::tabulo::argumentString(args);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulo"));
    kolvar::uikit::installFormFonts();
    kolvar::uikit::installQtChinese(app);  // without the catalogue Qt's own texts stay English

    kolvar::uikit::QtMessageBox box;
    kolvar::uikit::QtFileDialogs dialogs;
    kolvar::tabulo::EditorEnv env;
    env.programDir = QCoreApplication::applicationDirPath().toStdString();
    env.box = &box;
    env.dialogs = &dialogs;

    kolvar::app_tabulo::TabuloStart started;
    // Kolvar gone when the editor loads: the program ends at once, without any window event.
    env.endProgram = [&started] {
        if (started.lock) started.lock->unlock();
        std::_Exit(0);
    };
    started = kolvar::app_tabulo::KolvarAdj::Main(env, arguments);
    if (started.outcome != kolvar::app_tabulo::TabuloOutcome::Editor) return 0;
    box.setParent(started.window.get());
    dialogs.setParent(started.window.get());
    if (!started.window->Form_Load()) return 0;
    started.window->exec();
    return 0;
}
