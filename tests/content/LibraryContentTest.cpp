// Content checks of the shipped wire, insulation, pick-list, work-list and order libraries
// and of the default settings file that names some of their tables: every table and field
// the program reads, the orders and counts it relies on, and the physical figures of the
// wire tables.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentSupport.h"
#include "base/Gbk.h"
#include "base/Record.h"
#include "engdata/LibraryPaths.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"

namespace kolvar::content {
namespace {

// rfind starting at position 0 can only match at the very start, so this is a prefix test; an
// empty head matches every string.
bool startsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

// A text that reads wholly as a number.
bool isNumber(const std::string& s, double* out = nullptr) {
    // strtod on an empty text consumes nothing and leaves end on the terminator, which would pass
    // the next check, so empty is refused here first.
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Any character left over after the number rejects the whole text: "12.5" passes, while "12a"
    // and "12.5 " fail; strtod still skips leading blanks.
    if (*end != '\0') return false;
    // The parsed value is written out before the finiteness check, so "inf" or "nan" still set
    // *out but make the function return false.
    if (out) *out = v;
    return std::isfinite(v);
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes of the form 10xxxxxx; a
// three-byte Chinese character counts once, so the 10-character limits below are measured as they
// show on screen.
size_t charCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Names come back in the order lib.fields gives them, and callers compare whole vectors, so both
// the order and the count of fields matter.
std::vector<std::string> fieldNames(db::Database& lib, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& f : lib.fields(table)) names.push_back(f.name);
    return names;
}

// Tables of LineLib.mdb the program takes for wire tables.
std::vector<std::string> wireTables(db::Database& lib) {
    // Every table that is not an MSys system table, TitleFormat or TextTip counts as a wire table,
    // so any table added to the library falls under all the wire checks; the first entry is relied
    // on as the default choice.
    std::vector<std::string> out;
    for (const auto& t : lib.tableNames())
        if (!startsWith(t, "MSys") && t != "TitleFormat" && t != "TextTip") out.push_back(t);
    return out;
}

// Tables of IsoMLib.mdb the program takes for insulation configurations.
std::vector<std::string> isoConfigTables(db::Database& lib) {
    // Everything except Plug-prefixed tables, MSys system tables, TitleFormat and IsoMaterial
    // counts as a configuration and must pass the eighteen-layer layout checks.
    std::vector<std::string> out;
    for (const auto& t : lib.tableNames())
        if (!startsWith(t, "Plug") && !startsWith(t, "MSys") && t != "TitleFormat" && t != "IsoMaterial")
            out.push_back(t);
    return out;
}

TEST(Libraries, EveryLibraryFileIsStagedUnderItsName) {
    // The .mdb libraries are looked up through libPath and the .dat files through dataPath, so the
    // two groups are checked in their own folders.
    for (const char* f : {"EIIronLib.mdb", "EIFIronLib.mdb", "GEBIronLib.mdb", "LineLib.mdb", "IsoMLib.mdb",
                          "TechLib.mdb", "WorkLib.mdb", "OrderLib.mdb"})
        EXPECT_TRUE(db::filePresent(libPath(f))) << f;
    for (const char* f : {"EI.dat", "EIF.dat", "GEB.dat"}) EXPECT_TRUE(db::filePresent(dataPath(f))) << f;
}

TEST(Libraries, EveryTableTheProgramReadsHasItsFields) {
    // One entry pairs a library with tables that share exactly the same field list, so libraries
    // and field lists can repeat across entries.
    struct Need {
        const char* lib;
        std::vector<std::string> tables;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> wire = {"LineDia", "LineDiaMax", "Resistance", "Mass", "Price"};
    const std::vector<std::string> bobbin = {"ID",        "SpecID", "IronThick", "PackWidthy", "PackWidthf",
                                             "PackThick", "Ld",     "Price",     "Selected",   "SPSelect"};
    const std::vector<std::string> sysIron = {"SpecID",
                                              "a",
                                              "b",
                                              "c",
                                              "d",
                                              "e",
                                              "f",
                                              "Alph",
                                              "PriceI",
                                              "OFixed",
                                              "Adhesivetape",
                                              "IsoLacquer",
                                              "OShield",
                                              "Other",
                                              "OManHour",
                                              "OPower",
                                              "OEquipment",
                                              "OField",
                                              "OManag"};
    // The three core libraries are listed twice, once for the SysIron table and once for their
    // bobbin tables, because these two groups have different field lists.
    const std::vector<Need> needs = {
        {"EIIronLib.mdb", {"SysIron"}, sysIron},
        {"EIFIronLib.mdb", {"SysIron"}, sysIron},
        {"GEBIronLib.mdb", {"SysIron"}, sysIron},
        {"EIIronLib.mdb", {"EIG", "EIW", "EIC"}, bobbin},
        {"EIFIronLib.mdb", {"EIFG", "EIFW", "EIFC"}, bobbin},
        {"GEBIronLib.mdb", {"GEBG"}, bobbin},
        {"LineLib.mdb", {"GB6109_1_90-2", "GB6109_1_90-1", "Al", "CCA10", "CCA15"}, wire},
        {"LineLib.mdb", {"AWG", "SWG"}, {"Number", "LineDia", "LineDiaMax", "Resistance", "Mass", "Price"}},
        {"IsoMLib.mdb",
         {"EI1", "CfgDef", "GEB1"},
         {"ID", "LayerName", "Material", "LayerNumb", "Thick", "Cost"}},
        {"IsoMLib.mdb",
         {"IsoMaterial"},
         {"ID", "Name", "Model", "Spec", "Thickness", "BreakVol", "EndureVol", "UnitEndureVol", "Price"}},
        {"IsoMLib.mdb",
         {"Plug"},
         {"ID", "Name", "Model", "Length", "Width", "Thickness", "Current", "Price"}},
        {"TechLib.mdb",
         {"MagInducIntensity", "Regulation",    "NoLoadCurrent",  "Frequency",  "InputVoltage",
          "OutputVoltage",     "OutputCurrent", "CurrentDensity", "LineLength", "TrLength",
          "TrWidth",           "TrHeight",      "TrWeight",       "ShieldSize", "IsolationClass",
          "Temperature",       "IsoResistance", "LeakageCurrent", "SpaceReq",   "SelfTab1",
          "SelfTab2",          "SelfTab3"},
         {"ID", "Value"}},
        {"TechLib.mdb",
         {"TransformerType", "SafeStd", "LineMode", "WindingMode", "ShieldMaterial", "IsoVoltage", "Pack"},
         {"ID", "Name"}},
        {"TechLib.mdb", {"CobMaterial"}, {"ID", "Name", "Spec", "Class"}},
        {"TechLib.mdb", {"CheckSubject"}, {"ID", "Name", "RelateTab"}},
        {"WorkLib.mdb", {"Color"}, {"ID", "Name", "Red", "Green", "Blue", "mRed", "mGreen", "mBlue"}},
        {"WorkLib.mdb", {"NumbTabSN", "NumbTabEN", "NumbTabMix", "NumbTabSelf", "Group"}, {"ID", "Name"}},
        {"OrderLib.mdb",
         {"Customer"},
         {"CustCode", "Customer", "Addr", "Linker", "Phone", "Fax", "EURL", "PostCode", "mPhone"}},
        {"OrderLib.mdb",
         {"Order"},
         {"CusID", "OrderNum", "Customer", "Number", "OrderDate", "OverDate", "OverAddr", "UnitPrice",
          "PackType", "PackCost", "PickUpType", "Carriage", "SubTotal", "Total", "PayType", "Advance",
          "Arrearage", "RepayDate"}},
        {"OrderLib.mdb", {"OrderTitle"}, {"SubText", "Title"}},
        {"OrderLib.mdb", {"OverAddr"}, {"OverAddr"}},
        {"OrderLib.mdb", {"PackType"}, {"PackType"}},
        {"OrderLib.mdb", {"PayType"}, {"PayType"}},
        {"OrderLib.mdb", {"PickUpType"}, {"PickUpType"}},
    };
    // Each entry opens its library afresh; a missing table stops the whole test through the ASSERT
    // below, while a field mismatch or an empty table only fails that table.
    for (const Need& n : needs) {
        db::Database lib = db::Database::open(libPath(n.lib));
        for (const std::string& t : n.tables) {
            SCOPED_TRACE(std::string(n.lib) + " " + t);
            ASSERT_TRUE(lib.hasTable(t));
            const auto have = fieldNames(lib, t);
            // Whole-vector equality: an extra field, a missing field or a field out of order all
            // fail, since the program expects fields in this order.
            EXPECT_EQ(have, n.fields);
            EXPECT_GT(readTable(lib, t).size(), 0u) << "empty table";
        }
    }
}

TEST(Libraries, GeneralEditorTablesStartWithIdAndHoldAtMostEightValues) {
    for (const char* file : {"TechLib.mdb", "WorkLib.mdb", "IsoMLib.mdb"}) {
        db::Database lib = db::Database::open(libPath(file));
        for (const std::string& t : lib.tableNames()) {
            SCOPED_TRACE(std::string(file) + " " + t);
            const auto f = fieldNames(lib, t);
            ASSERT_FALSE(f.empty());
            EXPECT_EQ(f.front(), "ID");
            // ID plus at most eight value fields gives the limit of nine.
            EXPECT_LE(f.size(), 9u);
        }
        // The general editor hides "Tran..." of TechLib and "Colo..." of WorkLib: only the
        // lists that have their own editor, or none, may carry such names.
        for (const std::string& t : lib.tableNames()) {
            // Any TechLib table whose name starts with "Tran" must be TransformerType itself;
            // likewise any WorkLib table starting with "Colo" must be Color.
            if (std::string(file) == "TechLib.mdb" && startsWith(t, "Tran")) {
                EXPECT_EQ(t, "TransformerType");
            }
            if (std::string(file) == "WorkLib.mdb" && startsWith(t, "Colo")) {
                EXPECT_EQ(t, "Color");
            }
        }
    }
}

TEST(WireLibrary, TablesAscendAndMatchTheirConductor) {
    db::Database lib = db::Database::open(libPath("LineLib.mdb"));
    const auto tables = wireTables(lib);
    ASSERT_EQ(tables.front(), "GB6109_1_90-2");  // first choice offered
    // Resistance times d squared (ohm mm2 per km) and mass over d squared (kg per km per mm2)
    // of each conductor: rho = 1/58 and 8.89 g/cm3 for copper.
    const double cuR = 4000 / (M_PI * 58), cuM = 8.89 * M_PI / 4;
    // Only these three tables use other conductors; for aluminium 4000/(π·35) gives R·d² ≈ 36.38.
    // Any table not listed here is checked against the copper figures.
    std::map<std::string, std::pair<double, double>> conductor = {
        {"Al", {4000 / (M_PI * 35), 2.70 * M_PI / 4}},
        {"CCA10", {4000 / (M_PI * 37.3), 3.32 * M_PI / 4}},
        {"CCA15", {4000 / (M_PI * 38.45), 3.63 * M_PI / 4}}};
    for (const std::string& t : tables) {
        SCOPED_TRACE(t);
        const auto rows = readTable(lib, t);
        // More than five rows are needed before the order checks below have any weight.
        ASSERT_GT(rows.size(), 5u);
        const auto [kR, kM] = conductor.count(t) ? conductor.at(t) : std::make_pair(cuR, cuM);
        // Only the gauge tables have a Number field, so the checks on Number run only for them.
        const bool numbered = t == "AWG" || t == "SWG";
        for (size_t i = 0; i < rows.size(); ++i) {
            const double d = num(rows[i], "LineDia"), dmax = num(rows[i], "LineDiaMax");
            SCOPED_TRACE(d);
            // Zero values are refused by the wire editor and break the lookups.
            EXPECT_GT(d, 0);
            EXPECT_GT(dmax, d);
            // The outer diameter may exceed the bare one by at most 10% plus 0.03 mm; for d = 1
            // mm, LineDiaMax must lie in (1, 1.13).
            EXPECT_LT(dmax, d * 1.1 + 0.03);  // enamel build of grade 1 or 2
            // The 0.5% band accepts rounding of the stored figures but not a wrong conductor or a
            // wrong unit.
            EXPECT_NEAR(num(rows[i], "Resistance") * d * d, kR, kR * 0.005);
            EXPECT_NEAR(num(rows[i], "Mass") / (d * d), kM, kM * 0.005);
            EXPECT_GT(num(rows[i], "Price"), 0);
            if (numbered) {
                EXPECT_GT(num(rows[i], "Number"), 0);
            }
            // The first row has no predecessor, so the order checks start at the second row.
            if (i == 0) continue;
            // Both diameters must strictly rise row by row; equal neighbouring sizes also fail.
            EXPECT_GT(d, num(rows[i - 1], "LineDia"));
            EXPECT_GT(dmax, num(rows[i - 1], "LineDiaMax"));
            if (numbered) {
                // Gauge numbers fall as wire gets thicker, so Number must strictly decrease while
                // the diameter rises.
                EXPECT_LT(num(rows[i], "Number"), num(rows[i - 1], "Number"));
            }
        }
    }
    // The default table spans the sizes of small mains transformers.
    const auto gb2 = readTable(lib, "GB6109_1_90-2");
    // Limits of 0.0501 and 3.1499 leave room for single-precision storage of 0.05 and 3.15.
    EXPECT_LE(num(gb2.front(), "LineDia"), 0.0501);
    EXPECT_GE(num(gb2.back(), "LineDia"), 3.1499);
    // Grade 1 has the thinner enamel, size by size.
    const auto gb1 = readTable(lib, "GB6109_1_90-1");
    // The two grades are paired row by row, so both tables must hold the same sizes in the same
    // order.
    ASSERT_EQ(gb1.size(), gb2.size());
    for (size_t i = 0; i < gb1.size(); ++i) {
        // Exact equality: the bare diameters must be stored identically in both grades, not merely
        // close.
        EXPECT_EQ(num(gb1[i], "LineDia"), num(gb2[i], "LineDia"));
        EXPECT_LT(num(gb1[i], "LineDiaMax"), num(gb2[i], "LineDiaMax"));
    }
}

// Each wire table is loaded into both the primary and the secondary cache through the program's
// own loader, with a fresh staged context each time.
TEST(WireLibrary, EveryTableLoadsAsBothSides) {
    db::Database lib = db::Database::open(libPath("LineLib.mdb"));
    for (const std::string& t : wireTables(lib)) {
        SCOPED_TRACE(t);
        AppContext ctx = stagedContext();
        ctx.Design.PriLineLib = t;
        ctx.Design.SecLineLib = t;
        mdlData::LoadLineLib(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 0);
        // Cell (0,5) of each cache is compared with the table's row count as a float, so a table
        // that loads only partly shows up here.
        const float n = static_cast<float>(readTable(lib, t).size());
        EXPECT_EQ(ctx.Caches.PriLineData(0, 5), n);
        EXPECT_EQ(ctx.Caches.SecLineData(0, 5), n);
    }
}

TEST(InsulationLibrary, ConfigurationsHoldEighteenLayersAndACost) {
    const std::vector<std::string> layers = {"底层1",     "底层2",     "初级层间1", "初级层间2", "初级组间1",
                                             "初级组间2", "初级外包1", "初级外包2", "屏蔽外包1", "屏蔽外包2",
                                             "屏蔽外包3", "屏蔽外包4", "次级层间1", "次级层间2", "次级组间1",
                                             "次级组间2", "次级外包1", "次级外包2"};
    db::Database lib = db::Database::open(libPath("IsoMLib.mdb"));
    const auto configs = isoConfigTables(lib);
    // Each named configuration must be present exactly once among the tables that isoConfigTables
    // accepts.
    for (const char* name : {"EI1", "CfgDef", "GEB1"})
        EXPECT_EQ(std::count(configs.begin(), configs.end(), name), 1) << name;
    for (const std::string& t : configs) {
        SCOPED_TRACE(t);
        const auto defs = lib.fields(t);
        // Field types and text widths are fixed per position, so a configuration table made with
        // other widths or types fails even if its names match.
        ASSERT_EQ(defs.size(), 6u);
        EXPECT_EQ(defs[0].type, db::FieldType::Long);
        EXPECT_EQ(defs[1].type, db::FieldType::Text);
        EXPECT_EQ(defs[1].size, 15);
        EXPECT_EQ(defs[2].type, db::FieldType::Text);
        EXPECT_EQ(defs[2].size, 20);
        EXPECT_EQ(defs[3].type, db::FieldType::Long);
        EXPECT_EQ(defs[4].type, db::FieldType::Single);
        EXPECT_EQ(defs[5].type, db::FieldType::Currency);

        const auto rows = readTable(lib, t);
        // Rows 0 to 17 are the layers in the order of the names list, and row 18 carries the Cost.
        ASSERT_EQ(rows.size(), 19u);  // 18 layers and the cost record
        AppContext ctx = stagedContext();
        ctx.Design.IsoTable = t;
        // The configuration is loaded through the program's loader so that its cached thicknesses
        // can be compared with the raw rows.
        mdlData::LoadIsoMt(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 0);
        double total = 0;
        for (int i = 0; i < 18; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(text(rows[i], "LayerName"), layers[i]);
            const double n = num(rows[i], "LayerNumb"), th = num(rows[i], "Thick");
            EXPECT_GE(n, 0);
            // Layer counts must be whole numbers; Thick is per layer and kept under 0.5.
            EXPECT_EQ(n, std::floor(n));
            EXPECT_GE(th, 0);
            EXPECT_LT(th, 0.5);
            // A layer that is actually used must name its material; layers with a count of 0 may
            // leave it empty.
            if (n > 0) {
                EXPECT_FALSE(text(rows[i], "Material").empty());
            }
            // The cache is indexed from 1 and holds count times thickness per layer; 2 layers of
            // 0.05 give 0.1.
            EXPECT_FLOAT_EQ(ctx.Caches.IsoLibThick(i + 1), static_cast<float>(n * th));
            total += n * th;
        }
        // Something insulates primary from secondary, and the whole build stays thin.
        EXPECT_GT(ctx.Caches.IsoLibThick(7) + ctx.Caches.IsoLibThick(8), 0.0f);
        EXPECT_LT(total, 2.0);
        EXPECT_GT(num(rows[18], "Cost"), 0);
    }
}

TEST(PickLists, TechLibListsHoldTheEntriesTheProgramExpects) {
    db::Database lib = db::Database::open(libPath("TechLib.mdb"));
    // Reads one field as text from every row, in table order.
    auto values = [&](const std::string& table, const std::string& field) {
        std::vector<std::string> out;
        for (const Row& r : readTable(lib, table)) out.push_back(text(r, field));
        return out;
    };
    auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    const auto types = values("TransformerType", "Name");
    for (const char* t : {"EI型单相变压器(国标YEI1)", "EI型单相变压器(常用)", "EI型单相变压器(GEB)"})
        EXPECT_TRUE(contains(types, t)) << t;
    // Exact equality: these lists must hold exactly these entries in this order, with nothing
    // added.
    EXPECT_EQ(values("IsolationClass", "Value"), (std::vector<std::string>{"A", "E", "B", "F", "H"}));
    EXPECT_EQ(values("Temperature", "Value"), (std::vector<std::string>{"10", "25", "40", "55", "70"}));
    const auto freq = values("Frequency", "Value");
    EXPECT_TRUE(contains(freq, "50") && contains(freq, "60"));
    // Start texts of the requirement boxes are among their lists.
    EXPECT_TRUE(contains(values("SafeStd", "Name"), "UL"));
    EXPECT_TRUE(contains(values("CobMaterial", "Name"), "ABS"));
    EXPECT_TRUE(contains(values("LineMode", "Name"), "焊针"));
    EXPECT_TRUE(contains(values("WindingMode", "Name"), "顺绕"));
    for (const std::string& cls : values("CobMaterial", "Class"))
        EXPECT_TRUE(cls == "A" || cls == "E" || cls == "B" || cls == "F" || cls == "H") << cls;

    // Lists whose entries become numbers read from a box.
    for (const char* t : {"MagInducIntensity", "Regulation", "NoLoadCurrent", "Frequency", "InputVoltage",
                          "OutputVoltage", "OutputCurrent", "CurrentDensity", "LineLength", "TrLength",
                          "TrWidth", "TrHeight", "TrWeight", "ShieldSize", "Temperature"}) {
        for (const std::string& v : values(t, "Value")) {
            double x = 0;
            // Each entry must parse fully as a finite number above zero; a unit or a blank added
            // to an entry fails here.
            EXPECT_TRUE(isNumber(v, &x) && x > 0) << t << ": " << v;
        }
    }
    // IsoVoltage names need only parse as numbers, so zero or negative values pass.
    for (const std::string& v : values("IsoVoltage", "Name")) EXPECT_TRUE(isNumber(v)) << v;
    for (const Row& r : readTable(lib, "MagInducIntensity")) {
        const double b = num(r, "Value");
        EXPECT_GE(b, 0.6);  // the magnetisation curves start at 0.60 T
        EXPECT_LE(b, 1.7);
    }

    // No empty entries anywhere.
    for (const std::string& t : lib.tableNames())
        for (const Row& r : readTable(lib, t))
            for (const auto& [field, v] : r)
                if (field != "ID") {
                    // textOrEmpty turns a null into an empty text, so null and empty fields both
                    // fail, in every table of TechLib.
                    EXPECT_FALSE(v.textOrEmpty().empty()) << t << "." << field;
                }
}

TEST(PickLists, SafetySubjectsNameListsThatExist) {
    db::Database lib = db::Database::open(libPath("TechLib.mdb"));
    const auto subjects = readTable(lib, "CheckSubject");
    ASSERT_GT(subjects.size(), 0u);
    for (const Row& s : subjects) {
        const std::string name = text(s, "Name"), target = text(s, "RelateTab");
        SCOPED_TRACE(name);
        // Columns 2 and 3 of the safety grid take at most 10 characters.
        EXPECT_LE(charCount(name), 10u);
        ASSERT_FALSE(target.empty());
        // RelateTab must name another table of TechLib, and that table's Value entries are held to
        // the same 10-character limit.
        ASSERT_TRUE(lib.hasTable(target)) << target;
        const auto rows = readTable(lib, target);
        EXPECT_GT(rows.size(), 0u);
        for (const Row& r : rows) EXPECT_LE(charCount(text(r, "Value")), 10u) << text(r, "Value");
    }
}

TEST(WorkLists, LeadColoursAreReadableAndFitTheirFields) {
    // This overload takes a library file name instead of an open database.
    const auto colours = readTable("WorkLib.mdb", "Color");
    ASSERT_GT(colours.size(), 0u);
    EXPECT_LE(colours.size(), 100u);  // the palette shows the first 100
    std::set<std::string> names;
    // Relative luminance and contrast ratio as defined by WCAG: each channel is scaled to 0..1,
    // then linearised below or above the 0.03928 knee.
    auto luminance = [](double r, double g, double b) {
        auto lin = [](double c) {
            c /= 255;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    for (const Row& c : colours) {
        const std::string name = text(c, "Name");
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "duplicate";
        // gbkLength counts bytes in GBK, where a Chinese character takes two bytes, so at most
        // four Chinese characters fit.
        EXPECT_LE(gbkLength(name), 8u);  // a lead mark text keeps 8 bytes
        double v[6];
        int i = 0;
        for (const char* f : {"Red", "Green", "Blue", "mRed", "mGreen", "mBlue"}) {
            v[i] = num(c, f);
            EXPECT_GE(v[i], 0);
            EXPECT_LE(v[i], 255);
            // Channels must be whole numbers from 0 to 255.
            EXPECT_EQ(v[i], std::floor(v[i]));
            ++i;
        }
        // A cell colour of 0 means the grid's default colour: black is stored as 1.
        EXPECT_NE(v[0] + 256 * v[1] + 65536 * v[2], 0);
        const double l1 = luminance(v[0], v[1], v[2]), l2 = luminance(v[3], v[4], v[5]);
        // The ratio is symmetric, so it does not matter which set is the text; white on black
        // gives (1+0.05)/(0+0.05) = 21, and at least 3 is required.
        const double contrast = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
        EXPECT_GE(contrast, 3.0) << "text colour not readable on its background";
    }
}

TEST(WorkLists, LeadNumbersFitTheirFieldAndTeamsAreNamed) {
    for (const char* t : {"NumbTabSN", "NumbTabEN", "NumbTabMix", "NumbTabSelf"}) {
        SCOPED_TRACE(t);
        std::set<std::string> seen;
        for (const Row& r : readTable("WorkLib.mdb", t)) {
            const std::string n = text(r, "Name");
            EXPECT_FALSE(n.empty());
            // Six GBK bytes allow three Chinese characters or six ASCII characters.
            EXPECT_LE(gbkLength(n), 6u) << n;  // lead numbers keep 6 bytes
            EXPECT_TRUE(seen.insert(n).second) << "duplicate " << n;
            if (std::string(t) == "NumbTabSN") {
                EXPECT_TRUE(isNumber(n)) << n;
            }
            if (std::string(t) == "NumbTabEN") {
                // Digits are not upper-case, so NumbTabEN entries must consist of capital letters
                // only.
                for (char ch : n) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(ch))) << n;
            }
        }
    }
    for (const Row& r : readTable("WorkLib.mdb", "Group")) EXPECT_FALSE(text(r, "Name").empty());
}

TEST(OrderBook, ShipsACustomerAnOrderAndUsableQueries) {
    db::Database lib = db::Database::open(libPath("OrderLib.mdb"));
    const auto customers = readTable(lib, "Customer");
    const auto orders = readTable(lib, "Order");
    ASSERT_GE(customers.size(), 1u);
    ASSERT_GE(orders.size(), 1u);
    std::set<std::string> customerNames;
    for (const Row& c : customers) customerNames.insert(text(c, "Customer"));
    for (const Row& o : orders) {
        SCOPED_TRACE(text(o, "OrderNum"));
        // CusID is read as a number and must be whole.
        const double id = num(o, "CusID");
        EXPECT_EQ(id, std::floor(id));
        // A set holds each name at most once, so this requires the order's customer to match a
        // Customer row exactly.
        EXPECT_EQ(customerNames.count(text(o, "Customer")), 1u);
        EXPECT_TRUE(isNumber(text(o, "Number")));     // summed by the quantity query
        EXPECT_TRUE(isNumber(text(o, "SubTotal")));   // summed by the amount query
        const std::string due = text(o, "OverDate");  // must read as a date
        // The due date must have the shape YYYY-MM-DD; only the month range and a day from 1 to 31
        // are checked, not the day count of that month.
        ASSERT_EQ(due.size(), 10u);
        EXPECT_TRUE(due[4] == '-' && due[7] == '-') << due;
        const int month = std::atoi(due.substr(5, 2).c_str()), day = std::atoi(due.substr(8, 2).c_str());
        EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << due;
    }
    const auto orderFields = fieldNames(lib, "Order");
    std::set<std::string> labels;
    for (const Row& q : readTable(lib, "OrderTitle")) {
        const std::string label = text(q, "SubText"), field = text(q, "Title");
        EXPECT_FALSE(label.empty());
        EXPECT_TRUE(labels.insert(label).second) << "duplicate " << label;
        // The window adds these two labels itself, so a row carrying either one would show twice.
        EXPECT_NE(label, "订货总量(只)");  // added by the window itself
        EXPECT_NE(label, "订货总额(元)");
        // Each label's Title must name exactly one field of the Order table.
        EXPECT_EQ(std::count(orderFields.begin(), orderFields.end(), field), 1) << field;
    }
    for (const char* t : {"OverAddr", "PackType", "PayType", "PickUpType"})
        for (const Row& r : readTable(lib, t)) EXPECT_FALSE(text(r, t).empty()) << t;
}

TEST(DefaultSettings, NameTablesThatTheLibrariesHold) {
    std::string bytes;
    // Without a staged settings file the test is skipped rather than failed.
    if (!readFile(dataPath(kSettingsFileName), bytes, test::kReadBound))
        GTEST_SKIP() << "Data/Kolvar.dat not staged";
    SettingsRecord s;
    ASSERT_TRUE(decodeSettings(bytes, s));
    // Checks run on the settings after repair, so a value that repairSettings replaces is judged
    // by its replacement.
    repairSettings(s);

    db::Database iso = db::Database::open(libPath("IsoMLib.mdb"));
    const auto configs = isoConfigTables(iso);
    for (const std::string& t : {s.IsoCfgEI, s.IsoCfgEIF, s.IsoCfgGEB})
        EXPECT_EQ(std::count(configs.begin(), configs.end(), t), 1) << t;

    db::Database line = db::Database::open(libPath("LineLib.mdb"));
    const auto wires = wireTables(line);
    for (const std::string& t : {s.LastLineLib, s.DefPriLineLib, s.DefSecLineLib})
        if (!t.empty()) {
            EXPECT_EQ(std::count(wires.begin(), wires.end(), t), 1) << t;
        }

    // The family number is 1-based and is turned into a zero-based index into families(), so it is
    // bounded before it is used.
    ASSERT_GE(s.DefCoreFamily, 1);
    ASSERT_LE(s.DefCoreFamily, 3);
    const Family& fam = families()[static_cast<size_t>(s.DefCoreFamily - 1)];
    db::Database core = db::Database::open(libPath(fam.lib));
    // The bobbin table comes from the family and the bobbin structure, and an empty name fails at
    // once.
    const std::string bobbins = engdata::bobbinTableName(s.DefCoreFamily, s.DefBobbinStruc);
    ASSERT_FALSE(bobbins.empty());
    EXPECT_TRUE(core.hasTable(bobbins)) << bobbins;
    if (!s.LastCoreSpec.empty()) {
        bool found = false;
        // The last core spec must match the SpecID of some SysIron row in the default family's
        // library.
        for (const Row& r : readTable(core, "SysIron")) found |= text(r, "SpecID") == s.LastCoreSpec;
        EXPECT_TRUE(found) << s.LastCoreSpec;
    }

    AppContext ctx = stagedContext();
    // The material table has to be filled first so that the grade names can be read from the
    // cache.
    mdlData::InitMaterialTable(ctx);
    for (const std::string& grade : {s.CoreMatEI, s.CoreMatEIF, s.CoreMatGEB, s.LastCoreMat}) {
        if (grade.empty()) continue;
        bool known = false;
        // Only slots 1 to 5 are searched; a grade must equal one of them exactly, and empty grades
        // were skipped above.
        for (int i = 1; i <= 5; ++i) known |= ctx.Caches.GradeName(i) == grade;
        EXPECT_TRUE(known) << grade;
    }
}

}  // namespace
}  // namespace kolvar::content
