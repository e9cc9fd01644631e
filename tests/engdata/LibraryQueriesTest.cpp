// The library queries of the window rules: the pick-list table of a safety-test item looked up
// over a small library.

#include <gtest/gtest.h>

#include <filesystem>

#include "db/Database.h"
#include "engdata/LibraryQueries.h"
#include "support/TestSupport.h"

using namespace kolvar::engdata;
using kolvar::test::TempDir;

namespace {

struct RelateTab : ::testing::Test {
    TempDir tmp;
    std::string file = tmp / "TechLib.mdb";
    void SetUp() override {
        kolvar::db::Database d = kolvar::db::Database::create(file);
        d.execScript(R"sql(
            CREATE TABLE "CheckSubject" ("ID" LONG, "Name" TEXT(40), "RelateTab" TEXT(40));
            INSERT INTO "CheckSubject" VALUES (1, '耐压', 'Voltage');
            INSERT INTO "CheckSubject" VALUES (2, '绝缘电阻', '');
            INSERT INTO "CheckSubject" VALUES (3, '绝缘电阻', 'Resist');
            INSERT INTO "CheckSubject" VALUES (4, NULL, 'NullName');
            INSERT INTO "CheckSubject" VALUES (5, '温升', NULL);
            CREATE TABLE "Empty" ("Name" TEXT(40), "RelateTab" TEXT(40));
            CREATE TABLE "NoRelate" ("Name" TEXT(40));
            INSERT INTO "NoRelate" VALUES ('耐压');
        )sql");
    }
};

TEST_F(RelateTab, Lookups) {
    struct Case {
        std::string path, table, item, result;
    };
    const Case cases[] = {
        {file, "CheckSubject", "耐压", "Voltage"},
        {file, "CheckSubject", "绝缘电阻", "Resist"},  // an empty RelateTab does not stop the walk
        {file, "CheckSubject", "泄漏电流", ""},        // not in the table
        {file, "CheckSubject", "", ""},                // a Null name never matches
        {file, "CheckSubject", "温升", "0"},           // a Null RelateTab fails
        {file, "Empty", "耐压", "0"},
        {file, "NoRelate", "耐压", "0"},
        {file, "Missing", "耐压", "0"},
        {tmp / "Nope.mdb", "CheckSubject", "耐压", "0"},
        {tmp / "TECHLIB.MDB", "CheckSubject", "耐压", "Voltage"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupRelateTab(c.path, c.table, c.item), c.result) << c.table << " " << c.item;
    EXPECT_FALSE(std::filesystem::exists(tmp / "Nope.mdb"));
}

}  // namespace
