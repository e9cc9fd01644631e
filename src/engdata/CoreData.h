// Core sizes, core table and bobbins: the core-size list from the core reference files,
// the core table and bobbin table of the family's core library, the six built-in core sizes,
// and the core and bobbin data of the design in the main window.
//
// Every procedure reports through ctx.LastMessageCode. A load that fails part-way leaves its
// caches exactly as they were and reports why: a library the database engine cannot use for a
// cause of the file's by that cause (engdata::readLibrary: in use by another program 1384, one it
// cannot open 1385, no database 1381, the file named), a table or file that cannot be read or
// breaks its rule as damaged (1315).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engdata/BobbinSel.h"

namespace kolvar {

struct AppContext;
class EngDataHost;

namespace mdlData {

// Order of core-size names: 1 when a comes after b, -1 when before, 0 when equal. A longer
// name (in characters) is the larger size; names of equal length go by character codes.
int32_t CompareSize(std::string_view a, std::string_view b);

// Reads EI.dat / EIF.dat / GEB.dat of DesignRecord::CoreFamily into the core-size list.
// Missing file: 2020, 2021, 2022. An empty file, one that ends inside a slot, a damaged slot, or
// records that break the core reference files' rule (engdata::checkCoreRefRecords): 1315 with the
// file (and the record and rule). Slots after the 2000th are not read.
// Caches unchanged on failure.
void LoadSizeDat(AppContext& ctx);

// Sets DesignRecord::IronLib for the family and reads table SysIron of that library into
// the core table. Missing library: 2023, 2024, 2025; a table that cannot be read or breaks the
// core tables' rule (engdata::checkCoreTable): 1315 with the table (and the row and rule).
void LoadSysIron(AppContext& ctx);

// 1 when sizeName is one of the six built-in sizes (exact comparison): the design record
// then holds its dimensions, its heat coefficient and, when it was 0, its bobbin perimeter.
// 0 otherwise, nothing changed.
int32_t SetBuiltinIron(AppContext& ctx, std::string_view sizeName);
// The window dimensions (c, d, e) of one of the six built-in sizes (exact comparison); false,
// nothing set, for any other size.
bool BuiltinLamination(std::string_view sizeName, float& c, float& d, float& e);
// Heat coefficient of the built-in size in DesignRecord::CoreSpec (as it stands) under the
// working or the ideal heat model; 1112 for a size that is not built in.
void SetHeatCoefWork(AppContext& ctx);
void SetHeatCoefIdeal(AppContext& ctx);

// Reads the bobbin table of the family and structure into the bobbin caches, keeping the
// chosen runs only, each with its chosen bobbin (the marked record) first. Missing library 2023..2025; GEB
// with structure 2 / 3: 1301 / 1302; a code already pending: nothing is loaded. A table that
// cannot be read or breaks the bobbin tables' rule (engdata::bobbinRule, on the windows of
// the library's own core records): 1315 with the table (and the row and rule).
void LoadBobbinLib(AppContext& ctx);

// The family's core-size list and core table as a design needs them. When they did not load
// (the start or the last change of family left them empty: a core reference file or core
// library missing or refused by its rule), the family's loaders run again, so a design tells
// the file that is still missing or damaged by its name, as the start did, and goes on with
// data the user has since repaired. False with that code pending.
bool FamilyCoreDataLoaded(AppContext& ctx);

// The bobbin the bobbin table of the design's family and structure holds for the design's core
// size and stack (DesignRecord::CoreSpec, StackThick): the first marked record of them, read and
// judged as GetIronData reads the table. Nothing where the table holds none, where no size or
// stack is given, or where the library or table cannot be used; nothing is told then (no code
// is left pending): the bobbin is shown, not designed on, and a design tells what it finds.
std::optional<engdata::BobbinEntry> BobbinInTable(AppContext& ctx);

// What the caller of GetIronData does next.
enum class IronDataOutcome {
    Complete,          // LastMessageCode 0: core, bobbin and material data in the design
    BobbinIncomplete,  // 1300 / 1301 / 1302 from the completeness check: the bobbin dialog may help
    Stop,              // any other code (1306, 1307, 2023..2025, 1315, 1303, 1112, and 1301 / 1302
                       // for a GEB core with structure 2 or 3, which has no bobbin table)
};

// Core and bobbin data of the named core (DesignRecord::CoreSpec, StackThick) into the
// design record, then the material data (GetMaterialData). The bobbin table is read and judged as
// LoadBobbinLib reads it: one that cannot be read or breaks the bobbin tables' rule stops with
// 1315 naming the table (and the row and field or rule), like the load; the design's bobbin is the
// first marked record of its size and stack, none marked leaving it incomplete (1300..1302).
IronDataOutcome GetIronData(AppContext& ctx);

// The same, then, when the bobbin data are missing or incomplete, the bobbin dialog through
// the host; when afterwards the four bobbin sizes are all above 0 the code is cleared.
// Returns Complete when no code is left, BobbinIncomplete when the bobbin code stays
// pending (the caller's exit shows it), Stop otherwise.
IronDataOutcome GetIronData(AppContext& ctx, EngDataHost& host);

}  // namespace mdlData
}  // namespace kolvar
