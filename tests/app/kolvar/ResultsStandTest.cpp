// A design's results stand until the user changes an input the design reads. Every command of the
// window's command table that changes none, its dialogs cancelled or closed, leaves the results of
// each design command standing and what the design computed as it was: the table is walked
// whole, so a command added to it later is walked too. A value typed again as it stands, key by
// key, into any box or cell of the requirement entry leaves the results, the lead-out figure and
// the record as they were, though the keys on the way drop them: the boxes and grids are walked
// whole as well. And a design reads the steel figures its own user-material dialog returned, and
// its results are made for them.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <set>

#include "app/kolvar/MainWindowFixture.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "entry/InputSurface.h"
#include "entry/ValueRanges.h"
#include "record/DesignFields.h"
#include "record/DesignReset.h"
#include "shell/DesignFile.h"
#include "shell/RecordProbe.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;

namespace {

// The elements of the record a design computes: those ClearDesignResults clears.
const std::set<std::string>& computedElements() {
    static const std::set<std::string> keys = [] {
        DesignRecord filled;
        test::Filler filler;
        visitDesignFields(filled, filler);
        DesignRecord cleared = filled;
        ClearDesignResults(cleared);
        return test::changedElements(
            filled, cleared, [](const DesignRecord& d, test::Flattener& f) { visitDesignFields(d, f); });
    }();
    return keys;
}

// What the design computed, element by element. Left out are the costs, which the cost report
// prices from the libraries as it opens, and the lead-out figure's labels and dots, which the
// figure's own popup lays out anew for the label and dot size chosen.
std::map<std::string, std::string> computedFigures(const DesignRecord& d) {
    static const std::set<std::string> kNotTheDesigns = {
        "CorePrice", "FixedCost",  "ShieldCost", "TapeCost",     "LacquerCost", "ManHourCost",
        "PowerCost", "ManageCost", "EquipCost",  "FieldCost",    "OtherCost",   "MarkTextX",
        "MarkTextY", "MarkDotX",   "MarkDotY",   "MarkDotColor", "MarkText"};
    test::Flattener f;
    visitDesignFields(d, f);
    std::map<std::string, std::string> out;
    for (const std::string& key : computedElements())
        if (!kNotTheDesigns.count(key.substr(0, key.find('(')))) out[key] = f.elements.at(key);
    return out;
}

// The names of the elements that differ.
std::string differing(const std::map<std::string, std::string>& a,
                      const std::map<std::string, std::string>& b) {
    std::string names;
    for (const auto& [key, bytes] : a)
        if (b.at(key) != bytes) names += key + " ";
    return names;
}

class ResultsStand : public kolvar::test::DesignFolderFixture {
protected:
    MainWindow& start() { return runForTyping(folder); }
};

// The commands of the table that change an input a design reads, or make a design, or cannot
// run in a test (they start another program or end this one). Every other command of the table
// changes no input.
std::set<QString> changingCommands(MainWindow& w) {
    std::set<QString> names = {
        // A new design; the end of the program.
        "mnuFileNew", "mnuFileExit",
        // The four designs, from the task menu and the schematic's popup.
        "mnuTaskAuto", "mnuTaskAlt", "mnuTaskAutoE", "mnuTaskAltE", "mnuDesignFAuto", "mnuDesignFAltU",
        "mnuDesignFAutoD", "mnuDesignFAlt",
        // The design popup's choices of settings a design reads, and the coil swap.
        "mnuDesignFChange",
        // Other programs: the library editor's six items and the power-conversion program.
        "mnuToolsIron", "mnuToolsBobbinEdit", "mnuToolsLineEdit", "mnuToolsColorEdit", "mnuToolsOtherCost",
        "mnuToolsNormalEdit", "mnuToolsAmpero"};
    using options::DesignOptionsMenu;
    for (const QStringList* group :
         {&DesignOptionsMenu::kRegul, &DesignOptionsMenu::kFlux, &DesignOptionsMenu::kOverload,
          &DesignOptionsMenu::kHeat, &DesignOptionsMenu::kSheet, &DesignOptionsMenu::kLineSave,
          &DesignOptionsMenu::kIsoData})
        for (const QString& name : *group) names.insert(name);
    // The design popup's wire tables, and the toolbar's three toggles.
    const auto& design = test::part<DesignOptionsMenu>(w);
    for (bool primary : {true, false})
        for (const QAction* item : design.wireItems(primary)) names.insert(item->objectName());
    for (const QString& key : MainWindow::kToggleKeys) names.insert(test::toolButton(w, key)->objectName());
    return names;
}

// Closes, as its user closes it, every modal window a command shows beside the window's dialog
// runner (the order book, the cost report).
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace

// After each of F5 to F8, every command of the table but those that change an input (a design, New,
// a setting or toggle a design reads, another program) runs with its dialogs cancelled or closed:
// the sheet switches, 成本 opened and closed, 订单, the options and print settings cancelled, the
// bobbin dialog cancelled, about, the remark and sketch commands, the lead-out figure's and the
// winding grids' popups, Open cancelled, Save into the design's file, Save As cancelled and the
// design's file reopened from the recent files. After each, the results stand, made for what they
// were made for, and every figure the design computed is as it was.
TEST_F(ResultsStand, EveryCommandThatChangesNoInputLeavesTheResultsOfEachDesign) {
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    const std::set<QString> changing = changingCommands(w);
    const QStringList commands = test::part<app::CommandTable>(w).boundNames();
    for (const QString& name : changing)
        EXPECT_TRUE(commands.contains(name)) << name.toStdString() << " is no command of the table";
    // The design's file among the recent files, which an Open puts there.
    designWith(w, Qt::Key_F5);
    saveAs(w, "walked.Vqd");
    open(w, "walked.Vqd");
    ASSERT_EQ(box.codes(), std::vector<int>{});

    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        SCOPED_TRACE(key);
        designWith(w, key);
        // The design kept in its file, the one Save writes and the first of the recent files (the
        // only one: the file of each design replaces the one before).
        const bool replacing = std::filesystem::exists(file("walked.Vqd"));
        if (replacing) box.answer(MessageAnswer::Yes);
        const DesignRecord saved = saveAs(w, "walked.Vqd");
        ASSERT_EQ(box.shown().size(), replacing ? 1u : 0u) << codesText();
        ASSERT_EQ(saved.OutPower, ctx.Design.OutPower);
        box.clear();
        ASSERT_TRUE(ctx.ResultsMadeFor);
        const DesignInputs madeFor = *ctx.ResultsMadeFor;
        const auto computed = computedFigures(ctx.Design);
        ASSERT_GT(ctx.Design.OutPower, 0);

        runDialog = [](QDialog& d) {
            d.reject();
            return d.result();
        };
        int walked = 0;
        {
            const ModalCloser closer;
            // From the last name to the first: the sheets and 成本 first, on the design as the
            // command left it, the file commands (the recent files' reopening among them) later.
            for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
                const QString& name = *it;
                if (changing.count(name)) continue;
                SCOPED_TRACE(name.toStdString());
                ASSERT_TRUE(w.runCommand(name));
                ++walked;
                ASSERT_TRUE(ctx.ResultsMadeFor);
                EXPECT_TRUE(*ctx.ResultsMadeFor == madeFor);
                const auto now = computedFigures(ctx.Design);
                EXPECT_TRUE(now == computed) << "changed: " << differing(computed, now);
                EXPECT_FALSE(test::box(w, "txtPower")->text().isEmpty());
                if (HasFailure()) return;
            }
        }
        runDialog = nullptr;
        box.clear();
        EXPECT_GT(walked, 60);
    }
}

