/*
 * Builds the winding table: three data grids (primary, shield, secondary), each lying under a
 * caption grid inside the frame "fraTable". All three are handed to the floating pick list, which
 * edits them. A click goes through gridClick. gridClick writes the cell into the pick list's
 * shared edit target, asks windingClick what kind of click it is, and serveClick acts on that
 * kind. Clicks that mark or clear a lead run under a DesignWatch over all three grids, and the
 * lead marks are copied into the design afterwards. A press ticks the current modes in the "标注"
 * menu, and a right press pops that menu up.
 */
#include "entry/ui/WindingTables.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <array>
#include <string>

#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/LibraryPaths.h"
#include "engdata/SettingsSave.h"
#include "entry/LeadMarking.h"
#include "entry/WindingRules.h"
#include "entry/ui/ColorPalette.h"
#include "entry/ui/FloatPickList.h"
#include "shell/ColorDialogSeam.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::entry {

using uikit::connectGuarded;
using uikit::FlexGrid;

namespace {

// Column widths of each header and its data grid. Each list holds as many entries as its header
// has captions (5, 4, 6), and each list sums to 4950 twips (for example 4 × 825 + 1650), within
// the 5050-twip grid width.
const QList<int> kPrimaryWidths = {825, 825, 825, 825, 1650};
const QList<int> kShieldWidths = {825, 825, 2300, 1000};
const QList<int> kSecondaryWidths = {825, 825, 825, 825, 825, 825};

}  // namespace

WindingTables::WindingTables(AppContext& ctx, MessageBoxSeam& box, FloatPickList& pickList,
                             ColorDialogSeam& colorDialog, QWidget* page)
    : QWidget(page), ctx_(ctx), msgBox_(box), pickList_(pickList), colorDialog_(&colorDialog) {
    setObjectName(QStringLiteral("WindingTables"));
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    // Header grids stand right above their data grids (each data grid lies over the unused
    // second row of its header).
    auto* fraTable =
        lay.frame(this, QStringLiteral("fraTable"), QStringLiteral("线包数据"), 240, 4075, 5570, 6435);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid6_0"), 360, 210, 5050, 400, 2, 5, 1, 1);
    // Data grids take the names inputGridName gives. gridClick stores the same name as the edit
    // target's control, so the pick list can find the grid again.
    auto gridName = [](InputGrid which) { return QString::fromUtf8(inputGridName(which)); };
    primary_ = lay.grid(fraTable, gridName(InputGrid::Primary), 360, 530, 5050, 1170, 4, 5, 0, 0);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid6_2"), 360, 1680, 5050, 400, 2, 4, 1, 0);
    shield_ = lay.grid(fraTable, gridName(InputGrid::Shield), 360, 1995, 5050, 650, 2, 4, 0, 0);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid5"), 360, 2620, 5050, 400, 2, 6, 1, 0);
    secondary_ = lay.grid(fraTable, gridName(InputGrid::Secondary), 360, 2950, 5050, 3340, 12, 6, 0, 0);
    const int sideTops[] = {870, 2050, 4350};
    uikit::sideCaptions(lay, fraTable, QStringLiteral("lblTable_"), sideTops);
    // The menu must exist before any press, because gridMouseDown ticks and pops it
    // unconditionally.
    buildListMenu();
    // Registering the grids lets the pick list write picked values into them.
    for (InputGrid which : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary})
        pickList_.addGrid(which, &grid(which));
    // Each handler returns a Problem, and connectGuarded is given the message box along with it.
    connectGuarded(msgBox_, primary_, &FlexGrid::clicked, this, [this] { return MSFlexGrid1_Click(); });
    connectGuarded(msgBox_, shield_, &FlexGrid::clicked, this, [this] { return MSFlexGrid2_Click(); });
    connectGuarded(msgBox_, secondary_, &FlexGrid::clicked, this, [this] { return MSFlexGrid3_Click(); });
    // `which` is captured by value so each connection keeps its own grid.
    for (InputGrid which : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary}) {
        connectGuarded(msgBox_, &grid(which), &FlexGrid::mouseDown, this,
                       [this, which](int button, int, int x, int y) { gridMouseDown(which, button, x, y); });
    }
}

