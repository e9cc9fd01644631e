#include "options/ui/OptionsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "shell/FileDialogSeam.h"
#include "shell/MessageIds.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::options {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QString& t) {
    return t.toStdString();
}

// A label that reports clicks (the tab labels and the hidden notice).
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

void setChoice(QComboBox* c, const Choice& ch) {
    c->setCurrentIndex(ch.pos < c->count() ? ch.pos : -1);
    if (c->isEditable() && ch.pos < 0) c->setEditText(q(ch.text));
}

void setText(QComboBox* c, const std::string& text) {
    const int i = c->findText(q(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(q(text));
}

Choice choiceOf(const QComboBox* c) {
    return {c->currentIndex(), s(c->currentText())};
}

}  // namespace

OptionsDialog::OptionsDialog(AppContext& ctx, MessageBoxSeam& box, FileDialogSeam& dialogs, OptionsHost& host,
                             int& hiddenClicks, const QString& caption, QWidget* parent)
    : QDialog(parent), ctx_(ctx), box_(box), dialogs_(dialogs), host_(host), hiddenClicks_(hiddenClicks) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(caption);
    setFont(uikit::defaultFormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(uikit::twipsSize(9000, 6400));
    if (parent) move(parent->x() + (parent->width() - width()) / 2, parent->y() + uikit::twipsToPixels(1500));
    build();
    std::vector<std::string> grades;
    for (int i = 1; i <= ctx_.Caches.GradeName.upper(); ++i)
        if (!ctx_.Caches.GradeName(i).empty()) grades.push_back(ctx_.Caches.GradeName(i));
    form_ = fillOptions(ctx_.Settings, ctx_.Design, grades, isoConfigTables(ctx_.Dirs.LibDir),
                        wireLibraryTables(ctx_.Dirs.LibDir));
    show(form_);
}

QComboBox* OptionsDialog::combo(const QString& name, const options::List& items, bool editable) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(editable);
    for (const std::string& i : items) c->addItem(q(i));
    return c;
}

QLineEdit* OptionsDialog::edit(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
}

