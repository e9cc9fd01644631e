// What a design was made for, as the user meets it in the whole window: after F5, F6 or F7 an
// input the engine designs with is changed (the primaries' arrangement on the toolbar, the
// electrostatic shield ticked or unticked, a shield's size or material, a requirement), and the
// save drops every result: the file holds the new input and no result, the simulation sheet and
// the output-power box show none. An input no design reads keeps the design whole.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "options/ui/OptionsDialog.h"
#include "shell/DesignFile.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

enum class Command { F5, F6, F7 };

const char* nameOf(Command c) {
    return c == Command::F5 ? "F5" : c == Command::F6 ? "F6" : "F7";
}

// A change of one input after a design, and what the file then holds of that input.
struct Change {
    const char* what;
    bool combined;  // the base design: the primaries combined, no shield; else independent, shielded
    std::function<void(MainWindow&)> make;
    std::function<bool(const DesignRecord&)> stored;
};

class ArrangementChange : public kolvar::test::DesignFolderFixture {
protected:
    // Two 115 V primaries to 24 V 0.5 A with the current densities an interactive design needs,
    // saved as it is typed: combined without a shield, or independent with a copper-foil shield
    // of 0.05 mm.
    MainWindow& start() {
        MainWindow& w = runForTyping(folder);
        for (bool combined : {true, false}) {
            box.answer(MessageAnswer::No);
            w.runCommand("mnuFileNew");
            box.clear();
            if ((ctx.Settings.PriCombSel != 0) != combined) clickToolButton(w, "绕组");
            typeCell(w, "MSFlexGrid1", 0, 0, "1");
            typeCell(w, "MSFlexGrid1", 0, 2, "2");
            typeCell(w, "MSFlexGrid1", 0, 4, "115");
            typeCell(w, "MSFlexGrid1", 1, 0, "3");
            typeCell(w, "MSFlexGrid1", 1, 2, "4");
            typeCell(w, "MSFlexGrid1", 1, 4, "115");
            typeCell(w, "MSFlexGrid3", 0, 0, "5");
            typeCell(w, "MSFlexGrid3", 0, 2, "6");
            typeCell(w, "MSFlexGrid3", 0, 4, "24");
            typeCell(w, "MSFlexGrid3", 0, 5, "0.5");
            auto* shield = test::control<QCheckBox>(w, QStringLiteral("Check1_1"));
            if (shield->isChecked() == combined) clickCheck(shield);
            if (!combined) {
                typeCell(w, "MSFlexGrid2", 0, 0, "S1");
                pickCell(w, "MSFlexGrid2", 0, 2, "铜箔");
                typeCell(w, "MSFlexGrid2", 0, 3, "0.05");
            }
            typeOver(w, "txtJY", "2.5");
            typeOver(w, "txtJF", "3");
            const DesignRecord base = saveAs(w, combined ? "combined.Vqd" : "shielded.Vqd");
            EXPECT_EQ(base.PriCombined != 0, combined);
            EXPECT_EQ(base.StaticShield != 0, !combined);
        }
        EXPECT_EQ(box.codes(), std::vector<int>{});
        return w;
    }

