// frmColorEdit: the lead colours of WorkLib.mdb's table Color, one record at a time in eight
// boxes, with a preview refreshed every 100 ms, navigation, a jump by number, add at the end,
// delete, and a save of the whole table by position that writes nothing over a table changed
// since the load.
#pragma once

#include <QTimer>
#include <array>
#include <vector>

#include "tabulo/ColourTable.h"
#include "tabulo/ui/EditorWindow.h"

namespace kolvar::tabulo {

class ColorEditWindow : public EditorWindow {
    Q_OBJECT

public:
    explicit ColorEditWindow(const EditorEnv& env, QWidget* parent = nullptr);

    bool editsPending() const override { return mDirty_; }

    // The preview refresh (the timer calls it every 100 ms; tests call it directly).
    void Timer1_Timer();

    const ColourRows& rows() const { return rows_; }
    int currentRecord() const { return rows_.current(); }
    QLineEdit* Text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
    QPushButton* cmdFirst() const { return cmd8_; }
    QPushButton* cmdPrevious() const { return cmd3_; }
    QPushButton* cmdNext() const { return cmd5_; }
    QPushButton* cmdLast() const { return cmd6_; }
    QPushButton* cmdAdd() const { return cmd2_; }
    QPushButton* cmdDelete() const { return cmd4_; }
    QPushButton* cmdSave() const { return cmd7_; }
    QPushButton* cmdExit() const { return cmd1_; }
    QLabel* sample() const { return label2_; }
    QLabel* sampleText() const { return label3_; }
    QLabel* backSwatch() const { return label4_; }
    QLabel* foreSwatch() const { return label5_; }
    QTimer* timer() { return &timer1_; }

protected:
    void loadEditor() override;
    bool tellOwnBreak(const db::RowsBreakRule& e) override;
    void tellDamage(const db::RowsBreakRule& e) override;

private:
    // Without a table to save into (the library missing or unreadable): the boxes and every
    // command but the exit are disabled, so nothing is offered that could not be saved.
    void offerNothing();
    // Reads Color into the rows and shows its first record, no edits pending; when the table
    // cannot be read, the user is told and nothing is offered.
    void loadTable();
    void ShowRecord();
    void SetNavState();
    void Text1_Change(int index);
    void markEdited();
    void jump();
    void Command2_Click();  // add
    void Command4_Click();  // delete
    void Command7_Click();  // save
    void go(int record);

    std::string mDbPath_;
    ColourRows rows_;
    std::vector<ColourRow> asLoaded_;  // the records as read from the table, for the save's check
    bool loaded_ = false;
    bool mDirty_ = false;
    std::array<QLineEdit*, 8> text1_{};
    QPushButton *cmd8_, *cmd3_, *cmd5_, *cmd6_, *cmd2_, *cmd4_, *cmd7_, *cmd1_;
    QLabel *label2_, *label3_, *label4_, *label5_;
    QTimer timer1_;
};

}  // namespace kolvar::tabulo
