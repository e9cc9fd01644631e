// Qt's own texts in Chinese: the buttons and labels of the file and colour dialogs, of the
// standard message-box buttons and of the edit boxes' context menus come from Qt's catalogues,
// which speak English unless the Chinese catalogue is installed. The program is Chinese
// whatever the system's language, so both programs load it at start.
#pragma once

class QCoreApplication;

namespace kolvar::uikit {

// Loads Qt's Chinese catalogue (qtbase_zh_CN.qm) from Qt's translations folder and installs
// it in `app`, which owns it. False when the catalogue is not installed: Qt's texts then stay
// English, and the program runs as before.
bool installQtChinese(QCoreApplication& app);

}  // namespace kolvar::uikit
