#include "app/kolvar/KolvarMain.h"

#include <QDir>
#include <QStandardPaths>

#include "app/kolvar/FileType.h"
#include "app/kolvar/MainWindow.h"
#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "shell/MessageBoxSeam.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/SettingsFile.h"
#include "uikit/Twips.h"

namespace kolvar::app {

QString defaultLockFile() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("Kolvar.lock"));
}

bool screenLargeEnough(const QSize& pixels) {
    // The screen's size in twips, back in whole pixels (32-bit: a wide screen holds more
    // twips than a 16-bit integer can).
    const int64_t widthTwips = static_cast<int64_t>(pixels.width()) * uikit::kTwipsPerPixel;
    const int64_t heightTwips = static_cast<int64_t>(pixels.height()) * uikit::kTwipsPerPixel;
    const int64_t width = widthTwips / uikit::kTwipsPerPixel;
    const int64_t height = heightTwips / uikit::kTwipsPerPixel;
    return width >= 1024 && height >= 768;
}

namespace {

std::string text(int id) {
    return std::string(catalogText(id));
}

void notice(MessageBoxSeam& box, const std::string& body, int titleId) {
    MessageBoxRequest r;
    r.text = body;
    r.title = " " + text(titleId);
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::Ok;
    box.showMessageBox(r);
}

}  // namespace

namespace KolvarModule {

Started Main(AppContext& ctx, const StartEnv& env) {
    Started s;
    // 1. Second instance.
    s.lock = std::make_unique<QLockFile>(env.lockFile.isEmpty() ? defaultLockFile() : env.lockFile);
    s.lock->setStaleLockTime(0);
    if (!s.lock->tryLock(0)) {
        notice(*env.window.box, text(msg::AlreadyRunning), msg::TitleAlreadyRunning);
        s.lock.reset();
        s.outcome = StartOutcome::SecondInstance;
        return s;
    }
    // 2. Screen size.
    if (!screenLargeEnough(env.window.screenPixels)) {
        notice(*env.window.box,
               text(msg::ScreenTooSmall) + "\r\n\r\n" + text(msg::ScreenAdjustHint) + "\r\n\r\n",
               msg::TitleScreenResolution);
        s.outcome = StartOutcome::SmallScreen;
        return s;
    }
    // 3. Folders.
    ctx.Dirs.setProgramDir(env.programDir);
    // 4. Settings. A file that is missing or cannot be read ends the program (nothing is written
    // over it); one that is incomplete is told, and the start goes on with what it held.
    if (!kolvar::KolvarModule::LoadSettings(ctx.Dirs.DataDir, ctx.Dirs.ProgramDir, ctx.Settings, ctx.Design,
                                            ctx.LastMessageCode)) {
        s.outcome = ctx.LastMessageCode == msg::SettingsFileUnreadable ? StartOutcome::SettingsUnreadable
                                                                       : StartOutcome::SettingsMissing;
        kolvar::tell(*env.window.box, kolvar::takePending(ctx.LastMessageCode));
        return s;
    }
    kolvar::tell(*env.window.box, kolvar::takePending(ctx.LastMessageCode));
    ctx.Dirs.UserDir = ctx.Settings.UserDir;
    // The design-file type on the desktop, when missing or naming another program path.
    RegisterFileType(env.dataHome, QString::fromStdString(ctx.Dirs.ProgramDir) + QStringLiteral("Kolvar"));
    // 5. The main window.
    s.window = std::make_unique<MainWindow>(ctx, env.window);
    if (env.prepare) env.prepare(*s.window);
    bool loaded = true;
    try {
        loaded = s.window->Form_Load();
    } catch (const RuntimeFault&) {
        // A fault inside a load step ends that step; the window opens with what was loaded.
        s.window->show();
    }
    if (!loaded) {
        s.window.reset();
        s.outcome = StartOutcome::WireLibMissing;
        return s;
    }
    return s;
}

}  // namespace KolvarModule
}  // namespace kolvar::app
