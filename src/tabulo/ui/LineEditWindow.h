// frmLine: the enamelled-wire library editor. One table of LineLib.mdb is held in memory as
// a wire row table, shown in a grid and edited through six boxes; rows are added and deleted
// in place, prices filled down or cleared, and the table saved back by position.
#pragma once

#include <array>

#include "tabulo/WireTable.h"
#include "tabulo/ui/EditorWindow.h"

class QComboBox;

namespace kolvar::uikit {
class FlexGrid;
}

namespace kolvar::tabulo {

class LineEditWindow : public EditorWindow {
    Q_OBJECT

public:
    explicit LineEditWindow(const EditorEnv& env, QWidget* parent = nullptr);

    bool editsPending() const override { return mDirty_; }

    const WireRows& rows() const { return rows_; }
    const std::string& loadedTable() const { return loadedTable_; }
    uikit::FlexGrid* MSFlexGrid1() const { return grid1_; }
    uikit::FlexGrid* MSFlexGrid2() const { return grid2_; }
    QLineEdit* Text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
    QComboBox* Combo1() const { return combo1_; }
    QPushButton* cmdClearPrices() const { return cmd6_; }
    QPushButton* cmdFillPrices() const { return cmd1_; }
    QPushButton* cmdAdd() const { return cmd3_; }
    QPushButton* cmdDelete() const { return cmd5_; }
    QPushButton* cmdSave() const { return cmd4_; }
    QPushButton* cmdExit() const { return cmd2_; }

    // Picks a table in the selector as the user would (the selector must be enabled).
    void chooseTable(const QString& name);
    // A click on grid row `gridRow` (0-based).
    void clickGridRow(int gridRow);

protected:
    void loadEditor() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListTables();
    void Combo1_Click(const QString& name);
    void FillGrid();
    void showRow(int row);
    void Text1_Change(int index);
    void markEdited();
    void Command3_Click();  // add
    void Command5_Click();  // delete
    void Command1_Click();  // fill prices
    void Command6_Click();  // clear prices
    void Command4_Click();  // save
    void lockSelector();
    void editsDone();  // no edits pending: the commands and the selector work again, save off
    bool tellOwnBreak(const db::RowsBreakRule& e) override;
    void tellDamage(const db::RowsBreakRule& e) override;
    // The row the rule names becomes current and stands in the boxes.
    void showBrokenRow(int row);

    std::string mLibPath_;
    std::string loadedTable_;  // the table the rows were read from; empty when none
    WireRows rows_;
    std::vector<WireRow> loaded_;  // the rows as last read from or written to the table
    bool mNumbered_ = false;
    bool mDirty_ = false;
    int mFocusBox_ = 0;
    uikit::FlexGrid* grid1_ = nullptr;
    uikit::FlexGrid* grid2_ = nullptr;
    std::array<QLineEdit*, 6> text1_{};
    QComboBox* combo1_ = nullptr;
    QPushButton *cmd6_, *cmd1_, *cmd3_, *cmd5_, *cmd4_, *cmd2_;
};

}  // namespace kolvar::tabulo
