// What marks the design changed: every edit the user makes in the requirement boxes, the check
// boxes, the four grids and the lead colours makes New and Exit ask before the design is
// dropped; what the program itself writes (an opened design, New) asks nothing. A shield's lead
// colour survives switching the shield off and on. The production sheet's header boxes and both
// remarks (typed, read from a file, cleared) are the design's too, and so is every value a design
// file holds that the toolbar's toggles, the design popup and the options dialog change: Save
// writes the new value. What changes no value of the file (an unchanged options dialog, the
// heat model) asks nothing. A customer typed after start-up outlives the options dialog and a
// save.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "base/DateText.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/Wires.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "entry/ui/ColorPalette.h"
#include "options/ui/DesignOptionsMenu.h"
#include "sheets/ui/TechSheet.h"
#include "shell/ColorDialogSeam.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "shell/RemarkFile.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

class DesignChanges : public kolvar::test::MainWindowFixture {
protected:
    DesignChanges() {
        colorDialog = &colours;
        // A dialog is run by `drive` when one is set, else as for a user.
        runDialog = [this](QDialog& d) {
            if (!drive) return d.exec();
            drive(d);
            return d.result();
        };
    }

    MainWindow& shown() { return runForTyping(folder); }

    // A click on a box's right edge, where its list opens.
    static void clickRightEdge(uikit::InputBox* b) {
        const QPoint p(b->width() - 3, b->height() / 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, p);
    }
    // A click in a box's text, away from its list, then the keys at the end of the text.
    static void typeInto(uikit::InputBox* b, const QString& keys) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, keys);
    }
    static uikit::RemarkBox* remark(MainWindow& w, const char* name) {
        return test::control<uikit::RemarkBox>(w, QString::fromUtf8(name));
    }
    static QString remarkText(MainWindow& w, const char* name) { return remark(w, name)->text(); }
    static void typeIntoRemark(MainWindow& w, const char* name, const QString& keys) {
        uikit::RemarkBox* r = remark(w, name);
        QTest::keyClick(r->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(r->viewport(), keys);
    }
    static void clickCheck(QCheckBox* c) {
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
    }
    // Types into the open pick list and ends with Return.
    static void typeInList(MainWindow& w, const QString& keys) {
        QTest::keyClicks(test::pickList(w), keys);
        QTest::keyClick(test::pickList(w), Qt::Key_Return);
    }
    // Picks, with the mouse, the first entry of the open pick list that differs from `shown`.
    static QString pickOtherThan(MainWindow& w, const QString& shown) {
        QComboBox* ed = test::pickList(w);
        int i = 0;
        while (i < ed->count() && ed->itemText(i) == shown) ++i;
        if (i >= ed->count()) {
            ADD_FAILURE() << "no other entry to pick";
            return {};
        }
        test::pickEntry(ed, i);
        return ed->itemText(i);
    }
    // Marks the cell through the palette by a click on its second colour.
    static void markThroughPalette(FlexGrid* g, int row, int col) {
        QTimer::singleShot(0, [] {
            auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
            if (!p) return;
            QTest::mouseClick(p->palette(), Qt::LeftButton, Qt::NoModifier,
                              p->palette()->cellRect(1, 1).center());
        });
        test::clickCell(g, row, col);
    }
    void chooseMode(MainWindow& w, const char* item) { test::action(w, QString::fromUtf8(item))->trigger(); }

    // The toolbar button of `key`, clicked with the mouse.
    static void clickToolButton(MainWindow& w, const char* key) {
        auto* bar = test::control<QToolBar>(w, "tbToolBar");
        QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QString::fromUtf8(key))), Qt::LeftButton);
    }
    // A right click on the schematic opens the design popup; the arrow keys go down to `item`
    // (inside the submenu `sub` when one is named) and Return picks it.
    static void pickDesignItem(MainWindow& w, const char* sub, const std::function<QAction*()>& item) {
        QTest::mouseClick(test::part<sheets::TechSheet>(w).schematic(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, 20));
        QMenu* menu = test::popup(w, "mnuDesignF");
        ASSERT_TRUE(menu->isVisible());
        if (sub) {
            QMenu* s = test::popup(w, QString::fromUtf8(sub));
            for (int i = 0; i < 40 && menu->activeAction() != s->menuAction(); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Right);
            ASSERT_TRUE(s->isVisible());
            menu = s;
        }
        QAction* target = item();
        ASSERT_TRUE(target);
        for (int i = 0; i < 40 && menu->activeAction() != target; ++i) QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), target);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    static void pickDesignItem(MainWindow& w, const char* sub, const QString& name) {
        pickDesignItem(w, sub, [&w, name] { return test::action(w, name); });
    }
    // The options dialog: `change` works on it as the user does, then a click on 确定.
    void applyOptions(MainWindow& w, const std::function<void(QDialog&)>& change) {
        drive = [&change](QDialog& d) {
            d.setVisible(true);
            change(d);
            QTest::mouseClick(test::control<QPushButton>(d, "cmdApply"), Qt::LeftButton);
        };
        test::action(w, "mnuToolsOptions")->trigger();
        drive = nullptr;
    }
    // The tab "默认参数" of the options, clicked.
    static void defaultsTab(QDialog& d) {
        QTest::mouseClick(test::control<QLabel>(d, "lblmenu_3"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
    }
    // The next entry of an options list, chosen with the arrow keys (the first after the last).
    static QString stepList(QDialog& d, const char* name) {
        auto* c = test::control<QComboBox>(d, QString::fromUtf8(name));
        c->setFocus();
        QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Home);
        return c->currentText();
    }
    // An options box, its text replaced with the keys.
    static void retype(QDialog& d, const char* name, const QString& keys) {
        auto* e = test::control<QLineEdit>(d, QString::fromUtf8(name));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, keys);
    }

    // Exit, answering No to its question; true when it asked 1080 and the window stays.
    bool exitAsks(MainWindow& w) {
        box.clear();
        box.answer(MessageAnswer::No);
        test::action(w, "mnuFileExit")->trigger();
        const bool asked = box.shown().size() == 1 &&
                           box.shown()[0].text == std::string(catalogText(msg::LeaveUnsavedQuestion));
        box.clear();
        return asked && !w.ended();
    }

    // New, answering its question; true when it asked 1082. With `saveTo` the answer is Yes and
    // the design is saved there, else No. The design is clean after it.
    bool newAsksToSave(MainWindow& w, const std::string& saveTo = {}) {
        box.clear();
        box.answer(saveTo.empty() ? MessageAnswer::No : MessageAnswer::Yes);
        if (!saveTo.empty()) dialogs.answerSave(saveTo);
        w.runCommand("mnuFileNew");
        bool asked = false;
        for (const MessageBoxRequest& r : box.shown())
            asked = asked || r.text == std::string(catalogText(msg::SaveQuestion));
        box.clear();
        return asked;
    }

    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    // ---- the bobbin dialog ----
    static void clickBobbinRow(engdata::BobbinSelDialog& b, int row) {
        QTest::mouseClick(b.list(), Qt::LeftButton, Qt::NoModifier, b.list()->cellRect(row, 3).center());
    }
    // The toolbar's bobbin button; `work` acts in the dialog, then its close button is clicked.
    void runBobbinDialog(MainWindow& w, const std::function<void(engdata::BobbinSelDialog&)>& work) {
        drive = [&work](QDialog& d) {
            auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
            b.show();
            work(b);
            QTest::mouseClick(test::control<QPushButton>(b, "Command4"), Qt::LeftButton);
        };
        clickToolButton(w, "骨架");
        drive = nullptr;
    }
    // Every record of EIW, field by field.
    std::vector<std::string> bobbinRecords() const {
        std::vector<std::string> out;
        db::Database d = db::Database::open(path("Lib/EIIronLib.mdb"));
        db::Recordset rs = d.openTable("EIW");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            std::string r;
            for (const auto& f : rs.fieldDefs()) r += rs.get(f.name).textOrEmpty() + "|";
            out.push_back(r);
        }
        return out;
    }
    // A design of EI48 x 25 saved as `name` and opened, whose bobbin is the chosen one of two:
    // a bobbin added in the dialog (price 0.5) before the library's own (0.47). The dialog then
    // opened again, both rows clicked and closed: the design keeps the chosen bobbin, unmarked,
    // and a save stores its price.
    void lookAtBobbins(MainWindow& w, const std::string& name) {
        test::box(w, "txtIrSpecE")->setText("EI48");
        test::box(w, "txtIrWidthE")->setText("25");
        runBobbinDialog(w, [](engdata::BobbinSelDialog& b) {
            ASSERT_EQ(b.listedCount(), 1);
            clickBobbinRow(b, 1);
            const char* sizes[] = {"11", "11", "7", "95", "0.5"};
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(b.sizeBox(i), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(b.sizeBox(i), sizes[i]);
            }
            QTest::mouseClick(test::control<QPushButton>(b, "Command3"), Qt::LeftButton);
        });
        dialogs.answerSave(file(name));
        w.runCommand("mnuFileSaveAs");
        dialogs.answerOpen(file(name));
        w.runCommand("mnuFileOpen");
        ASSERT_FALSE(ctx.designDirty());
        ASSERT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.5));
        const auto stored = bobbinRecords();

        runBobbinDialog(w, [](engdata::BobbinSelDialog& b) {
            ASSERT_EQ(b.listedCount(), 2);
            ASSERT_EQ(b.list()->TextMatrix(0, 7), QStringLiteral("●"));
            clickBobbinRow(b, 1);
            clickBobbinRow(b, 0);
        });
        EXPECT_FALSE(ctx.designDirty());
        EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.5));
        EXPECT_EQ(bobbinRecords(), stored);
        dialogs.answerSave(file("looked-" + name));
        w.runCommand("mnuFileSaveAs");
        DesignRecord r;
        ASSERT_TRUE(readDesignFile(file("looked-" + name), r));
        EXPECT_EQ(r.BobbinPrice, Currency::fromDouble(0.5));
        EXPECT_FLOAT_EQ(r.BobbinPerim, 95);
    }

    ScriptedColorDialog colours;
    kolvar::test::TempDir folder;
    std::function<void(QDialog&)> drive;
};

