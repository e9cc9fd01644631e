// Design files: the byte layout of every field, table order, fixed and counted texts, the
// round trip, and refusal of short or damaged files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "base/Gbk.h"
#include "record/DesignFields.h"
#include "record/RecordImage.h"
#include "shell/DesignFile.h"
#include "shell/RecordProbe.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

struct FieldPos {
    const char* name;
    size_t pos;    // byte position with every variable text empty
    size_t bytes;  // size with every variable text empty
};

// The layout of a design file, field by field.
const FieldPos kDesignLayout[] = {
    {"StaticShield", 0, 2},
    {"MagneticShield", 2, 2},
    {"OtherLimits", 4, 2},
    {"RefPrimary", 6, 4},
    {"CoreFamily", 10, 4},
    {"BobbinStruc", 14, 4},
    {"TurnsDisplay", 18, 4},
    {"CoilSwap", 22, 2},
    {"Reserved1", 24, 8},
    {"PrimaryTable", 32, 464},
    {"PriLeadColor", 496, 80},
    {"ShieldLeadColor", 576, 16},
    {"SecondaryTable", 592, 1632},
    {"SecLeadColor", 2224, 240},
    {"IsoThick", 2464, 76},
    {"PriIsoBuild", 2540, 4},
    {"SecIsoBuild", 2544, 4},
    {"PriStepBuild", 2548, 4},
    {"SecStepBuild", 2552, 4},
    {"CalcTable", 2556, 132},
    {"ShieldData", 2688, 28},
    {"IronLib", 2716, 2},
    {"Reserved2", 2718, 2},
    {"IsoTable", 2720, 2},
    {"OutPower", 2722, 4},
    {"RegulTarget", 2726, 4},
    {"RegulKv", 2730, 4},
    {"RegulMax", 2734, 4},
    {"WorkFreq", 2738, 4},
    {"NoLoadCurReq", 2742, 4},
    {"FluxDensity", 2746, 4},
    {"PriDensity", 2750, 4},
    {"SecDensity", 2754, 4},
    {"Efficiency", 2758, 4},
    {"PowerFactor", 2762, 4},
    {"Ambient", 2766, 4},
    {"RiseLimit", 2770, 4},
    {"RegulSrc", 2774, 4},
    {"FluxSrc", 2778, 4},
    {"Pressure", 2782, 4},
    {"TestVoltPS", 2786, 4},
    {"TestVoltPC", 2790, 4},
    {"Reserved3", 2794, 4},
    {"LeadLength", 2798, 4},
    {"WeightLimit", 2802, 4},
    {"LengthLimit", 2806, 4},
    {"WidthLimit", 2810, 4},
    {"HeightLimit", 2814, 4},
    {"OverloadSrc", 2818, 4},
    {"OverloadPct", 2822, 4},
    {"Packing", 2826, 2},
    {"Reserved4", 2828, 2},
    {"ThroughPower", 2830, 4},
    {"Reserved5", 2834, 4},
    {"CoilCoolArea", 2838, 4},
    {"BobbinPerim", 2842, 4},
    {"Reserved6", 2846, 4},
    {"CoreCoolArea", 2850, 4},
    {"SpecLoss", 2854, 4},
    {"PathLength", 2858, 4},
    {"Reserved7", 2862, 4},
    {"NoLoadIronLoss", 2866, 4},
    {"Reserved8", 2870, 4},
    {"NoLoadField", 2874, 4},
    {"IronLoss", 2878, 4},
    {"LoadField", 2882, 4},
    {"CoreWeight", 2886, 4},
    {"Density", 2890, 4},
    {"NoLoadCurCalc", 2894, 4},
    {"InputCurrent", 2898, 4},
    {"DimA", 2902, 4},
    {"DimB", 2906, 4},
    {"DimC", 2910, 4},
    {"DimD", 2914, 4},
    {"DimE", 2918, 4},
    {"DimF", 2922, 4},
    {"StackThick", 2926, 4},
    {"HeatCoef", 2930, 4},
    {"StackFactor", 2934, 4},
    {"PriDensityCalc", 2938, 4},
    {"SecDensityCalc", 2942, 4},
    {"PriTurnsPerVolt", 2946, 4},
    {"SecTurnsPerVolt", 2950, 4},
    {"PriWidth", 2954, 4},
    {"SecWidth", 2958, 4},
    {"BuildLimit", 2962, 4},
    {"PriBuild", 2966, 4},
    {"SecBuild", 2970, 4},
    {"PriCopperWeight", 2974, 4},
    {"SecCopperWeight", 2978, 4},
    {"PriCopperArea", 2982, 4},
    {"SecCopperArea", 2986, 4},
    {"WindowFill", 2990, 4},
    {"WindAreaRatio", 2994, 4},
    {"BuildRatio", 2998, 4},
    {"SecBuildRatio", 3002, 4},
    {"PriCopperLoss", 3006, 4},
    {"NoLoadCopperLoss", 3010, 4},
    {"SecCopperLoss", 3014, 4},
    {"CoilRise", 3018, 4},
    {"CoreRise", 3022, 4},
    {"RiseRatio", 3026, 4},
    {"HotFactor", 3030, 4},
    {"CorePrice", 3034, 8},
    {"BobbinPrice", 3042, 8},
    {"FixedCost", 3050, 8},
    {"Reserved9", 3058, 8},
    {"IsoCost", 3066, 8},
    {"ShieldCost", 3074, 8},
    {"TapeCost", 3082, 8},
    {"LacquerCost", 3090, 8},
    {"ManHourCost", 3098, 8},
    {"PowerCost", 3106, 8},
    {"ManageCost", 3114, 8},
    {"EquipCost", 3122, 8},
    {"FieldCost", 3130, 8},
    {"OtherCost", 3138, 8},
    {"SheetKind", 3146, 4},
    {"Reserved10", 3150, 8},
    {"Reserved11", 3158, 4},
    {"MarkLabelMode", 3162, 4},
    {"MarkSize", 3166, 4},
    {"SketchSource", 3170, 4},
    {"MarkView", 3174, 2},
    {"SketchFile", 3176, 2},
    {"MarkFigFile", 3178, 2},
    {"IsoClass", 3180, 2},
    {"PriLineLib", 3182, 2},
    {"CoreSpec", 3184, 2},
    {"CoreMaterial", 3186, 2},
    {"BobbinMaterial", 3188, 2},
    {"LeadMode", 3190, 2},
    {"WindMethod", 3192, 2},
    {"ProdTeam", 3194, 2},
    {"PriStrucCode", 3196, 2},
    {"SecStrucCode", 3198, 2},
    {"MarkText", 3200, 70},
    {"MarkTextX", 3270, 140},
    {"MarkTextY", 3410, 140},
    {"MarkDotX", 3550, 140},
    {"MarkDotY", 3690, 140},
    {"MarkDotColor", 3830, 140},
    {"PriLeadNo", 3970, 48},
    {"PriLeadMark", 4018, 64},
    {"ShieldLeadNo", 4082, 12},
    {"ShieldLeadMark", 4094, 16},
    {"ShieldMatl", 4110, 40},
    {"SecLeadNo", 4150, 144},
    {"SecLeadMark", 4294, 192},
    {"SafetyNote", 4486, 20},
    {"Quantity", 4506, 4},
    {"ReservedDate1", 4510, 8},
    {"FinishDate", 4518, 8},
    {"ReservedDate2", 4526, 8},
    {"OfferPrice", 4534, 4},
    {"ReservedOrder", 4538, 20},
    {"OrderNo", 4558, 2},
    {"ReservedText50", 4560, 50},
    {"ReservedText10A", 4610, 10},
    {"ReservedText10B", 4620, 10},
    {"ReservedText10C", 4630, 10},
    {"CustomerName", 4640, 2},
    {"CustomerCode", 4642, 2},
    {"ReservedStr1", 4644, 2},
    {"ReservedStr2", 4646, 2},
    {"ReservedStr3", 4648, 2},
    {"ReservedStr4", 4650, 2},
    {"ReservedStr5", 4652, 2},
    {"ReservedStr6", 4654, 2},
    {"ReservedStr7", 4656, 2},
    {"ReservedStr8", 4658, 2},
    {"CustomerByName", 4660, 2},
    {"SketchBitmap", 4662, 4},
    {"DesignNote", 4666, 2},
    {"MakeNote", 4668, 2},
    {"SecLineLib", 4670, 2},
    {"PriCombined", 4672, 2},
};

