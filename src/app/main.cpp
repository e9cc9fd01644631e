// Kolvar: the transformer design program. Everything lives in the libraries; main() makes
// the application, the program state and the platform seams, and runs the start routine.
#include <QApplication>
#include <QScreen>

#include "engdata/AppContext.h"
#include "shell/ui/FrmTech.h"
#include "shell/ui/KolvarMain.h"
#include "shell/ui/Registry.h"
#include "uikit/Fonts.h"
#include "uikit/QtFileDialogs.h"
#include "uikit/QtMessageBox.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kolvar"));
    kolvar::uikit::installFormFonts();

    kolvar::AppContext ctx;
    kolvar::uikit::QtMessageBox box;
    kolvar::uikit::QtFileDialogs dialogs;
    kolvar::shellui::Registry registry;

    kolvar::shellui::StartEnv env;
    env.programDir = QCoreApplication::applicationDirPath().toStdString();
    env.screenPixels = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    env.box = &box;
    env.dialogs = &dialogs;
    env.registry = &registry;
    env.prepare = [&](kolvar::shellui::FrmTech& w) {
        box.setParent(&w);
        dialogs.setParent(&w);
        QObject::connect(&w, &kolvar::shellui::FrmTech::programEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
    };

    kolvar::shellui::Started started = kolvar::shellui::KolvarModule::Main(ctx, env);
    if (started.outcome != kolvar::shellui::StartOutcome::Running) return 0;
    return app.exec();
}
