// The design-file commands of the main window: New, Open, Save, Save As, the question whether
// to save a changed design, the order number and default file name of a new design, the
// recent-file list of the file menu and the inputs remembered for the next start. What a new or
// opened design means for the window's parts is the host's (the main window runs its parts in
// their order); this class does the files, the records and the recent list.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "record/DesignRecord.h"

class QAction;

namespace kolvar {
struct AppContext;
class CommonDialog;
class MessageBoxSeam;

namespace entry {
class InputSurface;
}  // namespace entry
namespace uikit {
class Registry;
}  // namespace uikit

namespace app {

// What the design-file commands ask of the window around them.
class DesignFileHost {
public:
    virtual ~DesignFileHost() = default;
    // New: every part shows an empty design (the record is already reset); ends on the
    // technical sheet.
    virtual void clearDesignViews() = 0;
    // Open: every part shows the design just read into the record. `oldShield` is the
    // electrostatic-shield flag in force before the file was read.
    virtual void showOpenedDesign(int16_t oldShield) = 0;
    // Save: what a part lays out only when it is shown (the production sheet's lead-out figure
    // after a design command) goes into the record before it is written.
    virtual void completeDesignForSave() = 0;
    // Status-bar panel 4: the design file's path, or "新文件".
    virtual void showFileName(const QString& text) = 0;
    // The design popup's items that only an opened design file offers.
    virtual void switchFileItems(bool fileOpened) = 0;
};

// The recent-file items of the file menu (mnuFileReOpen_0..3) and the separator below them.
struct RecentMenu {
    QList<QAction*> items;
    QAction* bar = nullptr;
};

class DesignFileCommands : public QObject {
    Q_OBJECT

public:
    DesignFileCommands(AppContext& ctx, MessageBoxSeam& box, CommonDialog& dlgCD, entry::InputSurface& inputs,
                       DesignFileHost& host, uikit::Registry* registry, RecentMenu recent, QObject* parent);

    // The current design file's name with its extension (empty before one is named).
    const std::string& fileName() const { return mFileName; }

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // True when the design was written.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void GetCurOrder();

    // Recent files, kept under the registry application and section given here.
    void setRecentKey(const QString& regApp, const QString& regSection);
    const QString& recentSection() const { return mRegSection; }
    void LoadReFiles();
    void mnuFileReOpen_Click(int index);

private:
    // Asks whether to save a changed design. False when the user wanted it saved and it was
    // not (a cancelled or failed Save As): the command that asked is abandoned. Answering No
    // leaves the design marked as changed until it is replaced.
    bool AskSaveDesign();
    void GetCurFileName();
    void AddReFiles(const std::string& path);
    void UpdateReFiles(int position);
    int FindReFiles(const std::string& path) const;
    void SaveInputDefaults();
    void clearForNew();
    // Opens `path` (Open and the recent-file list): the file is read before anything changes.
    void openPath(const std::string& path, int recentPosition);
    // Reads the design file at `path` into the window: `record` is the file already read.
    void LoadDesign(const std::string& path, const DesignRecord& record);
    bool writeDesign(const std::string& path);
    // The name chosen in a save dialog, with the design extension, becomes the design's file
    // (mFileDir, mFileName); the path to write.
    std::string choose(const std::string& chosen);
    // Runs a save; unless it wrote the design (a cancelled dialog, a failed write), the design's
    // file goes back to the one last opened or written, so that Save never aims at a name that
    // was only proposed.
    bool keepingLastGoodFile(const std::function<bool()>& save);

    AppContext& ctx_;
    MessageBoxSeam& box_;
    CommonDialog& dlgCD_;
    entry::InputSurface& inputs_;
    DesignFileHost& host_;
    uikit::Registry* registry_;
    RecentMenu recent_;
    QString mRegApp;
    QString mRegSection;
    // Form-level state: the current design file (name with extension, folder ending with "/").
    std::string mFileName;
    std::string mFileDir;
};

}  // namespace app
}  // namespace kolvar