struct Edit {
    const char* what;
    std::function<void(MainWindow&)> prepare;  // brings the window to where the edit is made
    std::function<void(MainWindow&)> edit;
    std::function<bool(MainWindow&)> took;  // the edit reached the window
    // The saved file holds the edit (none: the file is not read back).
    std::function<bool(const DesignRecord&)> saved = {};
};

// The order book and the cost report, run as the user does: `inside` works on the window that
// `open` shows (typing into its boxes by name, clicking its buttons), then the window is closed.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& inside) {
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return ADD_FAILURE() << "no window was shown";
        inside(*m);
        m->close();
    });
    open();
}
void retypeIn(QWidget& window, const char* box, const QString& keys) {
    auto* e = test::control<QLineEdit>(window, QString::fromUtf8(box));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, keys);
}
void clickIn(QWidget& window, const char* button) {
    QTest::mouseClick(test::control<QPushButton>(window, QString::fromUtf8(button)), Qt::LeftButton);
}

}  // namespace

TEST_F(DesignChanges, EveryEditOfTheUserMakesNewAskToSave) {
    MainWindow& w = shown();
    auto cell = [](MainWindow& w, const char* grid, int row, int col) {
        return test::grid(w, QString::fromUtf8(grid))->TextMatrix(row, col);
    };
    auto back = [](MainWindow& w, const char* grid, int row, int col) {
        return test::grid(w, QString::fromUtf8(grid))->cellBackColor(row, col);
    };
    auto nothing = [](MainWindow&) {};
    bool wasChecked = false;
    auto switchCheck = [&](MainWindow& w, const char* name) {
        QCheckBox* c = test::control<QCheckBox>(w, QString::fromUtf8(name));
        wasChecked = c->isChecked();
        clickCheck(c);
    };
    auto switched = [&](MainWindow& w, const char* name) {
        return test::control<QCheckBox>(w, QString::fromUtf8(name))->isChecked() != wasChecked;
    };
    QString picked;
    int before = 0;
    const Edit edits[] = {
        {"secondary voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 4);
             typeInList(w, "24");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 0, 4) == "24"; }},
        {"secondary current typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 2, 5);
             typeInList(w, "1.5");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 2, 5) == "1.5"; }},
        {"secondary lead number typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 1, 2);
             typeInList(w, "9");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 1, 2) == "9"; }},
        {"secondary voltage picked from its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 3, 4);
             picked = pickOtherThan(w, QString());
         },
         [&](MainWindow& w) { return !picked.isEmpty() && cell(w, "MSFlexGrid3", 3, 4) == picked; }},
        {"primary voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid1"), 0, 4);
             typeInList(w, "230");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid1", 0, 4) == "230"; }},
        {"shield size typed in its list", [&](MainWindow& w) { shieldOn(w); },
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid2"), 0, 3);
             typeInList(w, "0.05");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid2", 0, 3) == "0.05"; }},
        {"safety test voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid4"), 2, 1);
             typeInList(w, "3000");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid4", 2, 1) == "3000"; }},
        {"safety class picked from its list", nothing,
         [&](MainWindow& w) {
             const QString before = cell(w, "MSFlexGrid4", 0, 1);
             test::clickCell(test::grid(w, "MSFlexGrid4"), 0, 1);
             picked = pickOtherThan(w, before);
         },
         [&](MainWindow& w) { return !picked.isEmpty() && cell(w, "MSFlexGrid4", 0, 1) == picked; }},
        {"customer typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtCtm"), "Acme"); },
         [&](MainWindow& w) { return test::box(w, "txtCtm")->text().endsWith(QStringLiteral("Acme")); }},
        {"regulation typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtBio"), ".5"); },
         [&](MainWindow& w) { return test::box(w, "txtBio")->text().endsWith(".5"); }},
        {"flux density typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtB"), "1.4"); },
         [&](MainWindow& w) { return test::box(w, "txtB")->text().contains(QStringLiteral("1.4")); }},
        {"lead length typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtLineLength"), ".8"); },
         [&](MainWindow& w) { return test::box(w, "txtLineLength")->text().endsWith(QStringLiteral(".8")); }},
        {"order number typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtNumber"), "A7"); },
         [&](MainWindow& w) { return test::box(w, "txtNumber")->text().endsWith(QStringLiteral("A7")); }},
        {"frequency typed in its box's list", nothing,
         [&](MainWindow& w) {
             uikit::InputBox* b = test::box(w, "txtFrq");
             clickRightEdge(b);
             QTest::keyClicks(test::pickList(w), "0");
         },
         [&](MainWindow& w) { return test::box(w, "txtFrq")->text().endsWith('0'); }},
        {"bobbin material picked from its box's list", nothing,
         [&](MainWindow& w) {
             uikit::InputBox* b = test::box(w, "txtMatelE");
             clickRightEdge(b);
             picked = pickOtherThan(w, b->text());
         },
         [&](MainWindow& w) { return !picked.isEmpty() && test::box(w, "txtMatelE")->text() == picked; }},
        {"magnetic shield switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check1_2"); },
         [&](MainWindow& w) { return switched(w, "Check1_2"); }},
        {"other limits switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check2E"); },
         [&](MainWindow& w) { return switched(w, "Check2E"); }},
        {"electrostatic shield switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check1_1"); },
         [&](MainWindow& w) { return switched(w, "Check1_1"); }},
        {"secondary lead marked through the palette",
         [&](MainWindow& w) { chooseMode(w, "mnuListColorCharMark"); },
         [&](MainWindow& w) { markThroughPalette(test::grid(w, "MSFlexGrid3"), 0, 1); },
         [&](MainWindow& w) { return !cell(w, "MSFlexGrid3", 0, 1).isEmpty(); }},
        {"primary lead coloured in the colour dialog",
         [&](MainWindow& w) { chooseMode(w, "mnuListColorMark"); },
         [&](MainWindow& w) {
             colours.answer(0x0000FFu);
             test::clickCell(test::grid(w, "MSFlexGrid1"), 1, 3);
         },
         [&](MainWindow& w) { return back(w, "MSFlexGrid1", 1, 3) == 0x0000FFu; }},
        {"shield lead marked through the palette",
         [&](MainWindow& w) {
             shieldOn(w);
             chooseMode(w, "mnuListColorMarkQ");
         },
         [&](MainWindow& w) { markThroughPalette(test::grid(w, "MSFlexGrid2"), 1, 1); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid2", 1, 1) != uikit::kWhite; }},
        {"a marked lead's colour cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorMarkQ");
             markThroughPalette(test::grid(w, "MSFlexGrid3"), 4, 3);
             chooseMode(w, "mnuListColorClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 4, 3); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid3", 4, 3) == uikit::kWhite; }},
        {"every lead's colour cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorMarkQ");
             markThroughPalette(test::grid(w, "MSFlexGrid1"), 0, 1);
             chooseMode(w, "mnuListColorClear");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 1); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid1", 0, 1) == uikit::kWhite; }},
        {"a lead's colour name cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorCharMark");
             markThroughPalette(test::grid(w, "MSFlexGrid3"), 5, 1);
             chooseMode(w, "mnuCharClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 5, 1); },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 5, 1).isEmpty(); }},
        {"a voltage cleared by the clearing numbering mode",
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 6, 4);
             typeInList(w, "36");
             chooseMode(w, "mnuNumbClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 6, 4); },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 6, 4).isEmpty(); }},
        {"production quantity typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "Text2"), "50"); },
         [&](MainWindow& w) { return test::box(w, "Text2")->text().endsWith(QStringLiteral("50")); }},
        {"production team typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "Text4"), "B"); },
         [&](MainWindow& w) { return test::box(w, "Text4")->text().endsWith('B'); }},
        {"technical remark typed", nothing, [&](MainWindow& w) { typeIntoRemark(w, "txtDsc", "IP20"); },
         [&](MainWindow& w) { return remarkText(w, "txtDsc").contains(QStringLiteral("IP20")); }},
        {"production remark typed", nothing, [&](MainWindow& w) { typeIntoRemark(w, "txtMake", "Tape"); },
         [&](MainWindow& w) { return remarkText(w, "txtMake").contains(QStringLiteral("Tape")); }},
        {"technical remark read from a file", nothing,
         [&](MainWindow& w) {
             ASSERT_EQ(writeRemarkFile(file("note.Dsc"), "Varnished"), FileSave::Written);
             dialogs.answerOpen(file("note.Dsc"));
             w.runCommand("mnuDscOpen");
         },
         [&](MainWindow& w) { return remarkText(w, "txtDsc") == QStringLiteral("Varnished"); }},
        {"production remark cleared", [&](MainWindow& w) { typeIntoRemark(w, "txtMake", "Dip"); },
         [&](MainWindow& w) { w.runCommand("mnuMakeDscClear"); },
         [&](MainWindow& w) { return !remarkText(w, "txtMake").contains(QStringLiteral("Dip")); }},
        // The values a design file holds that the toolbar, the design popup and the options set.
        {"lamination kind switched on the toolbar", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.SheetSel;
             clickToolButton(w, "铁心");
         },
         [&](MainWindow&) { return ctx.Settings.SheetSel != before; },
         [&](const DesignRecord& r) { return r.SheetKind == ctx.Settings.SheetSel; }},
        {"regulation source picked in the design popup", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.RegulSel;
             pickDesignItem(w, "mnuDesignFAdu", options::DesignOptionsMenu::kRegul[before == 0 ? 1 : 0]);
         },
         [&](MainWindow&) { return ctx.Settings.RegulSel != before; },
         [&](const DesignRecord& r) { return r.RegulSrc == ctx.Settings.RegulSel; }},
        {"flux-density source picked in the design popup", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.FluxSel;
             pickDesignItem(w, "mnuDesignFMag", options::DesignOptionsMenu::kFlux[before == 0 ? 1 : 0]);
         },
         [&](MainWindow&) { return ctx.Settings.FluxSel != before; },
         [&](const DesignRecord& r) { return r.FluxSrc == ctx.Settings.FluxSel; }},
        {"overload switched in the design popup", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.OverloadSel;  // 1 on: item 0, else item 1 turns it on
             pickDesignItem(w, "mnuDesignFOverVolt",
                            options::DesignOptionsMenu::kOverload[before == 1 ? 1 : 0]);
         },
         [&](MainWindow&) { return ctx.Settings.OverloadSel != before; },
         [&](const DesignRecord& r) { return r.OverloadSrc == ctx.Settings.OverloadSel; }},
        {"lamination kind picked in the design popup", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.SheetSel;
             pickDesignItem(w, "mnuBHPsSel", options::DesignOptionsMenu::kSheet[before == 1 ? 1 : 0]);
         },
         [&](MainWindow&) { return ctx.Settings.SheetSel != before; },
         [&](const DesignRecord& r) { return r.SheetKind == ctx.Settings.SheetSel; }},
        {"coils swapped in the design popup", nothing,
         [&](MainWindow& w) {
             before = ctx.Design.CoilSwap;
             pickDesignItem(w, nullptr, QStringLiteral("mnuDesignFChange"));
         },
         [&](MainWindow&) { return ctx.Design.CoilSwap != before; },
         [&](const DesignRecord& r) { return r.CoilSwap != before; }},
        {"primary wire library picked in the design popup", nothing,
         [&](MainWindow& w) {
             pickDesignItem(w, "mnuOptionMnueList", [&] {
                 for (QAction* a : test::part<options::DesignOptionsMenu>(w).wireItems(true))
                     if (a->text().toStdString() != ctx.Design.PriLineLib) return picked = a->text(), a;
                 return static_cast<QAction*>(nullptr);
             });
         },
         [&](MainWindow&) { return ctx.Design.PriLineLib == picked.toStdString(); },
         [&](const DesignRecord& r) { return r.PriLineLib == picked.toStdString(); }},
        {"bobbin typed in the design popup's bobbin dialog",
         [&](MainWindow& w) {
             clickRightEdge(test::box(w, "txtIrSpecE"));
             picked = pickOtherThan(w, QString());
             typeInto(test::box(w, "txtIrWidthE"), "25");
         },
         [&](MainWindow& w) {
             drive = [](QDialog& d) {
                 auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
                 b.show();
                 uikit::FlexGrid* g = b.list();
                 QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier,
                                   g->cellRect(b.listedCount(), 3).center());
                 const char* sizes[] = {"6", "5", "3.5", "75", "0.5"};
                 for (int i = 0; i < 5; ++i) {
                     QTest::keyClick(b.sizeBox(i), Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClicks(b.sizeBox(i), sizes[i]);
                 }
                 QTest::mouseClick(test::control<QPushButton>(b, "Command3"), Qt::LeftButton);
             };
             pickDesignItem(w, nullptr, QStringLiteral("mnuDesignFBobbinSel"));
             drive = nullptr;
         },
         [&](MainWindow&) { return ctx.Design.BuildLimit == 3.5f; },
         [&](const DesignRecord& r) { return r.BuildLimit == 3.5f && r.BobbinPerim == 75.0f; }},
        {"ambient temperature picked in the options", nothing,
         [&](MainWindow& w) {
             applyOptions(w, [&](QDialog& d) {
                 defaultsTab(d);
                 picked = stepList(d, "cboTempC");
             });
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid4", 1, 1) == picked; },
         [&](const DesignRecord& r) { return QString::number(r.Ambient) == picked; }},
        {"insulation class picked in the options", nothing,
         [&](MainWindow& w) {
             applyOptions(w, [&](QDialog& d) {
                 defaultsTab(d);
                 picked = stepList(d, "cboIsCls");
             });
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid4", 0, 1) == picked; },
         [&](const DesignRecord& r) { return QString::fromStdString(Trim(r.IsoClass)) == picked; }},
        {"lamination kind picked in the options", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.SheetSel;
             applyOptions(w, [&](QDialog& d) {
                 defaultsTab(d);
                 stepList(d, "cmbBWSel");
             });
         },
         [&](MainWindow&) { return ctx.Settings.SheetSel != before; },
         [&](const DesignRecord& r) { return r.SheetKind == ctx.Settings.SheetSel; }},
        {"turns display picked in the options", nothing,
         [&](MainWindow& w) {
             before = ctx.Design.TurnsDisplay;
             applyOptions(w, [&](QDialog& d) {
                 defaultsTab(d);
                 stepList(d, "cboCoilDisp");
             });
         },
         [&](MainWindow&) { return ctx.Design.TurnsDisplay != before; },
         [&](const DesignRecord& r) { return r.TurnsDisplay == ctx.Design.TurnsDisplay; }},
        {"overload range typed in the options", nothing,
         [&](MainWindow& w) {
             applyOptions(w, [&](QDialog& d) {
                 defaultsTab(d);
                 retype(d, "txtOverVolt", "105");
             });
         },
         [&](MainWindow&) { return ctx.Settings.OverVolt == 105.0f; },
         [&](const DesignRecord& r) { return r.OverloadPct == 105.0f; }},
        // What a saved order hands to the design, and the prices a calculation takes into it.
        {"order saved in the order book", nothing,
         [&](MainWindow& w) {
             whileModal([&] { w.runCommand("mnuTaskIndent"); },
                        [](QWidget& m) {
                            retypeIn(m, "txtOverDate", "2026-03-15");
                            retypeIn(m, "txtNumber", "120");
                            clickIn(m, "Command10");
                        });
         },
         [&](MainWindow& w) { return test::box(w, "Text2")->text() == QStringLiteral("120"); },
         [&](const DesignRecord& r) {
             return r.Quantity == 120 && r.FinishDate == serialFromDate({2026, 3, 15}) &&
                    r.CustomerName == "示例电子有限公司";
         }},
        {"order without a quantity saved in the order book", nothing,
         [&](MainWindow& w) {
             whileModal([&] { w.runCommand("mnuTaskIndent"); },
                        [](QWidget& m) {
                            retypeIn(m, "txtOverDate", "2026-03-15");
                            retypeIn(m, "txtNumber", "");
                            clickIn(m, "Command10");
                        });
         },
         [&](MainWindow&) { return ctx.Design.CustomerName == "示例电子有限公司"; },
         [&](const DesignRecord& r) { return r.CustomerName == "示例电子有限公司"; }},
        {"core price typed and calculated in the cost report", nothing,
         [&](MainWindow& w) {
             whileModal([&] { w.runCommand("mnuViewCost"); },
                        [](QWidget& m) {
                            retypeIn(m, "Text3_17", "12.5");
                            clickIn(m, "Command1");
                        });
         },
         [&](MainWindow&) { return ctx.Design.CorePrice == Currency::fromDouble(12.5); },
         [&](const DesignRecord& r) { return r.CorePrice == Currency::fromDouble(12.5); }},
        // Last: the primary grid has two rows from here on.
        {"primary combination switched on the toolbar", nothing,
         [&](MainWindow& w) {
             before = ctx.Settings.PriCombSel;
             clickToolButton(w, "绕组");
         },
         [&](MainWindow&) { return ctx.Settings.PriCombSel != before; },
         [&](const DesignRecord& r) { return r.PriCombined == ctx.Settings.PriCombSel; }},
    };
    int n = 0;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // A new design; the last one was saved or dropped (no answer is left for a later box).
        ASSERT_FALSE(ctx.designDirty());
        w.runCommand("mnuFileNew");
        chooseMode(w, "mnuListNumber");
        e.prepare(w);
        // The preparation is saved: the edit alone must mark the design.
        const std::string name = "case" + std::to_string(++n);
        dialogs.answerSave(file(name + ".Vqd"));
        w.runCommand("mnuFileSaveAs");
        ASSERT_FALSE(ctx.designDirty()) << codesText();
        e.edit(w);
        ASSERT_TRUE(e.took(w));
        EXPECT_TRUE(exitAsks(w));
        ASSERT_FALSE(w.ended());
        if (!e.saved) {
            EXPECT_TRUE(newAsksToSave(w));
            continue;
        }
        // Yes to New's question saves the edit; the file read back holds it.
        const std::string edited = file(name + "-edited.Vqd");
        EXPECT_TRUE(newAsksToSave(w, edited));
        DesignRecord r;
        ASSERT_TRUE(readDesignFile(edited, r));
        EXPECT_TRUE(e.saved(r));
    }
    EXPECT_EQ(box.unscripted(), 0u);
}

