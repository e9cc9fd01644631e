/*
 * Builds the options dialog and moves an OptionsForm into and out of its controls. Each control
 * bound to the form is registered in fields_ with a Way and a pointer to its OptionsForm member,
 * so show and gather are one walk over the same table; the seven lead-out boxes sit apart in
 * lineFig_. The constructor fills the form from the settings and the design, lets the safety grid
 * override the class and ambient, then shows it. OK gathers over the copy taken at opening, checks
 * the user folder, stores through storeOptions and updates the user folder path before accepting.
 */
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
    // onClick runs only for a left-button release inside the label, so a press dragged off it
    // clicks nothing.
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// A position past the list's end selects no entry. An editable list with no position shows the
// stored text instead; for example, {-1, "7"} in a typed list displays 7.
void setChoice(QComboBox* c, const Choice& ch) {
    c->setCurrentIndex(ch.pos < c->count() ? ch.pos : -1);
    if (c->isEditable() && ch.pos < 0) c->setEditText(q(ch.text));
}

// Only an exact, case-sensitive match selects an entry; otherwise nothing is selected, though an
// editable list still shows the text.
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
    // The dialog is centred horizontally over the parent and placed 1500 twips below its top;
    // without a parent it keeps its default position.
    if (parent) move(parent->x() + (parent->width() - width()) / 2, parent->y() + uikit::twipsToPixels(1500));
    build();
    std::vector<std::string> grades;
    // Grade names are taken from index 1 up to the cache's upper bound, skipping empty ones.
    for (int i = 1; i <= ctx_.Caches.GradeName.upper(); ++i)
        if (!ctx_.Caches.GradeName(i).empty()) grades.push_back(ctx_.Caches.GradeName(i));
    // fillOptions also writes the design's primary and secondary wire libraries, so opening the
    // dialog can change them even if it is then closed without OK.
    form_ = fillOptions(ctx_.Settings, ctx_.Design, grades, isoConfigTables(ctx_.Dirs.LibDir),
                        wireLibraryTables(ctx_.Dirs.LibDir));
    // The safety grid is read before show, so values typed into the grid, not the record's, appear
    // in the class and ambient lists.
    showSafetyGrid(form_, host_.safetyCell(0), host_.safetyCell(1));
    show(form_);
}

// Only a Typed list is editable. The entries are added in list order, so a position in an
// options::List is the control's index.
QComboBox* OptionsDialog::newList(const char* name, const options::List& entries, Input input) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(input == Input::Typed);
    for (const std::string& i : entries) c->addItem(q(i));
    return c;
}

// Registers the box in fields_ with the form member it mirrors; show and gather walk fields_ in
// registration order.
QLineEdit* OptionsDialog::box(const char* name, std::string OptionsForm::*member, Way way) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(name));
    fields_.push_back({.way = way, .box = e, .text = member});
    return e;
}

// A Choice field takes both the control's index and its text at gather.
QComboBox* OptionsDialog::list(const char* name, const options::List& entries, Choice OptionsForm::*member,
                               Input input) {
    QComboBox* c = newList(name, entries, input);
    fields_.push_back({.way = Way::Choice, .list = c, .choice = member});
    return c;
}

QComboBox* OptionsDialog::list(const char* name, const options::List& entries,
                               std::string OptionsForm::*member, Input input) {
    QComboBox* c = newList(name, entries, input);
    fields_.push_back({.way = Way::Text, .list = c, .text = member});
    return c;
}

// At gather the position is looked up by text in the fixed entries rather than read from the
// control. Typed text equal to an entry gets that entry's position, and any other text gets -1.
QComboBox* OptionsDialog::typedList(const char* name, const options::List& entries,
                                    Choice OptionsForm::*member) {
    QComboBox* c = newList(name, entries, Input::Typed);
    fields_.push_back({.way = Way::TypedChoice, .list = c, .choice = member, .entries = &entries});
    return c;
}

