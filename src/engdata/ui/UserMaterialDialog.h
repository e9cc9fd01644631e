// The user-material dialog: Ps, stacking factor and density of a core material the grade table
// lacks (rules in engdata/UserMaterial.h). No close button; Esc cancels. The code it leaves in
// LastMessageCode tells the design command what happened (0, msg::UserPsMissing ..
// msg::UserStackFactorMissing, msg::UserMaterialCancelled).
#pragma once

#include <QDialog>

#include "engdata/UserMaterial.h"

class QLabel;
class QLineEdit;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace engdata {

class UserMaterialDialog : public QDialog {
    Q_OBJECT

public:
    UserMaterialDialog(AppContext& ctx, MessageBoxSeam& box, const QString& caption,
                       QWidget* parent = nullptr);

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void Command3_Click();  // the explanation

    QLineEdit* psBox() const { return text3_; }
    QLineEdit* stackFactorBox() const { return text6_; }
    QLineEdit* densityBox() const { return text4_; }
    QLabel* psLabel() const { return psLabel_; }

    void reject() override;  // Esc

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& ctx_;
    MessageBoxSeam& box_;
    UserMaterialForm form_;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLabel* psLabel_ = nullptr;
    bool closing_ = false;
};

}  // namespace engdata
}  // namespace kolvar