TEST_F(DesignChanges, ExitAsksAfterAnEditButNotAfterStartOrOpen) {
    MainWindow& w = shown();
    EXPECT_FALSE(ctx.designDirty());  // the start-up fill is the program's own
    shieldOn(w);
    test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 4);
    typeInList(w, "12");
    chooseMode(w, "mnuListColorCharMark");
    markThroughPalette(test::grid(w, "MSFlexGrid3"), 0, 1);
    typeInto(test::box(w, "txtCtm"), "Bolt");
    const QString customer = test::box(w, "txtCtm")->text();

    box.clear();
    box.answer(MessageAnswer::No);
    test::action(w, "mnuFileExit")->trigger();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, std::string(catalogText(msg::LeaveUnsavedQuestion)));
    ASSERT_FALSE(w.ended());

    dialogs.answerSave(file("open.Vqd"));
    w.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(newAsksToSave(w));
    dialogs.answerOpen(file("open.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->TextMatrix(0, 4), QStringLiteral("12"));
    EXPECT_EQ(test::box(w, "txtCtm")->text(), customer);
    box.clear();
    test::action(w, "mnuFileExit")->trigger();
    EXPECT_TRUE(box.shown().empty()) << box.shown().front().text;
    EXPECT_TRUE(w.ended());
}

TEST_F(DesignChanges, AShieldLeadColourOutlivesSwitchingTheShieldOffAndOn) {
    MainWindow& w = shown();
    shieldOn(w);
    chooseMode(w, "mnuListColorMarkQ");
    FlexGrid* g = test::grid(w, "MSFlexGrid2");
    markThroughPalette(g, 0, 1);
    const uint32_t marked = g->cellBackColor(0, 1);
    ASSERT_NE(marked, uikit::kWhite);

    QCheckBox* shield = test::control<QCheckBox>(w, "Check1_1");
    clickCheck(shield);
    ASSERT_FALSE(shield->isChecked());
    EXPECT_EQ(g->cellBackColor(0, 1), uikit::kGreyCell);
    clickCheck(shield);
    ASSERT_TRUE(shield->isChecked());
    EXPECT_EQ(g->cellBackColor(0, 1), marked);

    dialogs.answerSave(file("shield.Vqd"));
    w.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(newAsksToSave(w));
    dialogs.answerOpen(file("shield.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(test::grid(w, "MSFlexGrid2")->cellBackColor(0, 1), marked);
    EXPECT_EQ(box.unscripted(), 0u);
}

// Roads that change no value a design file holds leave the design unchanged: the options
// applied as they stand (the fresh order number they draw is the numbering's, as at New), the
// heat model, wire saving and the wire-diameter lock. Exit then closes without a question.
TEST_F(DesignChanges, WhatChangesNothingAFileHoldsAsksNothing) {
    MainWindow& w = shown();
    auto applyUnchanged = [&](MainWindow& w) { applyOptions(w, [](QDialog&) {}); };
    struct Road {
        const char* what;
        std::function<void(MainWindow&)> run;
    };
    // `text` typed into the safety grid's row `row` and saved, then `run`: the cell keeps it.
    auto typedInSafetyGrid = [&](MainWindow& w, int row, const char* text,
                                 const std::function<void(MainWindow&)>& run) {
        FlexGrid* safety = test::grid(w, "MSFlexGrid4");
        test::typeCell(w, safety, row, 1, QString::fromUtf8(text));
        dialogs.answerSave(file("safety" + std::to_string(row) + ".Vqd"));
        w.runCommand("mnuFileSaveAs");
        ASSERT_FALSE(ctx.designDirty());
        run(w);
        EXPECT_EQ(safety->TextMatrix(row, 1), QString::fromUtf8(text));
    };
    const Road roads[] = {
        {"options applied unchanged after start-up", applyUnchanged},
        {"heat model switched in the design popup",
         [&](MainWindow& w) {
             pickDesignItem(w, "mnuHeatModel",
                            options::DesignOptionsMenu::kHeat[ctx.Settings.HeatModel != 0 ? 1 : 0]);
         }},
        {"wire saving switched in the design popup",
         [&](MainWindow& w) {
             pickDesignItem(w, "mnuLineSaveSel",
                            options::DesignOptionsMenu::kLineSave[ctx.Settings.LineSaveOff == 0 ? 1 : 0]);
         }},
        {"wire-diameter lock switched on the toolbar", [&](MainWindow& w) { clickToolButton(w, "线径"); }},
        {"options applied unchanged on an opened design",
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 4);
             typeInList(w, "24");
             dialogs.answerSave(file("plain.Vqd"));
             w.runCommand("mnuFileSaveAs");
             dialogs.answerOpen(file("plain.Vqd"));
             w.runCommand("mnuFileOpen");
             ASSERT_FALSE(ctx.designDirty());
             applyUnchanged(w);
         }},
        // The options' OK without a change leaves what was typed into the safety grid.
        {"options applied unchanged after a class typed in the safety grid",
         [&](MainWindow& w) { typedInSafetyGrid(w, 0, "F", applyUnchanged); }},
        {"options applied unchanged after an ambient no list holds typed in the safety grid",
         [&](MainWindow& w) { typedInSafetyGrid(w, 1, "33", applyUnchanged); }},
        // The bobbin dialog on an opened design whose bobbin is the chosen one of two listed:
        // looked at and closed, and a refused bobbin, change neither the design nor the library.
        {"bobbin dialog looked at and closed", [&](MainWindow& w) { lookAtBobbins(w, "bobbin.Vqd"); }},
        {"bobbin refused in the bobbin dialog",
         [&](MainWindow& w) {
             const auto stored = bobbinRecords();
             box.clear();
             runBobbinDialog(w, [](engdata::BobbinSelDialog& b) {
                 clickBobbinRow(b, b.listedCount());  // the empty add row: every size 0
                 QTest::mouseClick(test::control<QPushButton>(b, "Command3"), Qt::LeftButton);
             });
             EXPECT_EQ(box.codes(), std::vector<int>{1040});
             EXPECT_EQ(bobbinRecords(), stored);
             EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.5));
         }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        r.run(w);
        EXPECT_FALSE(ctx.designDirty());
        if (ctx.designDirty()) newAsksToSave(w);  // the next road starts unchanged
    }
    box.clear();
    test::action(w, "mnuFileExit")->trigger();
    for (const MessageBoxRequest& r : box.shown())
        EXPECT_NE(r.text, std::string(catalogText(msg::LeaveUnsavedQuestion)));
    EXPECT_TRUE(w.ended());
}

