#include <gtest/gtest.h>

#include "base/Gbk.h"
#include "sheets/MarkFig.h"

namespace kolvar::sheets {
namespace {

SettingsRecord settings(int mode = 1, int size = 3) {
    SettingsRecord s;
    const int fig[] = {0, 240, 180, 45, 70, 190, 165, 14};
    for (int i = 0; i <= 7; ++i) s.LineFig(i) = fig[i];
    s.MarkLabelSel = mode;
    s.MarkSizeSel = size;
    return s;
}

void lead(DesignRecord& d, bool pri, int r, const char* s, const char* e, float v, float c = 0) {
    if (pri) {
        d.PriLeadNo(r, 0) = fixedText(s, 6);
        d.PriLeadNo(r, 1) = fixedText(e, 6);
        d.PrimaryTable(r, DesignCol::PriVolt) = v;
        d.PriLeadColor(r, 0) = 100 + r;
        d.PriLeadColor(r, 1) = 200 + r;
    } else {
        d.SecLeadNo(r, 0) = fixedText(s, 6);
        d.SecLeadNo(r, 1) = fixedText(e, 6);
        d.SecondaryTable(r, DesignCol::SecVolt) = v;
        d.SecondaryTable(r, DesignCol::SecCur) = c;
        d.SecLeadColor(r, 0) = 300 + r;
        d.SecLeadColor(r, 1) = 400 + r;
    }
}

TEST(MarkFig, SizingByTheFileNameExactCase) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"/x/Image/mk200.gif", 3000}, {"mk240.gif", 3600}, {"/a/mk480.gif", 7200},
        {"/a/MK320.GIF", 5400},       {"", 5400},          {"/a/own.bmp", 5400}};
    for (const auto& [path, h] : cases) EXPECT_EQ(MarkBoxHeight(path), h) << path;
    EXPECT_EQ(MarkBoxTop(3600), 4087.5);
    EXPECT_EQ(MarkBoxTop(7200), 2287.5);
    EXPECT_EQ(MarkBoxTop(3000), 4387.5);
}

TEST(MarkFig, WorkedExampleToTheTwip) {
    DesignRecord d;
    lead(d, true, 0, "1", "2", 220);
    lead(d, false, 0, "3", "4", 12, 2);
    d.PriStrucCode = "1";
    d.SecStrucCode = "1";
    const MarkLayout out = ComputeMarkLayout(d, settings(1, 3), MarkBoxTop(3600));
    ASSERT_EQ(out.items.size(), 4u);
    EXPECT_EQ(d.MarkTextX(1), 11775);
    EXPECT_EQ(d.MarkTextY(1), 5213);
    EXPECT_EQ(d.MarkTextY(2), 6563);
    EXPECT_EQ(d.MarkDotX(1), 12045);
    EXPECT_EQ(d.MarkDotY(1), 5213);
    EXPECT_EQ(d.MarkDotY(2), 6563);
    EXPECT_EQ(d.MarkTextX(11), 13950);
    EXPECT_EQ(d.MarkTextY(11), 5213);
    EXPECT_EQ(d.MarkTextY(12), 6563);
    EXPECT_EQ(d.MarkDotX(11), 13470);
    EXPECT_EQ(d.MarkDotY(11), 5220);
    EXPECT_EQ(d.MarkDotY(12), 6570);
    EXPECT_EQ(d.MarkText(1), "1");
    EXPECT_EQ(d.MarkText(2), "2");
    EXPECT_EQ(d.MarkText(12), "4");
    EXPECT_EQ(d.MarkDotColor(2), 200);
    EXPECT_EQ(d.MarkDotColor(11), 300);
    EXPECT_TRUE(out.items[0].rightAnchored);
    EXPECT_FALSE(out.items[2].rightAnchored);
}

TEST(MarkFig, GroupsDealTheSlotsOfBothSides) {
    struct Case {
        std::string pri, sec;
        int np, ns;
    };
    const Case cases[] = {{"21", "A", 5, 11}, {"1", "1A", 2, 13}, {"1", "11A", 2, 15}};
    for (const Case& c : cases) {
        DesignRecord d;
        int row = 0;
        for (char g : c.pri)
            for (int k = 0; k < g - '0'; ++k, ++row)
                lead(d, true, row, ("p" + std::to_string(row)).c_str(),
                     ("e" + std::string(1, g) + std::to_string(row - k)).c_str(), 10);
        row = 0;
        for (char g : c.sec) {
            const int n = g == 'A' ? 10 : g - '0';
            for (int k = 0; k < n; ++k, ++row)
                lead(d, false, row, ("s" + std::to_string(row)).c_str(),
                     ("E" + std::to_string(row - k)).c_str(), 5, 1);
        }
        d.PriStrucCode = c.pri;
        d.SecStrucCode = c.sec;
        ComputeMarkLayout(d, settings(), MarkBoxTop(5400));
        int np = 0, ns = 0;
        for (int k = 1; k <= 8; ++k) np += d.MarkTextX(k) > 0;
        for (int k = 11; k <= 34; ++k) ns += d.MarkTextX(k) > 0;
        EXPECT_EQ(np, c.np) << c.pri;
        EXPECT_EQ(ns, c.ns) << c.sec;
        if (c.pri == "21") {
            EXPECT_EQ(d.MarkText(1), "p0");
            EXPECT_EQ(d.MarkText(2), "p1");
            EXPECT_EQ(d.MarkText(3), "e20");  // the common end, row 1
            EXPECT_EQ(d.MarkDotColor(3), 201);
            EXPECT_EQ(d.MarkText(4), "p2");
            EXPECT_EQ(d.MarkText(5), "e12");
            // "A": starts of rows 0..9 in slots 11..20, the end of row 9 in slot 21.
            EXPECT_EQ(d.MarkText(20), "s9");
            EXPECT_EQ(d.MarkText(21), "E0");
            EXPECT_EQ(d.MarkDotColor(21), 409);
        }
    }
}

