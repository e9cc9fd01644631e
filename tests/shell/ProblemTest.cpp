// A Problem names a message of the table, never a number, and the pending code of the system's
// procedures reaches the user through takePending and tell alone.
#include <gtest/gtest.h>

#include <type_traits>

#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/ScriptedMessageBox.h"

namespace kolvar {
namespace {

// An id comes from the table: a number written by hand does not compile where an id or a
// Problem is meant. (The first line keeps the others from passing for a Problem nothing makes.)
static_assert(std::is_constructible_v<Problem, MessageId>);
static_assert(!std::is_constructible_v<Problem, int>);
static_assert(!std::is_constructible_v<MessageId, int>);
static_assert(!std::is_convertible_v<int, MessageId>);
static_assert(!std::is_convertible_v<MessageId, Problem>);

TEST(Problem, TakePendingTellsAPendingCodeOnceAndClearsIt) {
    struct Case {
        int pending;
        std::vector<int> told;
    };
    const Case cases[] = {{msg::CoreSizeMissing, {1014}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        ScriptedMessageBox box;
        int pending = c.pending;
        const Problem p = takePending(pending);
        EXPECT_EQ(pending, 0);
        EXPECT_EQ(static_cast<bool>(p), !c.told.empty());
        tell(box, p);
        EXPECT_EQ(box.codes(), c.told);
    }
}

// An error of the database engine is told in the engine's words: its number after the heading,
// its description as the text, under the operation title as it stands (no leading blank).
TEST(Problem, ADatabaseErrorIsToldWithItsNumberAndDescription) {
    const Problem held = databaseProblem(3356, "数据库文件已被其他用户或程序以独占方式打开，暂时无法使用。");
    EXPECT_TRUE(held);
    EXPECT_FALSE(held == kNoProblem);
    ScriptedMessageBox box;
    tell(box, held);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text,
              "错误代码：3356\r\n\r\n数据库文件已被其他用户或程序以独占方式打开，暂时无法使用。");
    EXPECT_EQ(box.shown()[0].title, "操作错误提示");
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(box.shown()[0].buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace kolvar
