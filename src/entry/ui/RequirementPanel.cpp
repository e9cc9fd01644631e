/*
 * Builds the requirement panel's boxes, check boxes and safety grids in twips, hands every box it
 * holds and the safety grid to the floating pick list, and wires each control to a handler. Typing
 * flows from a box's textChanged into a txt*_Change handler that writes the design record or the
 * settings, while textEdited and clicked, which only the user's own actions raise, mark the design
 * changed. A click on the safety grid sets the pick list's target to the cell and opens a library
 * list over it. The constructor needs build() to run first, since box() and safety_ read what
 * build stores. showDesign skips a reload that txtType_Change already did, via reloadedFamily_.
 */
#include "entry/ui/RequirementPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <string>
#include <utility>

#include "base/Fault.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/LibraryPaths.h"
#include "engdata/SettingsSave.h"
#include "entry/InputRules.h"
#include "entry/PickListRules.h"
#include "entry/WindingRules.h"
#include "entry/ui/FloatPickList.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::entry {

using uikit::connectGuarded;
using uikit::FlexGrid;

namespace {

// Twips widths of the four safety columns, given to both the header grid and the body grid so that
// their columns line up.
const QList<int> kSafetyWidths = {1350, 1000, 1350, 800};

}  // namespace

RequirementPanel::RequirementPanel(AppContext& ctx, MessageBoxSeam& msgBox, FloatPickList& pickList,
                                   QWidget* page)
    : QWidget(page), ctx_(ctx), msgBox_(msgBox), pickList_(pickList) {
    setObjectName(QStringLiteral("RequirementPanel"));
    // build fills boxes_ and safety_; the loop and every connection below read them, so it must
    // come first.
    build();
    // box() is nullptr for the ids of boxes that live on the sheets, so those are not handed to
    // the pick list here.
    for (InputBox which : kInputBoxes)
        if (uikit::InputBox* b = box(which)) pickList_.addBox(which, b);
    pickList_.addGrid(InputGrid::Safety, safety_);
    // The lambdas for txtType_Change and MSFlexGrid4_Click return its Problem to connectGuarded,
    // which is also given msgBox_; the other handlers return nothing.
    connectGuarded(msgBox_, box(InputBox::Type), &QLineEdit::textChanged, this,
                   [this] { return txtType_Change(); });
    connectGuarded(msgBox_, box(InputBox::Structure), &QLineEdit::textChanged, this,
                   [this] { txtStrucE_Change(); });
    connectGuarded(msgBox_, box(InputBox::Customer), &QLineEdit::textChanged, this,
                   [this] { txtCtm_Change(); });
    connectGuarded(msgBox_, box(InputBox::OrderNo), &QLineEdit::textChanged, this,
                   [this] { txtNumber_Change(); });
    // Typed blanks around the order number go when the box is left: it shows the number kept.
    connectGuarded(msgBox_, box(InputBox::OrderNo), &QLineEdit::editingFinished, this, [this] {
        uikit::InputBox* b = box(InputBox::OrderNo);
        if (b->isModified()) setBoxText(b, QString::fromStdString(ctx_.Settings.CurOrderNo));
    });
    // Index 1 is the static shield, the only one that changes the design record; index 2 only asks
    // the schematic to follow.
    connectGuarded(msgBox_, staticShield_, &QCheckBox::stateChanged, this, [this] { Check1_Click(1); });
    connectGuarded(msgBox_, magneticShield_, &QCheckBox::stateChanged, this, [this] { Check1_Click(2); });
    connectGuarded(msgBox_, otherLimits_, &QCheckBox::stateChanged, this, [this] { Check2E_Click(); });
    // What the user types into a box or ticks in a check box goes into the design file; the
    // program's own writes (the show of a design, New, the results of a design) do not mark it.
    for (InputBox which : kInputBoxes)
        if (uikit::InputBox* b = box(which))
            connect(b, &QLineEdit::textEdited, this, [this] { ctx_.markDesignChanged(); });
    for (QCheckBox* c : {staticShield_, magneticShield_, otherLimits_})
        connect(c, &QCheckBox::clicked, this, [this] { ctx_.markDesignChanged(); });
    uikit::onFrameClicks(this, [this](int index) { emit frameClicked(index); });
    connectGuarded(msgBox_, safety_, &FlexGrid::clicked, this, [this] { return MSFlexGrid4_Click(); });
}