    // The base design opened and designed with `c` (F6 on the core F5 chose).
    void design(MainWindow& w, bool combined, Command c) {
        open(w, combined ? "combined.Vqd" : "shielded.Vqd");
        ASSERT_EQ(box.codes(), std::vector<int>{});
        w.runCommand("mnuViewTech");
        QTest::keyClick(test::box(w, "txtCtm"), c == Command::F7 ? Qt::Key_F7 : Qt::Key_F5);
        if (c == Command::F6) {
            w.runCommand("mnuViewTech");
            QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
        }
        ASSERT_EQ(box.codes(), std::vector<int>{}) << nameOf(c);
        ASSERT_GT(ctx.Design.OutPower, 0) << nameOf(c);
        ASSERT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0) << nameOf(c);
        w.runCommand("mnuViewTech");
    }

    static void clickCheck(QCheckBox* c) {
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
    }
    static void clickToolButton(MainWindow& w, const char* key) {
        auto* bar = test::control<QToolBar>(w, "tbToolBar");
        QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QString::fromUtf8(key))), Qt::LeftButton);
    }
    // Keys typed into a widget, Chinese characters included (QTest::keyClicks takes the keys of
    // the ASCII keyboard only).
    static void typeText(QWidget* w, const char* text) {
        for (const QChar ch : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // The keys of the user: the box's text selected whole and typed over.
    static void typeOver(MainWindow& w, const char* name, const char* keys) {
        uikit::InputBox* b = test::box(w, QString::fromUtf8(name));
        b->setFocus();
        b->selectAll();
        typeText(b, keys);
        ASSERT_EQ(b->text().toStdString(), keys) << name;
    }
    // A cell typed through the pick list that a click opens over it.
    static void typeCell(MainWindow& w, const char* name, int row, int col, const char* text) {
        FlexGrid* g = grid(w, name);
        test::clickCell(g, row, col);
        QComboBox* ed = test::pickList(w);
        ASSERT_TRUE(ed->hasFocus()) << name << " " << row << "," << col;
        ed->lineEdit()->selectAll();
        typeText(ed->lineEdit(), text);
        QTest::keyClick(ed, Qt::Key_Return);
        ASSERT_EQ(g->TextMatrix(row, col), QString::fromUtf8(text)) << name << " " << row << "," << col;
    }

    // A cell given an entry of the pick list that a click opens over it (a winding cell takes
    // typed text beginning with an ASCII character only).
    static void pickCell(MainWindow& w, const char* name, int row, int col, const char* text) {
        FlexGrid* g = grid(w, name);
        test::clickCell(g, row, col);
        QComboBox* ed = test::pickList(w);
        const int i = ed->findText(QString::fromUtf8(text));
        ASSERT_GE(i, 0) << text;
        test::pickEntry(ed, i);
        ASSERT_EQ(g->TextMatrix(row, col), QString::fromUtf8(text)) << name << " " << row << "," << col;
    }

    // Whether the simulation sheet shows simulated figures (the summary's results columns and the
    // output power given).
    static bool simulated(MainWindow& w) {
        w.runCommand("mnuViewEmulPlus");
        const FlexGrid* summary = grid(w, "MSFlexGrid12");
        bool any = summary->TextMatrix(0, 3) != QString();
        for (int r = 0; r < summary->Rows(); ++r)
            for (int c : {4, 6, 8, 10}) any = any || summary->TextMatrix(r, c) != QString();
        w.runCommand("mnuViewTech");
        return any;
    }

    // F5, F6 or F7 on the base design, the change, the save: the file holds the change, and it
    // and the sheets hold the design's results when `keeps`, none of them otherwise.
    void changeAndSave(MainWindow& w, Command c, const Change& change, bool keeps) {
        SCOPED_TRACE(std::string(nameOf(c)) + ", " + change.what);
        design(w, change.combined, c);
        ASSERT_TRUE(simulated(w));
        change.make(w);
        static int n = 0;
        const DesignRecord saved = saveAs(w, "changed" + std::to_string(++n) + ".Vqd");
        EXPECT_EQ(box.codes(), std::vector<int>{});
        box.clear();
        EXPECT_TRUE(change.stored(saved));
        EXPECT_EQ(saved.OutPower > 0, keeps);
        EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecTurns) > 0, keeps);
        EXPECT_GT(saved.SecondaryTable(0, DesignCol::SecWireDia), 0);  // an input, kept
        EXPECT_EQ(saved.PrimaryTable(0, DesignCol::PriTurns) > 0, keeps);
        EXPECT_GT(saved.PrimaryTable(0, DesignCol::PriWireDia), 0);
        EXPECT_EQ(saved.PriCopperWeight > 0, keeps);
        EXPECT_EQ(saved.CoilRise > 0, keeps);
        EXPECT_EQ(test::box(w, "txtPower")->text() != QString(), keeps);
        EXPECT_EQ(simulated(w), keeps);
        EXPECT_FALSE(ctx.designDirty());
    }
};

}  // namespace

