// Content checks of the shipped core libraries (SysIron and the bobbin tables) and the core
// reference files: the orders, runs and non-zero values the loaders, the automatic design's
// candidate search and the library editors rely on, and the physical plausibility of the
// figures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentSupport.h"
#include "base/Record.h"
#include "engdata/CoreData.h"
#include "engdata/CoreRefRecord.h"
#include "engdata/TableRules.h"
#include "support/TestSupport.h"

namespace kolvar::content {
namespace {

using mdlData::CompareSize;

const char* const kCostFields[] = {"OFixed",   "Adhesivetape", "IsoLacquer", "OShield", "Other",
                                   "OManHour", "OPower",       "OEquipment", "OField",  "OManag"};

std::map<std::string, Row> sysIronBySize(const Family& fam) {
    std::map<std::string, Row> out;
    for (const Row& r : readTable(fam.lib, "SysIron")) out.emplace(text(r, "SpecID"), r);
    return out;
}

std::vector<CoreRefRecord> readCoreRef(const Family& fam) {
    std::string bytes;
    EXPECT_TRUE(readFile(dataPath(fam.refFile), bytes, test::kReadBound)) << fam.refFile;
    EXPECT_EQ(bytes.size() % CoreRefRecord::SlotSize, 0u) << fam.refFile;
    std::vector<CoreRefRecord> recs;
    for (size_t at = 0; at + CoreRefRecord::SlotSize <= bytes.size(); at += CoreRefRecord::SlotSize) {
        CoreRefRecord r;
        EXPECT_TRUE(decodeCoreRefRecord(std::string_view(bytes).substr(at, CoreRefRecord::SlotSize), r))
            << fam.refFile << " slot " << at / CoreRefRecord::SlotSize + 1;
        recs.push_back(r);
    }
    return recs;
}

TEST(CoreLibraries, SysIronHoldsEverySizeWithConsistentGeometryAndCosts) {
    for (const Family& fam : families()) {
        SCOPED_TRACE(fam.lib);
        const std::vector<Row> rows = readTable(fam.lib, "SysIron");
        ASSERT_GT(rows.size(), 0u);
        // The core unit-price editor shows and writes the first 30 records only.
        EXPECT_LE(rows.size(), 30u);
        std::string prev;
        for (const Row& r : rows) {
            const std::string name = text(r, "SpecID");
            SCOPED_TRACE(name);
            EXPECT_EQ(acceptedSizeNames().count(name), 1u);
            if (!prev.empty()) {
                EXPECT_EQ(CompareSize(prev, name), -1) << "after " << prev;
            }
            prev = name;
            const double a = num(r, "a"), b = num(r, "b"), c = num(r, "c"), d = num(r, "d"), e = num(r, "e"),
                         f = num(r, "f");
            // A zero dimension or heat coefficient stops a design with 1307.
            for (double v : {a, b, c, d, e, f, num(r, "Alph"), num(r, "PriceI")}) EXPECT_GT(v, 0);
            // Overall length = inner width + two outer legs; E height = window + yoke.
            EXPECT_NEAR(a, e + 2 * f, 0.01);
            EXPECT_NEAR(b, c + f, 0.01);
            EXPECT_GT(e, d);
            EXPECT_GT(c, (e - d) / 2);  // windows are taller than wide
            EXPECT_LT(num(r, "Alph"), 0.002);
            // The other-cost editor never stores a cost of 0 or below; nor do we ship one.
            for (const char* field : kCostFields) EXPECT_GT(num(r, field), 0) << field;
        }
    }
}

TEST(CoreLibraries, BuiltInSizesCarryTheBuiltInFigures) {
    const std::map<int, std::vector<std::string>> required = {
        {1, {"EI28", "EI30", "EI35", "EI38"}}, {2, {"EI28", "EI30", "EI35", "EI38"}}, {3, {"GE10", "GE12"}}};
    for (const Family& fam : families()) {
        SCOPED_TRACE(fam.lib);
        const auto sizes = sysIronBySize(fam);
        for (const std::string& name : required.at(fam.code)) EXPECT_EQ(sizes.count(name), 1u) << name;
        for (const auto& [name, r] : sizes) {
            AppContext ctx = stagedContext();
            ctx.Settings.HeatModel = 0;
            ctx.Design.CoreSpec = name;
            if (mdlData::SetBuiltinIron(ctx, name) != 1) continue;
            SCOPED_TRACE(name);
            // The automatic design takes the table's figures, the interactive one the built-in
            // ones: both must be the same core.
            EXPECT_EQ(static_cast<float>(num(r, "a")), ctx.Design.DimA);
            EXPECT_EQ(static_cast<float>(num(r, "b")), ctx.Design.DimB);
            EXPECT_EQ(static_cast<float>(num(r, "c")), ctx.Design.DimC);
            EXPECT_EQ(static_cast<float>(num(r, "d")), ctx.Design.DimD);
            EXPECT_EQ(static_cast<float>(num(r, "e")), ctx.Design.DimE);
            EXPECT_EQ(static_cast<float>(num(r, "f")), ctx.Design.DimF);
            EXPECT_EQ(static_cast<float>(num(r, "Alph")), ctx.Design.HeatCoef);
        }
    }
}

TEST(CoreLibraries, BobbinTablesKeepSizeOrderRunsAndNonZeroSizes) {
    for (const Family& fam : families()) {
        const auto sizes = sysIronBySize(fam);
        db::Database lib = db::Database::open(libPath(fam.lib));
        for (const std::string& table : fam.bobbinTables) {
            SCOPED_TRACE(std::string(fam.lib) + " " + table);
            ASSERT_TRUE(lib.hasTable(table));
            const bool oneSection = table.back() == 'G';
            const std::vector<Row> rows = readTable(lib, table);
            ASSERT_GT(rows.size(), 0u);
            std::set<std::string> closed;  // sizes whose group has ended
            std::string prevName;
            double prevThick = 0;
            int runMarks = 0;  // records of the run marked SPSelect
            std::set<double> ids;
            for (size_t i = 0; i < rows.size(); ++i) {
                const Row& r = rows[i];
                const std::string name = text(r, "SpecID");
                const double t = num(r, "IronThick");
                SCOPED_TRACE(name + " x " + std::to_string(t));
                EXPECT_TRUE(ids.insert(num(r, "ID")).second) << "duplicate ID";
                ASSERT_EQ(sizes.count(name), 1u) << "size not in SysIron";
                EXPECT_EQ(acceptedSizeNames().count(name), 1u);
                const bool newRun = name != prevName || t != prevThick;
                if (name != prevName) {
                    EXPECT_EQ(closed.count(name), 0u) << "size group split";
                    if (!prevName.empty()) {
                        EXPECT_EQ(CompareSize(prevName, name), -1) << "after " << prevName;
                        closed.insert(prevName);
                    }
                } else {
                    EXPECT_GE(t, prevThick) << "stack thickness descends";
                }
                // Every shipped run is chosen, once, on any of its records.
                const bool sp = num(r, "SPSelect") != 0;
                if (newRun && i > 0) {
                    EXPECT_EQ(runMarks, 1) << "marks in the run before";
                }
                runMarks = (newRun ? 0 : runMarks) + (sp ? 1 : 0);
                if (i + 1 == rows.size()) {
                    EXPECT_EQ(runMarks, 1) << "marks in the last run";
                }
                prevName = name;
                prevThick = t;

                const double wy = num(r, "PackWidthy"), wf = num(r, "PackWidthf"),
                             build = num(r, "PackThick"), ld = num(r, "Ld");
                // The bobbin editor refuses to save a row with a zero size (PackWidthf only
                // outside the one-section tables); the candidate search drops a selected
                // bobbin with any of the four sizes 0, whatever its structure.
                EXPECT_GT(t, 0);
                EXPECT_GT(wy, 0);
                EXPECT_GT(build, 0);
                EXPECT_GT(ld, 0);
                if (!oneSection || num(r, "Selected") != 0) {
                    EXPECT_GT(wf, 0);
                }
                EXPECT_GT(num(r, "Price"), 0);
                // The bobbin fits its core: widths within the window height, build within the
                // window width, perimeter around the tongue and the stack.
                const Row& core = sizes.at(name);
                const double c = num(core, "c"), d = num(core, "d"), e = num(core, "e");
                if (oneSection) {
                    EXPECT_LT(wy, c);
                } else {
                    EXPECT_LT(wy + wf, c);
                }
                EXPECT_LT(build, (e - d) / 2);
                EXPECT_GT(ld, 2 * (d + t));
                EXPECT_LT(ld, 2 * (d + t) + 8 * (e - d) / 2);
            }
        }
    }
}

TEST(CoreLibraries, BobbinLoadKeepsEveryShippedBobbin) {
    for (const Family& fam : families()) {
        for (size_t s = 0; s < fam.bobbinTables.size(); ++s) {
            SCOPED_TRACE(fam.bobbinTables[s]);
            AppContext ctx = stagedContext();
            ctx.Design.CoreFamily = fam.code;
            ctx.Design.BobbinStruc = static_cast<int32_t>(s + 1);
            ctx.Design.IronLib = fam.lib;
            // With the family's core table, so that every bobbin is bounded by its core's window.
            mdlData::LoadSysIron(ctx);
            ASSERT_EQ(ctx.LastMessageCode, 0);
            mdlData::LoadBobbinLib(ctx);
            EXPECT_EQ(ctx.LastMessageCode, 0);
            const auto rows = readTable(fam.lib, fam.bobbinTables[s]);
            EXPECT_EQ(ctx.Caches.BobbinID(0), static_cast<int32_t>(rows.size()));
        }
    }
}

TEST(CoreReference, FilesLoadInSizeOrderAndRateEveryCandidate) {
    for (const Family& fam : families()) {
        SCOPED_TRACE(fam.refFile);
        ASSERT_TRUE(std::filesystem::exists(dataPath(fam.refFile)));
        const std::vector<CoreRefRecord> recs = readCoreRef(fam);
        ASSERT_GT(recs.size(), 0u);
        ASSERT_LE(recs.size(), 2000u);

        AppContext ctx = stagedContext();
        ctx.Design.CoreFamily = fam.code;
        mdlData::LoadSizeDat(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0);
        EXPECT_EQ(ctx.Caches.CoreRefID(0), static_cast<int32_t>(recs.size()));

        const auto sizes = sysIronBySize(fam);
        for (size_t k = 0; k < recs.size(); ++k) {
            SCOPED_TRACE(recs[k].RefSpec + " x " + std::to_string(recs[k].RefThick));
            EXPECT_EQ(sizes.count(recs[k].RefSpec), 1u) << "reference size not in SysIron";
            if (k == 0) continue;
            const int order = CompareSize(recs[k - 1].RefSpec, recs[k].RefSpec);
            EXPECT_LE(order, 0) << "out of size order";
            if (order == 0) {
                EXPECT_LT(recs[k - 1].RefThick, recs[k].RefThick);
            }
        }

        // Every bobbin the automatic design may take is rated by a record of its own size
        // whose stack covers the bobbin's (otherwise it inherits its neighbour's figures).
        db::Database lib = db::Database::open(libPath(fam.lib));
        for (const std::string& table : fam.bobbinTables) {
            for (const Row& r : readTable(lib, table)) {
                if (num(r, "Selected") == 0) continue;
                const std::string name = text(r, "SpecID");
                const float t = static_cast<float>(num(r, "IronThick"));
                bool rated = false;
                for (const CoreRefRecord& ref : recs)
                    if (ref.RefSpec == name && ref.RefThick >= t) rated = true;
                EXPECT_TRUE(rated) << table << " " << name << " x " << t;
            }
        }
    }
}

TEST(CoreReference, RatingsArePhysicallyPlausible) {
    for (const Family& fam : families()) {
        SCOPED_TRACE(fam.refFile);
        const auto sizes = sysIronBySize(fam);
        const std::vector<CoreRefRecord> recs = readCoreRef(fam);
        const CoreRefRecord* prev = nullptr;
        float prevSizePower = 0;  // power at the first stack of the previous size
        for (const CoreRefRecord& r : recs) {
            SCOPED_TRACE(r.RefSpec + " x " + std::to_string(r.RefThick));
            ASSERT_EQ(sizes.count(r.RefSpec), 1u);
            const Row& core = sizes.at(r.RefSpec);
            const double a = num(core, "a"), b = num(core, "b"), c = num(core, "c"), d = num(core, "d"),
                         e = num(core, "e"), f = num(core, "f");
            EXPECT_GE(r.RefInduc, 1.0f);
            EXPECT_LE(r.RefInduc, 1.7f);
            EXPECT_GT(r.RefRegulation, 0.0f);
            EXPECT_LE(r.RefRegulation, 30.0f);
            EXPECT_GE(r.RefPower, 0.0f);
            EXPECT_GT(r.RefWidthy, 0.0f);
            EXPECT_LT(r.RefWidthy, c);
            EXPECT_GT(r.RefPackThick, 0.0f);
            EXPECT_LT(r.RefPackThick, (e - d) / 2);
            EXPECT_GT(r.RefLd, 2 * (d + r.RefThick));
            // Specific output of a small 50 Hz transformer: tens to a couple of hundred watts
            // per kilogram of core (lamination area less both windows, 7.65 g/cm3). Below
            // about 0.2 kg the thin wire of a 220 V primary fills the window and the
            // regulation, not the rise, sets the rating: down to a few watts per kilogram.
            const double coreKg = (a * (b + f) - c * (e - d)) * 7.65e-6 * r.RefThick;
            // Stack square-ish: from the tongue width to twice it.
            EXPECT_GE(r.RefThick, 0.75 * d);
            EXPECT_LE(r.RefThick, 2.1 * d);
            // The smallest cores pass at no power (their 220 V coil fails or misses the
            // regulation at every load): their records hold 0, and the automatic design never
            // chooses them. The rated ones are compared with each other.
            if (r.RefPower == 0) {
                EXPECT_LT(coreKg, 0.1) << "only the smallest cores go unrated";
                continue;
            }
            const double perKg = r.RefPower / coreKg;
            EXPECT_GT(perKg, coreKg < 0.2 ? 2.0 : 20.0) << coreKg << " kg";
            EXPECT_LT(perKg, 250.0);
            if (prev && prev->RefSpec == r.RefSpec) {
                EXPECT_GT(r.RefPower, prev->RefPower) << "more iron, less power";
                EXPECT_LE(r.RefRegulation, prev->RefRegulation);
            } else {
                EXPECT_GT(r.RefPower, prevSizePower) << "a larger size rated lower";
                prevSizePower = r.RefPower;
            }
            prev = &r;
        }
    }
}

// Every shipped table passes its table's rule, the one the loaders of both programs refuse a
// table by and the editors refuse a save by: the rule is never stricter than the libraries the
// program ships.
TEST(Libraries, EveryShippedTablePassesItsRule) {
    const auto text0 = [](const engdata::RuleResult& r) {
        return r ? engdata::ruleBreakText(*r) : std::string();
    };
    for (const Family& fam : families()) {
        SCOPED_TRACE(fam.lib);
        const auto sizes = sysIronBySize(fam);
        std::vector<engdata::CoreRecord> cores;
        for (const Row& r : readTable(fam.lib, "SysIron"))
            cores.push_back({text(r, "SpecID"), float(num(r, "a")), float(num(r, "b")), float(num(r, "c")),
                             float(num(r, "d")), float(num(r, "e")), float(num(r, "f")),
                             float(num(r, "Alph")), float(num(r, "PriceI"))});
        EXPECT_EQ(text0(engdata::checkCoreTable(cores)), "");
        EXPECT_EQ(text0(engdata::checkCoreRefRecords(readCoreRef(fam))), "") << fam.refFile;
        const engdata::CoreWindowLookup window =
            [&sizes](std::string_view size) -> std::optional<engdata::CoreWindow> {
            if (auto b = engdata::builtinWindow(size)) return b;
            const auto it = sizes.find(std::string(size));
            if (it == sizes.end()) return std::nullopt;
            return engdata::windowOf(float(num(it->second, "c")), float(num(it->second, "d")),
                                     float(num(it->second, "e")));
        };
        for (const std::string& table : fam.bobbinTables) {
            std::vector<engdata::BobbinRecord> bobbins;
            for (const Row& r : readTable(fam.lib, table))
                bobbins.push_back(
                    {text(r, "SpecID"),
                     {float(num(r, "IronThick")), float(num(r, "PackWidthy")), float(num(r, "PackWidthf")),
                      float(num(r, "PackThick")), float(num(r, "Ld"))},
                     num(r, "Price"),
                     num(r, "SPSelect") != 0});
            EXPECT_EQ(text0(engdata::checkBobbinTable(bobbins, table.back() == 'G', window)), "") << table;
        }
    }
    db::Database lines = db::Database::open(libPath("LineLib.mdb"));
    for (const std::string& t : lines.tableNames()) {
        if (t.rfind("MSys", 0) == 0 || t == "TitleFormat" || t == "TextTip") continue;
        std::vector<engdata::WireFigures> wires;
        for (const Row& r : readTable(lines, t))
            wires.push_back({float(num(r, "LineDia")), float(num(r, "LineDiaMax")),
                             float(num(r, "Resistance")), float(num(r, "Mass")), float(num(r, "Price"))});
        EXPECT_EQ(text0(engdata::checkWireTable(wires)), "") << t;
    }
    db::Database iso = db::Database::open(libPath("IsoMLib.mdb"));
    for (const std::string& t : iso.tableNames()) {
        if (!engdata::isInsulationConfigTable(t)) continue;
        std::vector<engdata::InsulationRecord> layers;
        for (const Row& r : readTable(iso, t))
            layers.push_back({num(r, "LayerNumb"), float(num(r, "Thick")), num(r, "Cost")});
        EXPECT_EQ(text0(engdata::checkInsulationTable(layers)), "") << t;
    }
}

}  // namespace
}  // namespace kolvar::content