// Secondary, Safety and any other value all fall through to the secondary grid. This grid set owns
// no safety grid.
FlexGrid& WindingTables::grid(InputGrid which) const {
    switch (which) {
        case InputGrid::Primary:
            return *primary_;
        case InputGrid::Shield:
            return *shield_;
        case InputGrid::Secondary:
        case InputGrid::Safety:
            break;
    }
    return *secondary_;
}

// Every entry of listMenuItems becomes an action named after the item, separators included.
// CheckListMenu and chooseListItem find actions by that name.
void WindingTables::buildListMenu() {
    listMenu_ = new QMenu(QStringLiteral("标注"), this);
    listMenu_->setObjectName(QStringLiteral("mnuList"));
    for (const ListMenuItem& item : listMenuItems()) {
        if (item.group == ListMenuItem::Separator) {
            listMenu_->addSeparator()->setObjectName(QString::fromUtf8(item.name));
            continue;
        }
        QAction* a = listMenu_->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromUtf8(item.name));
        a->setCheckable(true);  // the window binds the item to chooseListItem
    }
}

// Puts the ticks of the current modes; it never removes one (the mode items keep their group
// to one tick).
void WindingTables::CheckListMenu() {
    // Each name the modes give is compared with every action's object name, and each match is
    // ticked.
    for (const std::string& name : entry::CheckListMenu(ctx_.Settings.NumberMode, ctx_.Settings.MarkMode))
        for (QAction* a : listMenu_->actions())
            if (a->objectName() == QString::fromStdString(name)) a->setChecked(true);
}

// An unknown name or a separator changes nothing. Otherwise the mode is set and the settings file
// written, and then only actions of the chosen item's group are touched: the chosen one is ticked
// and the rest of that group are unticked. Other groups keep their ticks.
void WindingTables::chooseListItem(const std::string& name) {
    const ListMenuItem* item = listMenuItem(name);
    if (!item || item->group == ListMenuItem::Separator) return;
    chooseListMode(ctx_.Settings, *item);
    saveSettings(ctx_, msgBox_);
    for (QAction* a : listMenu_->actions()) {
        const ListMenuItem* other = listMenuItem(a->objectName().toStdString());
        if (other && other->group == item->group) a->setChecked(other == item);
    }
}

void WindingTables::gridMouseDown(InputGrid which, int button, double xTwips, double yTwips) {
    // Without a shield the shield grid takes no presses.
    if (which == InputGrid::Shield && ctx_.Design.StaticShield == 0) return;
    // On the shield grid the press position itself picks the edit target's row and column. A press
    // outside every cell leaves the target as it was.
    if (which == InputGrid::Shield) {
        int row = 0, col = 0;
        if (cellAtTwips(shield_->data(), xTwips, yTwips, row, col)) {
            EditTarget& t = pickList_.target();
            t.mRow = row;
            t.mCol = col;
        }
    }
    // The ticks are refreshed on every press, but the menu is shown only for the right button, at
    // the cursor.
    CheckListMenu();
    if (button == FlexGrid::RightButton) listMenu_->popup(QCursor::pos());
}

Problem WindingTables::MSFlexGrid1_Click() {
    return gridClick(InputGrid::Primary);
}
Problem WindingTables::MSFlexGrid2_Click() {
    return gridClick(InputGrid::Shield);
}
Problem WindingTables::MSFlexGrid3_Click() {
    return gridClick(InputGrid::Secondary);
}