std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

TEST(DesignFile, EmptyRecordImageIs4674BytesWithTextsAtTheirPlaces) {
    DesignRecord d;
    const std::string img = encodeDesign(d);
    ASSERT_EQ(img.size(), kDesignImageBytes);
    EXPECT_EQ(img.substr(2716, 2), std::string("\0\0", 2));  // IronLib, the first variable text
    // Fixed texts of a fresh record are blank, reserved fixed texts included.
    EXPECT_EQ(img.substr(3970, 4486 - 3970), std::string(4486 - 3970, ' '));
    EXPECT_EQ(img.substr(4560, 80), std::string(80, ' '));
}

TEST(DesignFile, FieldsAreVisitedInFileOrderWithTheirSizes) {
    DesignRecord d;
    test::Flattener f;
    visitDesignFields(d, f);
    ASSERT_EQ(f.order.size(), std::size(kDesignLayout));
    for (size_t i = 0; i < f.order.size(); ++i) EXPECT_EQ(f.order[i], kDesignLayout[i].name) << i;
    for (size_t i = 0; i + 1 < std::size(kDesignLayout); ++i)
        EXPECT_EQ(kDesignLayout[i].pos + kDesignLayout[i].bytes, kDesignLayout[i + 1].pos)
            << kDesignLayout[i].name;
}

