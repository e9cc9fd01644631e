// What a library table's rule answers of its rows: nothing when they pass, otherwise the first row
// that breaks it and what broke. The one answer every rule gives (engdata/TableRules.h, the order
// book's), that the one save of a table carries to its writer (db/TableSave.h: RowsBreakRule) and
// that Kolvar's loaders tell: each writer chooses its message by it.
#pragma once

#include <optional>
#include <string>

namespace kolvar::db {

// What kind of rule a row broke, by which a writer chooses its own message.
enum class RuleKind {
    Bound,        // a figure past what the thing can be
    Missing,      // a figure the thing cannot be without is 0 or missing
    Order,        // records out of the table's order
    TwoMarks,     // two records of one run carry the mark
    UnknownSize,  // a bobbin of a size no core record holds
    Money,        // a sum its money (Currency) field cannot hold
};

// The first rule a table broke.
struct RuleBreak {
    int row = 0;       // 1-based as stored; 0 for the table as a whole (too few records, ...)
    std::string text;  // which rule or bound, with the values
    RuleKind kind = RuleKind::Bound;
    std::string field{};  // the stored field whose value broke it, where the rule names one (a money field)

    friend bool operator==(const RuleBreak&, const RuleBreak&) = default;
};
using RuleResult = std::optional<RuleBreak>;

// The row and the rule in one line, as a message's detail carries them: "第 5 行：…" (the whole
// table: the rule alone).
inline std::string ruleBreakText(const RuleBreak& broken) {
    return broken.row > 0 ? "第 " + std::to_string(broken.row) + " 行：" + broken.text : broken.text;
}

}  // namespace kolvar::db
