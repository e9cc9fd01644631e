// A box or cell whose figure the design keeps in place of what was typed there (a figure no design
// in hand reads, left out) shows the kept figure as soon as its edit ends, so that the screen, the
// record and the file agree; a figure the design in hand needs, left out, is still refused and
// told, and the box keeps what was typed.
#include <QtTest/QTest>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"

using namespace kolvar;
using kolvar::app::MainWindow;

namespace {

class KeptFigure : public kolvar::test::DesignFolderFixture {
protected:
    MainWindow& start() { return runForTyping(folder); }

    // A click on the output-power box, which takes the focus and opens nothing.
    static void clickElsewhere(MainWindow& w) {
        uikit::InputBox* power = test::box(w, "txtPower");
        QTest::mouseClick(power, Qt::LeftButton, Qt::NoModifier, QPoint(4, power->height() / 2));
    }
};

// After F5, and on a design F6 made, saved and opened: 初级电流密度, the stack, the lead length and
// the first test voltage typed over with the keys (0, no number, nothing), then left by a click
// elsewhere or Enter. At once the input shows the figure the design keeps, the results stand, and
// the file 保存 writes holds that figure, which the input shows again when the file is reopened.
TEST_F(KeptFigure, AnInputLeftWithoutAFigureShowsTheOneTheDesignKeeps) {
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    typeCell(w, "MSFlexGrid4", 2, 1, "3000");
    typeOver(w, "txtLineLength", "150");
    designWith(w, Qt::Key_F5);  // the core the interactive design takes
    designWith(w, Qt::Key_F6);
    saveAs(w, "f6.Vqd");

    enum class Road { AfterF5, OpenedF6 };
    enum class End { ClickElsewhere, Enter };
    struct Case {
        Road road;
        const char* input;  // a box, or MSFlexGrid4 for the first test voltage (row 2)
        const char* keys;
        End end;
        std::function<float(const DesignRecord&)> field;
    };
    const auto priDensity = [](const DesignRecord& d) { return d.PriDensity; };
    const auto stack = [](const DesignRecord& d) { return d.StackThick; };
    const auto leadLength = [](const DesignRecord& d) { return d.LeadLength; };
    const auto testVolts = [](const DesignRecord& d) { return static_cast<float>(d.TestVoltPS); };
    const Case cases[] = {
        {Road::OpenedF6, "txtJY", "0", End::ClickElsewhere, priDensity},
        {Road::OpenedF6, "txtJY", "abc", End::Enter, priDensity},
        {Road::OpenedF6, "txtJY", "", End::ClickElsewhere, priDensity},
        {Road::AfterF5, "txtJY", "", End::Enter, priDensity},
        {Road::AfterF5, "txtJY", "abc", End::ClickElsewhere, priDensity},
        {Road::AfterF5, "txtIrWidthE", "0", End::ClickElsewhere, stack},
        {Road::OpenedF6, "txtIrWidthE", "abc", End::ClickElsewhere, stack},
        {Road::AfterF5, "txtLineLength", "", End::Enter, leadLength},
        {Road::OpenedF6, "MSFlexGrid4", "0", End::Enter, testVolts},
        {Road::AfterF5, "MSFlexGrid4", "", End::ClickElsewhere, testVolts},
    };
    for (const Case& c : cases) {
        const bool inGrid = std::string_view(c.input) == "MSFlexGrid4";
        const std::string what = std::string(c.road == Road::AfterF5 ? "after F5, " : "opened F6 design, ") +
                                 c.input + " '" + c.keys + "'" +
                                 (c.end == End::Enter ? ", Enter" : ", click elsewhere");
        SCOPED_TRACE(what);
        if (c.road == Road::AfterF5) {
            designWith(w, Qt::Key_F5);
        } else {
            open(w, "f6.Vqd");
            ASSERT_EQ(box.codes(), std::vector<int>{});
        }
        w.runCommand("mnuViewTech");
        const QString power = test::box(w, "txtPower")->text();
        ASSERT_FALSE(power.isEmpty());
        const auto shown = [&] {
            return (inGrid ? grid(w, c.input)->TextMatrix(2, 1)
                           : test::box(w, QString::fromUtf8(c.input))->text())
                .toStdString();
        };
        const std::string held = shown();
        ASSERT_FALSE(held.empty());

        if (inGrid) {
            // The cell is typed into the pick list that a click opens over it.
            test::clickCell(grid(w, c.input), 2, 1);
            QComboBox* list = test::pickList(w);
            ASSERT_TRUE(list->hasFocus());
            list->lineEdit()->selectAll();
            if (*c.keys == '\0')
                QTest::keyClick(list, Qt::Key_Backspace);
            else
                QTest::keyClicks(list, QString::fromUtf8(c.keys));
            ASSERT_EQ(shown(), c.keys);
            if (c.end == End::Enter)
                QTest::keyClick(list, Qt::Key_Return);
            else
                clickElsewhere(w);
        } else {
            typeOver(w, c.input, c.keys);
            if (c.end == End::Enter)
                QTest::keyClick(test::box(w, QString::fromUtf8(c.input)), Qt::Key_Return);
            else
                clickElsewhere(w);
        }
        // At once, as the edit ends.
        EXPECT_EQ(shown(), held);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::box(w, "txtPower")->text(), power);

        box.answer(MessageAnswer::Yes);  // the file of the previous case is replaced
        const DesignRecord saved = saveAs(w, "kept.Vqd");
        box.clear();
        EXPECT_EQ(saved.OutPower, power.toFloat());
        EXPECT_EQ(c.field(saved), std::stof(held));
        open(w, "kept.Vqd");
        ASSERT_EQ(box.codes(), std::vector<int>{});
        w.runCommand("mnuViewTech");
        EXPECT_EQ(shown(), held);
    }
}

// After F6, which needs 初级电流密度, the box emptied is refused at the first key: the results go
// at once, the box keeps what was typed when the focus leaves it, the file holds no figure the box
// does not show, and the next F6 tells that the density is missing.
TEST_F(KeptFigure, ADensityTheDesignInHandNeedsLeftOutIsRefusedAndTold) {
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    designWith(w, Qt::Key_F5);
    designWith(w, Qt::Key_F6);
    w.runCommand("mnuViewTech");
    typeOver(w, "txtJY", "");
    QCoreApplication::processEvents();
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
    clickElsewhere(w);
    EXPECT_EQ(test::box(w, "txtJY")->text(), QString());
    const DesignRecord saved = saveAs(w, "left out.Vqd");
    EXPECT_EQ(saved.PriDensity, 0.0f);
    EXPECT_EQ(saved.OutPower, 0.0f);
    box.clear();
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    EXPECT_EQ(box.codes(), std::vector<int>{msg::PriCurrentDensityInvalid});
    EXPECT_EQ(test::box(w, "txtJY")->text(), QString());
}

}  // namespace