// Starts empty; show refills it from the form's vector each time, before selecting the member's
// text.
QComboBox* OptionsDialog::libraryList(const char* name, std::vector<std::string> OptionsForm::*libraries,
                                      std::string OptionsForm::*member) {
    QComboBox* c = newList(name, {}, Input::Picked);
    fields_.push_back({.way = Way::Text, .list = c, .text = member, .libraries = libraries});
    return c;
}

// The strip of tab labels on the left and the five frames, each with its title.
void OptionsDialog::buildTabs() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("picOptionMenu"));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, Qt::white);
    strip->setPalette(pal);
    // The strip holds the five tab labels; all five frames share one rectangle to its right, and
    // lblmenu_Click shows one at a time.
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
        // Labels are 600 twips apart, starting 240 down; lblmenu_Click reads their geometry to
        // place the highlight.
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
    // Lowering the highlight keeps the labels painted above it.
    shape3_->lower();
}

// The controls of the five tabs, each at its cell of its tab's grid (row, column, rows and
// columns spanned). The controls are made in the order of the table, which is the tab order.
void OptionsDialog::build() {
    using namespace options;
    buildTabs();
    auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    // The company name is shown only.
    auto companyName = [this] {
        // Way::Shown is written by show and skipped by gather, so the form's company name is never
        // changed here.
        QLineEdit* e = box("txtName", &OptionsForm::txtName, Way::Shown);
        e->setEnabled(false);
        e->setReadOnly(true);
        e->setMinimumWidth(uikit::twipsToPixels(4200));
        return e;
    };
    auto change = [this] {
        auto* b = new QPushButton(QStringLiteral("更改(&O)"), this);
        b->setObjectName(QStringLiteral("cmdChange"));
        b->setAutoDefault(false);
        uikit::connectGuarded(box_, b, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
        return b;
    };
    // The reference primary is shown here, not chosen.
    auto refPrimary = [this] {
        QComboBox* c = list("cboDuL", refPrimaries(), &OptionsForm::cboDuL);
        c->setEnabled(false);
        return c;
    };
    auto leadOutSample = [this] {
        auto* sample = new QLabel(this);
        sample->setObjectName(QStringLiteral("Image1"));
        sample->setFixedSize(140, 200);
        sample->setFrameShape(QFrame::Box);
        sample->setText(QStringLiteral("H1 ↕\nH2 ↕\n\nX1 X2 │ X4 X3\n\n● d"));
        sample->setAlignment(Qt::AlignCenter);
        return sample;
    };
    using F = OptionsForm;
    constexpr Input kTyped = Input::Typed;
    struct Cell {
        int tab;
        QWidget* control;
        int row, col, rowSpan = 1, colSpan = 1;
    };
    std::vector<Cell> cells = {
        // 公司名称
        {0, caption("公司名称"), 0, 0},
        {0, companyName(), 0, 1},
        {0, caption("( 限制: 不超过36个字符，系统只显示前18个字符 )"), 1, 0, 1, 2},
        // 常规
        {1, caption("用户文件夹"), 0, 0},
        {1, userDir_ = box("txtUserDir", &F::txtUserDir), 0, 1, 1, 3},
        {1, change(), 0, 4},
        {1, caption("设计文件名"), 1, 0},
        {1, caption("文件名生成"), 2, 0},
        {1, list("Combo2", fileNameModes(), &F::Combo2), 2, 1},
        {1, caption("格式"), 2, 2},
        {1, fileNameFormat_ = list("cboSave", fileNameFormats(), &F::cboSave), 2, 3, 1, 2},
        {1, label3_ = caption("自定义头"), 3, 0},
        {1, fileNameHead_ = box("Text3", &F::Text3), 3, 1},
        {1, caption("连接符"), 3, 2},
        {1, list("Combo3", links(), &F::Combo3, kTyped), 3, 3},
        {1, labelNo_ = caption("序号"), 4, 0},
        {1, fileNameSeq_ = box("txtNo", &F::txtNo), 4, 1},
        {1, caption("客户显示"), 5, 0},
        {1, caption("订单窗口"), 6, 0},
        {1, list("cboOCustDisp", orderCustDisp(), &F::cboOCustDisp), 6, 1},
        {1, caption("其它窗口"), 6, 2},
        {1, typedList("cboCustDisp", custDisp(), &F::cboCustDisp), 6, 3},
        {1, caption("订单号"), 7, 0},
        {1, caption("生成方式"), 8, 0},
        {1, list("cboONoType", fileNameModes(), &F::cboONoType, kTyped), 8, 1},
        {1, caption("格式"), 8, 2},
        {1, orderFormat_ = list("cboStr1", orderFormats(), &F::cboStr1), 8, 3, 1, 2},
        {1, label2_ = caption("自定义头"), 9, 0},
        {1, orderHead_ = box("Text2", &F::Text2), 9, 1},
        {1, caption("连接符"), 9, 2},
        {1, list("Combo1", links(), &F::Combo1, kTyped), 9, 3},
        {1, label1_ = caption("序号"), 10, 0},
        {1, orderSeq_ = box("Text1", &F::Text1), 10, 1},
        // 数据库
        {2, caption("铁心材料"), 0, 1},
        {2, caption("绝缘配置库"), 0, 2},
        {2, caption("EI"), 1, 0},
        {2, libraryList("cboIMEI", &F::grades, &F::cboIMEI), 1, 1},
        {2, libraryList("cboISOEI", &F::isoConfigs, &F::cboISOEI), 1, 2},
        {2, caption("EIF"), 2, 0},
        {2, libraryList("cboIMEIF", &F::grades, &F::cboIMEIF), 2, 1},
        {2, libraryList("cboISOEIF", &F::isoConfigs, &F::cboISOEIF), 2, 2},
        {2, caption("GEB"), 3, 0},
        {2, libraryList("cboIMGEB", &F::grades, &F::cboIMGEB), 3, 1},
        {2, libraryList("cboISOGEB", &F::isoConfigs, &F::cboISOGEB), 3, 2},
        {2, caption("初级线库选择"), 4, 0},
        {2, libraryList("cboLine", &F::wireTables, &F::cboLine), 4, 1, 1, 2},
        {2, caption("次级线库选择"), 5, 0},
        {2, libraryList("cboLineF", &F::wireTables, &F::cboLineF), 5, 1, 1, 2},
        // 默认参数: tab goes through a row from its right column to its left one.
        {3, caption("绝缘等级"), 0, 0},
        {3, caption("环境温度(℃)"), 0, 2},
        {3, list("cboTempC", ambients(), &F::cboTempC), 0, 3},
        {3, list("cboIsCls", isoClasses(), &F::cboIsCls), 0, 1},
        {3, caption("大气压力(KPa)"), 1, 0},
        {3, caption("初级基准"), 1, 2},
        {3, refPrimary(), 1, 3},
        {3, box("txtPa", &F::txtPa), 1, 1},
        {3, caption("绕制水平"), 2, 0},
        {3, caption("匝数显示"), 2, 2},
        {3, list("cboCoilDisp", turnsDisplays(), &F::cboCoilDisp), 2, 3},
        {3, list("cboSkill", skills(), &F::cboSkill), 2, 1},
        {3, caption("铁损类别选择"), 3, 0},
        {3, caption("黑片/白片选择"), 3, 2},
        {3, list("cmbBWSel", sheetKinds(), &F::cmbBWSel), 3, 3},
        {3, list("cboCu", psClasses(), &F::cboCu), 3, 1},
        {3, caption("磁参数选择(H/Ps)"), 4, 0},
        {3, caption("过载范围 (101-115%)"), 4, 2},
        {3, box("txtOverVolt", &F::txtOverVolt), 4, 3},
        {3, list("cboHPs", hpsSources(), &F::cboHPs), 4, 1},
        {3, caption("初级1、2绕组关系"), 5, 0},
        {3, list("cboConb", priCombinations(), &F::cboConb), 5, 1},
        {3, caption("(组合时双线并绕，要求电压相同)"), 6, 1, 1, 3},
        {3, caption("自动设计选择"), 7, 0},
        {3, caption("调整率基准上浮"), 8, 0},
        {3, caption("温升基准上浮(℃)"), 8, 2},
        {3, list("cboTempSel", riseMargins(), &F::cboTempSel, kTyped), 8, 3},
        {3, list("cboRealSel", regulMargins(), &F::cboRealSel, kTyped), 8, 1},
        {3, caption("漆包线节省模式"), 9, 0},
        {3, typedList("Combo4", lineSave(), &F::Combo4), 9, 1},
        // 出线图, with its seven boxes below
        {4, caption("引出线图"), 0, 0},
        {4, leadOutSample(), 1, 0, 8, 1},
        {4, caption("图形宽度为固定值:140"), 9, 0},
    };
    // The seven figure boxes are kept in lineFig_ rather than fields_; show and gather copy them
    // index for index with txtLineFig.
    for (int k = 0; k < 7; ++k) {
        const int row = k + 1;
        cells.push_back({4, caption(lineFigRules()[static_cast<size_t>(k)].label), row, 1});
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtLineFig_%1").arg(k + 1));
        lineFig_[static_cast<size_t>(k)] = e;
        cells.push_back({4, e, row, 2});
    }

    std::array<QGridLayout*, 5> grids{};
    for (size_t i = 0; i < grids.size(); ++i) {
        auto* g = new QGridLayout(frames_[i]);
        // The 28-pixel top margin leaves room for the frame's title label at (0, 0).
        g->setContentsMargins(0, 28, 0, 0);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        grids[i] = g;
    }
    for (const Cell& c : cells)
        grids[static_cast<size_t>(c.tab)]->addWidget(c.control, c.row, c.col, c.rowSpan, c.colSpan);

    // The enabling of the header and sequence boxes follows each change of the two format lists,
    // including the changes show makes.
    uikit::connectGuarded(box_, fileNameFormat_, &QComboBox::currentIndexChanged, this,
                          [this] { cboSave_Change(); });
    uikit::connectGuarded(box_, orderFormat_, &QComboBox::currentIndexChanged, this,
                          [this] { cboStr1_Change(); });
    // The hidden notice: a blank label below the short frame of the first tab, so it can be
    // clicked only while that tab is shown.
    auto* hidden = new ClickLabel(QString(), frames_[0], uikit::guarded(box_, [this] { Label1_Click(32); }));
    hidden->setObjectName(QStringLiteral("Label1_32"));
    hidden->setGeometry(uikit::twipsRect(360, 1560, 540, 180));

    auto* apply = new QPushButton(QStringLiteral("确定(&S)"), this);
    apply->setObjectName(QStringLiteral("cmdApply"));
    apply->setGeometry(uikit::twipsRect(5600, 5760, 1500, 420));
    // The returned Problem goes to the guard; a refused folder returns before accept, so the
    // dialog stays open.
    uikit::connectGuarded(box_, apply, &QPushButton::clicked, this, [this] { return cmdApply_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("关闭(&X)"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(uikit::twipsRect(7260, 5760, 1500, 420));
    // Close rejects without gathering, so nothing from the controls is stored; only the tab
    // already written by lblmenu_Click remains.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OptionsDialog::show(const OptionsForm& f) {
    for (const Field& field : fields_) {
        // Library lists are refilled first so that setText below can find the chosen entry among
        // them.
        if (field.libraries) {
            field.list->clear();
            for (const std::string& i : f.*field.libraries) field.list->addItem(q(i));
        }
        switch (field.way) {
            case Way::Text:
            case Way::Shown:
                if (field.box)
                    field.box->setText(q(f.*field.text));
                else
                    setText(field.list, f.*field.text);
                break;
            case Way::Choice:
            case Way::TypedChoice:
                setChoice(field.list, f.*field.choice);
                break;
        }
    }
    for (size_t k = 0; k < lineFig_.size(); ++k) lineFig_[k]->setText(q(f.txtLineFig[k]));
    // These are called explicitly because a list set to the index it already had emits no change
    // signal.
    cboSave_Change();
    cboStr1_Change();
    // Shows the stored tab, which also writes it back into Settings.OptionsTab.
    lblmenu_Click(f.tab);
}

OptionsForm OptionsDialog::gather() const {
    // Starting from form_ carries the members no control holds (the library lists and the opened
    // class and ambient) through to storeOptions.
    OptionsForm f = form_;
    for (const Field& field : fields_) {
        // A field has either a box or a list, and its text is read from whichever it has.
        const std::string text = s(field.box ? field.box->text() : field.list->currentText());
        switch (field.way) {
            case Way::Text:
                f.*field.text = text;
                break;
            case Way::Choice:
                f.*field.choice = choiceOf(field.list);
                break;
            case Way::TypedChoice:
                f.*field.choice = {positionOf(*field.entries, text), text};
                break;
            case Way::Shown:
                break;
        }
    }
    for (size_t k = 0; k < lineFig_.size(); ++k) f.txtLineFig[k] = s(lineFig_[k]->text());
    // The tab stored is the one last shown, not the one the dialog opened with.
    f.tab = tab_;
    return f;
}

void OptionsDialog::lblmenu_Click(int index) {
    // The index goes through optionsTab first, so a stored tab outside 0..4 still shows one frame.
    index = optionsTab(index);
    for (int i = 0; i < 5; ++i) frames_[static_cast<size_t>(i)]->setVisible(i == index);
    tab_ = index;
    // Settings.OptionsTab changes at once, so the tab is remembered even when the dialog is then
    // closed without OK.
    ctx_.Settings.OptionsTab = index;
    const QRect r = menu_[static_cast<size_t>(index)]->geometry();
    // The highlight covers the label plus 4 pixels above and below it.
    shape3_->setGeometry(r.adjusted(0, -4, 0, 4));
}

void OptionsDialog::cboSave_Change() {
    const auto in = fileNameFormatInputs(s(fileNameFormat_->currentText()));
    // A format text that is no entry of the list leaves the boxes' enabling as it was.
    if (!in) return;
    label3_->setEnabled(in->header);
    fileNameHead_->setEnabled(in->header);
    labelNo_->setEnabled(in->sequence);
    fileNameSeq_->setEnabled(in->sequence);
}

void OptionsDialog::cboStr1_Change() {
    const auto in = orderFormatInputs(s(orderFormat_->currentText()));
    if (!in) return;
    label2_->setEnabled(in->header);
    orderHead_->setEnabled(in->header);
    label1_->setEnabled(in->sequence);
    orderSeq_->setEnabled(in->sequence);
}

void OptionsDialog::cmdChange_Click() {
    // The folder chooser starts at the box's current text.
    const auto chosen = dialogs_.chooseFolder("选择文件夹", s(userDir_->text()));
    // A cancelled choice keeps the box's text.
    if (!chosen || chosen->empty()) return;
    // The choice is written in its stored form: trimmed and ending in one "/".
    userDir_->setText(q(userDirStored(*chosen)));
}

Problem OptionsDialog::cmdApply_Click() {
    const OptionsForm f = gather();
    // An unacceptable folder returns before anything is stored, leaving the dialog open.
    if (!userDirAcceptable(f.txtUserDir)) return Problem{msg::UserFolderInvalid};
    storeOptions(f, ctx_.Settings, ctx_.Design, host_);
    // This is read after storeOptions so the new folder takes effect; an empty folder falls back
    // to User/ under the program folder.
    ctx_.Dirs.UserDir =
        ctx_.Settings.UserDir.empty() ? ctx_.Dirs.ProgramDir + "User/" : ctx_.Settings.UserDir;
    accept();
    return kNoProblem;
}

void OptionsDialog::Label1_Click(int index) {
    if (index != 32) return;
    // hiddenClicks_ refers to a counter outside the dialog, so clicks add up across openings. The
    // click that brings it to 39 shows the notice and resets the count to 0.
    if (++hiddenClicks_ < 39) return;
    hiddenClicks_ = 0;
    MessageBoxRequest r;
    // The notice names the company held in the settings and uses the dialog's own title.
    r.text = "本软件属于 " + ctx_.Settings.CompanyName + " 所有。";
    r.title = s(windowTitle());
    r.icon = MessageIcon::Information;
    box_.showMessageBox(r);
}

}  // namespace kolvar::options
