// The order number and default file name of a new design, the file-name rules of the save
// commands, and the recent-file ring.
#include <gtest/gtest.h>

#include <map>

#include "shell/DesignNames.h"
#include "shell/RecentFiles.h"

namespace kolvar {
namespace {

TEST(DesignNames, OrderNumberFollowsModeFormatHeadConnectorAndCounter) {
    struct Case {
        int mode;
        const char* format;
        const char* head;
        const char* link;
        int seq;
        std::optional<std::string> number;
        int seqAfter;
    };
    const Case cases[] = {
        {1, "序号", "", "", 7, "8", 8},
        {0, "序号", "", "", 0, "", 0},
        {0, "自定义头/序号", "AB", "(无)", 12, "AB12", 12},
        {0, "自定义头/序号", "AB", "-", 12, "AB-12", 12},
        {1, "日期/序号", "", "_", 4, "2026-12-14_5", 5},
        {0, "日期", "", "", 4, "2026-12-14", 4},
        {0, "(无)", "", "", 4, "", 4},
        {0, "别的格式", "", "", 4, std::nullopt, 4},
        {2, "序号", "", "", 4, "", 4},
        {3, "序号", "", "", 4, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        SettingsRecord s;
        s.OrderNoMode = c.mode;
        s.OrderNoFormat = c.format;
        s.OrderNoHead = c.head;
        s.OrderNoLink = c.link;
        s.OrderSeqNo = c.seq;
        EXPECT_EQ(nextOrderNumber(s, "2026-12-14"), c.number) << c.format << " mode " << c.mode;
        EXPECT_EQ(s.OrderSeqNo, c.seqAfter) << c.format;
    }
}

TEST(DesignNames, FileNameFollowsModeAndFormat) {
    SettingsRecord s;
    DesignRecord d;
    s.CurOrderNo = "2006-15";
    s.FileNameLink = "_";
    s.FileSeqNo = 3;
    s.FileNameFormat = 2;
    EXPECT_EQ(nextFileName(s, d, "old"), "2006-15_3");
    EXPECT_EQ(withDesignExtension("2006-15_3"), "2006-15_3.Vqd");
    s.FileNameMode = 1;
    EXPECT_EQ(nextFileName(s, d, "old"), "2006-15_4");
    EXPECT_EQ(s.FileSeqNo, 4);
    s.FileNameMode = 0;
    d.CustomerCode = "C01";
    d.CustomerName = "甲公司";
    s.FileNameHead = "T";
    s.FileNameLink = "(无)";
    const std::pair<int, const char*> formats[] = {{0, "4"},      {1, "2006-15"}, {3, "C01"}, {4, "C014"},
                                                   {5, "甲公司"}, {6, "甲公司4"}, {7, "T4"},  {8, "old"}};
    for (const auto& [format, name] : formats) {
        s.FileNameFormat = format;
        EXPECT_EQ(nextFileName(s, d, "old"), name) << format;
    }
    s.FileNameMode = 2;
    EXPECT_EQ(nextFileName(s, d, "old"), "");
    s.FileNameMode = 3;
    EXPECT_EQ(nextFileName(s, d, "old"), "old");
}

TEST(DesignNames, GeneratedNamesAreMadeFitForAFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026/12/14_3", "2026-12-14_3"},
        {"a\\b", "a-b"},
        {"x\ty\n", "x-y-"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"...", "..."},
        {"订单 7", "订单 7"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(safeFileName(in), out) << in;
    EXPECT_EQ(withDesignExtension("a.VQD"), "a.VQD");
    EXPECT_EQ(withDesignExtension("a.vqd"), "a.vqd");
    EXPECT_EQ(withDesignExtension("a.Vq"), "a.Vq.Vqd");
}

class MapStore : public RecentStore {
public:
    std::map<std::string, std::string> values;
    std::string get(const std::string& key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void set(const std::string& key, const std::string& value) override { values[key] = value; }
};

using Paths = std::vector<std::string>;

TEST(RecentFiles, FiveOpensKeepTheLastFourNewestFirst) {
    MapStore st;
    EXPECT_TRUE(recentFiles(st).empty());
    for (const char* p : {"/d/1.Vqd", "/d/2.Vqd", "/d/3.Vqd", "/d/4.Vqd", "/d/5.Vqd"}) addRecentFile(st, p);
    EXPECT_EQ(recentFiles(st), (Paths{"/d/5.Vqd", "/d/4.Vqd", "/d/3.Vqd", "/d/2.Vqd"}));
    addRecentFile(st, "  ");
    EXPECT_EQ(recentFiles(st).size(), 4u);
    // The same file under another letter case is another entry.
    addRecentFile(st, "/D/5.Vqd");
    EXPECT_EQ(recentFiles(st).front(), "/D/5.Vqd");
}

TEST(RecentFiles, MovingAnEntryToTheFrontKeepsTheOthersInOrder) {
    struct Case {
        int position;
        Paths after;
    };
    const Case cases[] = {
        {0, {"d", "c", "b", "a"}},
        {1, {"c", "d", "b", "a"}},
        {2, {"b", "d", "c", "a"}},
        {3, {"a", "d", "c", "b"}},
    };
    for (const Case& c : cases) {
        for (int start = 0; start < 4; ++start) {  // wherever the ring starts
            MapStore st;
            st.values["FirstFile"] = std::to_string(start);
            for (const char* p : {"a", "b", "c", "d"}) addRecentFile(st, p);
            ASSERT_EQ(recentFiles(st), (Paths{"d", "c", "b", "a"}));
            moveRecentToFront(st, c.position);
            EXPECT_EQ(recentFiles(st), c.after) << "position " << c.position << " start " << start;
        }
    }
    // A list of two: the second becomes the first.
    MapStore st;
    addRecentFile(st, "a");
    addRecentFile(st, "b");
    moveRecentToFront(st, 1);
    EXPECT_EQ(recentFiles(st), (Paths{"a", "b"}));
}

TEST(RecentFiles, ADamagedFirstSlotIsClampedIntoTheRing) {
    const std::pair<const char*, int> cases[] = {{"", 0},   {"2", 2},   {"2.6", 3},  {"7", 3},
                                                 {"-2", 0}, {"abc", 0}, {"1e999", 0}};
    for (const auto& [text, slot] : cases) {
        MapStore st;
        if (*text) st.values["FirstFile"] = text;
        EXPECT_EQ(recentFirstSlot(st), slot) << text;
        addRecentFile(st, "x");
        EXPECT_EQ(recentFiles(st), Paths{"x"}) << text;
    }
}

}  // namespace
}  // namespace kolvar
