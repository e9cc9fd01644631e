// The print settings dialog: which sheets, the lead-colour mark shape, the copies and the
// printer. Kolvar prints nothing: the dialog keeps these choices in the settings, and the
// chosen printer is the current printer for the rest of the run (not stored).
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace app {

// The copies box as stored: its number, rounded (halves to even), held to 32 bits.
int32_t printCopiesOf(const QString& text);

class PrintSetDialog : public QDialog {
    Q_OBJECT

public:
    // printers: the installed printers' device names in the platform's order; currentPrinter:
    // the program's current printer, changed by a choice from the list.
    PrintSetDialog(AppContext& ctx, MessageBoxSeam& box, const QStringList& printers, QString& currentPrinter,
                   const QString& caption, QWidget* parent);

    void Check_Click(int index);  // 0..3: Check1..Check4
    void Option1_Click();
    void Option2_Click();
    void Shape_Click(int shape);  // Option3..Option6: 0..3
    void Combo1_Click();
    void Command1_Click();

private:
    AppContext& ctx_;
    MessageBoxSeam& box_;
    QStringList printers_;
    QString& currentPrinter_;
    QRadioButton* all_ = nullptr;
    QRadioButton* selected_ = nullptr;
    QCheckBox* pages_[4] = {};
    QRadioButton* shapes_[4] = {};
    QLineEdit* copies_ = nullptr;
    QComboBox* printer_ = nullptr;
};

}  // namespace app
}  // namespace kolvar
