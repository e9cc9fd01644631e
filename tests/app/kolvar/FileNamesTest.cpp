// The names the main window writes under and the dates it builds names from: Qt's own save
// dialog keeps the proposed name's extension, a failed save leaves Save on the last file
// written, the order number's date is in the Chinese short form on any system, and a fresh
// start saves under the customer its box shows.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Gbk.h"
#include "shell/DesignFile.h"
#include "uikit/ui/QtFileDialogs.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;

namespace {

// Once Qt's file dialog is the active modal widget (its exec() returns only when it closes),
// reads the name its name box proposes, then answers as the user does: Return in that box.
void acceptFileDialog(QString& proposed) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &proposed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the file dialog has no name box";
            dialog->reject();
            return;
        }
        proposed = name->text();
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Return did not accept " << proposed.toStdString();
            dialog->reject();
        }
    });
    timer->start();
}

// Types text as keys into a widget (Chinese characters included, which QTest::keyClicks takes
// for keys of the ASCII keyboard only).
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class FileNames : public kolvar::test::MainWindowFixture {
protected:
    // The main window with Qt's own file dialogs in place of the scripted ones.
    MainWindow& runWithQtDialogs() {
        app::StartEnv e = env();
        e.window.dialogs = &qtDialogs;
        started = app::KolvarModule::Main(ctx, e);
        if (!started.window) throw std::runtime_error("the main window did not start");
        ctx.Settings.UserDir = folder.str() + "/";
        return *started.window;
    }

    // Types the customer 甲公司 and saves the design as `path` through Save As.
    void saveCustomerAs(MainWindow& w, const std::string& path) {
        auto* customer = test::box(w, "txtCtm");
        customer->clear();
        customer->setFocus();
        typeText(customer, QStringLiteral("甲公司"));
        dialogs.answerSave(path);
        w.runCommand("mnuFileSaveAs");
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    uikit::QtFileDialogs qtDialogs;
    kolvar::test::TempDir folder;
};

TEST_F(FileNames, TheRemarkIsSavedAsRecord1DscAndOpensAgainThroughQtsDialog) {
    MainWindow& w = runWithQtDialogs();
    auto* remark = test::control<uikit::RemarkBox>(w, "txtDsc");
    remark->clear();
    remark->setFocus();
    typeText(remark, QStringLiteral("层间垫 0.05mm 聚酯膜"));

    QString proposed;
    acceptFileDialog(proposed);
    test::action(w, "mnuDscSave")->trigger();
    EXPECT_EQ(proposed.toStdString(), "Record1.Dsc");
    const std::filesystem::path written = std::filesystem::path(ctx.Dirs.DataDir) / "Record1.Dsc";
    ASSERT_TRUE(std::filesystem::exists(written));  // Qt's own dialog would say "not found" below
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ctx.Dirs.DataDir) / "Record1.[Dd][Ss][Cc]"));

    remark->clear();
    proposed.clear();
    acceptFileDialog(proposed);
    test::action(w, "mnuDscOpen")->trigger();
    EXPECT_EQ(proposed.toStdString(), "Record1.Dsc");
    EXPECT_EQ(remark->toPlainText().toStdString(), "层间垫 0.05mm 聚酯膜");
}

