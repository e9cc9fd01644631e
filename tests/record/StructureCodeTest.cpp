#include <gtest/gtest.h>

#include "record/LeadFixture.h"
#include "record/StructureCode.h"

namespace kolvar::test {
namespace {

using namespace DesignCol;

struct CodeCase {
    std::vector<StructureRow> rows;
    bool hex;
    std::string code;
    int drawn;
};

TEST(StructureCode, GroupsRunsOfEqualEndNumbers) {
    const std::vector<CodeCase> cases = {
        {{}, false, "", 0},
        {{{"1", "2", true}}, false, "1", 1},
        // Rows 0 and 2 filled, row 1 empty: only row 0 is drawn.
        {{{"1", "2", true}, {"", "", false}, {"5", "6", true}}, false, "1", 1},
        // A tapped primary (common end 3) and a second winding.
        {{{"1", "3", true}, {"2", "3", true}, {"4", "5", true}}, false, "21", 3},
        // Equal numbers only group when they are consecutive.
        {{{"a", "1", true}, {"b", "2", true}, {"c", "1", true}}, false, "111", 3},
        // Blank end numbers are equal: two rows with voltages form one group.
        {{{"", "", true}, {"", "", true}}, true, "2", 2},
        // Blanks around a number do not count.
        {{{"  1", "7   ", true}, {"2", "  7", true}}, false, "2", 2},
        // A row with only a start number is drawn.
        {{{"9", "", false}, {"", "", false}}, false, "1", 1},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(StructureCode(c.rows, c.hex), c.code);
        EXPECT_EQ(DrawnRowCount(c.rows), c.drawn);
    }
}

TEST(StructureCode, SecondaryGroupsOfTenToTwelveAreHexDigits) {
    std::vector<StructureRow> rows;
    rows.push_back({"1", "2", true});
    for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(10 + i), "0", true});
    EXPECT_EQ(StructureCode(rows, true), "1A");
    rows.push_back({"30", "0", true});
    EXPECT_EQ(StructureCode(rows, true), "1B");
    rows.erase(rows.begin());
    rows.push_back({"31", "0", true});
    EXPECT_EQ(StructureCode(rows, true), "C");
}

TEST(StructureCode, FromTheDesignRecord) {
    DesignRecord d;
    blankLeads(d);
    setPriLeads(d, 0, "1", "3");
    setPriLeads(d, 1, "2", "3");
    d.PrimaryTable(0, PriVolt) = 230;
    d.PrimaryTable(1, PriVolt) = 115;
    // Row 2 has only a voltage: drawn, with a blank end number of its own group.
    d.PrimaryTable(2, PriVolt) = 24;
    EXPECT_EQ(PrimaryStructureCode(d), "21");

    setSecLeads(d, 0, "5", "6");
    d.SecondaryTable(0, SecVolt) = 12;
    // A row with only a current is drawn too.
    d.SecondaryTable(1, SecCur) = 1;
    EXPECT_EQ(SecondaryStructureCode(d), "11");
    d.SecondaryTable(1, SecCur) = 0;
    EXPECT_EQ(SecondaryStructureCode(d), "1");
}

}  // namespace
}  // namespace kolvar::test
