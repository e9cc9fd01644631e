// The design watch: a command changed the design when it changed what the next save writes,
// the record or the settings a save copies into it, or what the screen shows that a save
// gathers; the figures the program draws by itself may be left out; the watch never clears
// the mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <functional>
#include <string>

#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/EngineSettings.h"
#include "record/DesignFields.h"
#include "record/DesignReset.h"
#include "shell/RecordProbe.h"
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

// What a design is made for is counted from the record's own field list: a field changed counts
// unless a design computes it (the results go with it) or it is declared to shape no design, so
// a field added to the record counts until someone declares otherwise. Every name declared is a
// field of the record.
TEST(DesignInputs, EveryFieldCountsButTheResultsAndTheFieldsDeclaredToShapeNoDesign) {
    DesignRecord base;
    test::Filler filler;
    visitDesignFields(base, filler);
    base.StaticShield = -1;  // the shields' materials and sizes are read
    const EngineSettings s = engineSettings(SettingsRecord{}, true);  // four primaries, all read
    const DesignInputs before = designInputs(base, s);
    test::Flattener fields;
    visitDesignFields(base, fields);
    DesignRecord baseResults = base;
    ClearDesignResults(baseResults);
    for (const std::string& name : fields.order) {
        DesignRecord d = base;
        test::MarkerSetter marker(name);
        visitDesignFields(d, marker);
        ASSERT_TRUE(marker.found) << name;
        DesignRecord results = d;
        ClearDesignResults(results);
        const bool computed = results == baseResults;
        // The winding method counts as random winding or not; the marker is neither.
        const bool counted = !computed && !shapesNoDesign(name) && name != "WindMethod";
        EXPECT_EQ(!(designInputs(d, s) == before), counted) << name;
    }
    for (std::string_view n : fieldsShapingNoDesign())
        EXPECT_NE(std::find(fields.order.begin(), fields.order.end(), n), fields.order.end()) << n;
    // The settings a design reads count; the diameter lock and the lead-out figure's do not.
    EngineSettings skill = s;
    skill.WindSkill = s.WindSkill + 1;
    EXPECT_FALSE(designInputs(base, skill) == before);
    EngineSettings lock = s;
    lock.LineDiaLock = -1;
    lock.MarkLabelSel = 3;
    EXPECT_TRUE(designInputs(base, lock) == before);
}
