// Numbers no transformer of the program has, as the user meets them in the main window: typed
// into a requirement box, then saved (保存) and designed (F5); and read from a design file that
// was written elsewhere, with flags that are no flags.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Text.h"
#include "shell/DesignFile.h"
#include "shell/SettingsFile.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::entry::InputBox;
using kolvar::entry::InputGrid;

namespace {

class ValueRanges : public kolvar::test::DesignFolderFixture {
protected:
    // A requirement that the shipped libraries design with (program writes, as a start-up fill).
    void typeRequirement(MainWindow& w) {
        app::WindowInputs& in = test::part<app::WindowInputs>(w);
        const std::vector<const char*> pri = {"1", "", "2", "", "220"};
        const std::vector<const char*> sec = {"3", "", "4", "", "12", "2"};
        for (size_t c = 0; c < pri.size(); ++c)
            in.grid(InputGrid::Primary).setTextMatrix(0, static_cast<int>(c), pri[c]);
        for (size_t c = 0; c < sec.size(); ++c)
            in.grid(InputGrid::Secondary).setTextMatrix(0, static_cast<int>(c), sec[c]);
        const std::pair<InputBox, const char*> boxes[] = {
            {InputBox::Regulation, "12"},     {InputBox::Frequency, "50"},
            {InputBox::NoLoadCurrent, "60"},  {InputBox::FluxDensity, "1.45"},
            {InputBox::Structure, "工字型"},  {InputBox::CoreMaterial, "DW36050"},
            {InputBox::PriDensity, "2.5"},    {InputBox::SecDensity, "3"},
            {InputBox::StackThickness, "16"}, {InputBox::LeadLength, "100"},
            {InputBox::WeightLimit, "1"},     {InputBox::LengthLimit, "100"},
            {InputBox::WidthLimit, "100"},    {InputBox::HeightLimit, "100"},
            {InputBox::Quantity, "100"}};
        for (const auto& [name, text] : boxes) in.setBoxText(name, text);
    }
    // The user-material dialog as the user fills it: Ps, stacking factor and density typed top
    // to bottom, then OK.
    static int typeSteelFigures(QDialog& d, const char* ps, const char* stackFactor, const char* density) {
        for (const auto& [name, keys] :
             {std::pair{"Text3", ps}, {"Text6", stackFactor}, {"Text4", density}}) {
            auto* e = test::control<QLineEdit>(d, name);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, keys);
        }
        test::control<QPushButton>(d, "Command1")->click();
        return d.result();
    }
    // The core named and the first secondary's voltage and current set: the stack typed over,
    // the size typed into the pick list that opens over its locked box (each key copied into the
    // box, Return puts the list away).
    static void nameCore(MainWindow& w, const char* core, const char* stack, const char* volts,
                         const char* amps) {
        app::WindowInputs& in = test::part<app::WindowInputs>(w);
        in.grid(InputGrid::Secondary).setTextMatrix(0, 4, volts);
        in.grid(InputGrid::Secondary).setTextMatrix(0, 5, amps);
        typeOver(w, "txtIrWidthE", stack);
        test::clickRightEdge(test::box(w, "txtIrSpecE"));
        QComboBox* list = test::pickList(w);
        ASSERT_TRUE(list->hasFocus());
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, core);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(test::box(w, "txtIrSpecE")->text().toStdString(), core);
    }
};