Problem RequirementPanel::MSFlexGrid4_Click() {
    const int row = safety_->Row(), col = safety_->Col();
    // The target's row, column and control name are set whether or not the cell has a list, so a
    // later edit knows which cell was clicked.
    EditTarget& t = pickList_.target();
    t.mRow = row;
    t.mCol = col;
    pickList_.SetFloatSafe();
    t.mActCtlName = inputGridName(InputGrid::Safety);
    // When libFilePath finds no path, the library directory joined with the file name is used.
    const std::string tech =
        engdata::libFilePath(ctx_, "TechLib.mdb").value_or(ctx_.Dirs.LibDir + "TechLib.mdb");
    // Which list a cell gets depends on its row, its column and the text in column 2 of its row;
    // None leaves the editor only moved into the safety frame, Damaged reports an unreadable
    // library.
    const SafetyList list = safetyCellList(row, col, safety_->TextMatrix(row, 2).toStdString(), tech);
    if (list.kind == SafetyList::None) return kNoProblem;
    if (list.kind == SafetyList::Damaged) return Problem{msg::LibraryDamaged};
    const std::string text = safety_->TextMatrix(row, col).toStdString();
    FloatOpening o;
    o.frame = "fraSafe";
    o.control = inputGridName(InputGrid::Safety);
    o.cell = true;
    o.row = row;
    o.col = col;
    // CellLeft is measured inside the grid; the 200 added matches the grid's own left inside
    // fraSafe.
    o.left = safety_->CellLeft() + 200;
    o.top = safety_->CellTop() + 495;
    o.width = safety_->CellWidth() + 30;
    // The list takes the focus over an empty cell as over a filled one, as over a winding cell:
    // what the user types after the click goes into the cell, not to the grid, which takes no
    // text.
    pickList_.open(
        o, [&] { return pickList_.fillFromLibrary("TechLib.mdb", list.table, list.field); },
        [&] { return text; });
    return kNoProblem;
}

// OtherLimits falls out of the switch to the final return, so any id but the two shields yields
// the other-limits box.
QCheckBox* RequirementPanel::check(InputCheck which) const {
    switch (which) {
        case InputCheck::StaticShield:
            return staticShield_;
        case InputCheck::MagneticShield:
            return magneticShield_;
        case InputCheck::OtherLimits:
            break;
    }
    return otherLimits_;
}

// Tolerates nullptr, the box() result for an id the panel does not hold.
void RequirementPanel::setBoxText(uikit::InputBox* b, const QString& text) {
    if (b) b->setText(text);
}