// The arrangement of the windings after each design command: the primaries combined or not on
// the toolbar's 绕组 or in the options, the electrostatic shield ticked or unticked, a shield's
// 线经或厚度 or 材料.
TEST_F(ArrangementChange, EveryArrangementChangedAfterADesignDropsItsResults) {
    MainWindow& w = start();
    const Change changes[] = {
        {"combined primaries made independent", true, [](MainWindow& w) { clickToolButton(w, "绕组"); },
         [](const DesignRecord& d) { return d.PriCombined == 0; }},
        {"independent primaries combined", false, [](MainWindow& w) { clickToolButton(w, "绕组"); },
         [](const DesignRecord& d) { return d.PriCombined == -1; }},
        {"independent primaries combined in the options", false,
         [this](MainWindow& w) {
             runDialog = [](QDialog& d) {
                 auto& o = dynamic_cast<options::OptionsDialog&>(d);
                 o.setVisible(true);
                 QTest::mouseClick(test::control<QLabel>(o, "lblmenu_3"), Qt::LeftButton, Qt::NoModifier,
                                   QPoint(5, 5));
                 auto* c = test::control<QComboBox>(o, "cboConb");
                 c->setFocus();
                 QTest::keyClick(c, Qt::Key_Down);
                 QTest::mouseClick(test::control<QPushButton>(o, "cmdApply"), Qt::LeftButton);
                 return d.result();
             };
             test::action(w, "mnuToolsOptions")->trigger();
             runDialog = nullptr;
         },
         [](const DesignRecord& d) { return d.PriCombined == -1; }},
        {"shield ticked", true,
         [](MainWindow& w) { clickCheck(test::control<QCheckBox>(w, QStringLiteral("Check1_1"))); },
         [](const DesignRecord& d) { return d.StaticShield == -1; }},
        {"shield unticked", false,
         [](MainWindow& w) { clickCheck(test::control<QCheckBox>(w, QStringLiteral("Check1_1"))); },
         [](const DesignRecord& d) { return d.StaticShield == 0; }},
        {"shield size", false, [](MainWindow& w) { typeCell(w, "MSFlexGrid2", 0, 3, "2"); },
         [](const DesignRecord& d) { return d.ShieldData(0) == 2.0f; }},
        {"shield material", false, [](MainWindow& w) { pickCell(w, "MSFlexGrid2", 0, 2, "铝箔"); },
         [](const DesignRecord& d) { return Trim(d.ShieldMatl(0)) == "铝箔"; }},
    };
    for (Command c : {Command::F5, Command::F6, Command::F7})
        for (const Change& change : changes) changeAndSave(w, c, change, false);
}

// The requirements, the core and the bobbin the engine designs with, changed after F5 where the
// user changes them: a box typed over, a safety cell, the toolbar's lamination kind, the bobbin
// dialog, the production sheet's winding method.
TEST_F(ArrangementChange, EveryRequirementTheEngineReadsChangedAfterADesignDropsItsResults) {
    MainWindow& w = start();
    const Change changes[] = {
        {"regulation", true, [](MainWindow& w) { typeOver(w, "txtBio", "7"); },
         [](const DesignRecord& d) { return d.RegulTarget == 7.0f; }},
        {"frequency", true, [](MainWindow& w) { typeOver(w, "txtFrq", "60"); },
         [](const DesignRecord& d) { return d.WorkFreq == 60; }},
        {"flux density", true, [](MainWindow& w) { typeOver(w, "txtB", "1.1"); },
         [](const DesignRecord& d) { return d.FluxDensity == 1.1f; }},
        {"primary current density", true, [](MainWindow& w) { typeOver(w, "txtJY", "2"); },
         [](const DesignRecord& d) { return d.PriDensity == 2.0f; }},
        {"secondary current density", true, [](MainWindow& w) { typeOver(w, "txtJF", "2"); },
         [](const DesignRecord& d) { return d.SecDensity == 2.0f; }},
        {"stack thickness", true, [](MainWindow& w) { typeOver(w, "txtIrWidthE", "60"); },
         [](const DesignRecord& d) { return d.StackThick == 60.0f; }},
        {"bobbin structure", true, [](MainWindow& w) { typeOver(w, "txtStrucE", "工字型"); },
         [](const DesignRecord& d) { return d.BobbinStruc == 1; }},
        {"insulation class", true, [](MainWindow& w) { typeCell(w, "MSFlexGrid4", 0, 1, "F"); },
         [](const DesignRecord& d) { return Trim(d.IsoClass) == "F"; }},
        {"ambient", true, [](MainWindow& w) { typeCell(w, "MSFlexGrid4", 1, 1, "55"); },
         [](const DesignRecord& d) { return d.Ambient == 55; }},
        {"lamination kind", true, [](MainWindow& w) { clickToolButton(w, "铁心"); },
         [this](const DesignRecord& d) { return d.SheetKind == ctx.Settings.SheetSel; }},
        {"bobbin chosen in the dialog", true,
         [this](MainWindow& w) {
             runDialog = addBobbinAndClose;
             clickToolButton(w, "骨架");
             runDialog = nullptr;
         },
         [](const DesignRecord& d) { return d.PriWidth == 9.0f && d.BobbinPerim == 135.0f; }},
        {"winding method", true,
         [](MainWindow& w) {
             w.runCommand("mnuViewMake");
             typeOver(w, "txtMakeModule", "乱绕");
         },
         [](const DesignRecord& d) { return Trim(d.WindMethod) == "乱绕"; }},
    };
    for (const Change& change : changes) changeAndSave(w, Command::F5, change, false);
}

