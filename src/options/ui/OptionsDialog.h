// The options dialog: five tabs over the program's options (rules in options/OptionsForm.h).
// OK stores and closes, unless the user folder does not exist (2011, the dialog stays);
// Close (or Esc) stores nothing.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "options/OptionsForm.h"
#include "shell/Problem.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kolvar {
struct AppContext;
class FileDialogSeam;
class MessageBoxSeam;

namespace options {

class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // hiddenClicks: the click counter of the hidden notice, kept by the caller for the run.
    OptionsDialog(AppContext& ctx, MessageBoxSeam& box, FileDialogSeam& dialogs, OptionsHost& host,
                  int& hiddenClicks, const QString& caption, QWidget* parent);

    void lblmenu_Click(int index);
    void cmdChange_Click();
    // OK: stores the form and closes, or returns the user folder it refuses (2011).
    Problem cmdApply_Click();
    void Label1_Click(int index);  // the hidden notice (member 32)
    int shownTab() const { return tab_; }

    // The form as the controls now hold it.
    OptionsForm gather() const;

private:
    void build();
    void show(const OptionsForm& f);
    void cboSave_Change();
    void cboStr1_Change();
    QComboBox* combo(const QString& name, const options::List& items, bool editable);
    QLineEdit* edit(const QString& name);

    AppContext& ctx_;
    MessageBoxSeam& box_;
    FileDialogSeam& dialogs_;
    OptionsHost& host_;
    int& hiddenClicks_;
    OptionsForm form_;
    int tab_ = 0;
    std::array<QWidget*, 5> frames_{};
    std::array<QLabel*, 5> menu_{};
    QWidget* shape3_ = nullptr;
    QLabel* label3_ = nullptr;  // "自定义头" of the file names
    QLabel* labelNo_ = nullptr;
    QLabel* label2_ = nullptr;  // "自定义头" of the order numbers
    QLabel* label1_ = nullptr;
};

}  // namespace options
}  // namespace kolvar