// F6 with the user's steel figures: in the dialog the design opens, the user types figures other
// than the stored ones. The design is made with those typed, the record holds them, and its results
// stand after the command, made for them: a second F6 with the same figures designs the same.
TEST_F(ResultsStand, AnInteractiveDesignReadsTheSteelFiguresItsDialogReturned) {
    editSettings([](SettingsRecord& s) {
        s.MatDataSel = 1;
        s.UserPs = 3.6f;
        s.UserDensity = 7.65f;
        s.UserStackFactor = 0.95f;
    });
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    designWith(w, Qt::Key_F5);

    int shown = 0;
    runDialog = [&shown](QDialog& d) {
        auto& m = dynamic_cast<engdata::UserMaterialDialog&>(d);
        ++shown;
        const std::pair<const char*, const char*> typed[] = {
            {"Text3", "3.3"}, {"Text6", "0.93"}, {"Text4", "7.7"}};
        for (const auto& [name, keys] : typed) {
            auto* e = test::control<QLineEdit>(m, name);
            e->selectAll();
            QTest::keyClicks(e, keys);
        }
        QTest::mouseClick(test::control<QPushButton>(m, "Command1"), Qt::LeftButton);
        return d.result();
    };
    designWith(w, Qt::Key_F6);
    ASSERT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(ctx.Settings.UserPs, 3.3f);
    EXPECT_FLOAT_EQ(ctx.Settings.UserStackFactor, 0.93f);
    EXPECT_FLOAT_EQ(ctx.Settings.UserDensity, 7.7f);
    EXPECT_FLOAT_EQ(ctx.Design.StackFactor, 0.93f);
    EXPECT_FLOAT_EQ(ctx.Design.Density, 7.7f);
    EXPECT_FLOAT_EQ(ctx.Design.CalcTable(1, 10), 3.3f);
    // The results stand after the command's postlude, on the sheet and in the record.
    EXPECT_EQ(ctx.DesignTask, 3);
    EXPECT_FALSE(test::box(w, "txtPower")->text().isEmpty());
    const auto first = computedFigures(ctx.Design);
    ASSERT_GT(ctx.Design.OutPower, 0);

    designWith(w, Qt::Key_F6);
    ASSERT_EQ(shown, 2);
    const auto second = computedFigures(ctx.Design);
    EXPECT_TRUE(second == first) << "changed: " << differing(first, second);
}

