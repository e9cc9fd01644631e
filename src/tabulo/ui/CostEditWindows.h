// The two editors of SysIron's money fields: frmIrBoEdit, the core material price per kg of up
// to 30 sizes at once, and frmOtherCost, the ten other costs per transformer of one size at a
// time. Both choose one of the three core libraries in Combo1, whose disabled state marks edits
// pending, save only what the user changed since the load, and then show what the library
// holds.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "tabulo/CoreCosts.h"
#include "tabulo/ui/EditorWindow.h"

class QComboBox;

namespace kolvar::tabulo {

// What both cost editors share: the library selector and the missing-library box.
class CostEditorBase : public EditorWindow {
    Q_OBJECT

public:
    using EditorWindow::EditorWindow;
    bool editsPending() const override;
    QComboBox* Combo1() const { return combo1_; }
    // Chooses a library item as the user would (the selector must be enabled).
    void chooseLibrary(int item);

protected:
    // Makes the selector (its caption and the three items) at the given place.
    void makeSelector(int captionLeft, int top, int comboLeft);
    // The chosen library's file, found in any letter case; nothing (after the box naming the
    // item in capitals) when it is missing.
    std::optional<std::string> chosenLibrary(int item);
    virtual void loadLibrary(int item) = 0;
    // A core record the table's rule refused before the save: its figures come with the library,
    // which no program writes, so the library is mended by an intact copy.
    void tellDamage(const db::RowsBreakRule& e) override;
    std::string mLibPath_;
    QComboBox* combo1_ = nullptr;
};

class IrBoEditWindow : public CostEditorBase {
    Q_OBJECT

public:
    explicit IrBoEditWindow(const EditorEnv& env, QWidget* parent = nullptr);
    QLabel* Label1(int k) const { return labels_.at(static_cast<size_t>(k - 1)); }
    QLineEdit* Text1(int k) const { return boxes_.at(static_cast<size_t>(k - 1)); }
    QPushButton* cmdSave() const { return cmd7_; }
    QPushButton* cmdExit() const { return cmd1_; }

protected:
    void loadEditor() override {}
    void loadLibrary(int item) override;

    bool tellOwnBreak(const db::RowsBreakRule& e) override;

private:
    void ClearRows();
    void Command7_Click();
    // 1055 for the price of a row (1-based): the size and the text of its box.
    void tellPrice(int position);
    std::array<QLabel*, kMaxPriceRows> labels_{};
    std::array<QLineEdit*, kMaxPriceRows> boxes_{};
    std::set<int> changed_;  // positions typed into since the load
    int loadedRows_ = 0;
    std::vector<std::string> loadedSizes_;  // the SpecID of each row, as loaded
    std::vector<double> loadedPrices_;      // its price, as loaded or last saved
    QPushButton *cmd7_, *cmd1_;
};

class OtherCostWindow : public CostEditorBase {
    Q_OBJECT

public:
    explicit OtherCostWindow(const EditorEnv& env, QWidget* parent = nullptr);
    QLabel* Label1() const { return spec_; }
    QLineEdit* Text1(int k) const { return boxes_.at(static_cast<size_t>(k - 1)); }
    QPushButton* cmdFirst() const { return cmd3_; }
    QPushButton* cmdPrevious() const { return cmd4_; }
    QPushButton* cmdNext() const { return cmd5_; }
    QPushButton* cmdLast() const { return cmd6_; }
    QPushButton* cmdSave() const { return cmd7_; }
    QPushButton* cmdExit() const { return cmd1_; }
    int currentRecord() const { return mCurRec_; }
    const std::vector<CostRow>& costs() const { return rows_; }

protected:
    void loadEditor() override;
    void loadLibrary(int item) override;
    bool tellOwnBreak(const db::RowsBreakRule& e) override;

private:
    // 1055 for a cost of a record (1-based position, cost 0..9): the size, the cost and its value.
    void tellCost(int position, int cost);
    void ShowRecord(int p);
    void SetNavState();
    void Text1_Change(int k);
    void Command7_Click();
    void go(int p);
    std::vector<CostRow> rows_;
    std::vector<CostRow> loaded_;  // the records as the load, or the last save, read them
    std::set<int> changed_;
    int mCurRec_ = 0;
    std::array<float, 10> shownCosts_{};  // the costs of the record as it was last shown
    bool showing_ = false;
    QLabel* spec_ = nullptr;
    std::array<QLineEdit*, 10> boxes_{};
    QPushButton *cmd3_, *cmd4_, *cmd5_, *cmd6_, *cmd7_, *cmd1_;
};

}  // namespace kolvar::tabulo