// A customer typed right after start-up is the design's by name, as the settings show it: the
// options dialog applied unchanged keeps it in its box, Save writes it, a file name made from
// the customer begins with it, and Open after New shows it again.
TEST_F(DesignChanges, ACustomerTypedAfterStartUpOutlivesTheOptionsAndASave) {
    editSettings([](SettingsRecord& s) {
        s.CustDisp = -1;       // the main window names the customer by name
        s.FileNameMode = 1;    // names made by the program,
        s.FileNameFormat = 6;  // from the customer's name and a sequence number
        s.FileNameLink = "_";
    });
    MainWindow& w = shown();
    uikit::InputBox* customer = test::box(w, "txtCtm");
    QTest::mouseClick(customer, Qt::LeftButton, Qt::NoModifier, QPoint(4, customer->height() / 2));
    QTest::keyClick(customer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(customer, "ACME");
    ASSERT_EQ(customer->text(), QStringLiteral("ACME"));
    applyOptions(w, [](QDialog&) {});
    EXPECT_EQ(customer->text(), QStringLiteral("ACME"));

    w.runCommand("mnuFileSave");
    const QStringList saved = QDir(QString::fromStdString(folder.str())).entryList({"*.Vqd"}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("ACME_"))) << saved[0].toStdString();
    DesignRecord r;
    ASSERT_TRUE(readDesignFile(file(saved[0].toStdString()), r));
    EXPECT_EQ(r.CustomerName, "ACME");
    EXPECT_NE(r.CustomerByName, 0);

    w.runCommand("mnuFileNew");
    EXPECT_TRUE(customer->text().isEmpty());
    dialogs.answerOpen(file(saved[0].toStdString()));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(customer->text(), QStringLiteral("ACME"));
}
