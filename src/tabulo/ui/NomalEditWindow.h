// frmNomal: the general table editor. A library file of TechLib, WorkLib or IsoMLib is chosen
// through the open dialog, its tables listed, one table opened and walked one record at a
// time; records are added and deleted at once and edited values stored by Save. The group at
// the right creates and deletes insulation configuration tables of IsoMLib.mdb while no file
// has been opened.
#pragma once

#include <array>

#include "shell/FileDialogSeam.h"
#include "tabulo/GeneralTable.h"
#include "tabulo/ui/EditorWindow.h"

namespace kolvar::uikit {
class FlexGrid;
}

namespace kolvar::tabulo {

class NomalEditWindow : public EditorWindow {
    Q_OBJECT

public:
    explicit NomalEditWindow(const EditorEnv& env, QWidget* parent = nullptr);

    bool editsPending() const override { return mDirty_; }

    GeneralTable& table() { return table_; }
    const std::string& dbPath() const { return mDbPath_; }
    uikit::FlexGrid* MSFlexGrid1() const { return grid1_; }
    QGroupBox* Frame1(int i) const { return frames_.at(static_cast<size_t>(i)); }
    QLabel* Label1(int i) const { return labels_.at(static_cast<size_t>(i)); }
    QLineEdit* Text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
    QLineEdit* Text3() const { return text3_; }
    QPushButton* cmdFirst() const { return cmd8_; }
    QPushButton* cmdPrevious() const { return cmd9_; }
    QPushButton* cmdNext() const { return cmd10_; }
    QPushButton* cmdLast() const { return cmd11_; }
    QPushButton* cmdAdd() const { return cmd3_; }
    QPushButton* cmdDelete() const { return cmd5_; }
    QPushButton* cmdSave() const { return cmd4_; }
    QPushButton* cmdOpen() const { return cmd2_; }
    QPushButton* cmdNewTable() const { return cmd6_; }
    QPushButton* cmdDropTable() const { return cmd7_; }
    QPushButton* cmdExit() const { return cmd1_; }

    // A click on row `row` of the table list.
    void clickTableRow(int row);

protected:
    void loadEditor() override;

private:
    // A write refused by the table's rule: the row and rule named with the offer to read it again.
    void refusedByRule(const db::RowsBreakRule& e);
    void Command2_Click();  // open a library file
    // Opens a table of the file and shows its record at `position` (the nearest there is).
    void openTable(const std::string& name, int position);
    void showRecord();
    void SetNavState();
    void setRecordCommands(bool on);
    void lockUntilSave();
    void Command3_Click();  // add
    void Command5_Click();  // delete
    void Command4_Click();  // save
    void Command6_Click();  // create a configuration table
    void Command7_Click();  // delete a table
    std::string libraryKind() const;
    // A row of an insulation configuration that an add, delete or save of this editor would leave
    // breaking the configurations' rule is told by its bound (1062).
    bool tellOwnBreak(const db::RowsBreakRule& e) override;
    void tellDamage(const db::RowsBreakRule& e) override;
    std::string caption(const std::string& name) const;

    CommonDialog dlgCD_;
    GeneralTable table_;
    std::string mDbPath_;
    std::string mTableName_;
    bool mDirty_ = false;
    // Fields 1..n of the record as its boxes were given them (when it was shown, or as stored
    // when it was added): a box that still holds it leaves the field as stored now.
    std::vector<std::string> shown_;
    uikit::FlexGrid* grid1_ = nullptr;
    uikit::FlexGrid* grid2_ = nullptr;
    std::array<QGroupBox*, 3> frames_{};
    std::array<QLabel*, 11> labels_{};
    std::array<QLineEdit*, 9> text1_{};
    QLineEdit* text3_ = nullptr;
    QWidget* picture2_ = nullptr;
    QPushButton *cmd8_, *cmd9_, *cmd10_, *cmd11_, *cmd3_, *cmd5_, *cmd4_, *cmd2_, *cmd6_, *cmd7_, *cmd1_;
};

}  // namespace kolvar::tabulo