// Each requirement box just inside its bounds is saved as typed; just outside and far outside,
// 保存 tells the box's message and writes no file, and F5 tells the same and designs nothing.
TEST_F(ValueRanges, EveryRequirementBoxSavesWithinItsRangeAndTellsTheRest) {
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    auto* limits = test::control<QCheckBox>(w, QStringLiteral("Check2E"));
    QTest::mouseClick(limits, Qt::LeftButton, Qt::NoModifier, QPoint(6, limits->height() / 2));
    ASSERT_NE(ctx.Design.OtherLimits, 0);
    struct Case {
        const char* box;
        std::vector<std::pair<const char*, double>> inside;  // typed, then read back from the file
        std::vector<const char*> outside;
        int code;
        std::function<double(const DesignRecord&)> field;
    };
    const Case cases[] = {
        {"txtBio",
         {{"100", 40}, {"-100", 0.1f}, {"150", 40}, {"1e30", 40}},
         {"1e999"},
         msg::RegulationOutOfRange,
         [](const DesignRecord& d) { return d.RegulTarget; }},
        {"txtFrq",
         {{"10", 10}, {"1000", 1000}},
         {"9", "1001", "1e12"},
         msg::FrequencyOutOfRange,
         [](const DesignRecord& d) { return d.WorkFreq; }},
        {"txtCurNo",
         {{"100000", 100000}},
         {"100001", "1e30"},
         msg::NoLoadCurrentOutOfRange,
         [](const DesignRecord& d) { return d.NoLoadCurReq; }},
        {"txtB",
         {{"0.0625", 0.0625f}, {"0.59", 0.59f}, {"2", 2}},
         {"0.062", "0.05", "2.01", "1e10", "1e30"},
         msg::FluxDensityOutOfRange,
         [](const DesignRecord& d) { return d.FluxDensity; }},
        {"txtJY",
         {{"0.1", 0.1f}, {"30", 30}},
         {"0.09", "31", "1e30"},
         msg::PriCurrentDensityInvalid,
         [](const DesignRecord& d) { return d.PriDensity; }},
        {"txtJF",
         {{"0.1", 0.1f}, {"30", 30}},
         {"0.09", "31", "1e30"},
         msg::SecCurrentDensityInvalid,
         [](const DesignRecord& d) { return d.SecDensity; }},
        {"txtIrWidthE",
         {{"1", 1}, {"500", 500}},
         {"0.5", "501", "1e30"},
         msg::StackOutOfRange,
         [](const DesignRecord& d) { return d.StackThick; }},
        {"txtLineLength",
         {{"10000", 10000}},
         {"10001", "1e30"},
         msg::LeadLengthOutOfRange,
         [](const DesignRecord& d) { return d.LeadLength; }},
        {"txtWeitE",
         {{"1000", 1000}},
         {"1001", "1e30"},
         msg::WeightLimitOutOfRange,
         [](const DesignRecord& d) { return d.WeightLimit; }},
        {"txtLenE",
         {{"2000", 2000}},
         {"2001", "1e30"},
         msg::SizeLimitOutOfRange,
         [](const DesignRecord& d) { return d.LengthLimit; }},
        {"txtWidE",
         {{"2000", 2000}},
         {"2001", "1e30"},
         msg::SizeLimitOutOfRange,
         [](const DesignRecord& d) { return d.WidthLimit; }},
        {"txtHeiE",
         {{"2000", 2000}},
         {"2001", "1e30"},
         msg::SizeLimitOutOfRange,
         [](const DesignRecord& d) { return d.HeightLimit; }},
        {"Text2",
         {{"2147483647", 2147483647.0}, {"0", 0}},
         {"-1", "2147483648", "99999999999"},
         msg::QuantityOutOfRange,
         [](const DesignRecord& d) { return d.Quantity; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString before = test::box(w, QString::fromUtf8(c.box))->text();
        for (const auto& [text, value] : c.inside) {
            SCOPED_TRACE(std::string(c.box) + " '" + text + "'");
            typeOver(w, c.box, text);
            box.clear();
            const DesignRecord saved = saveAs(w, "in" + std::to_string(++n) + ".Vqd");
            EXPECT_EQ(box.codes(), std::vector<int>{});
            EXPECT_FLOAT_EQ(static_cast<float>(c.field(saved)), static_cast<float>(value));
        }
        for (const char* text : c.outside) {
            SCOPED_TRACE(std::string(c.box) + " '" + text + "'");
            typeOver(w, c.box, text);
            box.clear();
            const std::string name = "out" + std::to_string(++n) + ".Vqd";
            dialogs.answerSave(file(name));
            w.runCommand("mnuFileSaveAs");
            EXPECT_EQ(box.codes(), std::vector<int>{c.code});
            EXPECT_FALSE(std::filesystem::exists(file(name)));
            EXPECT_TRUE(ctx.designDirty());
            box.clear();
            w.runCommand("mnuViewTech");
            QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
            EXPECT_EQ(box.codes(), std::vector<int>{c.code});
            EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
        }
        test::part<app::WindowInputs>(w).setBoxText(*entry::inputBoxNamed(c.box), before.toStdString());
    }
    box.clear();
}

// A design file written elsewhere: numbers no design has and flags that are no flags. Open tells
// both (1340 for what it repaired, the no-load current's message for the first box it shows and
// cannot take: a regulation of 1e30 is held to 40 %), Save tells the box again and leaves the file
// as it was, and no flag reaches the settings.
TEST_F(ValueRanges, AFileWithNumbersAndFlagsNoDesignHasIsToldAtOpenAndSave) {
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    DesignRecord d = saveAs(w, "good.Vqd");
    for (float* f :
         {&d.OutPower, &d.RegulTarget, &d.FluxDensity, &d.NoLoadCurReq, &d.PriDensity, &d.SecDensity})
        *f = 1e30f;
    d.CoilSwap = -5;
    d.PriCombined = 7;
    d.CustomerByName = 5;
    d.StaticShield = 3;
    d.OtherLimits = 9;
    d.MarkView = 2;
    ASSERT_EQ(writeDesignFile(file("crafted.Vqd"), d), FileSave::Written);
    const std::string bytes = test::readBytes(file("crafted.Vqd"));
    box.clear();
    open(w, "crafted.Vqd");
    EXPECT_EQ(box.codes(), (std::vector<int>{msg::NoLoadCurrentOutOfRange, msg::DesignValuesOutOfRange}));
    EXPECT_EQ(ctx.Design.OutPower, 0.0f);
    for (int16_t flag : {ctx.Design.CoilSwap, ctx.Design.PriCombined, ctx.Design.CustomerByName,
                         ctx.Design.StaticShield, ctx.Design.OtherLimits, ctx.Design.MarkView})
        EXPECT_TRUE(flag == 0 || flag == -1) << flag;
    EXPECT_TRUE(ctx.Settings.PriCombSel == 0 || ctx.Settings.PriCombSel == -1);
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
    // 保存 over the opened file: told, and the file keeps its bytes.
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{msg::NoLoadCurrentOutOfRange});
    EXPECT_EQ(test::readBytes(file("crafted.Vqd")), bytes);
    // The boxes put right, the save goes through and no flag other than -1 or 0 is stored.
    for (const char* name : {"txtBio", "txtB", "txtCurNo", "txtJY", "txtJF"})
        test::part<app::WindowInputs>(w).setBoxText(*entry::inputBoxNamed(name), "3");
    test::part<app::WindowInputs>(w).setBoxText(InputBox::FluxDensity, "1.4");
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(file("crafted.Vqd"), saved));
    for (int16_t flag : {saved.CoilSwap, saved.PriCombined, saved.CustomerByName, saved.StaticShield,
                         saved.OtherLimits, saved.MarkView})
        EXPECT_TRUE(flag == 0 || flag == -1) << flag;
    EXPECT_FLOAT_EQ(saved.FluxDensity, 1.4f);
    SettingsRecord s;
    ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), s));
    for (int16_t flag : {s.DefCoilSwap, s.PriCombSel, s.DefStaticShield, s.DefMagneticShield})
        EXPECT_TRUE(flag == 0 || flag == -1) << flag;
}

