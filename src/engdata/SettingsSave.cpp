#include "engdata/SettingsSave.h"

#include <string>

#include "shell/MessageCatalog.h"
#include "shell/SettingsFile.h"

namespace kolvar {

bool saveSettings(AppContext& ctx, MessageBoxSeam& box) {
    if (KolvarModule::SaveSettings(ctx.Dirs.DataDir, ctx.Settings, ctx.Design) == FileSave::Written)
        return true;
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
