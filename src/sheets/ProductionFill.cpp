#include "sheets/ProductionFill.h"

#include "base/Text.h"
#include "db/Database.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableRules.h"
#include "engdata/Thermal.h"
#include "sheets/NumberText.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"

namespace kolvar::sheets {

using uikit::TextGrid;

namespace {

void put(TextGrid& g, int row, int col, const std::string& text) {
    if (text.empty()) return;
    g.setTextMatrix(row, col, text);
    g.setCellAlignment(row, col, TextGrid::AlignCenterCenter);
}

std::string token(const std::string& field) {
    return KolvarModule::FirstToken(field);
}

std::string decimal(float v) {
    return v > 0 ? PlainDecimal(v) : "";
}

// One winding row: numbers and marks with their colours, turns, wire, turns per layer, layers.
void windingRow(TextGrid& g, int r, const std::string& startNo, const std::string& endNo,
                const std::string& startMark, const std::string& endMark, int32_t startBack, int32_t endBack,
                int32_t startFore, int32_t endFore, float turns, float wire, float perLayer, float layers) {
    put(g, r, 0, token(startNo));
    g.setCellBackColor(r, 1, static_cast<uint32_t>(startBack));
    g.setCellForeColor(r, 1, static_cast<uint32_t>(startFore));
    put(g, r, 1, Trim(startMark));  // a mark as typed, all its words
    put(g, r, 2, token(endNo));
    g.setCellBackColor(r, 3, static_cast<uint32_t>(endBack));
    g.setCellForeColor(r, 3, static_cast<uint32_t>(endFore));
    put(g, r, 3, Trim(endMark));
    put(g, r, 4, WholeText(turns));
    put(g, r, 5, decimal(wire));
    put(g, r, 6, decimal(perLayer));
    put(g, r, 7, decimal(layers));
}

}  // namespace

void MakeGridsFill(const DesignRecord& d, TextGrid& g7, TextGrid& g8, TextGrid& g9) {
    using namespace DesignCol;
    // Every fill starts from empty texts: the sheet shows the record and nothing of a fill
    // before (a winding or a mark since emptied, the shields of a design that has none now).
    for (TextGrid* g : {&g7, &g8, &g9})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, "");
    // Primary rows that are no windings (rows 2 and 3 of combined primaries) show nothing of
    // what the winding grid keeps there, not even a lead colour: the grid's own colours.
    for (int i = 0; i <= 3; ++i) {
        if (i >= primaryWindingRows(d)) {
            windingRow(g7, i, "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0);
            continue;
        }
        windingRow(g7, i, d.PriLeadNo(i, 0), d.PriLeadNo(i, 1), d.PriLeadMark(i, 0), d.PriLeadMark(i, 1),
                   d.PriLeadColor(i, 0), d.PriLeadColor(i, 1), d.PriLeadColor(i, 2), d.PriLeadColor(i, 3),
                   d.PrimaryTable(i, PriTurns), d.PrimaryTable(i, PriWireDia),
                   d.PrimaryTable(i, PriTurnsLayer), d.PrimaryTable(i, PriLayers));
    }
    if (d.StaticShield != 0) {
        for (int s = 0; s <= 1; ++s) {
            put(g8, s, 0, token(d.ShieldLeadNo(s)));
            g8.setCellBackColor(s, 1, static_cast<uint32_t>(d.ShieldLeadColor(s)));
            g8.setCellForeColor(s, 1, static_cast<uint32_t>(d.ShieldLeadColor(s + 2)));
            put(g8, s, 1, Trim(d.ShieldLeadMark(s)));
            put(g8, s, 2, token(d.ShieldMatl(s)));
            put(g8, s, 3, decimal(d.ShieldData(s)));
        }
    }
    for (int i = 0; i <= 11; ++i)
        windingRow(g9, i, d.SecLeadNo(i, 0), d.SecLeadNo(i, 1), d.SecLeadMark(i, 0), d.SecLeadMark(i, 1),
                   d.SecLeadColor(i, 0), d.SecLeadColor(i, 1), d.SecLeadColor(i, 2), d.SecLeadColor(i, 3),
                   d.SecondaryTable(i, SecTurns), d.SecondaryTable(i, SecWireDia),
                   d.SecondaryTable(i, SecTurnsLayer), d.SecondaryTable(i, SecLayers));
}

ProductionHeader MakeHeader(DesignRecord& d, const SettingsRecord& s, const DateLocale& locale) {
    ProductionHeader h;
    h.orderNo = d.OrderNo;
    h.quantity = d.Quantity > 0 ? std::to_string(d.Quantity) : "";
    h.finishDate = shortDateText(d.FinishDate, locale);
    h.team = Trim(d.ProdTeam).empty() ? "" : d.ProdTeam;
    h.wireSpec = d.PriLineLib;
    h.coilChange = s.DefCoilSwap != 0 ? "交换" : "不交换";
    if (d.WindMethod.empty()) d.WindMethod = "顺绕";
    h.windMethod = d.WindMethod;
    return h;
}

void IsoDataFlash(AppContext& ctx, TextGrid& g10) {
    const auto path = engdata::libFilePath(ctx, engdata::kIsoLibFile);
    if (!path) {
        ctx.LastMessageCode = msg::IsoLibMissing;
        return;
    }
    if (ctx.Design.IsoTable.empty()) {
        ctx.LastMessageCode = msg::IsoTableMissing;
        return;
    }
    for (int r = 0; r < g10.Rows(); ++r)
        for (int c = 0; c < g10.Cols(); ++c) g10.setTextMatrix(r, c, "");
    // A library that cannot be opened, or holds no table of that name: nothing is told, the grid
    // stays cleared.
    bool there = false;
    try {
        db::Database dbase = db::Database::open(*path);
        there = dbase.hasTable(ctx.Design.IsoTable);
        dbase.close();
    } catch (const std::exception&) {
    }
    if (!there) return;
    // The layers as every reader and writer of a configuration reads and judges them: a table that
    // breaks the rule is damage (1315, as the loader tells it), and the grid shows none of it.
    const auto layers = mdlData::ReadIsoConfiguration(ctx, *path);
    if (!layers) return;
    for (size_t k = 0; k < 18 && k < layers->size(); ++k) {
        const engdata::InsulationRecord& layer = (*layers)[k];
        const int row = static_cast<int>(k);
        g10.setTextMatrix(row, 0, layer.name);
        g10.setTextMatrix(row, 1, layer.material);
        g10.setTextMatrix(row, 2, WholeText(layer.layers));
        g10.setCellAlignment(row, 2, TextGrid::AlignCenterCenter);
        g10.setTextMatrix(row, 3, layer.thick > 0 ? PlainDecimal(layer.thick) : "");
        g10.setCellAlignment(row, 3, TextGrid::AlignCenterCenter);
    }
    if (layers->size() > 18 && (*layers)[18].costStored)
        ctx.Design.IsoCost = Currency::fromDouble((*layers)[18].cost);
}

}  // namespace kolvar::sheets