void RequirementPanel::build() {
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    const QString none;
    // A box carries the control name of its id.
    auto addBox = [&](QWidget* frame, InputBox which, const QString& caption, const QString& captionName,
                      int left, int top, int width, const QString& text) {
        // Each box is named by inputBoxName of its id and stored in boxes_ at that id's index,
        // which is how box() finds it.
        uikit::InputBox* b = lay.box(frame, QString::fromUtf8(inputBoxName(which)), caption, captionName,
                                     left, top, width, text);
        boxes_[static_cast<size_t>(which)] = b;
        return b;
    };
    // Order header.
    auto* fraNormal = lay.frame(this, QStringLiteral("fraNormal"), none, 240, 1200, 14820, 615);
    addBox(fraNormal, InputBox::Customer, QStringLiteral("客户(公司名或代码)"), none, 1840, 210, 2800,
           QStringLiteral("IDS_20030312001"))
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addBox(fraNormal, InputBox::Type, QStringLiteral("变压器类型"), none, 6060, 210, 2595, none)
        ->setReadOnly(true);
    addBox(fraNormal, InputBox::SafetyStandard, QStringLiteral("认证类别"), none, 9900, 210, 1800,
           QStringLiteral("UL"));
    addBox(fraNormal, InputBox::OrderNo, QStringLiteral("订单号"), none, 12860, 210, 1760,
           QStringLiteral("20060312008E"));
    // Three thin separators between the four groups, midway between a box and the next caption.
    const InputBox after[] = {InputBox::Customer, InputBox::Type, InputBox::SafetyStandard};
    const QStringList before = {QStringLiteral("lbl_txtType"), QStringLiteral("lbl_txtSafe"),
                                QStringLiteral("lbl_txtNumber")};
    // Each separator x is the pixel midpoint between a box's right edge and the next caption's
    // left, less one, in twips: right 300 and left 320 give pixel 309. The caption names must be
    // the ones lay.box gives the next three boxes.
    for (int i = 0; i < 3; ++i) {
        const int right = box(after[i])->geometry().right();
        const int left = fraNormal->findChild<QWidget*>(before.at(i))->geometry().left();
        const int x = uikit::pixelsToTwips((right + left) / 2 - 1);
        lay.rule(fraNormal, QStringLiteral("Frame1_%1").arg(i + 2), true, x, 150, 30, 390);
    }

    // Technical requirements.
    auto* fraData =
        lay.frame(this, QStringLiteral("fraData"), QStringLiteral("技术要求"), 240, 1900, 4800, 2105);
    addBox(fraData, InputBox::Power, QStringLiteral("输出功率(W)"), none, 1300, 240, 735, none)
        ->setReadOnly(true);
    addBox(fraData, InputBox::Regulation, QStringLiteral("调整率(%)"), none, 1300, 600, 735,
           QStringLiteral("20"));
    addBox(fraData, InputBox::Frequency, QStringLiteral("工作频率(Hz)"), none, 1300, 960, 735,
           QStringLiteral("50"));
    addBox(fraData, InputBox::NoLoadCurrent, QStringLiteral("空载电流(mA)"), none, 1300, 1320, 735, none);
    addBox(fraData, InputBox::CoreMaterial, QStringLiteral("铁心材料"), none, 3120, 240, 1480, none)
        ->setReadOnly(true);
    addBox(fraData, InputBox::FluxDensity, QStringLiteral("磁通密度(T)"), none, 3870, 600, 735, none);
    addBox(fraData, InputBox::PriDensity, QStringLiteral("初级电流密度(A/mm2)"), none, 3870, 960, 735, none);
    addBox(fraData, InputBox::SecDensity, QStringLiteral("次级电流密度(A/mm2)"), none, 3870, 1320, 735, none);
    staticShield_ = new QCheckBox(QStringLiteral("静电屏蔽"), fraData);
    staticShield_->setObjectName(QString::fromUtf8(inputCheckName(InputCheck::StaticShield)));
    lay.place(fraData, staticShield_, 240, 1730, 1020, 255);
    uikit::setTextColor(staticShield_, uikit::kTitleBlue);
    magneticShield_ = new QCheckBox(QStringLiteral("磁屏蔽"), fraData);
    magneticShield_->setObjectName(QString::fromUtf8(inputCheckName(InputCheck::MagneticShield)));
    lay.place(fraData, magneticShield_, 2160, 1730, 850, 255);
    uikit::setTextColor(magneticShield_, uikit::kTitleBlue);

    // Structural requirements.
    auto* fraStrucE =
        lay.frame(this, QStringLiteral("fraStrucE"), QStringLiteral("结构要求"), 5160, 1900, 4770, 2105);
    addBox(fraStrucE, InputBox::CoreSize, QStringLiteral("铁心规格"), none, 1050, 240, 1155, none)
        ->setReadOnly(true);
    addBox(fraStrucE, InputBox::StackThickness, QStringLiteral("铁心叠厚"), none, 1050, 600, 1155, none);
    addBox(fraStrucE, InputBox::Structure, QStringLiteral("骨架结构"), none, 1050, 960, 1155,
           QStringLiteral("王字型"));
    addBox(fraStrucE, InputBox::BobbinMaterial, QStringLiteral("骨架材料"), none, 1050, 1320, 1155,
           QStringLiteral("ABS"));
    addBox(fraStrucE, InputBox::LeadMode, QStringLiteral("引线方式"), none, 1050, 1680, 1155,
           QStringLiteral("焊针"));
    addBox(fraStrucE, InputBox::LeadLength, QStringLiteral("引线长度(mm)"), none, 3690, 240, 855, none);
    // The limit captions get fixed names because Check2E_Click finds and enables them by these
    // names.
    addBox(fraStrucE, InputBox::WeightLimit, QStringLiteral("重量≤"), QStringLiteral("Label1_17"), 3690, 600,
           855, none);
    addBox(fraStrucE, InputBox::LengthLimit, QStringLiteral("长(mm)≤"), QStringLiteral("Label1_16"), 3690,
           960, 855, none);
    addBox(fraStrucE, InputBox::WidthLimit, QStringLiteral("宽(mm)≤"), QStringLiteral("Label1_24"), 3690,
           1320, 855, none);
    addBox(fraStrucE, InputBox::HeightLimit, QStringLiteral("高(mm)≤"), QStringLiteral("Label1_26"), 3690,
           1680, 855, none);
    // "其它" stands in the frame's caption line, above the limit boxes.
    otherLimits_ = new QCheckBox(QStringLiteral("其它"), fraStrucE);
    otherLimits_->setObjectName(QString::fromUtf8(inputCheckName(InputCheck::OtherLimits)));
    // The check box sits at top 0, on the frame's caption line; filling its background paints over
    // the frame's line behind it.
    otherLimits_->setAutoFillBackground(true);
    lay.place(fraStrucE, otherLimits_, 3630, 0, 720, 225);
    uikit::setTextColor(otherLimits_, uikit::kTitleBlue);

    // Safety requirements.
    auto* fraSafe =
        lay.frame(this, QStringLiteral("fraSafe"), QStringLiteral("安全要求"), 10100, 1900, 4975, 2105);
    // A separate two-row header grid above the body; InitGrids finds it by this name.
    lay.grid(fraSafe, QStringLiteral("MSFlexGrid6_1"), 200, 210, 4600, 400, 2, 4, 1, 0);
    // The five-row body grid whose cells the pick list edits and the settings fill.
    safety_ = lay.grid(fraSafe, QString::fromUtf8(inputGridName(InputGrid::Safety)), 200, 530, 4600, 1440, 5,
                       4, 0, 0);
}