// After a design is opened, the production remark's save (double-click on its box, the popup's
// "保存备注文件", Return in Qt's dialog) proposes a remark file of the design's name beside it,
// never the design's own file: the design stays whole and opens again.
TEST_F(FileNames, TheProductionRemarkSavedAfterOpeningADesignLeavesTheDesignWhole) {
    MainWindow& w = runWithQtDialogs();
    w.show();
    ctx.Settings.FileNameMode = 0;
    ctx.Settings.FileNameFormat = 5;  // the customer's name
    ctx.Design.CustomerByName = 1;
    auto* customer = test::box(w, "txtCtm");
    customer->clear();
    customer->setFocus();
    typeText(customer, QStringLiteral("甲公司"));
    QString proposed;
    acceptFileDialog(proposed);
    w.runCommand("mnuFileSaveAs");
    const std::string design = folder / "甲公司.Vqd";
    ASSERT_TRUE(std::filesystem::exists(design));
    const std::string designBytes = test::readBytes(design);

    customer->clear();
    acceptFileDialog(proposed);
    w.runCommand("mnuFileOpen");
    ASSERT_EQ(test::panelText(w, 4).toStdString(), design);

    w.runCommand("mnuViewMake");
    auto* remark = test::control<uikit::RemarkBox>(w, "txtMake");
    remark->clear();
    remark->setFocus();
    typeText(remark, QStringLiteral("浸漆两次"));
    QTest::mouseDClick(remark->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    auto* menu = test::popup(w, QStringLiteral("mnuMakeDsc"));
    ASSERT_TRUE(menu && menu->isVisible());
    QAction* save = test::action(w, "mnuMakeDscSave");
    for (int i = 0; i < 5 && menu->activeAction() != save; ++i) QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), save);
    proposed.clear();
    acceptFileDialog(proposed);
    QTest::keyClick(menu, Qt::Key_Return);

    EXPECT_EQ(proposed.toStdString(), "甲公司.Dsc");
    EXPECT_EQ(test::readBytes(design), designBytes);
    EXPECT_EQ(test::readBytes(folder / "甲公司.Dsc"), toGbk("浸漆两次"));
    customer->clear();
    box.clear();
    box.answer(MessageAnswer::No);  // the remark typed is not saved into the design
    acceptFileDialog(proposed);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(customer->text().toStdString(), "甲公司");
    const std::vector<int> codes = box.codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1333), 0);  // the design opens
}

TEST_F(FileNames, SaveAsOfACustomerNameWithADotWritesThatNameAndTheDesignExtension) {
    MainWindow& w = runWithQtDialogs();
    ctx.Settings.FileNameMode = 0;
    ctx.Settings.FileNameFormat = 5;  // the customer's name
    ctx.Design.CustomerByName = 1;
    auto* customer = test::box(w, "txtCtm");
    customer->clear();
    customer->setFocus();
    typeText(customer, QStringLiteral("ACME Co.Ltd"));
    ASSERT_EQ(ctx.Design.CustomerName, "ACME Co.Ltd");

    QString proposed;
    acceptFileDialog(proposed);
    w.runCommand("mnuFileSaveAs");
    EXPECT_EQ(proposed.toStdString(), "ACME Co.Ltd");
    const std::string path = folder / "ACME Co.Ltd.Vqd";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(test::panelText(w, 4).toStdString(), path);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ACME Co.Ltd.Vqd"});
    EXPECT_EQ(box.codes(), std::vector<int>{});
}

// A Save As (or the Save dialog) into a folder that cannot be written is told (1334); the next
// Save writes to the file last written, never to the path that failed.
TEST_F(FileNames, AfterAFailedSaveSaveGoesOnWritingTheLastFileWritten) {
    MainWindow& w = run();
    ctx.Settings.UserDir = folder.str() + "/";
    auto* customer = test::box(w, "txtCtm");
    const std::string good = folder / "good.Vqd";
    ASSERT_NO_FATAL_FAILURE(saveCustomerAs(w, good));

    typeText(customer, QStringLiteral("乙"));
    dialogs.answerSave(folder / "no-such-folder/d.Vqd");
    w.runCommand("mnuFileSaveAs");
    EXPECT_EQ(box.codes(), std::vector<int>{1334});
    EXPECT_EQ(test::panelText(w, 4).toStdString(), good);

    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{1334});  // no second failure
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(ctx.designDirty());
    customer->clear();
    dialogs.answerOpen(good);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(customer->text().toStdString(), "甲公司乙");

    // A new design whose name is chosen in the Save dialog: a failed choice is not kept either,
    // the next Save asks again.
    ctx.Settings.FileNameMode = 2;  // no generated name: Save shows its dialog
    w.runCommand("mnuFileNew");
    typeText(customer, QStringLiteral("丙"));
    box.clear();
    dialogs.answerSave(folder / "no-such-folder/e.Vqd");
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{1334});
    const std::string second = folder / "second.Vqd";
    dialogs.answerSave(second);
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{1334});
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(test::panelText(w, 4).toStdString(), second);
}

