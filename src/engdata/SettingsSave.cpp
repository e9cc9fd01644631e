#include "engdata/SettingsSave.h"

#include <string>
#include <utility>
#include <vector>

#include "engdata/UserMaterial.h"
#include "shell/MessageCatalog.h"
#include "shell/SettingsFile.h"

namespace kolvar {

namespace {

// Writes the settings file. A figure of the user's steel that no steel has (the user-material
// dialog leaves a figure it refuses at 0 for the run) is not written: the file keeps the figure
// it holds, and the settings in memory stay as they are.
FileSave writeSettings(AppContext& ctx) {
    SettingsRecord& s = ctx.Settings;
    std::vector<std::pair<float SettingsRecord::*, float>> refused;  // the member, its figure in memory
    for (const engdata::UserSteelFigure& f : engdata::kUserSteelFigures)
        if (engdata::steelFigureFault(*f.bound, s.*f.member)) refused.emplace_back(f.member, s.*f.member);
    if (!refused.empty()) {
        SettingsRecord stored;
        DesignRecord unused;
        int code = 0;
        // A file that can no longer be read has no figure to keep: the one in memory is written,
        // and every design refuses it as it does now.
        if (KolvarModule::LoadSettings(ctx.Dirs.DataDir, ctx.Dirs.ProgramDir, stored, unused, code))
            for (const auto& [member, figure] : refused) s.*member = stored.*member;
    }
    const FileSave done = KolvarModule::SaveSettings(ctx.Dirs.DataDir, s, ctx.Design);
    for (const auto& [member, figure] : refused) s.*member = figure;
    return done;
}

}  // namespace

bool saveSettings(AppContext& ctx, MessageBoxSeam& box) {
    if (writeSettings(ctx) == FileSave::Written) return true;
    // The settings are saved after most changes of an option; a data folder that cannot be
    // written would otherwise bring the same box after every click. Telling it once is
    // enough: the settings in memory stay in force for the run either way.
    if (ctx.SettingsSaveFailShown) return false;
    ctx.SettingsSaveFailShown = true;
    MessageBoxRequest request = composeMessage(msg::SettingsNotSaved);
    request.title = std::string(catalogText(msg::TitleSaveNotice));
    request.icon = MessageIcon::Information;
    request.buttons = MessageButtons::Ok;
    box.showMessageBox(request);
    return false;
}

}  // namespace kolvar
