// The insulation configuration tables of IsoMLib.mdb that the general editor creates and
// deletes: 18 layer records in build-up order, read by position. The name comes from a text
// box and is checked before any SQL runs.
#pragma once

#include <string>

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

}  // namespace kolvar::tabulo
