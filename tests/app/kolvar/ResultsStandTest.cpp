// A design's results stand until the user changes an input the design reads. Every command of the
// window's command table that changes none, its dialogs cancelled or closed, leaves the results of
// each design command standing and what the design computed as it was: the table is walked
// whole, so a command added to it later is walked too. And a design reads the steel figures its
// own user-material dialog returned, and its results are made for them.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <set>

#include "app/kolvar/MainWindowFixture.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "record/DesignFields.h"
#include "record/DesignReset.h"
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
