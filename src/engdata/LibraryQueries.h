// Small queries over the program's library databases that the window rules need outside the
// loaders of the engineering data.
#pragma once

#include <string>

namespace kolvar::engdata {

// The pick-list table of a safety-test item: in table `table` of the database at `dbPath`,
// the "RelateTab" of the first record (stored order) whose "Name" is exactly `itemName` and
// whose "RelateTab" is not empty. "" when no record gives one; "0" on any failure (missing
// file, table or field, an empty table, a Null "RelateTab" in a matching record).
std::string LookupRelateTab(const std::string& dbPath, const std::string& table, const std::string& itemName);

}  // namespace kolvar::engdata
