// frmBobbinEdit: the bobbin tables of the three core libraries. A library is chosen through
// the open dialog, one of its bobbin tables loaded into the row table, shown in a grid and
// edited through seven boxes and two check boxes; rows are added and deleted in place and the
// table saved back by position after its checks. Not topmost.
#pragma once

#include <array>

#include "shell/FileDialogSeam.h"
#include "tabulo/BobbinTable.h"
#include "tabulo/ui/EditorWindow.h"

class QCheckBox;
class QComboBox;

namespace kolvar::uikit {
class FlexGrid;
}

namespace kolvar::tabulo {

class BobbinEditWindow : public EditorWindow {
    Q_OBJECT

public:
    explicit BobbinEditWindow(const EditorEnv& env, QWidget* parent = nullptr);

    bool editsPending() const override { return mDirty_; }

    const BobbinRows& rows() const { return rows_; }
    const std::vector<int>& ids() const { return ids_; }
    const std::string& libPath() const { return mLibPath_; }
    uikit::FlexGrid* MSFlexGrid1() const { return grid1_; }
    QLineEdit* Text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
    QCheckBox* Check1() const { return check1_; }  // SPSelect
    QCheckBox* Check2() const { return check2_; }  // Selected
    QComboBox* Combo1() const { return combo1_; }
    QPushButton* cmdAdd() const { return cmd3_; }
    QPushButton* cmdDelete() const { return cmd5_; }
    QPushButton* cmdSave() const { return cmd10_; }
    QPushButton* cmdLibrary() const { return cmd1_; }
    QPushButton* cmdExit() const { return cmd2_; }

    // Picks a table in the selector as the user would.
    void chooseTable(const QString& name);
    // A click on grid row `gridRow` (0-based).
    void clickGridRow(int gridRow);

protected:
    void loadEditor() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command1_Click();  // choose the library
    void Combo1_Click(const QString& name);
    // Loads a table of a library into the rows (none when it cannot be read) and shows it.
    void loadTable(const std::string& libPath, const std::string& table);
    // Shows no table: nothing to edit or save until a table is chosen.
    void showNoTable();
    void FillGrid();
    void showRow(int row);
    void setBoxesEnabled(bool on);
    void Text1_Change(int index);
    void checkChanged(bool spSelect, bool checked);
    void markEdited();
    void Command3_Click();   // add
    void Command5_Click();   // delete
    void Command10_Click();  // save
    // A row the save wrote that breaks the bobbin tables' rule: shown in the boxes, and told by
    // the editor's message for what was broken.
    bool tellOwnBreak(const db::RowsBreakRule& e) override;
    void tellDamage(const db::RowsBreakRule& e) override;
    // The row the rule names becomes current and stands in the boxes.
    void showBrokenRow(int row);
    // Tells the number cell of a row (column 1..6) that the save refused, the row shown: a price as
    // beyond its money field (1055), any other number as beyond its type (1052), with the text the
    // cell shows.
    void tellCell(int row, int col);

    CommonDialog dlgCD_;
    std::string mLibPath_;     // the library chosen last
    std::string loadedLib_;    // the library and table the rows were loaded from: the save's
    std::string loadedTable_;  // (empty: no table loaded)
    BobbinRows rows_;
    std::vector<BobbinRow> loaded_;  // the rows as last read from or written to the table
    std::vector<int> ids_;           // by position, as loaded; positions added later show their number
    bool mDirty_ = false;
    bool filling_ = false;  // the window itself is setting the boxes and check boxes
    uikit::FlexGrid* grid1_ = nullptr;
    uikit::FlexGrid* grid2_ = nullptr;
    std::array<QLineEdit*, 7> text1_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton *cmd3_, *cmd5_, *cmd10_, *cmd1_, *cmd2_;
};

}  // namespace kolvar::tabulo