namespace {

// What shows a design's results as a command or Open left them: the record, the design task, the
// output power shown and what the results were made for.
struct Standing {
    DesignRecord record;
    int task = 0;
    QString power;
    DesignInputs madeFor;
};

// The names of the record's elements that differ.
std::string changedElements(const DesignRecord& a, const DesignRecord& b) {
    std::string names;
    for (const std::string& key : test::changedElements(
             a, b, [](const DesignRecord&d, test::Flattener&f) { visitDesignFields(d, f); }))
        names += key + " ";
    return names;
}

class RetypedInputs : public ResultsStand {
protected:
    // Two independent primaries, 220 V (leads 1-2, the first lead marked 红) and 110 V (3-4), an
    // electrostatic shield of copper foil (S1, 0.05 mm) and a tapped secondary of 12 V and 9 V,
    // 1 A (leads 5 and 6, the common lead 10), at current densities of 2.5 and 3 A/mm²: all four
    // design commands complete it. The lead-colour cells take names chosen in their pick list.
    MainWindow& startIndependentShielded() {
        MainWindow& w = start();
        ctx.Settings.MarkMode = 2;
        if (ctx.Settings.PriCombSel != 0) {
            auto* bar = test::control<QToolBar>(w, "tbToolBar");
            QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QStringLiteral("绕组"))),
                              Qt::LeftButton);
        }
        EXPECT_EQ(ctx.Settings.PriCombSel, 0);
        shieldOn(w);
        const struct {
            const char* grid;
            int row, col;
            const char* text;
        } cells[] = {
            {"MSFlexGrid1", 0, 0, "1"},    {"MSFlexGrid1", 0, 1, "红"}, {"MSFlexGrid1", 0, 2, "2"},
            {"MSFlexGrid1", 0, 4, "220"},  {"MSFlexGrid1", 1, 0, "3"},  {"MSFlexGrid1", 1, 2, "4"},
            {"MSFlexGrid1", 1, 4, "110"},  {"MSFlexGrid2", 0, 0, "S1"}, {"MSFlexGrid2", 0, 2, "铜箔"},
            {"MSFlexGrid2", 0, 3, "0.05"}, {"MSFlexGrid3", 0, 0, "5"},  {"MSFlexGrid3", 0, 2, "10"},
            {"MSFlexGrid3", 0, 4, "12"},   {"MSFlexGrid3", 0, 5, "1"},  {"MSFlexGrid3", 1, 0, "6"},
            {"MSFlexGrid3", 1, 2, "10"},   {"MSFlexGrid3", 1, 4, "9"},  {"MSFlexGrid3", 1, 5, "1"}};
        for (const auto& c : cells) {
            retypeCell(w, grid(w, c.grid), c.row, c.col, QString::fromUtf8(c.text));
            EXPECT_EQ(grid(w, c.grid)->TextMatrix(c.row, c.col), QString::fromUtf8(c.text)) << c.grid;
        }
        typeOver(w, "txtJY", "2.5");
        typeOver(w, "txtJF", "3");
        return w;
    }

    // Keys typed one at a time into a widget, Chinese characters included (QTest::keyClicks takes
    // the keys of the ASCII keyboard only), the turn of the event loop after each, as the running
    // program has it. True when the results were gone after the first key.
    bool typeKeys(MainWindow& w, QWidget* target, const QString& text) {
        bool goneAtFirstKey = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(text.at(i)), Qt::NoModifier);
            QCoreApplication::processEvents();
            if (i == 0) goneAtFirstKey = ctx.DesignTask == 0 && test::box(w, "txtPower")->text().isEmpty();
        }
        return goneAtFirstKey;
    }

    // A cell typed over, key by key, in the pick list a click opens over it; Return puts the list
    // away. A text beginning with a character the cell takes no key for (a winding cell takes
    // typed text beginning with an ASCII character only) is chosen in the list with the mouse.
    // Nothing is typed into a cell whose click opens no list. Whether the first key dropped the
    // results, when typed.
    std::optional<bool> retypeCell(MainWindow& w, uikit::FlexGrid* g, int row, int col, const QString& text) {
        test::clickCell(g, row, col);
        QComboBox* list = test::pickList(w);
        if (!list->hasFocus()) return std::nullopt;
        if (text.at(0).unicode() > 0x7f) {
            const int i = list->findText(text);
            EXPECT_GE(i, 0) << text.toStdString();
            if (i < 0) return std::nullopt;
            test::pickEntry(list, i);
            QCoreApplication::processEvents();
            // The main window is the active one again once the list's popup has closed.
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
            return false;
        }
        list->lineEdit()->selectAll();
        const bool gone = typeKeys(w, list->lineEdit(), text);
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        return gone;
    }

    // A box typed over, key by key, and left with Tab; a box that takes no keys itself takes them
    // in the pick list a click at its right edge opens over it, put away with Return. Nothing is
    // typed into a box that takes no keys either way.
    std::optional<bool> retypeBox(MainWindow& w, uikit::InputBox* b, const QString& text) {
        w.runCommand(test::page(w, Sheet::Make)->isAncestorOf(b) ? "mnuViewMake" : "mnuViewTech");
        if (b->isReadOnly()) {
            test::clickRightEdge(b);
            QComboBox* list = test::pickList(w);
            if (!list->hasFocus()) return std::nullopt;
            list->lineEdit()->selectAll();
            const bool gone = typeKeys(w, list->lineEdit(), text);
            QTest::keyClick(list, Qt::Key_Return);
            QCoreApplication::processEvents();
            return gone;
        }
        b->setFocus();
        b->selectAll();
        const bool gone = typeKeys(w, b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return gone;
    }
    std::optional<bool> retypeBox(MainWindow& w, const char* name, const char* text) {
        return retypeBox(w, test::box(w, QString::fromUtf8(name)), QString::fromUtf8(text));
    }

    // Every box of the requirement entry and every cell of its four grids that holds a text,
    // typed again with that text; `check` runs after each with its name. The names of those whose
    // first key dropped the results are returned.
    std::set<std::string> retypeEverything(MainWindow& w,
                                           const std::function<void(const std::string&)>& check) {
        std::set<std::string> droppedOnTheWay;
        int boxes = 0, cells = 0;
        auto typed = [&](const std::string& name, std::optional<bool> gone, int& count) {
            if (!gone) return;
            ++count;
            if (*gone) droppedOnTheWay.insert(name);
            check(name);
        };
        for (entry::InputBox id : entry::kInputBoxes) {
            const std::string name(entry::inputBoxName(id));
            auto* b = w.findChild<uikit::InputBox*>(QString::fromStdString(name));
            if (!b || b->text().isEmpty()) continue;  // a remark box, or nothing to type
            typed(name, retypeBox(w, b, b->text()), boxes);
            if (HasFailure()) return droppedOnTheWay;
        }
        w.runCommand("mnuViewTech");
        for (entry::InputGrid id : entry::kInputGrids) {
            uikit::FlexGrid* g = grid(w, std::string(entry::inputGridName(id)).c_str());
            for (int c = 0; c < g->Cols(); ++c)
                for (int r = 0; r < g->Rows(); ++r) {
                    const QString text = g->TextMatrix(r, c);
                    if (text.isEmpty()) continue;
                    const std::string name = g->objectName().toStdString() + "(" + std::to_string(r) + "," +
                                             std::to_string(c) + ") '" + text.toStdString() + "'";
                    typed(name, retypeCell(w, g, r, c, text), cells);
                    if (HasFailure()) return droppedOnTheWay;
                }
        }
        // The requirement boxes, production boxes and the lead numbers, marks, voltages, current,
        // shield material and size, and the safety grid's cells were typed.
        EXPECT_GE(boxes, 15);
        EXPECT_GE(cells, 17);
        return droppedOnTheWay;
    }

    Standing standing(MainWindow& w) const {
        return {ctx.Design, ctx.DesignTask, test::box(w, "txtPower")->text(), *ctx.ResultsMadeFor};
    }
    void expectStanding(MainWindow& w, const Standing& s, const std::string& what) {
        EXPECT_EQ(ctx.DesignTask, s.task) << what;
        EXPECT_EQ(test::box(w, "txtPower")->text(), s.power) << what;
        EXPECT_TRUE(ctx.ResultsMadeFor && *ctx.ResultsMadeFor == s.madeFor) << what;
        EXPECT_TRUE(ctx.Design == s.record) << what << ": changed " << changedElements(s.record, ctx.Design);
    }
    void expectDropped(MainWindow& w, const std::string& what) {
        EXPECT_EQ(ctx.DesignTask, 0) << what;
        EXPECT_EQ(test::box(w, "txtPower")->text(), QString()) << what;
        DesignRecord cleared = ctx.Design;
        ClearDesignResults(cleared);
        EXPECT_TRUE(cleared == ctx.Design)
            << what << ": results kept " << changedElements(cleared, ctx.Design);
    }

    // Another voltage the entry takes drops the results, and they stay dropped; the voltage typed
    // back brings them back. A frequency no transformer has drops them at its key, and 保存 tells
    // it and writes nothing into the design's file; the frequency typed back brings them back.
    void changeAndRefuse(MainWindow& w, const Standing& s, const std::string& what) {
        uikit::FlexGrid* primary = grid(w, "MSFlexGrid1");
        w.runCommand("mnuViewTech");
        EXPECT_TRUE(retypeCell(w, primary, 0, 4, "230").value_or(false)) << what;
        expectDropped(w, what + ", 230 typed");
        w.runCommand("mnuViewEmulPlus");
        expectDropped(w, what + ", 230 typed, 仿真");
        w.runCommand("mnuViewTech");
        EXPECT_TRUE(retypeCell(w, primary, 0, 4, "220").value_or(false)) << what;
        expectStanding(w, s, what + ", 220 typed back");

        const QString frequency = test::box(w, "txtFrq")->text();
        EXPECT_TRUE(retypeBox(w, "txtFrq", "5").value_or(false)) << what;
        expectDropped(w, what + ", frequency 5");
        const std::string held = test::readBytes(file("design.Vqd"));
        w.runCommand("mnuFileSave");
        EXPECT_EQ(box.codes(), std::vector<int>{entry::valueRange(entry::RangedInput::Frequency).message})
            << what;
        EXPECT_EQ(test::readBytes(file("design.Vqd")), held) << what;
        box.clear();
        EXPECT_TRUE(retypeBox(w, test::box(w, "txtFrq"), frequency).value_or(false)) << what;
        expectStanding(w, s, what + ", frequency typed back");
    }
};

}  // namespace