void RequirementPanel::InitGrids() {
    FlexGrid* header = findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_1"));
    uikit::setHeader(
        header,
        {QStringLiteral("项目"), QStringLiteral("要求"), QStringLiteral("项目"), QStringLiteral("要求")},
        kSafetyWidths);
    for (int c = 0; c <= 3; ++c) safety_->setColAlignment(c, FlexGrid::AlignCenterCenter);
    uikit::setColWidths(safety_, kSafetyWidths);
    // Row captions.
    const QStringList items = {QStringLiteral("绝缘等级"), QStringLiteral("环境温度(℃)"),
                               QStringLiteral("初─次(V)/1min"), QStringLiteral("初─铁(V)/1min"),
                               QStringLiteral("封装方式")};
    // Column 0 holds one caption for each of the five rows.
    for (int r = 0; r < 5; ++r) safety_->setTextMatrix(r, 0, items.at(r));
    // Insulation class and ambient temperature (one of the five standard ambients, else 40).
    safety_->setTextMatrix(0, 1, QStringLiteral("A"));
    safety_->setCellAlignment(0, 1, FlexGrid::AlignCenterCenter);
    const int ambient = ctx_.Design.Ambient;
    // Any other ambient shows 40: a design ambient of 30 shows "40", while 55 shows "55". The
    // design record itself is not changed.
    const bool known = ambient == 10 || ambient == 25 || ambient == 40 || ambient == 55 || ambient == 70;
    safety_->setTextMatrix(1, 1, known ? QString::number(ambient) : QStringLiteral("40"));
    safety_->setCellAlignment(1, 1, FlexGrid::AlignCenterCenter);
}

