// The library editor's table of message ids against its own catalogue: every name stands for
// a text, every text has one name, and the ids it shares with the main program keep its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <type_traits>
#include <vector>

#include "db/Database.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/TabuloMessageIds.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {
namespace {

// The two catalogues give one number other texts (1080), so an id of one is no id of the other:
// the editor's catalogue takes its own ids alone, and an editor's id makes no Problem of the
// main program.
static_assert(std::is_invocable_v<decltype(&catalogText), MessageId>);
static_assert(!std::is_invocable_v<decltype(&catalogText), kolvar::MessageId>);
static_assert(!std::is_invocable_v<decltype(&catalogText), int>);
static_assert(!std::is_constructible_v<kolvar::MessageId, MessageId>);
static_assert(!std::is_constructible_v<Problem, MessageId>);

TEST(TabuloMessageIds, TableAndCatalogueHoldTheSameIdsEachOnce) {
    const std::vector<int> table(msg::kAllIds.begin(), msg::kAllIds.end());
    EXPECT_TRUE(std::adjacent_find(table.begin(), table.end(), std::greater_equal<int>()) == table.end())
        << "the table is not strictly ascending";
    for (int id : table) EXPECT_TRUE(hasCatalogText(id)) << id << " has no catalogue text";
    std::vector<int> catalogue;
    for (int id = 0; id <= 9999; ++id)
        if (hasCatalogText(id)) catalogue.push_back(id);
    EXPECT_EQ(table, catalogue);
}

TEST(TabuloMessageIds, NamesStandForTheEditorsOwnTexts) {
    EXPECT_EQ(catalogText(msg::LeaveUnsavedQuestion), "数据修改后没有保存，是否继续退出？ ");
    EXPECT_EQ(catalogText(msg::NotStored), "以下数据类型或长度不符，没有保存： ");
    EXPECT_EQ(catalogText(msg::BobbinSizeInvalid), "规格数据错误！ ");
    EXPECT_EQ(catalogText(msg::BobbinDataEmpty), "数据为空或错误！ ");
    EXPECT_EQ(catalogText(msg::BobbinOrder), "骨架数据应按规格、叠厚从小到大排列！ ");
    EXPECT_EQ(catalogText(msg::BobbinSelectTwiceInRun), "同一规格、叠厚的骨架选择只能标在第一行！ ");
    EXPECT_EQ(catalogText(msg::TitleFileMissing), "数据库文件丢失错误");
    EXPECT_EQ(catalogText(msg::TitleSaveNotice), "数据保存提示");
    EXPECT_EQ(catalogText(msg::LibraryDamaged), "数据库被错误修改。");
    EXPECT_EQ(catalogText(msg::TitleLibraryData), "数据库数据错误");
}

// A library write the database refused is told by its cause, with the library's name: in use by
// another program, refused at once or after the wait (1054), moved or deleted (1056), read-only
// (1070, the file or its folder), a full disk (1071), a file the engine cannot open (1072, with the
// system's cause), one that is no database (1315, with what to do); any other refusal is left to
// the save's own box.
TEST(TabuloMessageIds, ALibraryWriteRefusalIsToldByItsCause) {
    const struct {
        int number;
        std::vector<int> told;
        std::string text;
        std::string title;
    } cases[] = {
        {db::kDbErrFileHeld,
         {1054},
         "数据库文件被其它程序占用，数据没有保存，请稍后再试！ ",
         " 数据保存提示"},
        {db::kDbErrFileBusy,
         {1054},
         "数据库文件被其它程序占用，数据没有保存，请稍后再试！ ",
         " 数据保存提示"},
        {db::kDbErrDiskFull,
         {1071},
         "磁盘空间已满（或文件已达到允许的最大长度），数据没有保存，数据库保持原样。请腾出磁盘空间后再保存： "
         "LineLib.mdb",
         " 数据保存提示"},
        {db::kDbErrCannotOpen,
         {1072},
         "数据库文件无法打开，数据没有保存。请消除下面所说的原因后再保存： LineLib.mdb（同时打开的文件太多）",
         " 数据保存提示"},
        {db::kDbErrNotADatabase,
         {1315},
         "数据库被错误修改。\r\n\r\nLineLib.mdb：该文件不是数据库文件，或已经损坏，数据没有保存。\r\n"
         "请用完好的库文件（安装时的文件或其备份）替换它，再保存。",
         " 数据库数据错误"},
        {db::kDbErrFileNotFound,
         {1056},
         "找不到数据库文件（可能被移走或删除），数据没有保存： LineLib.mdb",
         " 数据库文件丢失错误"},
        {db::kDbErrReadOnly,
         {1070},
         "数据库文件不能写入（文件或所在的文件夹是只读的，或没有写入权限），数据没有保存： LineLib.mdb",
         " 数据保存提示"},
        {0, {}, "", ""},
        {db::kDbErrRecordDeleted, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedMessageBox box;
        const bool told =
            tellLibraryFault(box, db::DbError::ofFile("refused", c.number, "/prog/Lib/LineLib.mdb", EMFILE));
        EXPECT_EQ(told, !c.told.empty());
        EXPECT_EQ(box.codes(), c.told);
        if (c.told.empty()) continue;
        EXPECT_EQ(box.shown()[0].text, "错误代码：" + std::to_string(c.told[0]) + "\r\n\r\n" + c.text);
        EXPECT_EQ(box.shown()[0].title, c.title);
    }
}

}  // namespace
}  // namespace kolvar::tabulo