// A core far too small for the power, named in the boxes and designed with F6 and with F8: the
// box tells the cause (a runaway rise, among its causes the core too small), and no sheet shows
// a design, which the program's own arithmetic fault (1316) once ended.
TEST_F(ValueRanges, ACoreFarTooSmallForThePowerIsToldByItsCauseAtF6AndF8) {
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    nameCore(w, "EI35", "15", "24", "0.208");
    saveAs(w, "small.Vqd");
    for (Qt::Key key : {Qt::Key_F6, Qt::Key_F8}) {
        SCOPED_TRACE(key == Qt::Key_F6 ? "F6" : "F8");
        box.clear();
        QTest::keyClick(test::box(w, "txtCtm"), key);
        EXPECT_EQ(box.codes(), std::vector<int>{msg::CopperRiseRunaway});
        EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
        EXPECT_FALSE(ctx.designDirty());
    }
    box.clear();
}

// 10 W on EI48 x 32 with the flux density typed: at 2 T and at 1.8 T the magnetising current
// overfills the coil, and F6 and F8 tell a high flux density (1107 with its causes), where they
// told the core too small for the power (1109); at the usual 1.4 T the same core designs.
TEST_F(ValueRanges, AFluxDensityAboveTheKneeIsToldAsTheCauseAtF6AndF8) {
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    nameCore(w, "EI48", "32", "24", "0.417");
    for (const char* flux : {"2", "1.8"}) {
        typeOver(w, "txtB", flux);
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_F8}) {
            SCOPED_TRACE(std::string(flux) + (key == Qt::Key_F6 ? " T F6" : " T F8"));
            box.clear();
            QTest::keyClick(test::box(w, "txtCtm"), key);
            ASSERT_EQ(box.codes(), std::vector<int>{msg::RiseRunaway});
            EXPECT_NE(box.shown().at(0).text.find("磁通密度偏大"), std::string::npos);
            EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
        }
    }
    typeOver(w, "txtB", "1.4");
    box.clear();
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(w.shownSheet(), app::Sheet::Emul);
}

