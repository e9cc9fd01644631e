/*
 * Turns the lead-number rows of a design's primary or secondary winding table into a structure
 * code: one digit for each run of adjacent drawn rows that share an end lead number, giving the
 * run's length. Rows count as drawn up to the first blank one; primaries get decimal digits, the
 * twelve secondary rows hexadecimal ones.
 */
#include "record/StructureCode.h"

#include "base/Text.h"

namespace kolvar {

namespace {

char groupDigit(int count, bool hexDigits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // In hex mode counts 0 to 15 map to one digit each, so a run of all 12 secondary rows gives
    // 'C'; any other count falls to its last decimal digit.
    if (hexDigits && count >= 0 && count < 16) return kHex[count];
    // A primary side has at most 4 rows, so its digits never pass 9.
    return static_cast<char>('0' + count % 10);
}

}  // namespace

int DrawnRowCount(const std::vector<StructureRow>& rows) {
    int n = 0;
    for (const StructureRow& row : rows) {
        // A row with both lead numbers blank and no voltage or current ends the drawing, so filled
        // rows after it are never counted.
        if (Trim(row.startNo).empty() && Trim(row.endNo).empty() && !row.hasValue) break;
        ++n;
    }
    return n;
}

std::string StructureCode(const std::vector<StructureRow>& rows, bool hexDigits) {
    const int n = DrawnRowCount(rows);
    std::string code;
    if (n == 0) return code;
    int count = 1;
    for (int j = 1; j < n; ++j) {
        // Example: trimmed end numbers 2, 2, 4 make runs of 2 and 1, so the code is "21".
        if (Trim(rows[j].endNo) != Trim(rows[j - 1].endNo)) {
            code += groupDigit(count, hexDigits);
            count = 1;
        } else {
            ++count;
        }
    }
    code += groupDigit(count, hexDigits);
    return code;
}

std::vector<StructureRow> PrimaryStructureRows(const DesignRecord& d) {
    std::vector<StructureRow> rows;
    for (int i = 0; i < primaryWindingRows(d); ++i)
        rows.push_back({d.PriLeadNo(i, 0), d.PriLeadNo(i, 1), d.PrimaryTable(i, DesignCol::PriVolt) > 0});
    return rows;
}

std::vector<StructureRow> SecondaryStructureRows(const DesignRecord& d) {
    std::vector<StructureRow> rows;
    for (int i = 0; i <= 11; ++i) {
        const bool value =
            d.SecondaryTable(i, DesignCol::SecVolt) > 0 || d.SecondaryTable(i, DesignCol::SecCur) > 0;
        rows.push_back({d.SecLeadNo(i, 0), d.SecLeadNo(i, 1), value});
    }
    return rows;
}

std::string PrimaryStructureCode(const DesignRecord& d) {
    return StructureCode(PrimaryStructureRows(d), false);
}

std::string SecondaryStructureCode(const DesignRecord& d) {
    return StructureCode(SecondaryStructureRows(d), true);
}

}  // namespace kolvar
