// The lead colours of WorkLib.mdb's table Color as the colour editor holds them: the number
// shown for each record, its name, and the background and text colours' red, green and blue
// components (nominally 0 to 255, stored as 32-bit whole numbers; no range is enforced).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/TableSave.h"
#include "engdata/TableSaves.h"
#include "tabulo/RowTable.h"

namespace kolvar::tabulo {

// The row of the colour table (engdata/TableSaves.h), as both programs read it.
using engdata::ColourRow;
using ColourRows = RowTable<ColourRow>;

// The records of Color in stored order, numbered 1..n. Throws on any failure (no table, no
// records, an empty component).
std::vector<ColourRow> loadColours(const std::string& workLibPath);

// Writes every row over Color by position (the trimmed name and the six components) in one
// transaction, through the one save (db/TableSave.h): only the cells that differ from what is
// stored, and the table as it will stand must pass its rule (engdata::colourTable; RowsBreakRule otherwise).
// `loaded` holds the records as the load read them: a component that a row still holds as it was loaded takes
// the value its record holds now, so what another program saved since the load is kept. The rows are left
// holding what was written. Throws after rolling back (the rows then as they were): StoredTableChanged, with
// nothing written, when Color no longer holds the records loaded, as many and each at its place under its
// name, or when another program changed a component the user changed too, to another value (db::mergeValue).
// `busyTimeoutMs`: how long the save waits for another program's lock (tests shorten it).
void saveColours(const std::string& workLibPath, ColourRows& rows, const std::vector<ColourRow>& loaded,
                 int busyTimeoutMs = db::kDefaultBusyTimeoutMs);

// A component typed into a box: the leading number, rounded to the nearest whole number
// (halves to even); nothing when it lies beyond the 32-bit range.
std::optional<int32_t> componentOf(std::string_view text);

// A component as the preview paints it: 0 to 255 (below 0 counts as 0, above 255 as 255).
int shownComponent(int32_t c);

}  // namespace kolvar::tabulo