// A marker in each field lands at the field's position and nowhere else.
TEST(DesignFile, MarkerInEachFieldLandsAtItsPosition) {
    const std::string base = encodeDesign(DesignRecord{});
    for (const FieldPos& fp : kDesignLayout) {
        SCOPED_TRACE(fp.name);
        DesignRecord d;
        test::MarkerSetter m{fp.name};
        visitDesignFields(d, m);
        ASSERT_TRUE(m.found);
        const std::string img = encodeDesign(d);
        if (m.counted) {
            // First element "Ab": its count and bytes at the position, the rest shifted by 2.
            ASSERT_EQ(img.size(), base.size() + 2);
            EXPECT_EQ(img.substr(0, fp.pos), base.substr(0, fp.pos));
            EXPECT_EQ(img.substr(fp.pos, 4), m.expect[0].second);
            EXPECT_EQ(img.substr(fp.pos + 4), base.substr(fp.pos + 2));
            continue;
        }
        ASSERT_EQ(img.size(), base.size());
        std::string expected = base;
        for (const auto& [rel, bytes] : m.expect) {
            ASSERT_LE(rel + bytes.size(), fp.bytes);
            expected.replace(fp.pos + rel, bytes.size(), bytes);
        }
        EXPECT_EQ(img, expected);
    }
}

TEST(DesignFile, TablesRunFirstIndexFastest) {
    DesignRecord d;
    d.PrimaryTable(1, 0) = 1.0f;
    d.PrimaryTable(0, DesignCol::PriVolt) = 220.0f;
    d.PriLeadColor(3, 0) = 0x0000FF;
    d.PriLeadColor(0, 1) = 0x00FF00;
    d.SecondaryTable(11, 33) = 12.5f;
    d.PriLeadNo(1, 0) = fixedText("2", 6);   // second start number
    d.PriLeadNo(0, 1) = fixedText("E1", 6);  // first end number, after the four start numbers
    const std::string img = encodeDesign(d);
    float f;
    std::memcpy(&f, img.data() + 36, 4);
    EXPECT_EQ(f, 1.0f);
    std::memcpy(&f, img.data() + 48, 4);
    EXPECT_EQ(f, 220.0f);
    EXPECT_EQ(img.substr(496 + 12, 4), le32(0x0000FF));
    EXPECT_EQ(img.substr(496 + 16, 4), le32(0x00FF00));
    std::memcpy(&f, img.data() + 2224 - 4, 4);
    EXPECT_EQ(f, 12.5f);
    EXPECT_EQ(img.substr(3970 + 6, 6), "2     ");
    EXPECT_EQ(img.substr(3970 + 24, 6), "E1    ");
}

