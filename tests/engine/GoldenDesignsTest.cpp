// The engine's results on the shipped libraries against the committed characterization
// (tests/data/engine/golden-designs.txt): every field of every design is compared, so a
// change to the engine, the libraries or the core ratings shows each result it moves.
// After an intended change, `calibrate golden tests/data/engine/golden-designs.txt` (see the
// README) writes the file anew and its diff shows what moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "db/Database.h"
#include "support/GoldenDesigns.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

std::filesystem::path goldenFile() {
    return std::filesystem::path(KOLVAR_TEST_DATA) / "engine" / "golden-designs.txt";
}

bool asNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
}

// The fields whose values differ (numbers beyond one part in a million), or that one side
// lacks: "design: field: expected -> actual".
std::vector<std::string> differences(const GoldenSections& want, const GoldenSections& got) {
    std::vector<std::string> out;
    for (const auto& [name, fields] : want) {
        const auto g = got.find(name);
        if (g == got.end()) {
            out.push_back(name + ": design missing");
            continue;
        }
        std::map<std::string, std::string> have(g->second.begin(), g->second.end());
        for (const auto& [key, value] : fields) {
            const auto h = have.find(key);
            const std::string actual = h == have.end() ? "(zero or empty)" : h->second;
            if (h != have.end()) have.erase(h);
            double a = 0, b = 0;
            const bool same = asNumber(value, a) && asNumber(actual, b)
                                  ? std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b))
                                  : value == actual;
            if (!same) out.push_back(name + ": " + key + ": " + value + " -> " + actual);
        }
        for (const auto& [key, value] : have)
            out.push_back(name + ": " + key + ": (zero or empty) -> " + value);
    }
    for (const auto& [name, fields] : got)
        if (!want.count(name)) out.push_back(name + ": design not in the golden file");
    return out;
}

TEST(GoldenDesigns, EveryResultMatchesTheCharacterization) {
    const std::string stored = readBytes(goldenFile());
    ASSERT_FALSE(stored.empty()) << goldenFile();
    const GoldenSections want = parseGolden(stored);
    ASSERT_EQ(want.size(), goldenCases().size());

    ProgramCopy copy;
    std::string text;
    ASSERT_TRUE(goldenText(copy.dir().string() + "/", text));
    const std::vector<std::string> diff = differences(want, parseGolden(text));
    for (size_t i = 0; i < diff.size() && i < 200; ++i) ADD_FAILURE() << diff[i];
    EXPECT_TRUE(diff.empty()) << diff.size() << " fields moved; if intended, regenerate the golden file";
}

TEST(GoldenDesigns, OneChangedLibraryFigureShowsInTheResults) {
    // A heat coefficient of one core size, and the build of one bobbin: the designs on them
    // move, the others stay.
    const GoldenSections want = parseGolden(readBytes(goldenFile()));
    struct Change {
        const char* what;
        const char* sql;
        const char* moved;  // a design that must show it
    };
    const Change changes[] = {
        {"heat coefficient of EI75",
         "UPDATE \"SysIron\" SET \"Alph\" = \"Alph\" * 1.05 WHERE \"SpecID\" = 'EI75';", "F6 50VA"},
        {"build of the EI48 x 25 bobbin",
         "UPDATE \"EIG\" SET \"PackThick\" = \"PackThick\" * 0.97 WHERE \"SpecID\" = 'EI48' AND "
         "\"IronThick\" = 25;",
         "F8 5VA"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ProgramCopy copy;
        db::Database d = db::Database::open(copy.path("Lib/EIIronLib.mdb"));
        d.execScript(c.sql);
        d.close();
        std::string text;
        ASSERT_TRUE(goldenText(copy.dir().string() + "/", text));
        const std::vector<std::string> diff = differences(want, parseGolden(text));
        EXPECT_FALSE(diff.empty());
        bool shown = false;
        for (const std::string& line : diff) shown = shown || line.rfind(std::string(c.moved) + ":", 0) == 0;
        EXPECT_TRUE(shown) << c.moved;
        // Designs on other cores keep every figure.
        for (const std::string& line : diff) EXPECT_NE(line.rfind("F5 1kW:", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace kolvar::test
