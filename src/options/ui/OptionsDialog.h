// The options dialog: five tabs over the program's options (rules in options/OptionsForm.h).
// OK stores and closes, unless the user folder does not exist (2011, the dialog stays);
// Close (or Esc) stores nothing.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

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
    // How a control shows its member of the form and gathers it back.
    enum class Way {
        Text,         // a box's text, or a list's: the entry of that text (an editable list any text)
        Choice,       // a list's position and text
        TypedChoice,  // an editable list's text and its position in the list (-1 for a text no entry has)
        Shown,        // a box that shows its member and gathers nothing
    };
    // One control of the form and the member it shows, made once by build; show and gather
    // go through them in build's order.
    struct Field {
        Way way;
        QLineEdit* box = nullptr;  // or
        QComboBox* list = nullptr;
        std::string OptionsForm::*text = nullptr;                    // Text, Shown
        Choice OptionsForm::*choice = nullptr;                       // Choice, TypedChoice
        const options::List* entries = nullptr;                      // TypedChoice: the fixed entries
        std::vector<std::string> OptionsForm::*libraries = nullptr;  // a list of what the libraries hold
    };
    // Whether a list takes typed text besides its entries.
    enum class Input { Picked, Typed };

    void buildTabs();
    void build();
    void show(const OptionsForm& f);
    void cboSave_Change();
    void cboStr1_Change();
    // The controls of the form; each is registered as a field.
    QLineEdit* box(const char* name, std::string OptionsForm::*member, Way way = Way::Text);
    QComboBox* list(const char* name, const options::List& entries, Choice OptionsForm::*member,
                    Input input = Input::Picked);
    QComboBox* list(const char* name, const options::List& entries, std::string OptionsForm::*member,
                    Input input = Input::Picked);
    QComboBox* typedList(const char* name, const options::List& entries, Choice OptionsForm::*member);
    QComboBox* libraryList(const char* name, std::vector<std::string> OptionsForm::*libraries,
                           std::string OptionsForm::*member);
    QComboBox* newList(const char* name, const options::List& entries, Input input);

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
    std::vector<Field> fields_;
    std::array<QLineEdit*, 7> lineFig_{};  // txtLineFig_1 .. 7
    // The controls the handlers act on.
    QLineEdit* userDir_ = nullptr;         // txtUserDir
    QComboBox* fileNameFormat_ = nullptr;  // cboSave
    QLabel* label3_ = nullptr;             // "自定义头" of the file names
    QLineEdit* fileNameHead_ = nullptr;    // Text3
    QLabel* labelNo_ = nullptr;            // "序号" of the file names
    QLineEdit* fileNameSeq_ = nullptr;     // txtNo
    QComboBox* orderFormat_ = nullptr;     // cboStr1
    QLabel* label2_ = nullptr;             // "自定义头" of the order numbers
    QLineEdit* orderHead_ = nullptr;       // Text2
    QLabel* label1_ = nullptr;             // "序号" of the order numbers
    QLineEdit* orderSeq_ = nullptr;        // Text1
};

}  // namespace options
}  // namespace kolvar