TEST(MarkFig, ShieldsLabelModesSizeZeroAndEmptyCodes) {
    DesignRecord d;
    lead(d, true, 0, "1", "2", 220);
    lead(d, false, 0, "3", "4", 12, 0.5f);
    d.PriStrucCode = "1";
    d.SecStrucCode = "1";
    d.StaticShield = -1;
    d.ShieldLeadNo(0) = fixedText("S1", 6);
    d.ShieldLeadNo(1) = fixedText("S2", 6);
    d.ShieldLeadColor(0) = 55;
    MarkLayout out = ComputeMarkLayout(d, settings(1, 3), MarkBoxTop(3600));
    // Pitch over three leads: 2700 / 3 = 900; slot 9 one pitch below the last primary.
    EXPECT_EQ(d.MarkTextY(1), 4538 + 450);
    EXPECT_EQ(d.MarkTextY(9), 4538 + 2250);
    EXPECT_EQ(d.MarkTextY(10), 4538 + 2250);
    EXPECT_EQ(d.MarkText(9), "S1");
    EXPECT_EQ(d.MarkDotColor(9), 55);
    EXPECT_EQ(out.items.size(), 6u);

    // Label modes.
    const std::vector<std::tuple<int, std::string, std::string, std::string, std::string>> modes = {
        {2, "220V", "0V", "12V", "0V"},
        {3, "220V", "0V", "0.5A", "0.5A"},
        {4, "220V", "0V", "12V/0.5A", "0V/0.5A"},
        {5, "", "", "", ""},
    };
    for (const auto& [mode, p1, p2, s1, s2] : modes) {
        out = ComputeMarkLayout(d, settings(mode, 3), MarkBoxTop(3600));
        EXPECT_EQ(d.MarkText(1), p1) << mode;
        EXPECT_EQ(d.MarkText(2), p2) << mode;
        EXPECT_EQ(d.MarkText(11), s1) << mode;
        EXPECT_EQ(d.MarkText(12), s2) << mode;
    }
    // Mode 5 keeps the shield numbers in the record but shows no caption; a restore shows them.
    EXPECT_EQ(d.MarkText(9), "S1");
    EXPECT_EQ(d.MarkText(10), "S2");
    for (const MarkSlotView& v : out.items) EXPECT_EQ(v.caption, "") << v.slot;
    const MarkLayout restored = RestoreMarkLayout(d, settings(1, 3));
    int shieldCaptions = 0;
    for (const MarkSlotView& v : restored.items)
        shieldCaptions += (v.slot == 9 || v.slot == 10) && !v.caption.empty();
    EXPECT_EQ(shieldCaptions, 2);

    // Size 0: no dots; labels still placed.
    out = ComputeMarkLayout(d, settings(1, 0), MarkBoxTop(3600));
    EXPECT_FALSE(out.dots);
    EXPECT_FALSE(out.items.empty());

    // An empty secondary code (an autotransformer drawing) and no shield: that side shows nothing.
    d.StaticShield = 0;
    d.SecStrucCode = "";
    out = ComputeMarkLayout(d, settings(), MarkBoxTop(3600));
    ASSERT_EQ(out.items.size(), 2u);
    EXPECT_EQ(d.MarkTextX(11), 0);
    d.PriStrucCode = "";
    EXPECT_TRUE(ComputeMarkLayout(d, settings(), MarkBoxTop(3600)).items.empty());
}

TEST(MarkFig, RestoreShowsWhatIsStoredWhateverTheMode) {
    DesignRecord d;
    d.MarkText(1) = "a";
    d.MarkTextX(1) = 11000;
    d.MarkTextY(1) = 5000;
    d.MarkText(2) = "b";
    d.MarkTextX(2) = 0;  // ends the left side
    d.MarkText(3) = "c";
    d.MarkTextX(3) = 11000;
    d.MarkText(11) = "x";
    d.MarkTextX(11) = 14000;
    const MarkLayout out = RestoreMarkLayout(d, settings(5, 2));
    ASSERT_EQ(out.items.size(), 2u);
    EXPECT_EQ(out.items[0].caption, "a");
    EXPECT_EQ(out.items[1].caption, "x");
}

TEST(MarkFig, DragLimits) {
    EXPECT_EQ(ClampDragLeft(10000, 300), 11100);
    EXPECT_EQ(ClampDragLeft(15000, 300), 14670);
    EXPECT_EQ(ClampDragLeft(12000, 300), 12000);
    EXPECT_EQ(ClampDragTop(100, 200), 1710);
    EXPECT_EQ(ClampDragTop(9700, 200), 9535);
}

}  // namespace
}  // namespace kolvar::sheets