// The user's own steel figures (磁参数选择 自定义): a stacking factor of 96 typed for 0.96 into the
// dialog F6 opens is refused with its message and the bound it is past; no design is made and
// the figure is neither kept nor written (it was taken, and designed on).
TEST_F(ValueRanges, AStackingFactorNoSteelHasIsRefusedAtF6) {
    editSettings([](SettingsRecord& s) { s.MatDataSel = 1; });
    int dialogsShown = 0;
    runDialog = [&](QDialog& d) {
        ++dialogsShown;
        return typeSteelFigures(d, "3.5", "96", "7.65");
    };
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    nameCore(w, "EI48", "32", "24", "0.417");
    const float stored = ctx.Settings.UserStackFactor;
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    EXPECT_EQ(dialogsShown, 1);
    ASSERT_EQ(box.codes(), std::vector<int>{msg::UserStackFactorMissing});
    EXPECT_NE(box.shown().at(0).text.find("叠装系数 96 不在 0.8～1 之间"), std::string::npos)
        << box.shown().at(0).text;
    EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
    EXPECT_EQ(ctx.Settings.UserStackFactor, 0);
    SettingsRecord s;
    ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), s));
    EXPECT_EQ(s.UserStackFactor, stored);
}

// A figure the dialog of F6 refused is no steel's, and the automatic designs, which read the
// figures the dialog left, design nothing on it: F5 and F7 each tell the figure and where to
// enter it, show no design, and the settings file keeps the figure it held (F5 designed on a
// specific loss of 0, showing no iron loss, and its gather wrote the 0 into the settings file,
// so the next start designed the same).
TEST_F(ValueRanges, AFigureTheDialogRefusedIsNeitherDesignedOnNorWritten) {
    editSettings([](SettingsRecord& s) { s.MatDataSel = 1; });
    runDialog = [](QDialog& d) { return typeSteelFigures(d, "0.1", "0.95", "7.65"); };
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    nameCore(w, "EI48", "32", "24", "0.417");
    const float stored = ctx.Settings.UserPs;
    ASSERT_GT(stored, 0);
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    ASSERT_EQ(box.codes(), std::vector<int>{msg::UserPsMissing});
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F7}) {
        SCOPED_TRACE(key == Qt::Key_F5 ? "F5" : "F7");
        box.clear();
        QTest::keyClick(test::box(w, "txtCtm"), key);
        SettingsRecord s;
        ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), s));
        EXPECT_EQ(s.UserPs, stored);
        EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
        ASSERT_EQ(box.codes(), std::vector<int>{msg::UserSteelOutOfRange});
        const std::string told = box.shown().at(0).text;
        for (const char* words : {"输入自定义参数", "单位铁损 Ps 0 W/kg 不在 0.3～25 W/kg 之间"})
            EXPECT_NE(told.find(words), std::string::npos) << told;
    }
}

// Where a winding's resistive drop takes the supply (a core far too small for the power at the
// flux density typed), F6 and F8 say so and name what the user can change; they once ended
// with a wire to be wound double (1304), a flux density out of range at one the box takes
// (1016), or less than one secondary turn for turns that had come out negative (1111).
class WindingDrop : public ValueRanges {
protected:
    void expectDropToldAt(Qt::Key key, const char* core, const char* stack, const char* flux,
                          const char* amps) {
        MainWindow& w = runForTyping(folder);
        typeRequirement(w);
        test::part<app::WindowInputs>(w).setBoxText(InputBox::Structure, "抽屉式");
        typeOver(w, "txtB", flux);
        nameCore(w, core, stack, "24", amps);
        saveAs(w, "small.Vqd");
        box.clear();
        QTest::keyClick(test::box(w, "txtCtm"), key);
        ASSERT_EQ(box.codes(), std::vector<int>{msg::WindingDropTakesSupply});
        const std::string told = box.shown().at(0).text;
        for (const char* change : {"加大铁心规格或叠厚", "减小输出功率", "提高磁通密度"})
            EXPECT_NE(told.find(change), std::string::npos) << told;
        EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
        EXPECT_FALSE(ctx.designDirty());
    }
};

TEST_F(WindingDrop, TwoWattsOnTheCommonEI28At08TeslaAtF6) {
    editSettings([](SettingsRecord& s) { s.DefCoreFamily = 2; });
    expectDropToldAt(Qt::Key_F6, "EI28", "12", "0.8", "0.0833");
}

