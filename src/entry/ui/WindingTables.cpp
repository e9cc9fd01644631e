#include "entry/ui/WindingTables.h"

#include <QLabel>

#include "engdata/AppContext.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::entry {

using uikit::FlexGrid;

namespace {

const QList<int> kPrimaryWidths = {825, 825, 825, 825, 1650};
const QList<int> kShieldWidths = {825, 825, 2300, 1000};
const QList<int> kSecondaryWidths = {825, 825, 825, 825, 825, 825};

}  // namespace

WindingTables::WindingTables(AppContext& ctx, QWidget* page) : QWidget(page), ctx_(ctx) {
    setObjectName(QStringLiteral("WindingTables"));
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    // Header grids stand right above their data grids (each data grid lies over the unused
    // second row of its header).
    auto* fraTable =
        lay.frame(this, QStringLiteral("fraTable"), QStringLiteral("线包数据"), 240, 4075, 5570, 6435);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid6_0"), 360, 210, 5050, 400, 2, 5, 1, 1);
    primary_ = lay.grid(fraTable, QStringLiteral("MSFlexGrid1"), 360, 530, 5050, 1170, 4, 5, 0, 0);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid6_2"), 360, 1680, 5050, 400, 2, 4, 1, 0);
    shield_ = lay.grid(fraTable, QStringLiteral("MSFlexGrid2"), 360, 1995, 5050, 650, 2, 4, 0, 0);
    lay.grid(fraTable, QStringLiteral("MSFlexGrid5"), 360, 2620, 5050, 400, 2, 6, 1, 0);
    secondary_ = lay.grid(fraTable, QStringLiteral("MSFlexGrid3"), 360, 2950, 5050, 3340, 12, 6, 0, 0);
    const int sideTops[] = {870, 2050, 4350};
    uikit::sideCaptions(lay, fraTable, QStringLiteral("lblTable_"), sideTops);
}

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
    const std::pair<FlexGrid*, int> centred[] = {{primary_, 2}, {shield_, 2}, {secondary_, 3}};
    for (const auto& [g, lastCol] : centred)
        for (int c = 0; c <= lastCol; ++c) g->setColAlignment(c, FlexGrid::AlignCenterCenter);
    uikit::setColWidths(primary_, kPrimaryWidths);
    uikit::setColWidths(shield_, kShieldWidths);
    uikit::setColWidths(secondary_, kSecondaryWidths);
}

void WindingTables::showStaticShield(bool present) {
    uikit::paintShieldRows(shield_, 3, present, ctx_.Design);
}

}  // namespace kolvar::entry
