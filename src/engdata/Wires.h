// Enamelled wires: the primary and secondary wire tables from LineLib.mdb and the lookups
// that give a winding its standard wire (bare and outer diameter, resistance, mass, price).
// A wire beyond the largest of its table gets its values from formulas, with the
// resistivity and mass of the table's conductor (copper, "Al", "CCA10", "CCA15").
#pragma once

#include <cstdint>
#include <string_view>

namespace kolvar {

struct AppContext;

namespace mdlData {

// Reloads PriLineData and SecLineData from the tables named by DesignRecord::PriLineLib and
// SecLineLib ("GB6109_1_90-2" when empty). Missing LineLib.mdb: 2001, both tables empty.
// A file that is there but cannot be used: its cause (1380, 1381, 1382) with the file named in
// the pending detail; one the database engine cannot use, by its cause (engdata::readLibrary). A
// table that is missing or cannot be read: 1315 with the table in the detail; one that breaks the wire
// tables' rule (engdata::checkWireTable, an empty table included): 1315 with the table, the row and the rule.
// On every failure but the missing file both tables stay as they were.
void LoadLineLib(AppContext& ctx);

// Both wire tables hold a table loaded whole. Until they do (the library missing, unusable or
// damaged since the start), no design is made on them.
bool WireTablesLoaded(const AppContext& ctx);

// Standard wires by bare diameter for primary rows 0..3 / secondary rows 0..11; a winding
// with no diameter ends the pass. LastMessageCode := 0.
void SelLineY(AppContext& ctx);
void SelLineF(AppContext& ctx);
// Standard wires by maximum outer diameter; a winding without one is passed over.
void SelLineMaxY(AppContext& ctx);
void SelLineMaxF(AppContext& ctx);
// One winding's wire one standard size up (+1), down (-1) or onto its own size (0);
// side "Y" is the primary, anything else the secondary; winding is the row index.
void StepLine(AppContext& ctx, int32_t step, std::string_view side, int32_t winding);

}  // namespace mdlData
}  // namespace kolvar
