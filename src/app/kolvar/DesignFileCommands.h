// The design-file commands of the main window: New, Open, Save, Save As, the question whether
// to save a changed design, the reading of a design file into the window, the order number and
// default file name of a new design, the recent-file list of the file menu and the inputs
// remembered for the next start.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "record/DesignRecord.h"

namespace kolvar::app {

class MainWindow;

class DesignFileCommands {
public:
    explicit DesignFileCommands(MainWindow& window) : w_(window) {}

    // Form-level state: the current design file (name with extension, folder ending with "/"),
    // and the electrostatic-shield flag in force before a file was read.
    std::string mFileName;
    std::string mFileDir;
    int16_t mOldShield = 0;

    // SEAMS joined at merge:
    // - clearPickList: New empties the floating pick list (the requirement entry's cboFloat).
    std::function<void()> clearPickList;

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // True when the design was written.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    // Asks whether to save a changed design. False when the user wanted it saved and it was
    // not (a cancelled or failed Save As): the command that asked is abandoned. Answering No
    // leaves the design marked as changed until it is replaced.
    bool AskSaveDesign();
    // Reads the design file at `path` into the window: `record` is the file already read.
    void LoadDesign(const std::string& path, const DesignRecord& record);
    void GetCurOrder();
    void GetCurFileName();

    // Recent files.
    void LoadReFiles();
    void AddReFiles(const std::string& path);
    void UpdateReFiles(int position);
    int FindReFiles(const std::string& path) const;
    void mnuFileReOpen_Click(int index);
    void SaveInputDefaults();

private:
    void clearForNew();
    // Opens `path` (Open and the recent-file list): the file is read before anything changes.
    void openPath(const std::string& path, int recentPosition);
    bool writeDesign(const std::string& path);
    void loadSketchFile();

    MainWindow& w_;
};

}  // namespace kolvar::app
