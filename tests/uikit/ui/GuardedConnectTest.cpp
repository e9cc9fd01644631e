// A part's events connected through connectGuarded: what a handler returns is told once, and a
// fault ends the event and is told (1338) while the connection keeps serving.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fault.h"
#include "shell/MessageIds.h"
#include "shell/ScriptedMessageBox.h"
#include "support/UiTestMain.h"
#include "uikit/ui/GuardedConnect.h"

namespace kolvar::test {
namespace {

TEST(GuardedConnect, TellsWhatTheHandlerReturnsAndAFaultThatEndsIt) {
    uiApp();
    ScriptedMessageBox box;
    QLineEdit edit;
    std::vector<std::string> ended;
    uikit::connectGuarded(box, &edit, &QLineEdit::textChanged, &edit, [&](const QString& text) {
        if (text == "refused") return Problem{msg::LibraryDamaged};
        if (text == "fault") raiseFault(FaultKind::DivisionByZero, "the event's test fault");
        ended.push_back(text.toStdString());
        return kNoProblem;
    });
    struct Case {
        const char* text;
        std::vector<int> told;
        std::vector<std::string> ended;
    };
    const Case cases[] = {
        {"fine", {}, {"fine"}},
        {"refused", {1315}, {"fine"}},
        {"fault", {1338}, {"fine"}},
        {"fine again", {}, {"fine", "fine again"}},  // the connection outlives the fault
    };
    std::ostringstream log;
    std::streambuf* old = std::clog.rdbuf(log.rdbuf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box.clear();
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(box.codes(), c.told);
        EXPECT_EQ(ended, c.ended);
    }
    std::clog.rdbuf(old);
    EXPECT_NE(log.str().find("the event's test fault"), std::string::npos);
}

}  // namespace
}  // namespace kolvar::test