// A shield-grid click while the design has no static shield does nothing and reports no problem.
Problem WindingTables::gridClick(InputGrid which) {
    if (which == InputGrid::Shield && ctx_.Design.StaticShield == 0) return kNoProblem;
    FlexGrid* g = &grid(which);
    const std::string name(inputGridName(which));
    const int row = g->Row(), col = g->Col();
    // Rows at or past the number of primary rows in use take no edit. For example, if
    // primaryWindingRows gives 2, a click on row 2 or 3 only hides the floating list.
    if (which == InputGrid::Primary && row >= primaryWindingRows(ctx_.Settings.PriCombSel)) {
        pickList_.HideFloat();
        return kNoProblem;
    }
    // The target must be filled before serveClick, because serveClick reads the row and column
    // from it rather than from the grid.
    EditTarget& t = pickList_.target();
    t.mRow = row;
    t.mCol = col;
    t.mActFraName = "fraTable";
    t.mActCtlName = name;
    // The kind of click depends on the grid, the column and the current numbering and marking
    // modes.
    const GridClick click = windingClick(which, col, ctx_.Settings.NumberMode, ctx_.Settings.MarkMode);
    if (click.kind == GridClick::PickList) {
        // What is picked or typed there is the pick list's to mark.
        return serveClick(which, click);
    }
    // A mark or a clearing the user makes here changes the design the file keeps.
    const DesignWatch watch(ctx_, [this] {
        return cellImage(primary_->data()) + cellImage(shield_->data()) + cellImage(secondary_->data());
    });
    // The shield image is taken before serving, so the shield's lead marks are copied into the
    // design only when the shield cells actually changed and the design has a shield. The primary
    // and secondary marks are copied after every non-pick-list click.
    const std::string shieldBefore = cellImage(shield_->data());
    const Problem problem = serveClick(which, click);
    if (cellImage(shield_->data()) != shieldBefore && ctx_.Design.StaticShield != 0)
        keepShieldLeadMarks(ctx_.Design, shield_->data());
    keepLeadMarks(ctx_.Design, primary_->data(), secondary_->data());
    watch.mark(ctx_);
    return problem;
}

// Row and column come from the edit target: gridClick's cell, or the shield press position.
// WindingGrids also carries how many primary rows are in use.
Problem WindingTables::serveClick(InputGrid which, const GridClick& click) {
    FlexGrid* g = &grid(which);
    const EditTarget& t = pickList_.target();
    const int row = t.mRow, col = t.mCol;
    const WindingGrids grids{&primary_->data(), &shield_->data(), &secondary_->data(),
                             primaryWindingRows(ctx_.Settings.PriCombSel)};
    switch (click.kind) {
        case GridClick::Nothing:
            // The container and the names still follow the click.
            pickList_.SetFloatTable();
            return kNoProblem;
        case GridClick::PickList: {
            // The editor opens over the cell in sheet coordinates. Its width is the cell width
            // plus the extra width the click kind asks for.
            FloatOpening o;
            o.frame = "fraTable";
            o.control = t.mActCtlName;
            o.cell = true;
            o.row = row;
            o.col = col;
            o.left = windingEditorLeft(g->CellLeft());
            o.top = windingEditorTop(which, g->CellTop());
            o.width = g->CellWidth() + click.extraWidth;
            // A missing library stops the opening and is told, as the palette tells it.
            Problem missing;
            // The fill runs as the opening's fill step. If the library file is not found, it
            // records click.missingCode and stops the fill before any table is read.
            auto fill = [&] {
                if (!engdata::libFilePath(ctx_, click.file)) {
                    missing = Problem{click.missingCode};
                    return FillResult::Stopped;
                }
                return pickList_.fillFromLibrary(click.file, click.table, click.field);
            };
            // The last argument gives the pick list the cell's current text.
            pickList_.open(o, fill, [g, row, col] { return g->TextMatrix(row, col).toStdString(); });
            // When the fill did not stop, `missing` keeps its default-constructed value.
            return missing;
        }
        case GridClick::ColourDialog: {
            pickList_.SetFloatTable();
            if (!colorDialog_) return kNoProblem;
            // Cancel leaves the cell as it was.
            if (const auto c = colorDialog_->chooseColor(g->cellBackColor(row, col)))
                g->setCellBackColor(row, col, storedLeadColour(*c));
            return kNoProblem;
        }
        case GridClick::Palette: {
            pickList_.SetFloatTable();
            std::vector<PaletteColour> colours;
            // An unreadable palette file is returned before any palette is shown.
            if (Problem unread = readPalette(ctx_.Dirs.LibDir, colours)) return unread;
            // The palette works on the clicked grid's data at the target cell and runs modally.
            ColorPalette palette(colours, click.paletteMode, g->data(), row, col, msgBox_, this);
            palette.exec();
            return kNoProblem;
        }
        // Every other kind is a clearing. For the two clear-all kinds, all three grids stay hidden
        // while applyClear runs and are shown again afterwards. A single clear leaves them shown.
        default: {
            pickList_.SetFloatTable();
            const bool all =
                click.kind == GridClick::ClearAllColours || click.kind == GridClick::ClearAllTexts;
            FlexGrid* shown[] = {primary_, shield_, secondary_};
            if (all)
                for (FlexGrid* each : shown) each->setVisible(false);
            applyClear(ctx_.Design, click, grids, which, row, col);
            if (all)
                for (FlexGrid* each : shown) each->setVisible(true);
            return kNoProblem;
        }
    }
}

