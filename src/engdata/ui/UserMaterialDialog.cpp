#include "engdata/ui/UserMaterialDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engdata/AppContext.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::engdata {

UserMaterialDialog::UserMaterialDialog(AppContext& ctx, MessageBoxSeam& box, const QString& caption,
                                       QWidget* parent)
    : QDialog(parent), ctx_(ctx), box_(box) {
    setObjectName(QStringLiteral("frmBHPsSelf"));
    setWindowTitle(caption);
    // A fixed frame with a title and no frame buttons: the dialog closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(uikit::defaultFormFont());
    setFixedSize(uikit::twipsSize(3810, 2670));
    if (parent) move(parent->pos() + uikit::twipsPoint(5120, 2520));

    form_ = openUserMaterial(ctx_);

    auto label = [this](int index, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(index));
        l->setGeometry(uikit::twipsRect(240, top, 2500, 255));
        return l;
    };
    QLabel* heading = label(1, QStringLiteral("输入自定义参数："), 240);
    QFont bold = font();
    bold.setBold(true);
    heading->setFont(bold);
    psLabel_ = label(3, QString::fromStdString(form_.psLabel), 600);
    QLabel* sf = label(2, QStringLiteral("叠装系数"), 960);
    QLabel* dens = label(4, QStringLiteral("材料密度(g/cm3)"), 1320);
    label(5, QStringLiteral("磁场强度H"), 1680);

    auto edit = [this](const QString& name, int top, const std::string& text) {
        auto* e = new QLineEdit(QString::fromStdString(text), this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignCenter);
        e->setGeometry(uikit::twipsRect(2760, top, 855, 270));
        return e;
    };
    text3_ = edit(QStringLiteral("Text3"), 540, form_.ps);
    text6_ = edit(QStringLiteral("Text6"), 900, form_.stackFactor);
    text4_ = edit(QStringLiteral("Text4"), 1260, form_.density);
    if (form_.inputsTouched)
        for (QWidget* w : std::initializer_list<QWidget*>{text3_, text6_, text4_, psLabel_, sf, dens})
            w->setEnabled(form_.inputsEnabled);

    auto button = [this](const QString& name, const QString& text, int left, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(uikit::twipsRect(left, top, 1215, 375));
        return b;
    };
    connect(button(QStringLiteral("Command3"), QStringLiteral("说明(&H)"), 2400, 1590), &QPushButton::clicked,
            this, [this] { Command3_Click(); });
    connect(button(QStringLiteral("Command1"), QStringLiteral("确定(&S)"), 1080, 2100), &QPushButton::clicked,
            this, [this] { Command1_Click(); });
    connect(button(QStringLiteral("Command2"), QStringLiteral("取消(&C)"), 2400, 2100), &QPushButton::clicked,
            this, [this] { Command2_Click(); });
}

void UserMaterialDialog::Command1_Click() {
    acceptUserMaterial(ctx_, box_, text3_->text().toStdString(), text4_->text().toStdString(),
                       text6_->text().toStdString());
    closing_ = true;
    done(QDialog::Accepted);
}

void UserMaterialDialog::Command2_Click() {
    cancelUserMaterial(ctx_, form_);
    closing_ = true;
    done(QDialog::Rejected);
}

void UserMaterialDialog::Command3_Click() {
    MessageBoxRequest r;
    r.text = userMaterialExplanation();
    r.title = " 订制提示";
    r.icon = MessageIcon::Information;
    box_.showMessageBox(r);
}

void UserMaterialDialog::reject() {
    if (!closing_) Command2_Click();
}

void UserMaterialDialog::closeEvent(QCloseEvent* event) {
    // Only the buttons (and Esc) close the dialog.
    if (!closing_) event->ignore();
}

}  // namespace kolvar::engdata