TEST(DesignFile, FixedTextsAreBytesOfCodePage936PaddedWithBlanks) {
    DesignRecord d;
    d.SecLeadNo(0, 0) = fixedText("A1", kLeadNoBytes);
    d.SecLeadMark(0, 0) = fixedText("红白黑绿", kLeadMarkBytes);
    d.ShieldMatl(0) = fixedText("漆包线一层", kShieldMatlBytes);
    const std::string img = encodeDesign(d);
    ASSERT_EQ(img.size(), kDesignImageBytes);
    EXPECT_EQ(img.substr(4150, 6), "A1    ");
    EXPECT_EQ(img.substr(4294, 8), toGbk("红白黑绿"));
    EXPECT_EQ(img.substr(4110, 20), toGbk("漆包线一层") + std::string(10, ' '));
    // A fifth Chinese character does not fit and is dropped whole.
    d.SecLeadMark(0, 0) = "红白黑绿蓝";
    EXPECT_EQ(encodeDesign(d).substr(4294, 8), toGbk("红白黑绿"));
}

TEST(DesignFile, CountedTextsTakeTheirCodePage936Length) {
    DesignRecord d;
    d.DesignNote = "一二三四五六七八九十";  // 10 Chinese characters
    const std::string img = encodeDesign(d);
    ASSERT_EQ(img.size(), kDesignImageBytes + 20);
    EXPECT_EQ(img.substr(4666, 22), std::string("\x14\x00", 2) + toGbk(d.DesignNote));
}

TEST(DesignFile, OverlongTextIsCutAtACharacterBoundary) {
    DesignRecord d;
    std::string note;
    for (int i = 0; i < 32768; ++i) note += "中";  // 65,536 bytes in code page 936
    d.MakeNote = note;
    const std::string img = encodeDesign(d);
    // 65,535 bytes would split a character: the count holds 32,767 whole characters ...
    EXPECT_EQ(static_cast<uint8_t>(img[4668]) | (static_cast<uint8_t>(img[4669]) << 8), 65534);
    // ... and the image reads back as a whole record.
    DesignRecord back;
    ASSERT_TRUE(decodeDesign(img, back));
    EXPECT_EQ(back.MakeNote, cutToGbkBytes(d.MakeNote, 65535));
    EXPECT_EQ(back.SecLineLib, "");
}

// A record with something in every field, reserved ones included.
DesignRecord fullRecord() {
    DesignRecord d;
    test::Filler f;
    visitDesignFields(d, f);
    d.IronLib = "EIIronLib";
    d.Reserved2 = toGbk("保留");  // reserved texts hold file bytes
    d.MarkText(9) = "屏蔽";
    d.SafetyNote(4, 1) = "3750V/1分钟";
    d.PriLeadMark(2, 1) = fixedText("红", kLeadMarkBytes);
    d.Reserved1 = {1, 2, 3, 4, 5, 6, 7, 8};
    d.FinishDate = 45292.5;
    d.CorePrice = Currency::fromDouble(12.3456);
    return d;
}