// Inputs no design reads keep the design whole: the bobbin material, the lead style and length,
// the no-load current asked for, the quantity, the magnetic shield and a lead mark.
TEST_F(ArrangementChange, AnInputNoDesignReadsKeepsTheResults) {
    MainWindow& w = start();
    const Change changes[] = {
        {"bobbin material", true, [](MainWindow& w) { typeOver(w, "txtMatelE", "PBT"); },
         [](const DesignRecord& d) { return Trim(d.BobbinMaterial) == "PBT"; }},
        {"lead style", true, [](MainWindow& w) { typeOver(w, "txtLeadMode", "塑封线"); },
         [](const DesignRecord& d) { return Trim(d.LeadMode) == "塑封线"; }},
        {"lead length", true, [](MainWindow& w) { typeOver(w, "txtLineLength", "150"); },
         [](const DesignRecord& d) { return d.LeadLength == 150.0f; }},
        {"no-load current", true, [](MainWindow& w) { typeOver(w, "txtCurNo", "80"); },
         [](const DesignRecord& d) { return d.NoLoadCurReq == 80.0f; }},
        {"quantity", false,
         [](MainWindow& w) {
             w.runCommand("mnuViewMake");
             typeOver(w, "Text2", "500");
         },
         [](const DesignRecord& d) { return d.Quantity == 500; }},
        {"magnetic shield", false,
         [](MainWindow& w) { clickCheck(test::control<QCheckBox>(w, QStringLiteral("Check1_2"))); },
         [](const DesignRecord& d) { return d.MagneticShield == -1; }},
        {"lead mark", false,
         [](MainWindow& w) {
             chooseMode(w, "mnuListCharMark");
             typeCell(w, "MSFlexGrid3", 0, 1, "AB");
         },
         [](const DesignRecord& d) { return Trim(d.SecLeadMark(0, 0)) == "AB"; }},
    };
    for (const Change& change : changes) changeAndSave(w, Command::F5, change, true);
}

// A flux density below the curves' first point of 0.60 T is read as that point: with the flux
// density the user gives, F5 and then F6 on the core it chose design with 0.59 T, and the file
// keeps it with the design.
TEST_F(ArrangementChange, AFluxDensityBelowTheCurvesFirstPointDesigns) {
    MainWindow& w = start();
    open(w, "combined.Vqd");
    ctx.Settings.FluxSel = 1;
    typeOver(w, "txtB", "0.59");
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6}) {
        w.runCommand("mnuViewTech");
        QTest::keyClick(test::box(w, "txtCtm"), key);
        EXPECT_EQ(box.codes(), std::vector<int>{}) << key;
        EXPECT_GT(ctx.Design.OutPower, 0) << key;
        EXPECT_FLOAT_EQ(ctx.Design.FluxDensity, 0.59f) << key;
    }
    const DesignRecord saved = saveAs(w, "low-flux.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FLOAT_EQ(saved.FluxDensity, 0.59f);
    EXPECT_GT(saved.SecondaryTable(0, DesignCol::SecTurns), 0);
    EXPECT_GT(saved.NoLoadField, 0);
}