void RequirementPanel::showShieldFromDesign() {
    const bool present = ctx_.Design.StaticShield != 0;
    // setChecked runs only on a real change, so stateChanged, and with it Check1_Click and its
    // settings save, fires only then.
    if (staticShield_->isChecked() != present) staticShield_->setChecked(present);
}

void RequirementPanel::setTypeFromFamily() {
    // The message code is reset before the type text is set, which runs the family switch through
    // textChanged.
    ctx_.LastMessageCode = 0;
    const int family = ctx_.Design.CoreFamily;
    const std::string isoCfg[] = {ctx_.Settings.IsoCfgEI, ctx_.Settings.IsoCfgEIF, ctx_.Settings.IsoCfgGEB};
    // Families 1 to 3 index kCoreFamilyTypes and the three iso settings from 0; above 3 the type
    // text stays and the structure box is disabled; 0 or below changes nothing.
    if (family >= 1 && family <= 3) {
        const CoreFamilyType& f = kCoreFamilyTypes[family - 1];
        ctx_.Design.IronLib = f.ironLib;
        ctx_.Design.IsoTable = isoCfg[family - 1];
        setBoxText(box(InputBox::Type), QString::fromUtf8(f.typeText));
    } else if (family > 3) {
        box(InputBox::Structure)->setEnabled(false);
    }
    // The status text is sent for every family, with whatever type text the box shows.
    emit statusText(2, QStringLiteral("设计") + box(InputBox::Type)->text());
}

void RequirementPanel::fillFromSettings() {
    const SettingsRecord& s = ctx_.Settings;
    for (const RememberedBox& r : rememberedBoxes()) {
        // Setting the structure box text also runs txtStrucE_Change; the design's bobbin structure
        // is taken from the default setting.
        setBoxText(box(r.box), QString::fromStdString(s.*r.member));
        if (r.box == InputBox::Structure) ctx_.Design.BobbinStruc = ctx_.Settings.DefBobbinStruc;
    }
    for (int r = 0; r <= 4; ++r) {
        // The settings keep fifteen safety texts, five per column: row 2 takes indices 2, 7 and 12
        // into columns 1, 2 and 3.
        safety_->setTextMatrix(r, 1, QString::fromStdString(s.LastSafety(r)));
        safety_->setCellAlignment(r, 1, FlexGrid::AlignCenterCenter);
        safety_->setTextMatrix(r, 2, QString::fromStdString(s.LastSafety(r + 5)));
        safety_->setTextMatrix(r, 3, QString::fromStdString(s.LastSafety(r + 10)));
        safety_->setCellAlignment(r, 3, FlexGrid::AlignCenterCenter);
    }
}

void RequirementPanel::Check2E_Click() {
    const Qt::CheckState state = otherLimits_->checkState();
    // A partial state changes nothing; checked stores -1 in the design and unchecked stores 0.
    if (state == Qt::PartiallyChecked) return;
    const bool on = state == Qt::Checked;
    const uint32_t color = on ? uikit::kSysWindowBackground : uikit::kGreyCell;
    ctx_.Design.OtherLimits = on ? -1 : 0;
    for (InputBox which :
         {InputBox::LengthLimit, InputBox::WidthLimit, InputBox::HeightLimit, InputBox::WeightLimit}) {
        uikit::InputBox* b = box(which);
        b->setEnabled(on);
        b->setBackColor(color);
    }
    // These names must match those build gave the four limit captions, so each caption follows its
    // box.
    for (const char* name : {"Label1_16", "Label1_24", "Label1_26", "Label1_17"})
        findChild<QLabel*>(QString::fromUtf8(name))->setEnabled(on);
}

void RequirementPanel::Check1_Click(int index) {
    if (index == 1) {
        const Qt::CheckState state = staticShield_->checkState();
        // A partial state leaves the design value as it was; the settings are saved on every state
        // change of the static shield.
        if (state == Qt::Unchecked) ctx_.Design.StaticShield = 0;
        if (state == Qt::Checked) ctx_.Design.StaticShield = -1;
        saveSettings(ctx_, msgBox_);
        emit staticShieldChanged(ctx_.Design.StaticShield != 0);
    }
    emit schematicInputsChanged();
}