// After each of F5 to F8, a label of its lead-out figure moved by hand and the design saved, and
// over the design opened again, every box and cell of the requirement entry that holds a value is
// typed over with that value, key by key (the primaries' 220 and the independent primary's 110,
// the flux density the design chose, the lead numbers, the common lead 10 whose first key makes
// another winding structure, a mark, the shield, the safety grid's cells, the production boxes):
// the keys on the way drop the results at once, and the last one brings them back, the record,
// the design task, the output power and what they were made for as they stood; the figure keeps
// the label where the hand put it, and 保存 writes the file as it held it. Another value drops the
// results until it is typed back; a refused one drops them at its key and is told.
TEST_F(RetypedInputs, AValueTypedAgainAsItStandsLeavesTheResultsAndAnotherDropsThem) {
    MainWindow& w = startIndependentShielded();
    auto* label = test::control<QLabel>(w, QStringLiteral("lblDsc_1"));
    // Retypes everything over the design shown, saved in its file: the results stand after each
    // input typed, the figure shows the moved label where it was, and 保存 then writes the file as
    // it was.
    auto retypeOverSaved = [&](const std::string& what) -> std::pair<Standing, std::set<std::string>> {
        DesignRecord held;
        EXPECT_TRUE(readDesignFile(file("design.Vqd"), held));
        w.runCommand("mnuViewMake");
        const QPoint moved = label->pos();
        const Standing s = standing(w);
        EXPECT_GT(s.record.OutPower, 0);
        std::set<std::string> dropped =
            retypeEverything(w, [&](const std::string& name) { expectStanding(w, s, what + ", " + name); });
        w.runCommand("mnuViewMake");
        EXPECT_EQ(label->pos(), moved) << what;
        expectStanding(w, s, what + ", 生产");
        w.runCommand("mnuFileSave");
        EXPECT_EQ(box.codes(), std::vector<int>{}) << codesText();
        DesignRecord saved;
        EXPECT_TRUE(readDesignFile(file("design.Vqd"), saved));
        EXPECT_TRUE(saved == held) << what << ": the file changed " << changedElements(held, saved);
        return {s, dropped};
    };

    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        const std::string what = "F" + std::to_string(key - Qt::Key_F1 + 1);
        SCOPED_TRACE(what);
        designWith(w, key);
        // The production sheet lays out the design's figure as it first shows it; a label moved.
        w.runCommand("mnuViewMake");
        ASSERT_TRUE(label->isVisible());
        const int32_t computedY = ctx.Design.MarkTextY(1);
        test::drag(w, label, QPoint(30, 40));
        ASSERT_NE(ctx.Design.MarkTextY(1), computedY);
        if (std::filesystem::exists(file("design.Vqd"))) box.answer(MessageAnswer::Yes);
        saveAs(w, "design.Vqd");
        box.clear();
        const auto [s, dropped] = retypeOverSaved(what);
        if (HasFailure()) return;
        // The first key of 220, 110, the common lead and the flux density dropped the results.
        for (const char* name :
             {"MSFlexGrid1(0,4) '220'", "MSFlexGrid1(1,4) '110'", "MSFlexGrid3(1,2) '10'", "txtB"})
            EXPECT_TRUE(dropped.count(name)) << name;
        EXPECT_GE(dropped.size(), 8u);
        changeAndRefuse(w, s, what);
        if (HasFailure()) return;
    }

    // The last design, its label moved, opened.
    newDesign(w);
    open(w, "design.Vqd");
    ASSERT_EQ(box.codes(), std::vector<int>{}) << codesText();
    const auto [s, dropped] = retypeOverSaved("opened");
    if (HasFailure()) return;
    EXPECT_GE(dropped.size(), 8u);
    changeAndRefuse(w, s, "opened");
}

