// The table of message ids against the catalogue: every name stands for a text, every text
// has one name, and names that sit next to each other are not swapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"

namespace kolvar {
namespace {

// Every id the catalogue holds (ids are four digits).
std::vector<int> catalogueIds() {
    std::vector<int> ids;
    for (int id = 0; id <= 9999; ++id)
        if (hasCatalogText(id)) ids.push_back(id);
    return ids;
}

// Ascending without repeats, so that two names never share an id; together with the equality
// below, an id misspelt into another catalogue id repeats it and one into no id has no text.
TEST(MessageIds, TableAndCatalogueHoldTheSameIdsEachOnce) {
    const std::vector<int> table(msg::kAllIds.begin(), msg::kAllIds.end());
    EXPECT_TRUE(std::adjacent_find(table.begin(), table.end(), std::greater_equal<int>()) == table.end())
        << "the table is not strictly ascending";
    for (int id : table) EXPECT_TRUE(hasCatalogText(id)) << id << " has no catalogue text";
    const std::vector<int> catalogue = catalogueIds();
    for (int id : catalogue)
        EXPECT_TRUE(std::binary_search(table.begin(), table.end(), id)) << id << " has no name in the table";
    EXPECT_EQ(table.size(), catalogue.size());
}

// Names of neighbouring ids, where a swap would show the wrong box without any other sign.
TEST(MessageIds, NeighbouringNamesStandForTheirOwnTexts) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {msg::PriVoltageOrder, "初级电压顺序错误。 "},
        {msg::PriTapVoltageSame, "初级抽头绕组电压相同错误。 "},
        {msg::SecTapVoltageOrder, "次级抽头绕组电压顺序错误。 "},
        {msg::SecTapVoltageSame, "次级抽头绕组电压相同错误。 "},
        {msg::LeaveUnsavedQuestion, "设计没有保存，是否继续退出？ "},
        {msg::SaveQuestion, "设计没有保存，是否保存？ "},
        {msg::RiseNotPressureCorrected, "温升没有进行气压修正。 "},
        {msg::RiseNotCorrected, "温升没有修正。 "},
        {msg::BobbinOneSectionIncomplete, "该规格工字型骨架数据缺少或不完整！ "},
        {msg::BobbinTwoSectionIncomplete, "该规格王字型骨架数据缺少或不完整！ "},
        {msg::BobbinDrawerIncomplete, "该规格抽屉式骨架数据缺少或不完整！ "},
        {msg::DesignCannotOpen, "设计文件不存在、已损坏或不完整，无法打开！ "},
        {msg::DesignNotSaved, "设计文件保存失败，原文件没有改变！ "},
        {msg::EiRefMissing, "Data 文件夹中找不到数据文件 EI.dat！ "},
        {msg::GebRefMissing, "Data 文件夹中找不到数据文件 GEB.dat！ "},
        {msg::EiLibMissing, "Lib 文件夹中找不到 EIIronLib.Mdb 文件！ "},
        {msg::GebLibMissing, "Lib 文件夹中找不到 GEBIronLib.Mdb 文件！ "},
        {msg::TitleSaveNotice, "数据保存提示"},
        {msg::TitleOperation, "操作错误提示"},
        {msg::TextSaveDesignAs, "换名保存设计文件"},
        {msg::TextSaveDesign, "保存设计文件"},
    };
    for (const Case& c : cases) EXPECT_EQ(catalogText(c.id), c.text) << c.id;
}

}  // namespace
}  // namespace kolvar
