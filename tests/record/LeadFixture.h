// Lead numbers of the winding tables in a design record, for the tests of the rules that read
// them (structure codes, the engine's turns, the schematic and the lead-out figure).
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

// The winding tables of a designed 220 V to 12 V 2 A + 6 V 1 A transformer, as a design command
// leaves them: leads 1 and 2 on the primary (1500 turns), 3 and 4, 5 and 6 on the secondaries
// (90 turns), lead 3 red.
inline void designTwoOutputs(DesignRecord& d) {
    setPriLeads(d, 0, "1", "2");
    d.PrimaryTable(0, DesignCol::PriVolt) = 220;
    d.PrimaryTable(0, DesignCol::PriTurns) = 1500;
    const struct {
        const char *start, *end;
        float volt, cur;
    } secondaries[] = {{"3", "4", 12, 2}, {"5", "6", 6, 1}};
    for (int r = 0; r < 2; ++r) {
        setSecLeads(d, r, secondaries[r].start, secondaries[r].end);
        d.SecondaryTable(r, DesignCol::SecVolt) = secondaries[r].volt;
        d.SecondaryTable(r, DesignCol::SecCur) = secondaries[r].cur;
        d.SecondaryTable(r, DesignCol::SecTurns) = 90;
    }
    d.SecLeadColor(0, 0) = 0x0000FF;
}

}  // namespace kolvar::test