TEST(DesignFile, DecodeThenEncodeGivesTheSameBytes) {
    const std::string img = encodeDesign(fullRecord());
    DesignRecord d;
    ASSERT_TRUE(decodeDesign(img, d));
    EXPECT_EQ(d, fullRecord());
    EXPECT_EQ(encodeDesign(d), img);

    // Reserved raw bytes come back exactly, whatever they hold.
    std::string raw(encodeDesign(DesignRecord{}));
    for (size_t i = 24; i < 32; ++i) raw[i] = static_cast<char>(0xF0 + i);
    for (size_t i = 3150; i < 3158; ++i) raw[i] = static_cast<char>(i);
    for (size_t i = 4538; i < 4558; ++i) raw[i] = static_cast<char>(0x80 | i);
    ASSERT_TRUE(decodeDesign(raw, d));
    EXPECT_EQ(encodeDesign(d), raw);
}

TEST(DesignFile, ShortOrDamagedImageIsRefusedAndTheRecordKept) {
    const DesignRecord original = fullRecord();
    const std::string img = encodeDesign(DesignRecord{});
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badCount = img;
    badCount[4670] = '\xFF';  // SecLineLib claims 255 bytes that are not there
    std::string lateCount = img;
    lateCount[2716] = '\x10';  // IronLib claims 16 bytes: every later field slides and runs out
    const Case cases[] = {
        {"empty file", ""},
        {"one byte short", img.substr(0, img.size() - 1)},
        {"cut inside the tables", img.substr(0, 1000)},
        {"count past the end", badCount},
        {"early count past the end", lateCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignRecord d = original;
        EXPECT_FALSE(decodeDesign(c.bytes, d));
        EXPECT_EQ(d, original);
    }
    // Bytes after the record (a longer file written before) are ignored.
    DesignRecord d = original;
    EXPECT_TRUE(decodeDesign(img + "tail", d));
    EXPECT_EQ(d, DesignRecord{});
}

TEST(DesignFile, FilesRoundTripAndAMissingOrShortFileChangesNothing) {
    test::TempDir dir;
    const std::string path = dir / "设计1.Vqd";
    const DesignRecord original = fullRecord();
    ASSERT_EQ(writeDesignFile(path, original), FileSave::Written);
    DesignRecord d;
    ASSERT_TRUE(readDesignFile(path, d));
    EXPECT_EQ(d, original);

    // A shorter image replaces a longer file whole: no stale tail remains.
    DesignRecord small;
    ASSERT_EQ(writeDesignFile(path, small), FileSave::Written);
    EXPECT_EQ(std::filesystem::file_size(path), kDesignImageBytes);

    test::writeBytes(dir.path() / "short.Vqd", encodeDesign(original).substr(0, 3000));
    d = original;
    EXPECT_FALSE(readDesignFile(dir / "short.Vqd", d));
    EXPECT_FALSE(readDesignFile(dir / "missing.Vqd", d));
    EXPECT_EQ(d, original);
    EXPECT_NE(writeDesignFile(dir / "no-such-folder/x.Vqd", original), FileSave::Written);
}

// A record as Save leaves it: the settings' working copies and the overload in range, an
// insulation scheme of tenths of a millimetre.
DesignRecord savedRecord(const SettingsRecord& s) {
    DesignRecord d;
    copySettingsToDesign(s, d);
    d.SheetKind = 1;
    d.OverloadPct = 110;
    for (int i = 1; i <= 18; ++i) d.IsoThick(i) = i % 2 ? 0.06f : 0.0f;
    d.FluxDensity = 1.45f;
    d.PriDensity = 2.5f;
    d.FinishDate = 46000;
    return d;
}

SettingsRecord repairedSettings() {
    SettingsRecord s;
    repairSettings(s);
    return s;
}

Array1<float> libraryScheme() {
    Array1<float> lib(0, 18);
    for (int i = 1; i <= 18; ++i) lib(i) = 0.01f * static_cast<float>(i);
    return lib;
}

TEST(DesignValues, ASavedRecordPassesUnchanged) {
    const SettingsRecord s = repairedSettings();
    const DesignRecord saved = savedRecord(s);
    DesignRecord d = saved;
    EXPECT_FALSE(repairDesignValues(d, s, libraryScheme()));
    EXPECT_EQ(d, saved);
}

// Each case damages one field of a saved record; the repair tells it and leaves the value the
// design commands can use.
TEST(DesignValues, EachDamagedNumberIsRepairedToAUsableValue) {
    const SettingsRecord s = repairedSettings();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(DesignRecord&)> damage;
        std::function<bool(const DesignRecord&)> repaired;
    };
    auto schemeFromLibrary = [](const DesignRecord& d) {
        for (int i = 1; i <= 18; ++i)
            if (d.IsoThick(i) != 0.01f * static_cast<float>(i)) return false;
        return true;
    };
    const std::vector<Case> cases = {
        {"insulation entry NaN", [&](DesignRecord& d) { d.IsoThick(2) = nan; }, schemeFromLibrary},
        {"insulation entry inf", [&](DesignRecord& d) { d.IsoThick(7) = inf; }, schemeFromLibrary},
        {"insulation entry negative", [](DesignRecord& d) { d.IsoThick(15) = -0.06f; }, schemeFromLibrary},
        {"insulation entry huge", [](DesignRecord& d) { d.IsoThick(18) = 1e30f; }, schemeFromLibrary},
        {"insulation entry just too thick", [](DesignRecord& d) { d.IsoThick(1) = kMaxIsoLayerMm * 1.01f; },
         schemeFromLibrary},
        {"primary insulation build NaN", [&](DesignRecord& d) { d.PriIsoBuild = nan; },
         [](const DesignRecord& d) { return d.PriIsoBuild == 0; }},
        {"secondary insulation build -inf", [&](DesignRecord& d) { d.SecIsoBuild = -inf; },
         [](const DesignRecord& d) { return d.SecIsoBuild == 0; }},
        {"step build negative", [](DesignRecord& d) { d.PriStepBuild = -3; },
         [](const DesignRecord& d) { return d.PriStepBuild == 0; }},
        {"step build huge", [](DesignRecord& d) { d.SecStepBuild = 1e30f; },
         [](const DesignRecord& d) { return d.SecStepBuild == 0; }},
        {"shield thickness NaN", [&](DesignRecord& d) { d.ShieldData(1) = nan; },
         [](const DesignRecord& d) { return d.ShieldData(1) == 0; }},
        {"overload NaN", [&](DesignRecord& d) { d.OverloadPct = nan; },
         [&](const DesignRecord& d) { return d.OverloadPct == s.OverVolt; }},
        {"overload 500 %", [](DesignRecord& d) { d.OverloadPct = 500; },
         [&](const DesignRecord& d) { return d.OverloadPct == s.OverVolt; }},
        {"current density negative", [](DesignRecord& d) { d.SecDensity = -2; },
         [](const DesignRecord& d) { return d.SecDensity == 0; }},
        {"flux density inf", [&](DesignRecord& d) { d.FluxDensity = inf; },
         [](const DesignRecord& d) { return d.FluxDensity == 0; }},
        {"voltage NaN", [&](DesignRecord& d) { d.PrimaryTable(0, DesignCol::PriVolt) = nan; },
         [](const DesignRecord& d) { return d.PrimaryTable(0, DesignCol::PriVolt) == 0; }},
        {"result NaN", [&](DesignRecord& d) { d.CoilRise = nan; },
         [](const DesignRecord& d) { return d.CoilRise == 0; }},
        {"finish date NaN", [](DesignRecord& d) { d.FinishDate = std::nan(""); },
         [](const DesignRecord& d) { return d.FinishDate == 0; }},
        {"finish date past the year 9999", [](DesignRecord& d) { d.FinishDate = 1e12; },
         [](const DesignRecord& d) { return d.FinishDate == 0; }},
        {"pressure NaN", [&](DesignRecord& d) { d.Pressure = nan; },
         [&](const DesignRecord& d) { return d.Pressure == s.DefPressure; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignRecord d = savedRecord(s);
        c.damage(d);
        EXPECT_TRUE(repairDesignValues(d, s, libraryScheme()));
        EXPECT_TRUE(c.repaired(d));
    }
}

// Sets every Single and Date of a record to NaN.
struct Poison {
    float nan = std::numeric_limits<float>::quiet_NaN();
    void field(const char*, float& v) { v = nan; }
    void field(const char*, double& v) { v = nan; }
    void field(const char*, Array1<float>& a) { a.fill(nan); }
    void field(const char*, Array2<float>& a) { a.fill(nan); }
    template <class T>
    void field(const char*, T&) {}
    template <class T>
    void fixed(const char*, T&, size_t) {}
    void rawText(const char*, std::string&) {}
    void rawFixed(const char*, std::string&, size_t) {}
};

// Names the fields whose Singles or Dates are finite where they should not be (reserved) or
// not finite where they should be (everything else).
struct FiniteCheck {
    std::vector<std::string> bad;
    void field(const char* name, float v) { note(name, std::isfinite(v)); }
    void field(const char* name, double v) { note(name, std::isfinite(v)); }
    void field(const char* name, const Array1<float>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) note(name, std::isfinite(a(i)));
    }
    void field(const char* name, const Array2<float>& a) {
        for (int i = a.lower1(); i <= a.upper1(); ++i)
            for (int j = a.lower2(); j <= a.upper2(); ++j) note(name, std::isfinite(a(i, j)));
    }
    void note(const char* name, bool finite) {
        const bool reserved = std::string_view(name).starts_with("Reserved");
        if (finite == reserved) bad.push_back(name);
    }
    template <class T>
    void field(const char*, const T&) {}
    template <class T>
    void fixed(const char*, const T&, size_t) {}
    void rawText(const char*, const std::string&) {}
    void rawFixed(const char*, const std::string&, size_t) {}
};

// Every Single and Date of the record not a number: none stays so, except in the reserved
// fields, whose bytes are kept as the file brought them.
TEST(DesignValues, NoSingleOrDateStaysNonFiniteButReservedBytesAreKept) {
    const SettingsRecord s = repairedSettings();
    DesignRecord d = savedRecord(s);
    Poison poison;
    visitDesignFields(d, poison);
    ASSERT_TRUE(repairDesignValues(d, s, libraryScheme()));
    FiniteCheck check;
    visitDesignFields(static_cast<const DesignRecord&>(d), check);
    EXPECT_EQ(check.bad, std::vector<std::string>{});
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(d.IsoThick(i), libraryScheme()(i)) << i;
}

std::string le16(size_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Offset of the first byte where two images differ (the shorter length when one is a prefix
// of the other); npos when they are equal. Keeps a failure readable for 4 KB images.
size_t firstDifference(const std::string& a, const std::string& b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) return std::string::npos;
    return static_cast<size_t>(ia - a.begin());
}

// Every reserved text of a file holds bytes that are no code-page-936 text: a lead byte with a
// blank as its second byte, 0x80 and 0xFF (which start no character), a lead byte cut off at
// the end of the field. Such a file, read and saved, comes back byte for byte, while the
// ordinary texts beside them still go through code page 936.
TEST(DesignFile, ReservedTextsKeepBytesThatAreNoCodePage936Text) {
    struct Reserved {
        const char* name;
        size_t pos;    // in the image with every variable text empty
        size_t fixed;  // bytes of a fixed text, 0 for a counted one
        std::string bytes;
    };
    std::string fifty;
    for (int i = 0; i < 49; ++i) fifty += static_cast<char>(0x80 + 3 * i);  // 0x80, 0x83, ... 0xFE, 0x01 ...
    fifty += '\xD6';                                                        // lead byte, no trail
    // Listed from the end of the image to the start, so that splicing a counted text in does
    // not move the positions still to come.
    const Reserved fields[] = {
        {"ReservedStr8", 4658, 0, "\xD6"},
        {"ReservedStr7", 4656, 0, std::string("\0\x81\0", 3)},
        {"ReservedStr6", 4654, 0, "\x81\x20\x81\x20"},
        {"ReservedStr5", 4652, 0, "\xFF\xFF\xFF"},
        {"ReservedStr4", 4650, 0, "\xD6\xD0\x80"},  // a whole character, then 0x80
        {"ReservedStr3", 4648, 0, "ok\xFE"},
        {"ReservedStr2", 4646, 0, "\x80"},
        {"ReservedStr1", 4644, 0, "\xA1\x7F\xFF\x81"},
        {"ReservedText10C", 4630, 10, "123456789\x81"},
        {"ReservedText10B", 4620, 10, "\x81\x20\x81\x20\x81\x20\x81\x20\x81\x20"},
        {"ReservedText10A", 4610, 10, std::string(10, '\xFF')},
        {"ReservedText50", 4560, 50, fifty},
        {"Reserved2", 2718, 0,
         "\x81\x20\xFF"
         "ab\x81"},
    };
    std::string img = encodeDesign(DesignRecord{});
    for (const Reserved& f : fields) {
        if (f.fixed) {
            ASSERT_EQ(f.bytes.size(), f.fixed) << f.name;
            img.replace(f.pos, f.fixed, f.bytes);
        } else {
            img.replace(f.pos, 2, le16(f.bytes.size()) + f.bytes);
        }
    }

    test::TempDir dir;
    const std::string path = dir / "reserved.Vqd";
    test::writeBytes(path, img);
    DesignRecord d;
    ASSERT_TRUE(readDesignFile(path, d));
    ASSERT_EQ(writeDesignFile(path, d), FileSave::Written);
    EXPECT_EQ(firstDifference(test::readBytes(path), img), std::string::npos);
    test::Flattener flat;
    visitDesignFields(d, flat);
    for (const Reserved& f : fields) EXPECT_EQ(flat.elements.at(f.name), f.bytes) << f.name;

    // Edited and saved with ordinary texts: those are code page 936 on disk and UTF-8 again
    // when read, the reserved bytes stay as they were.
    d.OrderNo = "订单7";
    d.CustomerName = "客户甲";
    ASSERT_EQ(writeDesignFile(path, d), FileSave::Written);
    const std::string saved = test::readBytes(path);
    const std::string order = toGbk("订单7");
    const std::string customer = toGbk("客户甲");
    const size_t shift = d.Reserved2.size();  // everything after Reserved2 moved by its bytes
    EXPECT_EQ(saved.size(), img.size() + order.size() + customer.size());
    EXPECT_EQ(firstDifference(saved.substr(0, 4558 + shift), img.substr(0, 4558 + shift)), std::string::npos);
    EXPECT_EQ(saved.substr(4558 + shift, 2 + order.size()), le16(order.size()) + order);
    EXPECT_EQ(saved.substr(4560 + shift + order.size(), 80), img.substr(4560 + shift, 80));
    EXPECT_EQ(saved.substr(4640 + shift + order.size(), 2 + customer.size()),
              le16(customer.size()) + customer);
    EXPECT_EQ(saved.substr(4642 + shift + order.size() + customer.size()), img.substr(4642 + shift));
    DesignRecord back;
    ASSERT_TRUE(readDesignFile(path, back));
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.CustomerName, "客户甲");
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(DesignFile, AWriteThatFailsPartWayLeavesTheOldFileIntact) {
    test::TempDir dir;
    const std::string path = dir / "a.Vqd";
    DesignRecord old;
    old.CoreSpec = "EI57";
    ASSERT_EQ(writeDesignFile(path, old), FileSave::Written);
    const std::string before = test::readBytes(path);

    DesignRecord bigger = fullRecord();
    FileSave written;
    {
        FileSizeLimit limit(2048);  // the new image is cut off half-way
        written = writeDesignFile(path, bigger);
    }
    EXPECT_EQ(written, FileSave::NoSpace);
    EXPECT_EQ(test::readBytes(path), before);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "a.Vqd");  // no temporary file left behind
}

}  // namespace
}  // namespace kolvar