Problem RequirementPanel::txtType_Change() {
    uikit::InputBox* type = box(InputBox::Type);
    const FamilySwitch r = entry::txtType_Change(ctx_, type->text().toStdString(), loaders_);
    // With no type text in the result, no switch ran and nothing is reported.
    if (!r.typeText) return kNoProblem;
    if (r.statusText.empty()) {
        // Refused for another family: the family in force stays whole; its type text comes back
        // without a second switch.
        const QSignalBlocker quiet(type);
        type->setText(QString::fromStdString(typeTextOf(ctx_.Design.CoreFamily)));
        return r.problem;
    }
    // The box, the status bar and the data name the design's family, also when some of its
    // data could not be loaded (the problem says which).
    reloadedFamily_ = ctx_.Design.CoreFamily;
    emit statusText(2, QString::fromStdString(r.statusText));
    return r.problem;
}

void RequirementPanel::txtStrucE_Change() {
    entry::txtStrucE_Change(ctx_, box(InputBox::Structure)->text().toStdString());
}

void RequirementPanel::txtCtm_Change() {
    // Trimmed and clipped to 2700 twips; CustomerByName decides whether the name or the code field
    // gets it.
    const std::string t =
        KolvarModule::ClipToWidth(Trim(box(InputBox::Customer)->text().toStdString()), 2700);
    if (ctx_.Design.CustomerByName != 0)
        ctx_.Design.CustomerName = t;
    else
        ctx_.Design.CustomerCode = t;
}

void RequirementPanel::txtNumber_Change() {
    uikit::InputBox* b = box(InputBox::OrderNo);
    const std::string trimmed = Trim(b->text().toStdString());
    const std::string t = KolvarModule::ClipToWidth(trimmed, 1700);
    ctx_.Settings.CurOrderNo = t;
    // A write by the program shows the trimmed, clipped number at once; setText then re-enters
    // this method once with text equal to t.
    if (!b->isModified()) {
        setBoxText(b, QString::fromStdString(t));
        return;
    }
    // While the user types, a blank at the end may be the one between two words: the box keeps
    // its blanks (the number is kept trimmed, and the box shows it so when it is left), and
    // only what the width cut drops leaves it, the caret staying where it was.
    if (t == trimmed) return;
    const int caret = b->cursorPosition();
    const QString kept = QString::fromStdString(t);
    b->setText(kept);
    // The caret is kept but clamped to the new length: a caret at 15 in a text clipped to 12 goes
    // to 12.
    b->setCursorPosition(std::min(caret, static_cast<int>(kept.size())));
}

void RequirementPanel::clearDesign() {
    // Clearing the recorded family makes the next showDesign run the switch again.
    reloadedFamily_ = 0;
    uikit::emptyCells(safety_, 1);
    const bool shield = ctx_.Design.StaticShield != 0;
    if (staticShield_->isChecked() != shield) staticShield_->setChecked(shield);
    uikit::InputBox* customer = box(InputBox::Customer);
    // The customer box is cleared only when it holds text, so an empty box raises no textChanged.
    if (!customer->text().isEmpty()) customer->setText(QString());
}

Problem RequirementPanel::showDesign() {
    // An opened design's family data are loaded afresh once, also when the type text did not
    // change. When showing the design's type text has run the switch already, that switch
    // loaded them and told what it could not load: the user hears of it once.
    if (reloadedFamily_ != 0 && reloadedFamily_ == ctx_.Design.CoreFamily) return kNoProblem;
    return txtType_Change();
}

QList<QWidget*> RequirementPanel::parkingControls() const {
    // The controls inside the panel's four frames where a click parks the floating pick list.
    return uikit::parkingControls(*this, {"fraNormal", "fraData", "fraStrucE", "fraSafe"});
}

}  // namespace kolvar::entry