// With the overload limit on, F6 designs with the flux density the grade allows at the overload
// voltage and shows it in its box, as F5 does: the save that follows keeps the design whole.
TEST_F(ArrangementChange, AnInteractiveDesignHeldToTheOverloadLimitKeepsItsResultsAtTheSave) {
    MainWindow& w = start();
    design(w, true, Command::F5);
    ctx.Settings.OverloadSel = 1;
    typeOver(w, "txtB", "1.9");
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    ASSERT_EQ(box.codes(), std::vector<int>{});
    ASSERT_LT(ctx.Design.FluxDensity, 1.9f);
    EXPECT_EQ(test::box(w, "txtB")->text().toStdString(), Str(ctx.Design.FluxDensity));
    const float designed = ctx.Design.FluxDensity;
    const DesignRecord saved = saveAs(w, "overload.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FLOAT_EQ(saved.FluxDensity, designed);
    EXPECT_GT(saved.OutPower, 0);
    EXPECT_GT(saved.SecondaryTable(0, DesignCol::SecTurns), 0);
    EXPECT_TRUE(simulated(w));
}

// A command that writes an input of the design into the record itself, without a gather, drops
// the results at once: the simulation sheet shown next shows none of them (no third primary
// with no turns beside two with the combined design's figures), before any save; the design is
// marked. A command that changes no such input keeps them.
TEST_F(ArrangementChange, ACommandThatChangesAnInputDropsTheResultsBeforeAnySave) {
    MainWindow& w = start();
    struct Case {
        const char* what;
        bool combined;
        std::function<void(MainWindow&)> make;
        bool keeps;
    } cases[] = {
        {"绕组 on the toolbar", true, [](MainWindow& w) { clickToolButton(w, "绕组"); }, false},
        {"铁心 on the toolbar", true, [](MainWindow& w) { clickToolButton(w, "铁心"); }, false},
        {"a bobbin chosen in the dialog", true,
         [this](MainWindow& w) {
             runDialog = addBobbinAndClose;
             clickToolButton(w, "骨架");
             runDialog = nullptr;
         },
         false},
        {"the production sheet shown", true, [](MainWindow& w) { w.runCommand("mnuViewMake"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.clearDesignMark();  // the case before left its change unsaved
        box.clear();
        design(w, c.combined, Command::F5);
        ctx.clearDesignMark();
        c.make(w);
        EXPECT_EQ(box.codes(), std::vector<int>{});
        box.clear();
        EXPECT_EQ(simulated(w), c.keeps);
        EXPECT_EQ(ctx.Design.OutPower > 0, c.keeps);
        EXPECT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriTurns) > 0, c.keeps);
        EXPECT_EQ(test::box(w, "txtPower")->text() != QString(), c.keeps);
        EXPECT_EQ(ctx.designDirty(), !c.keeps);
    }
}

namespace {

// An input changed after a design where the user changes it, read at once: the sheet shown on
// the event loop's turn after the last key or click, before any other command, then the other
// sheets, then the file saved and read back.
class InputsWatched : public ArrangementChange {
protected:
    struct Input {
        const char* what;
        bool onSimulation;  // changed with the simulation sheet shown (else the technical sheet)
        std::function<void(MainWindow&)> make;
        std::function<bool(const DesignRecord&)> stored;
    };

    // Whether the simulation sheet as it stands shows simulated figures (the summary's results
    // columns, the secondaries' turns), without a command.
    static bool showsSimulation(MainWindow& w) {
        const FlexGrid* summary = grid(w, "MSFlexGrid12");
        bool any =
            summary->TextMatrix(0, 3) != QString() || grid(w, "MSFlexGrid13")->TextMatrix(0, 3) != QString();
        for (int r = 0; r < summary->Rows(); ++r)
            for (int c : {4, 6, 8, 10}) any = any || summary->TextMatrix(r, c) != QString();
        return any;
    }
    // Whether the production sheet's lead-out figure shows a label a design laid out.
    static bool showsLeadLabels(MainWindow& w) {
        for (int k = 1; k <= 34; ++k) {
            auto* l = test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k));
            if (l->isVisibleTo(&w) && !l->text().isEmpty()) return true;
        }
        return false;
    }
    // The options dialog: `change` works on its tab "默认参数" as the user does, then 确定.
    void applyOptions(MainWindow& w, const std::function<void(QDialog&)>& change) {
        runDialog = [&change](QDialog& d) {
            d.setVisible(true);
            QTest::mouseClick(test::control<QLabel>(d, "lblmenu_3"), Qt::LeftButton, Qt::NoModifier,
                              QPoint(5, 5));
            change(d);
            QTest::mouseClick(test::control<QPushButton>(d, "cmdApply"), Qt::LeftButton);
            return d.result();
        };
        test::action(w, "mnuToolsOptions")->trigger();
        runDialog = nullptr;
    }
    // An options list stepped to another entry with the arrow keys: the next, or the one before
    // the last.
    static void stepList(QDialog& d, const char* name) {
        auto* c = test::control<QComboBox>(d, QString::fromUtf8(name));
        c->setFocus();
        const int before = c->currentIndex();
        QTest::keyClick(c, before + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(c->currentIndex(), before) << name;
    }
    static void retype(QDialog& d, const char* name, const char* keys) {
        auto* e = test::control<QLineEdit>(d, QString::fromUtf8(name));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, keys);
    }
    // A right click on the schematic opens the design popup; the arrow keys go down the submenu
    // `sub` to the item `name`, and Return picks it.
    static void pickDesignItem(MainWindow& w, const char* sub, const QString& name) {
        QTest::mouseClick(test::part<sheets::TechSheet>(w).schematic(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, 20));
        QMenu* menu = test::popup(w, "mnuDesignF");
        ASSERT_TRUE(menu->isVisible());
        QMenu* s = test::popup(w, QString::fromUtf8(sub));
        for (int i = 0; i < 40 && menu->activeAction() != s->menuAction(); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(s->isVisible());
        QAction* target = test::action(w, name);
        for (int i = 0; i < 40 && s->activeAction() != target; ++i) QTest::keyClick(s, Qt::Key_Down);
        ASSERT_EQ(s->activeAction(), target);
        QTest::keyClick(s, Qt::Key_Return);
    }
    // The diameter cell of the first secondary clicked and typed over, and entered.
    static void typeDiameter(MainWindow& w, const char* keys) {
        FlexGrid* g = grid(w, "MSFlexGrid13");
        test::clickCell(g, 0, 4);
        uikit::InputBox* ed = test::box(w, "txtFloat");
        ASSERT_TRUE(ed->hasFocus());
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ed, keys);
        QTest::keyClick(ed, Qt::Key_Return);
        ASSERT_EQ(g->TextMatrix(0, 4), QString::fromUtf8(keys));
    }

    // The turn of the event loop after the user's action, as the running program has it; the
    // window is the active one again after it, for the keys that follow.
    static void eventLoopTurn(MainWindow& w) {
        QCoreApplication::processEvents();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    }

    void changeAndRead(MainWindow& w, Command c, const Input& input) {
        SCOPED_TRACE(std::string(nameOf(c)) + ", " + input.what);
        design(w, true, c);
        w.runCommand(input.onSimulation ? "mnuViewEmulPlus" : "mnuViewTech");
        ASSERT_TRUE(showsSimulation(w));
        input.make(w);
        eventLoopTurn(w);
        if (input.onSimulation) {
            EXPECT_FALSE(showsSimulation(w));
        } else {
            EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
            w.runCommand("mnuViewEmulPlus");
            EXPECT_FALSE(showsSimulation(w));
        }
        w.runCommand("mnuViewMake");
        EXPECT_FALSE(showsLeadLabels(w));
        w.runCommand("mnuViewTech");
        static int n = 0;
        const DesignRecord saved = saveAs(w, "watched" + std::to_string(++n) + ".Vqd");
        EXPECT_EQ(box.codes(), std::vector<int>{});
        box.clear();
        EXPECT_TRUE(input.stored(saved));
        EXPECT_EQ(saved.OutPower, 0.0f);
        EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
        EXPECT_EQ(saved.PrimaryTable(0, DesignCol::PriTurns), 0.0f);
        EXPECT_EQ(saved.CoilRise, 0.0f);
        EXPECT_EQ(saved.MarkTextX(11), 0);
        // The diameters stay: what a locked interactive design reads.
        EXPECT_GT(saved.SecondaryTable(0, DesignCol::SecWireDia), 0.0f);
        eventLoopTurn(w);
    }
};

}  // namespace