// An output power with decimals (the tapped secondary's 3 V of 12 at 1.05 A and 9 V at 1 A:
// 12.14 W, cut down to the hundredth) shows the same in its box after F5 and over the design opened, and a
// voltage typed away and back brings it back as it showed.
TEST_F(RetypedInputs, TheOutputPowerComesBackAsTheDesignShowedIt) {
    MainWindow& w = startIndependentShielded();
    uikit::FlexGrid* primary = grid(w, "MSFlexGrid1");
    retypeCell(w, grid(w, "MSFlexGrid3"), 0, 5, "1.05");
    designWith(w, Qt::Key_F5);
    saveAs(w, "design.Vqd");
    const QString designed = test::box(w, "txtPower")->text();
    EXPECT_EQ(designed, QStringLiteral("12.14"));
    for (const bool opened : {false, true}) {
        const std::string what = opened ? "opened" : "F5";
        if (opened) {
            newDesign(w);
            open(w, "design.Vqd");
        }
        w.runCommand("mnuViewTech");
        const Standing s = standing(w);
        EXPECT_EQ(s.power, designed) << what;
        retypeCell(w, primary, 0, 4, "230");
        expectDropped(w, what + ", 230 typed");
        retypeCell(w, primary, 0, 4, "220");
        expectStanding(w, s, what + ", 220 typed back");
    }
}

