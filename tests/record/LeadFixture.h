// Lead numbers of the winding tables in a design record, for the tests of the rules that read
// them (structure codes, the engine's turns and the schematic).
#pragma once

#include <string>

#include "base/Gbk.h"
#include "record/DesignRecord.h"

namespace kolvar::test {

inline std::string leadNo(const std::string& s) {
    return fixedText(s, kLeadNoBytes);
}

// Lead numbers of a row; rows not named keep six blanks.
inline void setPriLeads(DesignRecord& d, int row, const std::string& start, const std::string& end) {
    d.PriLeadNo(row, 0) = leadNo(start);
    d.PriLeadNo(row, 1) = leadNo(end);
}
inline void setSecLeads(DesignRecord& d, int row, const std::string& start, const std::string& end) {
    d.SecLeadNo(row, 0) = leadNo(start);
    d.SecLeadNo(row, 1) = leadNo(end);
}
inline void blankLeads(DesignRecord& d) {
    for (int i = 0; i <= 3; ++i) setPriLeads(d, i, "", "");
    for (int i = 0; i <= 11; ++i) setSecLeads(d, i, "", "");
    for (int i = 0; i <= 1; ++i) {
        d.ShieldLeadNo(i) = leadNo("");
        d.ShieldMatl(i) = fixedText("", kShieldMatlBytes);
    }
}

}  // namespace kolvar::test
