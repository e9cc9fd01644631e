// The readable settings source that the build turns into Kolvar.dat.
#include <gtest/gtest.h>

#include "base/Record.h"
#include "shell/SettingsText.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

// Reads the shipped source within test::kReadBound. The success flag of readFile is not checked
// here.
std::string defaultSource() {
    std::string s;
    readFile(std::string(KOLVAR_SOURCE_DIR) + "/data/settings/Kolvar.settings", s, test::kReadBound);
    return s;
}

// The default source with one line replaced (or removed when `with` is empty).
std::string withLine(const std::string& member, const std::string& with) {
    // Matches the member only at the start of a line after a newline and followed by a space, so a
    // member whose name merely starts with it is not matched. A member that is not found leaves
    // the source unchanged. An empty `with` leaves a blank line in place of the member's line.
    std::string src = defaultSource();
    size_t at = src.find("\n" + member + " ");
    if (at == std::string::npos) return src;
    size_t end = src.find('\n', at + 1);
    src.replace(at + 1, end - at - 1, with);
    return src;
}

TEST(SettingsText, ValuesOfEveryKind) {
    SettingsRecord s;
    std::string error;
    const std::string src = withLine("CompanyName", R"(CompanyName = "科尔瓦 \"电子\" # 1 \\ ")");
    // Negative values are stored as four bytes, low byte first: -2 gives FE FF FF FF. The text
    // after # is a comment.
    ASSERT_TRUE(parseSettingsText(withLine("SpareLong3", "SpareLong3 = -2   # all ones but one"), s, error))
        << error;
    EXPECT_EQ(s.SpareLong3, (std::array<uint8_t, 4>{0xFE, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(parseSettingsText(src, s, error)) << error;
    EXPECT_EQ(s.CompanyName, "科尔瓦 \"电子\" # 1 \\ ");
    EXPECT_EQ(s.DefPressure, 101.3f);
    EXPECT_EQ(s.CustDisp, -1);
    EXPECT_EQ(s.LineFig(7), 14);
    EXPECT_EQ(s.LastSafety(4), "浸漆");
    EXPECT_EQ(s.LastSafety(14), "");
}

// Each bad source must be refused with an error that names the member, or "line" when there is no
// member to name. CostTax starts at 99 so that any assignment made before the refusal would show.
TEST(SettingsText, MistakesAreRefused) {
    struct Case {
        const char* what;
        std::string source;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing member", withLine("CostTax", ""), "CostTax"},
        {"unknown member", defaultSource() + "Colour = 1\n", "Colour"},
        {"member twice", defaultSource() + "CostTax = 1\n", "CostTax"},
        {"no equals sign", defaultSource() + "CostTax 1\n", "line"},
        {"text without quotes", withLine("DefIsoClass", "DefIsoClass = B"), "DefIsoClass"},
        {"number with letters", withLine("DefAmbient", "DefAmbient = 40C"), "DefAmbient"},
        {"Integer out of range", withLine("CustDisp", "CustDisp = 40000"), "CustDisp"},
        {"decimal in a Long", withLine("WindSkill", "WindSkill = 4.5"), "WindSkill"},
        {"short table", withLine("LineFig", "LineFig = 0, 360"), "LineFig"},
        {"unterminated text", withLine("OrderNoHead", "OrderNoHead = \"abc"), "OrderNoHead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord s;
        s.CostTax = 99;
        std::string error;
        EXPECT_FALSE(parseSettingsText(c.source, s, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(s.CostTax, 99);  // nothing assigned
    }
}

}  // namespace
}  // namespace kolvar