// Each input the engine reads, changed after F5, F6 and F7 where the user changes it: a box
// typed over, a winding cell, a diameter entered in the simulation grid, each toolbar toggle, the
// engine's settings in the options and the design popup. The sheet shown drops the results on
// the event loop's turn after the action, before any other command; the file keeps none.
TEST_F(InputsWatched, EveryInputChangedAfterADesignDropsItsResultsAtOnce) {
    MainWindow& w = start();
    int16_t heat = 0;
    const char* overload = "105";
    const Input inputs[] = {
        {"frequency typed", false, [](MainWindow& w) { typeOver(w, "txtFrq", "60"); },
         [](const DesignRecord& d) { return d.WorkFreq == 60; }},
        {"stack typed", false, [](MainWindow& w) { typeOver(w, "txtIrWidthE", "40"); },
         [](const DesignRecord& d) { return d.StackThick == 40.0f; }},
        {"secondary voltage in its cell", false,
         [](MainWindow& w) { typeCell(w, "MSFlexGrid3", 0, 4, "12"); },
         [](const DesignRecord& d) { return d.SecondaryTable(0, DesignCol::SecVolt) == 12.0f; }},
        {"diameter entered in the simulation grid", true, [](MainWindow& w) { typeDiameter(w, "0.25"); },
         [](const DesignRecord& d) { return d.SecondaryTable(0, DesignCol::SecWireDia) == 0.25f; }},
        {"primaries on the toolbar", true, [](MainWindow& w) { clickToolButton(w, "绕组"); },
         [](const DesignRecord& d) { return d.PriCombined == 0; }},
        {"lamination kind on the toolbar", true, [](MainWindow& w) { clickToolButton(w, "铁心"); },
         [this](const DesignRecord& d) { return d.SheetKind == ctx.Settings.SheetSel; }},
        {"winding skill in the options", false,
         [this](MainWindow& w) { applyOptions(w, [](QDialog& d) { stepList(d, "cboSkill"); }); },
         [](const DesignRecord&) { return true; }},
        {"iron-loss data in the options", false,
         [this](MainWindow& w) { applyOptions(w, [](QDialog& d) { stepList(d, "cboCu"); }); },
         [](const DesignRecord&) { return true; }},
        {"wire saving in the options", false,
         [this](MainWindow& w) { applyOptions(w, [](QDialog& d) { stepList(d, "Combo4"); }); },
         [](const DesignRecord&) { return true; }},
        {"regulation margin in the options", false,
         [this](MainWindow& w) { applyOptions(w, [](QDialog& d) { stepList(d, "cboRealSel"); }); },
         [](const DesignRecord&) { return true; }},
        {"overload range in the options", false,
         [&](MainWindow& w) {
             overload = ctx.Settings.OverVolt == 105.0f ? "108" : "105";
             applyOptions(w, [&](QDialog& d) { retype(d, "txtOverVolt", overload); });
         },
         [&](const DesignRecord& d) { return d.OverloadPct == std::stof(overload); }},
        {"heat model in the design popup", false,
         [&](MainWindow& w) {
             heat = ctx.Settings.HeatModel;
             pickDesignItem(w, "mnuHeatModel", options::DesignOptionsMenu::kHeat[heat != 0 ? 1 : 0]);
         },
         [&](const DesignRecord&) { return ctx.Settings.HeatModel != heat; }},
    };
    for (Command c : {Command::F5, Command::F6, Command::F7})
        for (const Input& input : inputs) changeAndRead(w, c, input);
}

