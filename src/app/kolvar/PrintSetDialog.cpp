#include "app/kolvar/PrintSetDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

namespace {

// A sample of a lead-colour mark shape (twips size).
class ShapeSample : public QWidget {
public:
    ShapeSample(int w, int h, QWidget* parent) : QWidget(parent) { setFixedSize(uikit::twipsSize(w, h)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(QColor(0xD0, 0x30, 0x30));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

int16_t flag(bool on) {
    return on ? -1 : 0;
}

}  // namespace

int32_t printCopiesOf(const QString& text) {
    double v = 0;
    try {
        v = Val(text.toStdString());
    } catch (const RuntimeFault&) {
        v = 0;
    }
    return CLng(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

PrintSetDialog::PrintSetDialog(AppContext& ctx, MessageBoxSeam& box, const QStringList& printers,
                               QString& currentPrinter, const QString& caption, QWidget* parent)
    : QDialog(parent), ctx_(ctx), box_(box), printers_(printers), currentPrinter_(currentPrinter) {
    setObjectName(QStringLiteral("frmPrintSet"));
    setWindowTitle(caption);
    setFont(uikit::defaultFormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(uikit::twipsSize(6300, 4800));

    auto* pages = new QGroupBox(QStringLiteral("页面"), this);
    pages->setGeometry(uikit::twipsRect(120, 120, 2900, 2100));
    all_ = new QRadioButton(QStringLiteral("全部"), pages);
    all_->setObjectName(QStringLiteral("Option1"));
    all_->setGeometry(uikit::twipsRect(200, 300, 1100, 300));
    selected_ = new QRadioButton(QStringLiteral("选定"), pages);
    selected_->setObjectName(QStringLiteral("Option2"));
    selected_->setGeometry(uikit::twipsRect(1500, 300, 1100, 300));
    const char* names[] = {"技术数据单", "生产数据单", "仿真数据单", "测试报告"};
    for (int i = 0; i < 4; ++i) {
        pages_[i] = new QCheckBox(QString::fromUtf8(names[i]), pages);
        pages_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        pages_[i]->setGeometry(uikit::twipsRect(150 + (i % 2) * 1380, 800 + (i / 2) * 500, 1360, 300));
    }

    auto* shapes = new QGroupBox(QStringLiteral("引线颜色形状"), this);
    shapes->setGeometry(uikit::twipsRect(3180, 120, 3000, 2100));
    auto* shapeGroup = new QButtonGroup(this);
    const int sizes[4][2] = {{255, 255}, {375, 90}, {495, 180}, {735, 255}};
    for (int i = 0; i < 4; ++i) {
        shapes_[i] = new QRadioButton(shapes);
        shapes_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 3));
        shapes_[i]->setGeometry(uikit::twipsRect(240, 360 + i * 420, 300, 300));
        shapeGroup->addButton(shapes_[i]);
        auto* sample = new ShapeSample(sizes[i][0], sizes[i][1], shapes);
        sample->move(uikit::twipsPoint(700, 360 + i * 420 + (300 - sizes[i][1]) / 2));
    }
    shapes_[0]->setChecked(true);

    auto* copies = new QGroupBox(QStringLiteral("副本"), this);
    copies->setGeometry(uikit::twipsRect(120, 2300, 2900, 900));
    auto* copiesLabel = new QLabel(QStringLiteral("份数:"), copies);
    copiesLabel->setGeometry(uikit::twipsRect(200, 400, 700, 300));
    copies_ = new QLineEdit(QStringLiteral("1"), copies);
    copies_->setObjectName(QStringLiteral("Text1"));
    copies_->setGeometry(uikit::twipsRect(900, 360, 900, 330));

    auto* printer = new QGroupBox(QStringLiteral("打印机"), this);
    printer->setGeometry(uikit::twipsRect(3180, 2300, 3000, 1500));
    auto* nameLabel = new QLabel(QStringLiteral("名称:"), printer);
    nameLabel->setGeometry(uikit::twipsRect(160, 400, 600, 300));
    printer_ = new QComboBox(printer);
    printer_->setObjectName(QStringLiteral("Combo1"));
    printer_->setEditable(true);
    printer_->setGeometry(uikit::twipsRect(760, 360, 2100, 330));
    auto* paper = new QLabel(QStringLiteral("幅面: A4( 297mm × 210mm )"), printer);
    paper->setGeometry(uikit::twipsRect(160, 900, 2800, 300));

    auto* ok = new QPushButton(QStringLiteral("确定(&S)"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setGeometry(uikit::twipsRect(1500, 4000, 1300, 400));
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(uikit::twipsRect(3400, 4000, 1300, 400));

    // Filling.
    const SettingsRecord& s = ctx_.Settings;
    if (s.PrintCopies > 1) copies_->setText(QString::number(s.PrintCopies));
    if (s.PrintAll != 0) {
        all_->setChecked(true);
        Option1_Click();
    } else {
        selected_->setChecked(true);
        const int16_t flags[] = {s.PrintTech, s.PrintMake, s.PrintEmul, s.PrintTest};
        for (int i = 0; i < 4; ++i) pages_[i]->setChecked(flags[i] != 0);
    }
    if (s.PrintMarkShape >= 0 && s.PrintMarkShape <= 3) shapes_[s.PrintMarkShape]->setChecked(true);
    printer_->addItems(printers_);
    printer_->setEditText(currentPrinter_);

    for (int i = 0; i < 4; ++i) {
        connect(pages_[i], &QCheckBox::toggled, this, [this, i] { Check_Click(i); });
        connect(shapes_[i], &QRadioButton::clicked, this, [this, i] { Shape_Click(i); });
    }
    connect(all_, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(selected_, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(printer_, &QComboBox::activated, this, [this] { Combo1_Click(); });
    uikit::connectGuarded(box_, ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintSetDialog::Check_Click(int index) {
    int16_t* flags[] = {&ctx_.Settings.PrintTech, &ctx_.Settings.PrintMake, &ctx_.Settings.PrintEmul,
                        &ctx_.Settings.PrintTest};
    *flags[index] = flag(pages_[index]->isChecked());
}

void PrintSetDialog::Option1_Click() {
    ctx_.Settings.PrintAll = -1;
    for (int i = 0; i < 4; ++i) {
        pages_[i]->setEnabled(false);
        pages_[i]->setChecked(true);
        Check_Click(i);
    }
}

void PrintSetDialog::Option2_Click() {
    ctx_.Settings.PrintAll = 0;
    for (QCheckBox* c : pages_) c->setEnabled(true);
}

void PrintSetDialog::Shape_Click(int shape) {
    ctx_.Settings.PrintMarkShape = shape;
}

void PrintSetDialog::Combo1_Click() {
    const QString chosen = printer_->currentText().trimmed();
    for (const QString& p : printers_)
        if (p == chosen) {
            currentPrinter_ = p;
            return;
        }
}

void PrintSetDialog::Command1_Click() {
    ctx_.Settings.PrintCopies = printCopiesOf(copies_->text());
    saveSettings(ctx_, box_);
    accept();
}

}  // namespace kolvar::app
