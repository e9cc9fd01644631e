// Saving the settings: a settings file that cannot be written is told to the user once per
// run, and the program goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// Ways a data folder refuses the settings file; each fails for root too.
struct Refusal {
    const char* what;
    std::function<void(const fs::path& data)> apply;
    std::function<void(const fs::path& data)> undo;
};

TEST(SettingsSaveNotice, AFailedWriteIsToldOnceAndASuccessSilently) {
    const Refusal refusals[] = {
        {"Kolvar.dat is a folder",
         [](const fs::path& data) { fs::create_directories(data / "Kolvar.dat" / "x"); },
         [](const fs::path& data) { fs::remove_all(data / "Kolvar.dat"); }},
        {"the data folder is a file",
         [](const fs::path& data) {
             fs::remove_all(data);
             test::writeBytes(data, "not a folder");
         },
         [](const fs::path& data) {
             fs::remove(data);
             fs::create_directories(data);
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        test::TempDir dir;
        AppContext ctx;
        ctx.Dirs.setProgramDir(dir.str());
        const fs::path data = dir.path() / "Data";
        fs::create_directories(data);
        ScriptedMessageBox box;

        r.apply(data);
        ctx.Design.Ambient = 35;
        EXPECT_FALSE(saveSettings(ctx, box));
        ASSERT_EQ(box.shown().size(), 1u);
        const MessageBoxRequest& shown = box.shown()[0];
        EXPECT_EQ(shown.text, "错误代码：1335\r\n\r\n无法写入设置文件 Kolvar.dat，设置没有保存！ ");
        EXPECT_EQ(shown.title, "数据保存提示");
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(ctx.Settings.DefAmbient, 35);  // the settings in memory stay in force
        EXPECT_EQ(ctx.LastMessageCode, 0);       // nothing left pending for another box

        // Told once: the next failure of the run is silent.
        EXPECT_FALSE(saveSettings(ctx, box));
        EXPECT_EQ(box.shown().size(), 1u);

        // A save that works shows nothing and writes the whole record.
        r.undo(data);
        box.clear();
        EXPECT_TRUE(saveSettings(ctx, box));
        EXPECT_TRUE(box.shown().empty());
        EXPECT_EQ(test::readBytes(data / "Kolvar.dat"), encodeSettings(ctx.Settings));
    }

    // A run whose saves all work never shows the box.
    test::TempDir dir;
    AppContext ctx;
    ctx.Dirs.setProgramDir(dir.str());
    fs::create_directories(dir.path() / "Data");
    ScriptedMessageBox box;
    EXPECT_TRUE(saveSettings(ctx, box));
    EXPECT_TRUE(saveSettings(ctx, box));
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(ctx.SettingsSaveFailShown);
}

}  // namespace
}  // namespace kolvar