// What no design reads keeps the results, and reaches the sheets at once: the diameter lock on
// the toolbar, a lead colour marked through the palette (its dot on the production sheet before
// any save). After New the output power is empty.
TEST_F(InputsWatched, ALeadColourAndTheLockKeepTheResultsAndNewEmptiesThePower) {
    MainWindow& w = start();
    design(w, true, Command::F5);
    w.runCommand("mnuViewEmulPlus");
    clickToolButton(w, "线径");
    eventLoopTurn(w);
    EXPECT_TRUE(showsSimulation(w));
    w.runCommand("mnuViewTech");
    markWithPalette(w, "MSFlexGrid3", 0, 1, "红");
    eventLoopTurn(w);
    const int32_t marked = ctx.Design.SecLeadColor(0, 0);
    EXPECT_EQ(static_cast<uint32_t>(marked), grid(w, "MSFlexGrid3")->data().cellBackColor(0, 1));
    w.runCommand("mnuViewMake");
    EXPECT_TRUE(showsLeadLabels(w));
    bool dotMarked = false;
    for (int k = 1; k <= 34; ++k) {
        auto* dot = test::control<QLabel>(w, QStringLiteral("lblColor_%1").arg(k));
        dotMarked = dotMarked || (dot->isVisibleTo(&w) && dot->palette().color(QPalette::WindowText) ==
                                                              uikit::fromBgr(static_cast<uint32_t>(marked)));
    }
    EXPECT_TRUE(dotMarked);
    w.runCommand("mnuViewEmulPlus");
    EXPECT_TRUE(showsSimulation(w));
    EXPECT_NE(test::box(w, "txtPower")->text(), QString());

    box.answer(MessageAnswer::No);
    w.runCommand("mnuFileNew");
    box.clear();
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
}
