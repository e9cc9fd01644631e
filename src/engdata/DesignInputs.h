// What a design is made for: every input a design command reads, so that a design's results are
// shown and saved only while the inputs they were made for stand.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engdata/EngineSettings.h"
#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

// The inputs of a design: the design record's fields, each as the inputs show it, and the
// settings the engine reads (EngineSettings, as far as they shape a design's figures).
//
// The record's part is made from the record's own field list (visitDesignFields), so that a
// field is counted unless it is what a design computes (what ClearDesignResults clears) or it is
// declared, with its reason, among the fields that shape no design (DesignChange.cpp): marks,
// colours, the lead-out figure, the production and order data, the remarks, the requirements no
// design reads, and the settings' working copies a save takes (counted as the settings
// themselves). Numbers are taken in their shown form and texts as shown, so that a design shown
// in the inputs and gathered back gives the same; primary rows 2 and 3 while the primaries are
// combined, and a switched-off shield's materials and sizes, count as empty, for no design reads
// them.
struct DesignInputs {
    std::vector<std::string> record;
    EngineSettings settings;

    friend bool operator==(const DesignInputs&, const DesignInputs&) = default;
};

DesignInputs designInputs(const DesignRecord& d, const EngineSettings& s);

// The windings alone: the lead numbers, voltages and currents of the rows that are windings, and
// the shields' lead numbers.
std::vector<std::string> designWindings(const DesignRecord& d, const SettingsRecord& s);

// Whether a field of the record (by its name in visitDesignFields) is declared to shape no
// design, and every field so declared.
bool shapesNoDesign(std::string_view field);
std::span<const std::string_view> fieldsShapingNoDesign();

}  // namespace kolvar