// Header captions are found by object name. The primary and secondary headers share the four lead
// captions and add rated voltage, and the secondary also adds rated current.
void WindingTables::InitGrids() {
    const QStringList coil = {QStringLiteral("始端编号"), QStringLiteral("引线颜色"),
                              QStringLiteral("终端编号"), QStringLiteral("引线颜色")};
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_0")),
                     coil + QStringList{QStringLiteral("额定电压")}, kPrimaryWidths);
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_2")),
                     {QStringLiteral("引线编号"), QStringLiteral("引线颜色"), QStringLiteral("材  料"),
                      QStringLiteral("线经或厚度")},
                     kShieldWidths);
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid5")),
                     coil + QStringList{QStringLiteral("额定电压"), QStringLiteral("额定电流")},
                     kSecondaryWidths);
    // Columns 0 through lastCol are centred: 0–2 on the primary and shield grids, 0–3 on the
    // secondary.
    const std::pair<FlexGrid*, int> centred[] = {{primary_, 2}, {shield_, 2}, {secondary_, 3}};
    for (const auto& [g, lastCol] : centred)
        for (int c = 0; c <= lastCol; ++c) g->setColAlignment(c, FlexGrid::AlignCenterCenter);
    // The data grids take the same widths as their headers so their columns line up.
    uikit::setColWidths(primary_, kPrimaryWidths);
    uikit::setColWidths(shield_, kShieldWidths);
    uikit::setColWidths(secondary_, kSecondaryWidths);
}

void WindingTables::showStaticShield(bool present) {
    uikit::paintShieldRows(shield_, 3, present, ctx_.Design.ShieldLeadColor);
}

void WindingTables::showPrimaryCombination() {
    // Only columns 0, 2 and 4 (numbers and voltage) of rows 2 and 3 are painted. The colour
    // columns 1 and 3 keep their marks. With used = 2 both rows turn grey; with used = 4 both get
    // back colour 0.
    const int used = primaryWindingRows(ctx_.Settings.PriCombSel);
    for (int r = 2; r <= 3; ++r)
        for (int c : {0, 2, 4}) primary_->setCellBackColor(r, c, r >= used ? uikit::kGreyCell : 0);
    primary_->update();
}

void WindingTables::clearDesign() {
    // Empties the cells of all three grids through emptyCells, with 0 as its second argument.
    for (uikit::FlexGrid* g : {primary_, shield_, secondary_}) uikit::emptyCells(g, 0);
    // Every lead-colour cell, the shields' included, is unmarked as at a fresh start: the grid's
    // default back colour (0), so that a lead given no colour reads the same whether or not New
    // came first, and the button-text colour, so that a name typed there shows no colour of the
    // design before. The design's shield lead colours follow the cells.
    for (InputGrid which : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary}) {
        uikit::TextGrid& g = grid(which).data();
        for (int c : {1, 3}) {
            // isColourColumn filters columns 1 and 3 per grid. On the shield grid, column 3 holds
            // wire gauge or thickness, not a colour.
            if (!isColourColumn(which, c)) continue;
            for (int r = 0; r < g.Rows(); ++r) {
                g.setCellBackColor(r, c, 0);
                g.setCellForeColor(r, c, uikit::kSysButtonText);
            }
        }
    }
    // The cleared shield cells are copied back into the design, so the design's shield lead
    // colours match the unmarked cells.
    keepShieldLeadMarks(ctx_.Design, shield_->data());
    if (ctx_.Design.StaticShield == 0) showStaticShield(false);
    // Re-applies the grey of unused primary rows after the cells were reset.
    showPrimaryCombination();
}

QList<QWidget*> WindingTables::parkingControls() const {
    // Only controls under fraTable are offered as parking places.
    return uikit::parkingControls(*this, {"fraTable"});
}

}  // namespace kolvar::entry
