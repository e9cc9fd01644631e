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
// design reads, the bobbin's price, and the settings' working copies a save takes (counted as the
// settings themselves). Numbers are taken in their shown form and texts as shown, so that a design shown
// in the inputs and gathered back gives the same; primary rows 2 and 3 while the primaries are
// combined, and a switched-off shield's materials and sizes, count as empty, for no design reads
// them.
//
// What the screen holds counts as well where the record cannot hold it: an input whose text the
// gather refused (its field keeps the value it held) counts by that text, so that a value typed
// and refused is a change as a value typed and taken is.
struct RefusedInput {
    std::string_view field;  // the record's field it would fill, by its name in visitDesignFields
    std::string text;        // what the screen holds

    friend bool operator==(const RefusedInput&, const RefusedInput&) = default;
};

struct DesignInputs {
    std::string record;  // the counted fields in their shown form, each ended by a unit separator
    std::vector<RefusedInput> refused;  // those of the fields counted
    EngineSettings settings;

    friend bool operator==(const DesignInputs&, const DesignInputs&) = default;
};

DesignInputs designInputs(const DesignRecord& d, const EngineSettings& s,
                          std::span<const RefusedInput> refused = {});

// Whether a field of the record (by its name in visitDesignFields) is declared to shape no
// design, and every field so declared. designInputs reads a table of the record's fields decided
// from this list once, not the list itself.
bool shapesNoDesign(std::string_view field);
std::span<const std::string_view> fieldsShapingNoDesign();

}  // namespace kolvar
