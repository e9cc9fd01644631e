// The reference documents of the "资料" menu against the libraries the program designs with:
// the staged documents are what the generator writes from the staged libraries, every core
// size and every wire stands once with the numbers the program's loaders read, the pages are
// well-formed and their links resolve.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentSupport.h"
#include "RefDocs.h"
#include "base/Text.h"
#include "engdata/CoreData.h"
#include "engdata/Wires.h"

using namespace kolvar;
using namespace kolvar::content;
namespace rd = kolvar::refdocs;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string helpPath(const std::string& name) {
    return stageDir() + "Help/" + name;
}

// The cell texts of the table row that starts at the given position.
std::vector<std::string> cellsAt(const std::string& html, size_t pos) {
    std::vector<std::string> cells;
    const size_t end = html.find("</tr>", pos);
    while (true) {
        size_t open = html.find("<td", pos);
        if (open == std::string::npos || open > end) break;
        size_t start = html.find('>', open) + 1;
        size_t close = html.find("</td>", start);
        cells.push_back(html.substr(start, close - start));
        pos = close;
    }
    return cells;
}

size_t countOf(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

// The body rows (those with td cells) of the section that starts at id and ends at the next
// heading.
std::vector<std::vector<std::string>> sectionRows(const std::string& html, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    size_t pos = html.find("id=\"" + id + "\"");
    if (pos == std::string::npos) return rows;
    const size_t end = std::min(html.find("<h2", pos + 1), html.size());
    for (size_t tr = html.find("<tr", pos); tr != std::string::npos && tr < end;
         tr = html.find("<tr", tr + 1)) {
        auto cells = cellsAt(html, tr);
        if (!cells.empty()) rows.push_back(std::move(cells));
    }
    return rows;
}

// Well-formedness of the documents as the generator writes them: every element closed or
// self-closed in order, ids unique, in-page links and pictures found. Returns the faults.
std::vector<std::string> htmlFaults(const std::string& html) {
    std::vector<std::string> faults, stack;
    std::set<std::string> ids, targets;
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        const size_t gt = html.find('>', lt);
        if (gt == std::string::npos) {
            faults.push_back("unclosed tag");
            break;
        }
        std::string tag = html.substr(lt + 1, gt - lt - 1);
        if (tag.rfind("!", 0) == 0) continue;
        const bool closing = tag[0] == '/';
        const bool selfClosed = tag.back() == '/';
        std::string name =
            tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
        auto attr = [&](const std::string& a) -> std::optional<std::string> {
            size_t p = tag.find(" " + a + "=\"");
            if (p == std::string::npos) return std::nullopt;
            p += a.size() + 3;
            return tag.substr(p, tag.find('"', p) - p);
        };
        if (auto id = attr("id"); id && !ids.insert(*id).second) faults.push_back("duplicate id " + *id);
        if (auto href = attr("href"); href && href->rfind("#", 0) == 0) targets.insert(href->substr(1));
        if (auto src = attr("src"); src && !std::filesystem::exists(helpPath(*src)))
            faults.push_back("missing picture " + *src);
        if (closing) {
            if (stack.empty() || stack.back() != name)
                faults.push_back("</" + name + "> closes " + (stack.empty() ? "nothing" : stack.back()));
            else
                stack.pop_back();
        } else if (!selfClosed && name != "meta") {
            stack.push_back(name);
        }
        if (name == "style" && !closing) lt = html.find("</style>", lt) - 1;
    }
    if (!stack.empty()) faults.push_back("unclosed " + stack.back());
    for (const auto& t : targets)
        if (!ids.count(t)) faults.push_back("link to missing #" + t);
    return faults;
}

}  // namespace

TEST(RefDocs, StagedDocumentsAreWhatTheLibrariesGive) {
    const std::string lib = stageDir() + "Lib";
    const auto fams = rd::readCoreFamilies(lib);
    const auto wires = rd::readWireTables(lib);
    EXPECT_EQ(readFile(helpPath("IronSize.html")),
              rd::ironSizeHtml(fams, rd::defaultSteelDensity(), "EILamination.png"));
    EXPECT_EQ(readFile(helpPath("LineSpComp.html")), rd::lineCompareHtml(wires));
    EXPECT_EQ(readFile(helpPath("LineTension.html")), rd::lineTensionHtml(wires));
    for (const char* doc : {"IronSize.html", "LineSpComp.html", "LineTension.html"}) {
        const auto faults = htmlFaults(readFile(helpPath(doc)));
        EXPECT_TRUE(faults.empty()) << doc << ": " << faults.front();
    }
}