// A Save As whose dialog is cancelled leaves Save on the file last written: the name it had
// proposed (here a customer's name that another design's file already has) is not kept, so Save
// neither writes nor replaces that file.
TEST_F(FileNames, ACancelledSaveAsLeavesSaveOnTheLastFileWritten) {
    MainWindow& w = run();
    ctx.Settings.UserDir = folder.str() + "/";
    ctx.Settings.FileNameMode = 0;
    ctx.Settings.FileNameFormat = 5;  // the customer's name
    ctx.Design.CustomerByName = 1;
    auto* customer = test::box(w, "txtCtm");
    const std::string good = folder / "good.Vqd";
    ASSERT_NO_FATAL_FAILURE(saveCustomerAs(w, good));

    typeText(customer, QStringLiteral("乙"));
    const std::string other = folder / "甲公司乙.Vqd";
    test::writeBytes(other, "another design");
    dialogs.answerSave(std::nullopt);
    w.runCommand("mnuFileSaveAs");
    w.runCommand("mnuFileSave");
    EXPECT_EQ(test::readBytes(other), "another design");
    EXPECT_EQ(test::panelText(w, 4).toStdString(), good);
    EXPECT_FALSE(ctx.designDirty());
    EXPECT_EQ(dialogs.pending(), 0u);
    customer->clear();
    dialogs.answerOpen(good);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(customer->text().toStdString(), "甲公司乙");
}

// On a system set to English the order number's date is still the Chinese short form.
TEST_F(FileNames, TheOrderNumbersDateIsTheChineseShortFormOnAnEnglishSystem) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{before};

    MainWindow& w = run();
    ctx.Settings.OrderNoMode = 1;
    ctx.Settings.OrderNoFormat = "日期/序号";
    ctx.Settings.OrderNoLink = "-";
    ctx.Settings.OrderSeqNo = 1;
    w.runCommand("mnuFileNew");
    const QDate today = QDate::currentDate();
    const QString chinese = QLocale(QLocale::Chinese, QLocale::China).toString(today, QLocale::ShortFormat);
    EXPECT_EQ(test::box(w, "txtNumber")->text().toStdString(),
              (chinese + QStringLiteral("-2")).toStdString());
    EXPECT_EQ(chinese, QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day()));
}

// A fresh start shows a customer in its box, and the design holds that customer from the start:
// Save with a file name made from the customer (by name or by code, as the settings say) names
// the file after the customer shown, and the file holds it.
TEST_F(FileNames, AFreshStartSavesUnderTheCustomerItsBoxShows) {
    struct Case {
        const char* what;
        int16_t custDisp;
        int32_t format;  // customer name or code, the connector, the counter
    };
    const Case cases[] = {{"by name", -1, 6}, {"by code", 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kolvar::test::TempDir user;
        editSettings([&](SettingsRecord& s) {
            s.CustDisp = c.custDisp;
            s.FileNameMode = 1;
            s.FileNameFormat = c.format;
            s.FileNameLink = "_";
        });
        MainWindow& w = run();
        ctx.Settings.UserDir = user.str() + "/";
        const QString shown = test::box(w, "txtCtm")->text();
        ASSERT_FALSE(shown.isEmpty());
        w.runCommand("mnuFileSave");
        const QStringList saved = QDir(QString::fromStdString(user.str())).entryList({"*.Vqd"}, QDir::Files);
        ASSERT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
        EXPECT_TRUE(saved[0].startsWith(shown + QStringLiteral("_"))) << saved[0].toStdString();
        DesignRecord r;
        ASSERT_TRUE(readDesignFile(user.str() + "/" + saved[0].toStdString(), r));
        EXPECT_EQ(c.custDisp != 0 ? r.CustomerName : r.CustomerCode, shown.toStdString());
        EXPECT_TRUE(box.shown().empty()) << codesText();
        started = {};
    }
}

}  // namespace
