/*
 * Tests drawing of the electrical schematic onto a RecordingCanvas, which stores each primitive in
 * drawing order, so tests compare kinds, coordinates, arc angles, texts and dotting one by one. A
 * KolvarElecFig wraps a record: NewFig starts the figure at kSchematicHeight, CaptionY draws the
 * primary side, CaptionF the secondaries, and CaptionP what follows them (core, shields and dotted
 * outline), in that call order. Drawing also reads and rewrites the record's lead numbers.
 * DrawElecFig runs the whole path: it refuses incomplete first rows, clears the canvas, stores the
 * structure codes and lets SelectMarkFig pick the marking picture. Mode 1 draws an autotransformer
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Gbk.h"
#include "record/DesignRecord.h"
#include "record/StructureCode.h"
#include "sheets/ElecFig.h"
#include "sheets/Schematic.h"

namespace kolvar::sheets {
namespace {

using Kind = RecordingCanvas::Kind;
using P = RecordingCanvas::Primitive;
constexpr double kPi = std::numbers::pi;

// Designated initialisers leave the other fields at their defaults, so comparing radius, angles
// and text against them holds for lines.
P line(double x1, double y1, double x2, double y2, bool dotted = false) {
    return {.kind = Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .dotted = dotted};
}
P rect(double x1, double y1, double x2, double y2) {
    return {.kind = Kind::Rectangle, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}
P text(double x, double y, const std::string& t) {
    return {.kind = Kind::Text, .x1 = x, .y1 = y, .text = t};
}
// Primary winding arcs: radius 5, from 1.5π to 0.54π. Each arc spans 10 px, the pitch at which the
// arcs are stacked.
P rightArc(double cx, double cy) {
    return {.kind = Kind::Arc, .x1 = cx, .y1 = cy, .radius = 5, .start = 1.5 * kPi, .end = 0.54 * kPi};
}
// Secondary winding arcs face the other way, from 0.5π to 1.5π.
P leftArc(double cx, double cy) {
    return {.kind = Kind::Arc, .x1 = cx, .y1 = cy, .radius = 5, .start = 0.5 * kPi, .end = 1.5 * kPi};
}

// Lead numbers go through fixedText at kLeadNoBytes, the same fixed width the record's fields
// have.
void setPrimary(DesignRecord& d, int row, const std::string& s, const std::string& e, float volt) {
    d.PriLeadNo(row, 0) = fixedText(s, kLeadNoBytes);
    d.PriLeadNo(row, 1) = fixedText(e, kLeadNoBytes);
    d.PrimaryTable(row, DesignCol::PriVolt) = volt;
}
void setSecondary(DesignRecord& d, int row, const std::string& s, const std::string& e, float volt,
                  float cur) {
    d.SecLeadNo(row, 0) = fixedText(s, kLeadNoBytes);
    d.SecLeadNo(row, 1) = fixedText(e, kLeadNoBytes);
    d.SecondaryTable(row, DesignCol::SecVolt) = volt;
    d.SecondaryTable(row, DesignCol::SecCur) = cur;
}

// One untapped 220 V primary, two separate secondaries, both shields, only shield row 0 numbered.
DesignRecord workedExample() {
    DesignRecord d;
    setPrimary(d, 0, "1", "2", 220);
    setSecondary(d, 0, "3", "4", 12, 0.5f);
    setSecondary(d, 1, "5", "6", 6, 1);
    d.StaticShield = -1;
    d.MagneticShield = -1;
    d.ShieldLeadNo(0) = fixedText("S", kLeadNoBytes);
    return d;
}

// CaptionP comes last because its core and shield geometry depends on the height of the taller
// side, which the two earlier captions establish.
RecordingCanvas drawNormal(DesignRecord& d) {
    RecordingCanvas c;
    KolvarElecFig fig(d);
    fig.NewFig(c, kSchematicHeight);
    fig.CaptionY();
    fig.CaptionF();
    fig.CaptionP();
    return c;
}

// Worked numbers: the primary is 161 px high and the two secondaries 100 + 10 + 100 + 1 = 211, so
// T = 211 and h = (409 - 211) / 2 - 10 = 89. The primary is centred in T, so its top lead sits at
// 89 + (211 - 161) / 2 = 114.
TEST(ElecFig, WorkedExamplePrimitiveByPrimitive) {
    DesignRecord d = workedExample();
    const RecordingCanvas c = drawNormal(d);
    std::vector<P> want;
    // Primary group: top lead, label, 16 arcs, bottom lead, "0".
    want.push_back(line(64, 114, 94, 114));
    // Labels sit 5 px above their lead line, at LabelLeft("220") = 38.
    want.push_back(text(38, 109, "220V"));
    // 16 arcs at a 10 px pitch run from y 119 to 269, and the bottom lead at 274 is 160 px below
    // the top.
    for (int j = 0; j < 16; ++j) want.push_back(rightArc(94, 119 + 10 * j));
    want.push_back(line(64, 274, 94, 274));
    want.push_back(text(56, 264, "0"));
    // Two secondary groups of 100 px, 10 px apart.
    const char* labels[] = {"12V / 0.5A", "6V / 1A"};
    for (int g = 0; g < 2; ++g) {
        const double y0 = 89 + 110 * g;
        want.push_back(line(170, y0, 140, y0));
        want.push_back(text(174, y0 - 5, labels[g]));
        for (int j = 0; j < 10; ++j) want.push_back(leftArc(140, y0 + 5 + 10 * j));
        want.push_back(line(140, y0 + 100, 170, y0 + 100));
        want.push_back(text(174, y0 + 90, "0"));
    }
    // Core, its extensions, the shield with its lead and label.
    want.push_back(rect(110, 89, 113, 300));
    want.push_back(rect(120, 89, 123, 300));
    want.push_back(rect(110, 300, 113, 310));
    want.push_back(rect(120, 300, 123, 310));
    want.push_back(line(130, 89, 130, 310));
    want.push_back(line(130, 310, 170, 310));
    want.push_back(text(174, 305, "S"));
    // Dotted outline.
    want.push_back(line(84, 79, 150, 79, true));
    want.push_back(line(150, 79, 150, 320, true));
    want.push_back(line(150, 320, 84, 320, true));
    want.push_back(line(84, 320, 84, 79, true));
    // The count is asserted first so that the loop below never indexes past the recorded items.
    ASSERT_EQ(c.items().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const P& got = c.items()[i];
        EXPECT_EQ(got.kind, want[i].kind) << i;
        EXPECT_EQ(got.x1, want[i].x1) << i;
        EXPECT_EQ(got.y1, want[i].y1) << i;
        EXPECT_EQ(got.x2, want[i].x2) << i;
        EXPECT_EQ(got.y2, want[i].y2) << i;
        EXPECT_EQ(got.radius, want[i].radius) << i;
        EXPECT_NEAR(got.start, want[i].start, 1e-12) << i;
        EXPECT_NEAR(got.end, want[i].end, 1e-12) << i;
        EXPECT_EQ(got.text, want[i].text) << i;
        EXPECT_EQ(got.dotted, want[i].dotted) << i;
    }
    // The canvas is out of dotted mode once the outline is done.
    EXPECT_FALSE(c.dotted());  // the line style is restored
}

// Group sizes: the side height, arcs, taps and labels of one side.
TEST(ElecFig, HeightsAndGroupsOfBothSides) {
    struct Case {
        bool primary;
        std::vector<std::string> ends;  // end lead numbers, one per row
        std::string code;
        float height;
        int arcs;
        int valueLabels;
        int zeros;
        double sectionPitch;  // y distance between the first two lead lines of the side
    };
    const std::vector<Case> cases = {
        {true, {"2"}, "1", 161, 16, 1, 1, 160},
        {true, {"9", "9", "9", "9"}, "4", 241, 24, 4, 1, 60},
        {true, {"2", "4"}, "11", 251, 24, 2, 2, 120},
        {false, std::vector<std::string>(12, "0"), "C", 241, 24, 12, 1, 20},
        {false, std::vector<std::string>(9, "0"), "9", 271, 27, 9, 1, 30},
    };
    for (const Case& k : cases) {
        DesignRecord d;
        // Start numbers 10, 11, … are all distinct, so only the listed end numbers decide the
        // grouping.
        for (size_t i = 0; i < k.ends.size(); ++i) {
            if (k.primary)
                setPrimary(d, static_cast<int>(i), std::to_string(i + 10), k.ends[i], 110);
            else
                setSecondary(d, static_cast<int>(i), std::to_string(i + 10), k.ends[i], 5, 1);
        }
        RecordingCanvas c;
        KolvarElecFig fig(d);
        fig.NewFig(c, kSchematicHeight);
        if (k.primary) {
            fig.CaptionY();
            EXPECT_EQ(fig.PrimaryStruc(), k.code);
            EXPECT_EQ(fig.priHeight(), k.height) << k.code;
        } else {
            fig.CaptionF();
            EXPECT_EQ(fig.SecondaryStruc(), k.code);
            EXPECT_EQ(fig.secHeight(), k.height) << k.code;
        }
        EXPECT_EQ(c.of(Kind::Arc).size(), static_cast<size_t>(k.arcs)) << k.code;
        int zeros = 0, values = 0;
        for (const P& t : c.of(Kind::Text)) (t.text == "0" ? zeros : values)++;
        EXPECT_EQ(values, k.valueLabels) << k.code;
        EXPECT_EQ(zeros, k.zeros) << k.code;
        const auto lines = c.of(Kind::Line);
        ASSERT_GE(lines.size(), 2u);
        // The first two lines are the first two lead lines of the side. For code "1" these are the
        // top and bottom leads, 160 px apart.
        EXPECT_EQ(lines[1].y1 - lines[0].y1, k.sectionPitch) << k.code;
    }
}

TEST(ElecFig, CodesOfTheRowsAndTheTrimmedLeadNumbers) {
    struct Case {
        std::vector<std::array<std::string, 2>> rows;  // lead numbers; empty text leaves the row blank
        std::vector<float> volts;
        std::string code;
    };
    const std::vector<Case> cases = {
        // Rows 0 and 2 filled, row 1 empty: only row 0 counts.
        {{{"1", "2"}, {"", ""}, {"5", "6"}}, {220, 0, 110}, "1"},
        // Two rows with voltages and blank equal ends form one group.
        {{{"", ""}, {"", ""}}, {12, 6}, "2"},
        // Equal ends that are not consecutive stay separate groups.
        {{{"a", "1"}, {"b", "2"}, {"c", "1"}}, {5, 5, 5}, "111"},
    };
    for (const Case& k : cases) {
        DesignRecord d;
        for (size_t i = 0; i < k.rows.size(); ++i)
            setSecondary(d, static_cast<int>(i), k.rows[i][0], k.rows[i][1], k.volts[i], 0);
        RecordingCanvas c;
        KolvarElecFig fig(d);
        fig.NewFig(c, kSchematicHeight);
        fig.CaptionF();
        EXPECT_EQ(fig.SecondaryStruc(), k.code);
        // The figure's own code must agree with the record rule in StructureCode.
        EXPECT_EQ(fig.SecondaryStruc(), SecondaryStructureCode(d));
    }
    // The examined numbers lose their leading blanks in the record, at their fixed width.
    DesignRecord d;
    setPrimary(d, 0, "  7", " 8 ", 220);
    d.PriLeadNo(2, 0) = fixedText("  9", kLeadNoBytes);  // after the end of the list: untouched
    RecordingCanvas c;
    KolvarElecFig fig(d);
    fig.NewFig(c, kSchematicHeight);
    fig.CaptionY();
    EXPECT_EQ(d.PriLeadNo(0, 0), "7     ");
    EXPECT_EQ(d.PriLeadNo(0, 1), "8     ");
    EXPECT_EQ(d.PriLeadNo(2, 0), "  9   ");
}

// Shield lines, core extensions and labels by which shield rows are numbered.
TEST(ElecFig, ShieldCases) {
    struct Case {
        std::string shield0, shield1;
        std::vector<P> expected;  // the shield's lines and texts, in order
    };
    // Worked example geometry: T 211 (secondary taller), h 89, u 310.
    std::string nul(1, '\0');
    const std::vector<Case> cases = {
        {"", "T", {line(130, 89, 130, 310), line(130, 310, 170, 310), text(174, 305, "T")}},
        {"S",
         "T",
         {line(104, 89, 104, 310), line(130, 89, 130, 310), line(64, 310, 104, 310), text(56, 305, "S"),
          line(130, 310, 170, 310), text(174, 305, "T")}},
        {nul + "xx", "", {}},
    };
    for (const Case& k : cases) {
        DesignRecord d = workedExample();
        d.MagneticShield = 0;
        // An empty or NUL-led number is stored as it is, so the drawing sees it unpadded. Any
        // other number is padded to 6 bytes.
        d.ShieldLeadNo(0) = k.shield0.empty() || k.shield0[0] == '\0' ? k.shield0 : fixedText(k.shield0, 6);
        d.ShieldLeadNo(1) = fixedText(k.shield1, kLeadNoBytes);
        const RecordingCanvas c = drawNormal(d);
        std::vector<P> got;
        // With MagneticShield off there is no dotted outline, so everything after the core's first
        // rectangle, apart from the rectangles, belongs to the static shield.
        bool afterCore = false;
        for (const P& p : c.items()) {
            if (p.kind == Kind::Rectangle) afterCore = true;
            if (afterCore && p.kind != Kind::Rectangle) got.push_back(p);
        }
        ASSERT_EQ(got.size(), k.expected.size()) << k.shield1;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, k.expected[i].kind);
            EXPECT_EQ(got[i].x1, k.expected[i].x1);
            EXPECT_EQ(got[i].y1, k.expected[i].y1);
            EXPECT_EQ(got[i].x2, k.expected[i].x2);
            EXPECT_EQ(got[i].y2, k.expected[i].y2);
            EXPECT_EQ(got[i].text, k.expected[i].text);
        }
        // For an empty shield0, operator[] at size() yields '\0', so this check also covers the
        // empty case: either way drawing leaves six blanks.
        if (k.shield0[0] == '\0') {
            EXPECT_EQ(d.ShieldLeadNo(0), "      ");  // NUL counts as unnumbered
        }
        // No numbered shield: no extension either.
        EXPECT_EQ(c.of(Kind::Rectangle).size(), k.expected.empty() ? 2u : 4u);
    }
}

TEST(ElecFig, OneShieldWithEqualSidesAndWithATallerPrimary) {
    // Equal sides: primary "2" (x 3: 241 px) against secondary "3" (t 4: 241 px); the core is
    // extended by 10 px and the lead drawn 10 px below it.
    DesignRecord d;
    setPrimary(d, 0, "1", "3", 220);
    setPrimary(d, 1, "2", "3", 110);
    for (int i = 0; i < 3; ++i) setSecondary(d, i, std::to_string(i + 4), "9", 12, 1);
    d.StaticShield = -1;
    d.ShieldLeadNo(0) = fixedText("E", kLeadNoBytes);
    RecordingCanvas c = drawNormal(d);
    // T 241, h (409 - 241) / 2 - 10 = 74, u 325.
    auto rects = c.of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[2].y1, 74 + 241);
    EXPECT_EQ(rects[2].y2, 325);
    auto texts = c.of(Kind::Text);
    EXPECT_EQ(texts.back().text, "E");
    EXPECT_EQ(texts.back().y1, 320);

    // A taller primary: the shield stops at the core's end, no extension.
    DesignRecord p;
    setPrimary(p, 0, "1", "2", 220);
    setSecondary(p, 0, "3", "4", 12, 1);  // 121 against 161
    p.StaticShield = -1;
    p.ShieldLeadNo(1) = fixedText("F", kLeadNoBytes);
    c = drawNormal(p);
    // T 161, h 114.
    EXPECT_EQ(c.of(Kind::Rectangle).size(), 2u);
    const auto lines = c.of(Kind::Line);
    EXPECT_EQ(lines.back().y1, 275);
    EXPECT_EQ(lines.back().x2, 170);
    EXPECT_EQ(c.of(Kind::Text).back().y1, 270);
}

TEST(ElecFig, LabelTextsAndLeftAlignment) {
    // Secondary labels read "<volts>V / <amps>A". A primary of 0.5 drops its leading zero and
    // reads ".5V".
    EXPECT_EQ(KolvarElecFig::SecondaryLabel(0.5f, 0.25f), "0.5V / 0.25A");
    EXPECT_EQ(KolvarElecFig::SecondaryLabel(0, 0), "0V / 0A");
    EXPECT_EQ(KolvarElecFig::PrimaryLabel(0.5f), ".5V");
    EXPECT_EQ(KolvarElecFig::PrimaryLabel(220), "220V");
    // LabelLeft is 56 - 6 × width for texts of width 1 to 9, and 0 for an empty text or a width of
    // 10 or more. Width counts GBK bytes, two per Chinese character: "初" gives 56 - 12 = 44, "初级a"
    // gives 56 - 30 = 26.
    const std::vector<std::pair<std::string, int>> lefts = {
        {"", 0}, {"1", 50}, {"220", 38}, {"123456789", 2}, {"1234567890", 0}, {"初", 44}, {"初级a", 26}};
    for (const auto& [t, x] : lefts) EXPECT_EQ(KolvarElecFig::LabelLeft(t), x) << t;

    // A secondary row drawn only for its lead numbers is labelled 0V / 0A; a primary of 0.5 V
    // keeps its bare point and is right-aligned by its 2-byte text.
    DesignRecord d;
    setPrimary(d, 0, "1", "2", 0.5f);
    setSecondary(d, 0, "3", "4", 0, 0);
    RecordingCanvas c;
    KolvarElecFig fig(d);
    fig.NewFig(c, kSchematicHeight);
    fig.CaptionY();
    fig.CaptionF();
    const auto texts = c.of(Kind::Text);
    EXPECT_EQ(texts[0].text, ".5V");
    // x 44 is LabelLeft(".5"), the number without its "V".
    EXPECT_EQ(texts[0].x1, 44);
    // Text 1 is the primary's "0", so text 2 is the first secondary label.
    EXPECT_EQ(texts[2].text, "0V / 0A");
}

TEST(SelectMarkFig, PictureByTheLargerSide) {
    // Read as hex digits, the row counts of the larger side map to pictures. For example, "1A1"
    // has 12 rows and, like "B" and "C", gives mk480.gif.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"1", "1", "mk200.gif"},    {"1", "11", "mk240.gif"},  {"2", "A", "mk440.gif"},
        {"1111", "1", "mk320.gif"}, {"1", "9", "mk400.gif"},   {"1", "C", "mk480.gif"},
        {"1", "111", "mk280.gif"},  {"2", "1A1", "mk480.gif"}, {"1", "B", "mk480.gif"},
        {"2", "6", "mk360.gif"},
    };
    for (const auto& [p, s, name] : cases) {
        SheetsState st;
        SelectMarkFig(p, s, st);
        EXPECT_EQ(st.mMarkFigName, name) << p << "/" << s;
    }
    // With both codes empty, the previously selected picture stays.
    SheetsState st{"mk320.gif"};
    SelectMarkFig("", "", st);
    EXPECT_EQ(st.mMarkFigName, "mk320.gif");
}

TEST(DrawElecFig, StoresTheCodesOfTheRecordAndChoosesThePicture) {
    DesignRecord d = workedExample();
    // The leading blank must be trimmed in the record; the codes are still computed normally.
    d.PriLeadNo(0, 0) = fixedText(" 1", kLeadNoBytes);
    SheetsState st;
    RecordingCanvas c;
    // A successful draw begins with a Clear of the canvas.
    ASSERT_TRUE(DrawElecFig(d, 0, c, kSchematicHeight, st));
    EXPECT_EQ(c.items().front().kind, Kind::Clear);
    EXPECT_EQ(d.PriStrucCode, "1");
    EXPECT_EQ(d.SecStrucCode, "11");
    EXPECT_EQ(d.PriStrucCode, PrimaryStructureCode(d));
    EXPECT_EQ(d.SecStrucCode, SecondaryStructureCode(d));
    EXPECT_EQ(d.PriLeadNo(0, 0), "1     ");
    EXPECT_EQ(st.mMarkFigName, "mk240.gif");

    // A tapped primary and a 12-section secondary.
    DesignRecord t;
    setPrimary(t, 0, "1", "3", 220);
    setPrimary(t, 1, "2", "3", 110);
    // Twelve rows sharing end "0" form one group, code "C", which selects mk480.gif.
    for (int i = 0; i < 12; ++i) setSecondary(t, i, std::to_string(i + 4), "0", 2, 1);
    ASSERT_TRUE(DrawElecFig(t, 0, c, kSchematicHeight, st));
    EXPECT_EQ(t.PriStrucCode, "2");
    EXPECT_EQ(t.SecStrucCode, "C");
    EXPECT_EQ(t.PriStrucCode, PrimaryStructureCode(t));
    EXPECT_EQ(t.SecStrucCode, SecondaryStructureCode(t));
    EXPECT_EQ(st.mMarkFigName, "mk480.gif");
}

TEST(DrawElecFig, IncompleteFirstRowsChangeNothing) {
    using Setter = void (*)(DesignRecord&);
    // Each setter blanks one required entry of row 0: the primary's start number, end number or
    // voltage, or the secondary's end number, voltage or current.
    const std::vector<Setter> breaks = {
        [](DesignRecord& d) { d.PriLeadNo(0, 0) = "      "; },
        [](DesignRecord& d) { d.PriLeadNo(0, 1) = "      "; },
        [](DesignRecord& d) { d.PrimaryTable(0, DesignCol::PriVolt) = 0; },
        [](DesignRecord& d) { d.SecLeadNo(0, 1) = "      "; },
        [](DesignRecord& d) { d.SecondaryTable(0, DesignCol::SecVolt) = 0; },
        [](DesignRecord& d) { d.SecondaryTable(0, DesignCol::SecCur) = 0; },
    };
    for (Setter br : breaks) {
        DesignRecord d = workedExample();
        d.PriStrucCode = "old";
        d.SecStrucCode = "code";
        br(d);
        SheetsState st{"mk360.gif"};
        RecordingCanvas c;
        // On refusal the canvas is not even cleared, and the stored codes and picture name are
        // unchanged.
        EXPECT_FALSE(DrawElecFig(d, 0, c, kSchematicHeight, st));
        EXPECT_TRUE(c.items().empty());
        EXPECT_EQ(d.PriStrucCode, "old");
        EXPECT_EQ(d.SecStrucCode, "code");
        EXPECT_EQ(st.mMarkFigName, "mk360.gif");
    }
}

TEST(DrawElecFig, AutotransformerFigures) {
    struct Case {
        float pri, sec;
        size_t arcs;
        double arcStart;
        P priLabel, secLabel;
    };
    // The higher-voltage side is labelled at y 85 and the lower at y 175. The arcs start at 0.5π
    // when the primary is the higher side and at 1.5π when it is the lower. Equal voltages draw
    // nothing after the Clear.
    const std::vector<Case> cases = {
        {220, 110, 21, 0.5 * kPi, text(38, 85, "220V"), text(168, 175, "110V / 2A")},
        {110, 220, 21, 1.5 * kPi, text(38, 175, "110V"), text(168, 85, "220V / 2A")},
        {220, 220, 0, 0, {}, {}},
    };
    for (const Case& k : cases) {
        DesignRecord d;
        setPrimary(d, 0, "1", "2", k.pri);
        setSecondary(d, 0, "3", "2", k.sec, 2);
        d.PriStrucCode = "1";
        d.SecStrucCode = "1";
        SheetsState st{"mk200.gif"};
        RecordingCanvas c;
        // Mode 1 still returns true for equal voltages. It empties both structure codes and leaves
        // the picture name alone.
        ASSERT_TRUE(DrawElecFig(d, 1, c, kSchematicHeight, st));
        EXPECT_EQ(d.PriStrucCode, "");
        EXPECT_EQ(d.SecStrucCode, "");
        EXPECT_EQ(st.mMarkFigName, "mk200.gif");
        EXPECT_EQ(c.items().front().kind, Kind::Clear);
        const auto arcs = c.of(Kind::Arc);
        ASSERT_EQ(arcs.size(), k.arcs);
        if (k.arcs == 0) {
            EXPECT_EQ(c.items().size(), 1u);  // cleared, blank
            continue;
        }
        // 21 arcs at x 114 run from y 105 to 305, 10 px apart.
        EXPECT_EQ(arcs.front().x1, 114);
        EXPECT_EQ(arcs.front().y1, 105);
        EXPECT_EQ(arcs.back().y1, 305);
        EXPECT_NEAR(arcs.front().start, k.arcStart, 1e-12);
        const auto texts = c.of(Kind::Text);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, k.priLabel.text);
        EXPECT_EQ(texts[0].x1, k.priLabel.x1);
        EXPECT_EQ(texts[0].y1, k.priLabel.y1);
        EXPECT_EQ(texts[2].text, k.secLabel.text);
        EXPECT_EQ(texts[2].y1, k.secLabel.y1);
        EXPECT_EQ(texts[1].x1, 56);
        EXPECT_EQ(texts[3].x1, 168);
        const auto lines = c.of(Kind::Line);
        // The last line is the one from x 64 to 164 at y 320.
        EXPECT_EQ(lines.back().x1, 64);
        EXPECT_EQ(lines.back().y1, 320);
        EXPECT_EQ(lines.back().x2, 164);
    }
}

}  // namespace
}  // namespace kolvar::sheets
