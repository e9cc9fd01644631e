// The design watch: a command changed the design when it changed what the next save writes,
// the record or the settings a save copies into it, or what the screen shows that a save
// gathers; the figures the program draws by itself may be left out; the watch never clears
// the mark.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <string>

#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "support/DesignMark.h"

using namespace kolvar;
using kolvar::test::markDesignChanged;

// Outside the watch and the roads the program names (a box's user-edit signal, a completed
// design command), no code can set the mark: it is read and cleared, never written by hand.
template <class T>
concept MarkSetByCall = requires(T& c) {
    c.markDesignChanged();
};
template <class T>
concept MarkWrittenByHand = requires(T& c) {
    c.designDirty_ = true;
};
template <class T>
concept MarkReadAndCleared = requires(T& c) {
    { c.designDirty() } -> std::same_as<bool>;
    c.clearDesignMark();
};
static_assert(!MarkSetByCall<AppContext> && !MarkWrittenByHand<AppContext>);
static_assert(MarkReadAndCleared<AppContext>);

TEST(DesignWatch, MarksWhatASaveWouldWriteDifferentlyAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(AppContext&, std::string&)> command;
        bool countDrawn;
        bool marks;
    };
    const Case cases[] = {
        {"nothing", [](AppContext&, std::string&) {}, true, false},
        {"a record field", [](AppContext& c, std::string&) { c.Design.CoilSwap = -1; }, true, true},
        {"a field set to what it held",
         [](AppContext& c, std::string&) { c.Design.Ambient = c.Design.Ambient; }, true, false},
        {"a setting a save copies", [](AppContext& c, std::string&) { c.Settings.SheetSel = 2; }, true, true},
        {"a setting a save does not copy", [](AppContext& c, std::string&) { c.Settings.LineDiaLock = -1; },
         true, false},
        {"what the screen shows", [](AppContext&, std::string& shown) { shown = "typed"; }, true, true},
        {"a drawn order number, counted", [](AppContext& c, std::string&) { c.Settings.CurOrderNo = "K1"; },
         true, true},
        {"a drawn order number, left out", [](AppContext& c, std::string&) { c.Settings.CurOrderNo = "K1"; },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppContext ctx;
        ctx.Settings.SheetSel = 1;
        std::string shown = "as opened";
        const DesignWatch watch(ctx, [&shown] { return shown; });
        c.command(ctx, shown);
        watch.mark(ctx, c.countDrawn);
        EXPECT_EQ(ctx.designDirty(), c.marks);
        // A mark set before stays.
        markDesignChanged(ctx);
        watch.mark(ctx, c.countDrawn);
        EXPECT_TRUE(ctx.designDirty());
    }
}