// Results dropped come back only for the inputs they were made for, settings included: with the
// voltage typed back but the primaries' arrangement switched on the toolbar they stay dropped,
// and come back as the arrangement is switched back. A design command replaces them: after F5
// refused a frequency, the frequency and the voltage typed back bring none back.
TEST_F(RetypedInputs, DroppedResultsComeBackForTheSameInputsAndSettingsAndNotAfterADesign) {
    MainWindow& w = startIndependentShielded();
    designWith(w, Qt::Key_F5);
    saveAs(w, "design.Vqd");
    w.runCommand("mnuViewTech");
    const Standing s = standing(w);
    uikit::FlexGrid* primary = grid(w, "MSFlexGrid1");
    auto* bar = test::control<QToolBar>(w, "tbToolBar");
    QWidget* arrangement = bar->widgetForAction(test::toolButton(w, QStringLiteral("绕组")));

    retypeCell(w, primary, 0, 4, "230");
    expectDropped(w, "230");
    QTest::mouseClick(arrangement, Qt::LeftButton);
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    w.runCommand("mnuViewTech");
    retypeCell(w, primary, 0, 4, "220");
    expectDropped(w, "220, the primaries combined");
    QTest::mouseClick(arrangement, Qt::LeftButton);
    ASSERT_EQ(ctx.Settings.PriCombSel, 0);
    expectStanding(w, s, "the primaries independent again");

    retypeCell(w, primary, 0, 4, "230");
    retypeBox(w, "txtFrq", "5");
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
    EXPECT_EQ(box.codes(), std::vector<int>{entry::valueRange(entry::RangedInput::Frequency).message});
    box.clear();
    retypeBox(w, "txtFrq", "50");
    w.runCommand("mnuViewTech");
    retypeCell(w, primary, 0, 4, "220");
    // (The refused command leaves its design task.)
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
    EXPECT_EQ(ctx.Design.OutPower, 0);
    EXPECT_EQ(ctx.Design.MarkTextX(1), 0);
}
