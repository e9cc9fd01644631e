// The start routine of Kolvar: refuses a second instance and a small screen, fixes the
// folders, loads the settings and opens the main window. The program then lives on the main
// window's events until the window unloads (MainWindow::programEnded).
#pragma once

#include <QLockFile>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/kolvar/MainWindowEnv.h"

namespace kolvar {
struct AppContext;

namespace app {

class MainWindow;

struct StartEnv {
    std::string programDir;  // the folder of the executable
    // The seams of the main window; its message box and screen serve the start routine too
    // (the notices of a refused start, the screen-size check).
    MainWindowEnv window;
    QString lockFile;  // the single-instance lock; empty: defaultLockFile()
    // The user's data folder where the design-file type is registered ($XDG_DATA_HOME);
    // empty: no registration.
    QString dataHome;
    // Runs on the new main window before its load (the program connects its end to it; tests bind their
    // commands).
    std::function<void(MainWindow&)> prepare;
};

// WireLibMissing: the wire library is missing, or there and cannot be read (no file, no database).
enum class StartOutcome {
    Running,
    SecondInstance,
    SmallScreen,
    SettingsMissing,
    SettingsUnreadable,
    WireLibMissing
};

struct Started {
    StartOutcome outcome = StartOutcome::Running;
    std::unique_ptr<QLockFile> lock;     // held while the program runs
    std::unique_ptr<MainWindow> window;  // the loaded main window (Running only)
};

// The lock file of the running instance: in the user's runtime folder.
QString defaultLockFile();

// A screen of at least 1024 x 768 pixels passes.
bool screenLargeEnough(const QSize& pixels);

namespace KolvarModule {

// The start routine. The message boxes of a refused start are shown here; every outcome but
// Running means the program ends.
Started Main(AppContext& ctx, const StartEnv& env);

}  // namespace KolvarModule
}  // namespace app
}  // namespace kolvar
