// The insulation configuration tables of IsoMLib.mdb that the general editor creates and
// deletes: 18 layer records in build-up order, read by position. The name comes from a text
// box and is checked before any SQL runs.
#pragma once

#include <map>
#include <string>

#include "engdata/TableRules.h"

namespace kolvar::tabulo {

enum class ConfigOutcome {
    Nothing,    // no file, or an empty name: nothing done, nothing shown
    Refused,    // a name no table may have, or the database refused: nothing done, nothing shown
    Duplicate,  // a table of that name exists in any letter case: the duplicate box
    Created,
    Deleted,
    NotFound,  // delete: no table of exactly that name
};

struct ConfigResult {
    ConfigOutcome outcome = ConfigOutcome::Nothing;
    std::string description;  // the database's description of a duplicate (error 3010)
};

// A name a new table may have: at most 64 characters, no control character, full stop, "!",
// backtick, square bracket or double quote, not beginning "MSys" or (any case) "sqlite_".
bool configNameAcceptable(const std::string& name);

// Creates the table named by the box text without its outer blanks, with fields ID (Long),
// LayerName (Text 15), Material (Text 20), LayerNumb (Long), Thick (Single), Cost (Currency)
// and the 18 seed records, in one transaction: a failure leaves no table.
ConfigResult createConfigTable(const std::string& isoLibPath, const std::string& boxText);

// Deletes the table whose name equals the box text exactly (blanks and letter case count),
// with the file opened exclusively. Any failure (the file in use elsewhere included) deletes
// nothing.
ConfigResult deleteConfigTable(const std::string& isoLibPath, const std::string& boxText);

// What of the insulation configurations' rule (engdata::checkInsulationTable) the general
// editor's write would break: the record at `position` (1-based) taking the texts of `boxes`
// by field name (a box left empty, or one whose text is no number, keeps the stored value), or,
// with `remove`, that record deleted. The record written is judged, with the count of records;
// each other record is its own save's to judge, so that one damaged record never keeps another
// from being mended. Nothing when the write passes, or for a table that is no configuration.
// Throws DbError when the table cannot be read.
engdata::RuleResult configRuleBreakAfter(const std::string& isoLibPath, const std::string& table,
                                         int position, const std::map<std::string, std::string>& boxes,
                                         bool remove);

}  // namespace kolvar::tabulo