void OptionsDialog::build() {
    using namespace options;
    // The tab strip.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("picOptionMenu"));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, Qt::white);
    strip->setPalette(pal);
    strip->setGeometry(uikit::twipsRect(120, 120, 1560, 5500));
    shape3_ = new QWidget(strip);
    shape3_->setObjectName(QStringLiteral("Shape3"));
    shape3_->setAutoFillBackground(true);
    QPalette hp = shape3_->palette();
    hp.setColor(QPalette::Window, QColor(0xC8, 0xDC, 0xF5));
    shape3_->setPalette(hp);
    const char* tabs[] = {"公司名称", "常规", "数据库", "默认参数", "出线图"};
    const char* captions[] = {"设置公司名称", "常规", "库选择", "默认参数", "出线图"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new ClickLabel(QString::fromUtf8(tabs[i]), strip,
                                 uikit::guarded(box_, [this, i] { lblmenu_Click(i); }));
        l->setObjectName(QStringLiteral("lblmenu_%1").arg(i));
        l->setCursor(Qt::PointingHandCursor);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(uikit::twipsRect(0, 240 + i * 600, 1560, 360));
        menu_[static_cast<size_t>(i)] = l;
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fraOption_%1").arg(i));
        frame->setGeometry(uikit::twipsRect(1800, 120, 7000, 5500));
        auto* title = new QLabel(QString::fromUtf8(captions[i]), frame);
        title->setFont(uikit::formFont(QString::fromUtf8(uikit::kSongTi), 10.5, true));
        title->move(0, 0);
        frames_[static_cast<size_t>(i)] = frame;
    }
    shape3_->lower();

    auto grid = [](QWidget* frame) {
        auto* g = new QGridLayout(frame);
        g->setContentsMargins(0, 28, 0, 0);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        return g;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    // 公司名称
    {
        QWidget* f = frames_[0];
        auto* g = grid(f);
        auto* name = edit(QStringLiteral("txtName"));
        name->setEnabled(false);
        name->setReadOnly(true);
        name->setMinimumWidth(uikit::twipsToPixels(4200));
        g->addWidget(label("公司名称"), 0, 0);
        g->addWidget(name, 0, 1);
        g->addWidget(label("( 限制: 不超过36个字符，系统只显示前18个字符 )"), 1, 0, 1, 2);
        // The hidden notice: a blank label below the short frame of this tab, so it can be
        // clicked only while the tab is shown.
        auto* hidden = new ClickLabel(QString(), f, uikit::guarded(box_, [this] { Label1_Click(32); }));
        hidden->setObjectName(QStringLiteral("Label1_32"));
        hidden->setGeometry(uikit::twipsRect(360, 1560, 540, 180));
    }
    // 常规
    {
        auto* g = grid(frames_[1]);
        g->addWidget(label("用户文件夹"), 0, 0);
        g->addWidget(edit(QStringLiteral("txtUserDir")), 0, 1, 1, 3);
        auto* change = new QPushButton(QStringLiteral("更改(&O)"), this);
        change->setObjectName(QStringLiteral("cmdChange"));
        change->setAutoDefault(false);
        uikit::connectGuarded(box_, change, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
        g->addWidget(change, 0, 4);
        g->addWidget(label("设计文件名"), 1, 0);
        g->addWidget(label("文件名生成"), 2, 0);
        g->addWidget(combo(QStringLiteral("Combo2"), fileNameModes(), false), 2, 1);
        g->addWidget(label("格式"), 2, 2);
        g->addWidget(combo(QStringLiteral("cboSave"), fileNameFormats(), false), 2, 3, 1, 2);
        label3_ = label("自定义头");
        g->addWidget(label3_, 3, 0);
        g->addWidget(edit(QStringLiteral("Text3")), 3, 1);
        g->addWidget(label("连接符"), 3, 2);
        g->addWidget(combo(QStringLiteral("Combo3"), links(), true), 3, 3);
        labelNo_ = label("序号");
        g->addWidget(labelNo_, 4, 0);
        g->addWidget(edit(QStringLiteral("txtNo")), 4, 1);
        g->addWidget(label("客户显示"), 5, 0);
        g->addWidget(label("订单窗口"), 6, 0);
        g->addWidget(combo(QStringLiteral("cboOCustDisp"), orderCustDisp(), false), 6, 1);
        g->addWidget(label("其它窗口"), 6, 2);
        g->addWidget(combo(QStringLiteral("cboCustDisp"), custDisp(), true), 6, 3);
        g->addWidget(label("订单号"), 7, 0);
        g->addWidget(label("生成方式"), 8, 0);
        g->addWidget(combo(QStringLiteral("cboONoType"), fileNameModes(), true), 8, 1);
        g->addWidget(label("格式"), 8, 2);
        g->addWidget(combo(QStringLiteral("cboStr1"), orderFormats(), false), 8, 3, 1, 2);
        label2_ = label("自定义头");
        g->addWidget(label2_, 9, 0);
        g->addWidget(edit(QStringLiteral("Text2")), 9, 1);
        g->addWidget(label("连接符"), 9, 2);
        g->addWidget(combo(QStringLiteral("Combo1"), links(), true), 9, 3);
        label1_ = label("序号");
        g->addWidget(label1_, 10, 0);
        g->addWidget(edit(QStringLiteral("Text1")), 10, 1);
        auto* save = findChild<QComboBox*>(QStringLiteral("cboSave"));
        connect(save, &QComboBox::currentIndexChanged, this, [this] { cboSave_Change(); });
        auto* str1 = findChild<QComboBox*>(QStringLiteral("cboStr1"));
        connect(str1, &QComboBox::currentIndexChanged, this, [this] { cboStr1_Change(); });
    }
    // 数据库
    {
        auto* g = grid(frames_[2]);
        g->addWidget(label("铁心材料"), 0, 1);
        g->addWidget(label("绝缘配置库"), 0, 2);
        const char* rows[] = {"EI", "EIF", "GEB"};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(label(rows[r]), r + 1, 0);
            g->addWidget(combo(QStringLiteral("cboIM") + QString::fromUtf8(rows[r]), {}, false), r + 1, 1);
            g->addWidget(combo(QStringLiteral("cboISO") + QString::fromUtf8(rows[r]), {}, false), r + 1, 2);
        }
        g->addWidget(label("初级线库选择"), 4, 0);
        g->addWidget(combo(QStringLiteral("cboLine"), {}, false), 4, 1, 1, 2);
        g->addWidget(label("次级线库选择"), 5, 0);
        g->addWidget(combo(QStringLiteral("cboLineF"), {}, false), 5, 1, 1, 2);
    }
    // 默认参数
    {
        auto* g = grid(frames_[3]);
        int r = 0;
        auto row = [&](const char* l1, QWidget* w1, const char* l2, QWidget* w2) {
            g->addWidget(label(l1), r, 0);
            g->addWidget(w1, r, 1);
            if (l2) {
                g->addWidget(label(l2), r, 2);
                g->addWidget(w2, r, 3);
            }
            ++r;
        };
        row("绝缘等级", combo(QStringLiteral("cboIsCls"), isoClasses(), false), "环境温度(℃)",
            combo(QStringLiteral("cboTempC"), ambients(), false));
        row("大气压力(KPa)", edit(QStringLiteral("txtPa")), "初级基准",
            combo(QStringLiteral("cboDuL"), refPrimaries(), false));
        row("绕制水平", combo(QStringLiteral("cboSkill"), skills(), false), "匝数显示",
            combo(QStringLiteral("cboCoilDisp"), turnsDisplays(), false));
        row("铁损类别选择", combo(QStringLiteral("cboCu"), psClasses(), false), "黑片/白片选择",
            combo(QStringLiteral("cmbBWSel"), sheetKinds(), false));
        row("磁参数选择(H/Ps)", combo(QStringLiteral("cboHPs"), hpsSources(), false), "过载范围 (101-115%)",
            edit(QStringLiteral("txtOverVolt")));
        row("初级1、2绕组关系", combo(QStringLiteral("cboConb"), priCombinations(), false), nullptr, nullptr);
        g->addWidget(label("(组合时双线并绕，要求电压相同)"), r++, 1, 1, 3);
        g->addWidget(label("自动设计选择"), r++, 0);
        row("调整率基准上浮", combo(QStringLiteral("cboRealSel"), regulMargins(), true), "温升基准上浮(℃)",
            combo(QStringLiteral("cboTempSel"), riseMargins(), true));
        row("漆包线节省模式", combo(QStringLiteral("Combo4"), lineSave(), true), nullptr, nullptr);
        findChild<QComboBox*>(QStringLiteral("cboDuL"))->setEnabled(false);  // shown only
    }
    // 出线图
    {
        auto* g = grid(frames_[4]);
        auto* sample = new QLabel(this);
        sample->setObjectName(QStringLiteral("Image1"));
        sample->setFixedSize(140, 200);
        sample->setFrameShape(QFrame::Box);
        sample->setText(QStringLiteral("H1 ↕\nH2 ↕\n\nX1 X2 │ X4 X3\n\n● d"));
        sample->setAlignment(Qt::AlignCenter);
        g->addWidget(label("引出线图"), 0, 0);
        g->addWidget(sample, 1, 0, 8, 1);
        g->addWidget(label("图形宽度为固定值:140"), 9, 0);
        for (int k = 0; k < 7; ++k) {
            g->addWidget(label(options::lineFigRules()[static_cast<size_t>(k)].label), k + 1, 1);
            g->addWidget(edit(QStringLiteral("txtLineFig_%1").arg(k + 1)), k + 1, 2);
        }
    }

    auto* apply = new QPushButton(QStringLiteral("确定(&S)"), this);
    apply->setObjectName(QStringLiteral("cmdApply"));
    apply->setGeometry(uikit::twipsRect(5600, 5760, 1500, 420));
    uikit::connectGuarded(box_, apply, &QPushButton::clicked, this, [this] { return cmdApply_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("关闭(&X)"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(uikit::twipsRect(7260, 5760, 1500, 420));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OptionsDialog::show(const OptionsForm& f) {
    auto e = [this](const char* name) { return findChild<QLineEdit*>(QString::fromUtf8(name)); };
    auto c = [this](const char* name) { return findChild<QComboBox*>(QString::fromUtf8(name)); };
    e("txtName")->setText(q(f.txtName));
    e("txtUserDir")->setText(q(f.txtUserDir));
    setChoice(c("Combo2"), f.Combo2);
    e("txtNo")->setText(q(f.txtNo));
    setChoice(c("cboSave"), f.cboSave);
    cboSave_Change();
    e("Text3")->setText(q(f.Text3));
    setText(c("Combo3"), f.Combo3);
    setChoice(c("cboONoType"), f.cboONoType);
    setChoice(c("cboStr1"), f.cboStr1);
    cboStr1_Change();
    e("Text2")->setText(q(f.Text2));
    setText(c("Combo1"), f.Combo1);
    e("Text1")->setText(q(f.Text1));
    setChoice(c("cboCustDisp"), f.cboCustDisp);
    setChoice(c("cboOCustDisp"), f.cboOCustDisp);
    auto fillList = [&](const char* name, const std::vector<std::string>& items, const std::string& chosen) {
        QComboBox* box = c(name);
        box->clear();
        for (const std::string& i : items) box->addItem(q(i));
        setText(box, chosen);
    };
    fillList("cboIMEI", f.grades, f.cboIMEI);
    fillList("cboIMEIF", f.grades, f.cboIMEIF);
    fillList("cboIMGEB", f.grades, f.cboIMGEB);
    fillList("cboISOEI", f.isoConfigs, f.cboISOEI);
    fillList("cboISOEIF", f.isoConfigs, f.cboISOEIF);
    fillList("cboISOGEB", f.isoConfigs, f.cboISOGEB);
    fillList("cboLine", f.wireTables, f.cboLine);
    fillList("cboLineF", f.wireTables, f.cboLineF);
    setText(c("cboIsCls"), f.cboIsCls);
    setText(c("cboTempC"), f.cboTempC);
    e("txtPa")->setText(q(f.txtPa));
    setText(c("cboDuL"), f.cboDuL);
    e("txtOverVolt")->setText(q(f.txtOverVolt));
    setChoice(c("cboHPs"), f.cboHPs);
    setChoice(c("cboConb"), f.cboConb);
    setText(c("cboRealSel"), f.cboRealSel);
    setText(c("cboTempSel"), f.cboTempSel);
    setChoice(c("cmbBWSel"), f.cmbBWSel);
    setChoice(c("cboCu"), f.cboCu);
    setChoice(c("Combo4"), f.Combo4);
    setText(c("cboSkill"), f.cboSkill);
    setText(c("cboCoilDisp"), f.cboCoilDisp);
    for (int k = 0; k < 7; ++k)
        findChild<QLineEdit*>(QStringLiteral("txtLineFig_%1").arg(k + 1))
            ->setText(q(f.txtLineFig[static_cast<size_t>(k)]));
    lblmenu_Click(f.tab);
}

OptionsForm OptionsDialog::gather() const {
    auto e = [this](const char* name) { return s(findChild<QLineEdit*>(QString::fromUtf8(name))->text()); };
    auto c = [this](const char* name) { return findChild<QComboBox*>(QString::fromUtf8(name)); };
    auto t = [&](const char* name) { return s(c(name)->currentText()); };
    OptionsForm f = form_;
    f.txtUserDir = e("txtUserDir");
    f.Combo2 = choiceOf(c("Combo2"));
    f.cboSave = choiceOf(c("cboSave"));
    f.Text3 = e("Text3");
    f.Combo3 = t("Combo3");
    f.txtNo = e("txtNo");
    f.cboOCustDisp = choiceOf(c("cboOCustDisp"));
    // A typed text that is no entry of the list counts as no choice.
    f.cboCustDisp = {positionOf(options::custDisp(), t("cboCustDisp")), t("cboCustDisp")};
    f.cboONoType = choiceOf(c("cboONoType"));
    f.cboStr1 = choiceOf(c("cboStr1"));
    f.Text2 = e("Text2");
    f.Combo1 = t("Combo1");
    f.Text1 = e("Text1");
    f.cboIMEI = t("cboIMEI");
    f.cboIMEIF = t("cboIMEIF");
    f.cboIMGEB = t("cboIMGEB");
    f.cboISOEI = t("cboISOEI");
    f.cboISOEIF = t("cboISOEIF");
    f.cboISOGEB = t("cboISOGEB");
    f.cboLine = t("cboLine");
    f.cboLineF = t("cboLineF");
    f.cboIsCls = t("cboIsCls");
    f.cboTempC = t("cboTempC");
    f.txtPa = e("txtPa");
    f.cboDuL = t("cboDuL");
    f.txtOverVolt = e("txtOverVolt");
    f.cboHPs = choiceOf(c("cboHPs"));
    f.cboConb = choiceOf(c("cboConb"));
    f.cboRealSel = t("cboRealSel");
    f.cboTempSel = t("cboTempSel");
    f.cmbBWSel = choiceOf(c("cmbBWSel"));
    f.cboCu = choiceOf(c("cboCu"));
    f.Combo4 = {positionOf(options::lineSave(), t("Combo4")), t("Combo4")};
    f.cboSkill = t("cboSkill");
    f.cboCoilDisp = t("cboCoilDisp");
    for (int k = 0; k < 7; ++k)
        f.txtLineFig[static_cast<size_t>(k)] =
            s(findChild<QLineEdit*>(QStringLiteral("txtLineFig_%1").arg(k + 1))->text());
    f.tab = tab_;
    return f;
}

void OptionsDialog::lblmenu_Click(int index) {
    index = optionsTab(index);
    for (int i = 0; i < 5; ++i) frames_[static_cast<size_t>(i)]->setVisible(i == index);
    tab_ = index;
    ctx_.Settings.OptionsTab = index;
    const QRect r = menu_[static_cast<size_t>(index)]->geometry();
    shape3_->setGeometry(r.adjusted(0, -4, 0, 4));
}

void OptionsDialog::cboSave_Change() {
    const auto in = fileNameFormatInputs(s(findChild<QComboBox*>(QStringLiteral("cboSave"))->currentText()));
    if (!in) return;
    label3_->setEnabled(in->header);
    findChild<QLineEdit*>(QStringLiteral("Text3"))->setEnabled(in->header);
    labelNo_->setEnabled(in->sequence);
    findChild<QLineEdit*>(QStringLiteral("txtNo"))->setEnabled(in->sequence);
}

void OptionsDialog::cboStr1_Change() {
    const auto in = orderFormatInputs(s(findChild<QComboBox*>(QStringLiteral("cboStr1"))->currentText()));
    if (!in) return;
    label2_->setEnabled(in->header);
    findChild<QLineEdit*>(QStringLiteral("Text2"))->setEnabled(in->header);
    label1_->setEnabled(in->sequence);
    findChild<QLineEdit*>(QStringLiteral("Text1"))->setEnabled(in->sequence);
}

void OptionsDialog::cmdChange_Click() {
    QLineEdit* dir = findChild<QLineEdit*>(QStringLiteral("txtUserDir"));
    const auto chosen = dialogs_.chooseFolder("选择文件夹", s(dir->text()));
    // A cancelled choice keeps the box's text.
    if (!chosen || chosen->empty()) return;
    dir->setText(q(userDirStored(*chosen)));
}

Problem OptionsDialog::cmdApply_Click() {
    const OptionsForm f = gather();
    if (!userDirAcceptable(f.txtUserDir)) return Problem{msg::UserFolderInvalid};
    storeOptions(f, ctx_.Settings, ctx_.Design, host_);
    ctx_.Dirs.UserDir =
        ctx_.Settings.UserDir.empty() ? ctx_.Dirs.ProgramDir + "User/" : ctx_.Settings.UserDir;
    accept();
    return kNoProblem;
}

void OptionsDialog::Label1_Click(int index) {
    if (index != 32) return;
    if (++hiddenClicks_ < 39) return;
    hiddenClicks_ = 0;
    MessageBoxRequest r;
    r.text = "本软件属于 " + ctx_.Settings.CompanyName + " 所有。";
    r.title = s(windowTitle());
    r.icon = MessageIcon::Information;
    box_.showMessageBox(r);
}

}  // namespace kolvar::options
