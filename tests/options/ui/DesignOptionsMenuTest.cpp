// The design-options popup built alone over a picture that stands for the schematic: a
// right-button press on it without the wire library tells 2001.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>

#include "engdata/AppContext.h"
#include "options/ui/DesignOptionsMenu.h"
#include "shell/ScriptedMessageBox.h"
#include "support/ProgramState.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"

namespace kolvar::options {
namespace {

TEST(DesignOptionsPopup, DesignPopupWithoutTheWireLibraryShows2001) {
    test::uiApp();
    test::ProgramCopy prog;
    AppContext ctx;
    test::openProgramState(ctx, prog);
    ScriptedMessageBox box;
    QWidget window;
    auto* schematic = new QWidget(&window);
    DesignOptionsMenu popup(ctx, box, *schematic, &window);
    std::filesystem::remove(prog.path("Lib/LineLib.mdb"));
    test::sendMouse(schematic, QEvent::MouseButtonPress, Qt::RightButton, QPoint(20, 20));
    EXPECT_EQ(box.codes(), std::vector<int>{2001});
}

}  // namespace
}  // namespace kolvar::options
