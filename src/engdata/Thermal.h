// Insulation layers of the current configuration and the thermal correction curves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engdata/TableRules.h"

namespace kolvar {

struct AppContext;

namespace mdlData {

// The 18 layer thicknesses (LayerNumb x Thick, mm) of table DesignRecord::IsoTable of
// IsoMLib.mdb into IsoLibThick(1..18). Missing library: 2002; a library the database engine
// cannot use, by its cause (engdata::readLibrary); a table that is missing or holds an empty
// value: 1315 with the table; one that breaks the insulation configurations' rule
// (engdata::checkInsulationTable: fewer than 18 records, a count or thickness no layer can
// have): 1315 with the table, the row and the rule. IsoLibThick unchanged on failure.
void LoadIsoMt(AppContext& ctx);

// The records of table DesignRecord::IsoTable of the insulation library at `path`, read and judged
// as every writer of a configuration judges it (engdata::readInsulationTable,
// engdata::checkInsulationTable). A table that is missing or cannot be read, or that breaks the
// rule, is damage: nothing, with 1315 pending naming the library and the table (and the row and the
// bound of a broken rule); a library the database engine cannot use is told by its cause. LoadIsoMt and the
// production sheet's layer grid read it so.
std::optional<std::vector<engdata::InsulationRecord>> ReadIsoConfiguration(AppContext& ctx,
                                                                           const std::string& path);

// Correction factor of a coil temperature rise (K): 1102 below 0, 1103 above 180 (factor 1).
float TempRiseCoef(AppContext& ctx, float rise);

// Atmospheric-pressure factor (kPa): 1100 outside 0..180 (factor 0).
float PressureCoef(AppContext& ctx, float pressure);

}  // namespace mdlData
}  // namespace kolvar