TEST(RefDocs, EveryCoreSizeStandsOnceWithTheLoadersNumbers) {
    const std::string html = readFile(helpPath("IronSize.html"));
    const char* anchors[] = {"EI", "EIF", "GEB"};
    for (const auto& fam : families()) {
        AppContext ctx = stagedContext();
        ctx.Design.CoreFamily = fam.code;
        mdlData::LoadSysIron(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0) << fam.lib;
        const int n = ctx.Caches.IronSpecID.upper();
        ASSERT_GT(n, 0);
        EXPECT_EQ(static_cast<int>(sectionRows(html, anchors[fam.code - 1]).size()), n) << fam.lib;
        for (int i = 1; i <= n; ++i) {
            const std::string rowId =
                "<tr id=\"" + std::string(anchors[fam.code - 1]) + "-" + ctx.Caches.IronSpecID(i) + "\"";
            ASSERT_EQ(countOf(html, rowId), 1u) << rowId;
            const auto cells = cellsAt(html, html.find(rowId));
            ASSERT_GE(cells.size(), 7u);
            EXPECT_EQ(cells[0], ctx.Caches.IronSpecID(i));
            for (int j = 1; j <= 6; ++j)
                EXPECT_EQ(cells[j], rd::numberText(ctx.Caches.IronData(i, j))) << rowId << j;
        }
    }
    // The offered stacks of one size: EI48 has bobbins for these stacks in the shipped tables.
    std::set<float> stacks;
    for (const auto& t : families()[0].bobbinTables)
        for (const auto& r : readTable("EIIronLib.mdb", t))
            if (Trim(text(r, "SpecID")) == "EI48") stacks.insert(static_cast<float>(num(r, "IronThick")));
    std::string want;
    for (float s : stacks) want += (want.empty() ? "" : "、") + rd::numberText(s);
    EXPECT_EQ(cellsAt(html, html.find("<tr id=\"EI-EI48\"")).back(), want);
}

TEST(RefDocs, EveryWireStandsOnceInItsTableWithTheLoadersNumbers) {
    const std::string html = readFile(helpPath("LineSpComp.html"));
    db::Database lineLib = db::Database::open(libPath("LineLib.mdb"));
    const auto names = lineLib.tableNames();
    ASSERT_GE(names.size(), 7u);
    for (const auto& name : names) {
        AppContext ctx = stagedContext();
        ctx.Design.PriLineLib = name;
        ctx.Design.SecLineLib = name;
        mdlData::LoadLineLib(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0) << name;
        const auto& t = ctx.Caches.PriLineData;
        const int n = static_cast<int>(t(0, 5));
        const auto rows = sectionRows(html, "t-" + name);
        ASSERT_EQ(static_cast<int>(rows.size()), n) << name;
        const size_t first = lineLib.openTable(name).hasField("Number") ? 1 : 0;
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(rows[r - 1][first], rd::numberText(t(r, 1))) << name << r;
            EXPECT_EQ(rows[r - 1][first + 1], rd::numberText(t(r, 2))) << name << r;
        }
    }
}

// The published chart the tension table follows gives AWG 30 (0.254 mm) 0.785 lb and AWG 20
// (0.813 mm) 8 lb as the maximum; the table's stress reproduces both within 2 %.
TEST(RefDocs, TensionFollowsThePublishedChart) {
    const std::string html = readFile(helpPath("LineTension.html"));
    const auto rows = sectionRows(html, "t-AWG");
    ASSERT_FALSE(rows.empty());
    const struct {
        const char* gauge;
        double pounds;
    } chart[] = {{"30", 0.785}, {"20", 8.0}};
    for (const auto& c : chart) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r[0] == c.gauge; });
        ASSERT_NE(it, rows.end()) << c.gauge;
        const double newton = std::stod((*it)[3]);
        EXPECT_NEAR(newton, c.pounds * 4.448222, c.pounds * 4.448222 * 0.02) << c.gauge;
    }
    EXPECT_EQ(sectionRows(html, "t-Al").size(), 0u);  // copper only
}
