// Kolvar: the transformer design program. Everything lives in the libraries; main() makes
// the application, the program state and the platform seams, and runs the start routine.
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>

#include "app/kolvar/KolvarMain.h"
#include "app/kolvar/MainWindow.h"
#include "engdata/AppContext.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/QtFileDialogs.h"
#include "uikit/ui/QtMessageBox.h"
#include "uikit/ui/QtTranslations.h"
#include "uikit/ui/Registry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kolvar"));
    kolvar::uikit::installFormFonts();
    kolvar::uikit::installQtChinese(app);  // without the catalogue Qt's own texts stay English

    kolvar::AppContext ctx;
    kolvar::uikit::QtMessageBox box;
    kolvar::uikit::QtFileDialogs dialogs;
    kolvar::uikit::Registry registry;

    kolvar::app::StartEnv env;
    env.programDir = QCoreApplication::applicationDirPath().toStdString();
    env.window.screenPixels =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    env.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.window.box = &box;
    env.window.dialogs = &dialogs;
    env.window.registry = &registry;
    env.prepare = [&](kolvar::app::MainWindow& w) {
        box.setParent(&w);
        dialogs.setParent(&w);
        QObject::connect(&w, &kolvar::app::MainWindow::programEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
    };

    kolvar::app::Started started = kolvar::app::KolvarModule::Main(ctx, env);
    if (started.outcome != kolvar::app::StartOutcome::Running) return 0;
    return app.exec();
}
