// The readable source of a settings record: one "Member = value" line per member of
// SettingsRecord, in any order, each member exactly once. A "#" outside double quotes starts
// a comment that runs to the end of the line. Values:
//   whole numbers and Singles   -1, 40, 101.3
//   texts                       "..." in double quotes; a backslash before " or before a
//                               backslash stands for that character
//   tables                      the element values in index order, separated by commas
//   reserved 4-byte members     a whole number, stored as its 4 little-endian bytes
// The build turns data/settings/Kolvar.settings into the shipped Data/Kolvar.dat with it.
#pragma once

#include <string>
#include <string_view>

#include "record/SettingsRecord.h"

namespace kolvar {

// Parses a settings source into `settings`. False with a message naming the line and the
// problem when a line is malformed, a member is unknown, repeated or missing, a value does
// not fit its member, or a table has the wrong number of elements.
bool parseSettingsText(std::string_view source, SettingsRecord& settings, std::string& error);

}  // namespace kolvar