TEST_F(WindingDrop, TheCommonEI30At08TeslaAtF8) {
    editSettings([](SettingsRecord& s) { s.DefCoreFamily = 2; });
    expectDropToldAt(Qt::Key_F8, "EI30", "10", "0.8", "0.0833");
}

TEST_F(WindingDrop, TurnsThatWouldComeOutNegativeAtTheLeastFluxDensityAtF6) {
    expectDropToldAt(Qt::Key_F6, "EI38", "20", "0.0625", "0.0417");
}

// A value the gather refuses, typed after a design, is a change as a value taken is: at once the
// output-power box is empty, and the simulation and production sheets show no design. After F5
// and F6, each number past its bound or without a number; after F6 also a current density or the
// stack emptied, 0 or no number, which that design cannot do without.
TEST_F(ValueRanges, AValueRefusedAfterADesignDropsItAtOnce) {
    MainWindow& w = runForTyping(folder);
    typeRequirement(w);
    struct Typed {
        const char* control;  // a box, or the ambient cell of the safety grid
        const char* keys;
    };
    // Past a bound, or no number where the box needs one.
    const std::vector<Typed> pastBounds = {
        {"txtFrq", "5"},  {"txtFrq", "5x"}, {"txtFrq", ""},         {"MSFlexGrid4", "4045"}, {"txtB", "12"},
        {"txtB", "2.01"}, {"txtB", "abc"},  {"txtIrWidthE", "600"}, {"txtJY", "35"},         {"txtJF", "35"}};
    const std::vector<Typed> leftOut = {{"txtJY", ""},       {"txtJY", "0"},       {"txtJY", "abc"},
                                        {"txtJF", ""},       {"txtJF", "0"},       {"txtJF", "abc"},
                                        {"txtIrWidthE", ""}, {"txtIrWidthE", "0"}, {"txtIrWidthE", "abc"}};
    auto type = [&](const char* control, const std::string& keys) {
        if (std::string_view(control) == "MSFlexGrid4")
            typeCell(w, control, 1, 1, keys.c_str());
        else
            typeOver(w, control, keys.c_str());
    };
    auto shown = [&](const char* control) {
        return std::string_view(control) == "MSFlexGrid4"
                   ? grid(w, control)->TextMatrix(1, 1).toStdString()
                   : test::box(w, QString::fromUtf8(control))->text().toStdString();
    };
    // What shows a design on each sheet: the simulated output power and the turns of the first
    // secondary on the simulation sheet, the turns of the primary and the secondary on the
    // production sheet.
    auto designShown = [&](const std::string& what) {
        w.runCommand("mnuViewEmulPlus");
        EXPECT_EQ(grid(w, "MSFlexGrid12")->TextMatrix(0, 4).isEmpty(), what != "designed") << what;
        EXPECT_EQ(grid(w, "MSFlexGrid13")->TextMatrix(0, 3).isEmpty(), what != "designed") << what;
        w.runCommand("mnuViewMake");
        EXPECT_EQ(grid(w, "MSFlexGrid7")->TextMatrix(0, 4).isEmpty(), what != "designed") << what;
        EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 4).isEmpty(), what != "designed") << what;
    };
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F6}) {
        std::vector<Typed> cases = pastBounds;
        if (key == Qt::Key_F6) cases.insert(cases.end(), leftOut.begin(), leftOut.end());
        for (const Typed& c : cases) {
            const std::string what =
                std::string(key == Qt::Key_F5 ? "F5, " : "F6, ") + c.control + " '" + c.keys + "'";
            w.runCommand("mnuViewTech");
            QTest::keyClick(test::box(w, "txtCtm"), key);
            ASSERT_EQ(box.codes(), std::vector<int>{}) << what << ": " << codesText();
            ASSERT_EQ(w.shownSheet(), app::Sheet::Emul) << what;
            designShown("designed");

            w.runCommand("mnuViewTech");
            const std::string held = shown(c.control);
            type(c.control, c.keys);
            // At once, before any command: the turn of the event loop after the keys, as the
            // running program has it.
            QCoreApplication::processEvents();
            EXPECT_EQ(test::box(w, "txtPower")->text(), QString()) << what;
            EXPECT_EQ(ctx.DesignTask, 0) << what;
            designShown(what);

            w.runCommand("mnuViewTech");
            type(c.control, held);
        }
    }
}

}  // namespace
