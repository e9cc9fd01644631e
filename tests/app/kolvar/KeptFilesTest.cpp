// What a save cannot keep is told, never lost: a remark box holds no more than a design file and
// a remark file keep whole, and a save over a file the user may not write fails as a save that
// failed, the file as it was and the design still to be saved.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowFixture.h"
#include "base/Gbk.h"
#include "shell/DesignFile.h"
#include "shell/SettingsFile.h"
#include "support/OrdinaryUser.h"
#include "support/SharedFolder.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;

namespace {

// Types text as keys (Chinese characters too, which QTest::keyClicks takes for ASCII keys only).
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Long texts compared without printing them: equal, or their lengths and the first difference.
testing::AssertionResult same(const std::string& a, const std::string& b) {
    if (a == b) return testing::AssertionSuccess();
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return testing::AssertionFailure()
           << a.size() << " and " << b.size() << " bytes, differing from byte " << i;
}
testing::AssertionResult same(const QString& a, const QString& b) {
    return same(a.toStdString(), b.toStdString());
}

class KeptFiles : public kolvar::test::DesignFolderFixture {
protected:
    // The remark box a command pair serves, shown on its sheet.
    uikit::RemarkBox* remarkBox(MainWindow& w, bool production) {
        w.runCommand(production ? "mnuViewMake" : "mnuViewTech");
        return test::control<uikit::RemarkBox>(w, production ? "txtMake" : "txtDsc");
    }
    static std::string note(const DesignRecord& d, bool production) {
        return production ? d.MakeNote : d.DesignNote;
    }
    // The remark file `name` opened into the box with the box's own command.
    void openRemark(MainWindow& w, bool production, const std::string& name) {
        dialogs.answerOpen(file(name));
        w.runCommand(production ? "mnuMakeDscOpen" : "mnuDscOpen");
    }
    void saveRemark(MainWindow& w, bool production, const std::string& name) {
        dialogs.answerSave(file(name));
        w.runCommand(production ? "mnuMakeDscSave" : "mnuDscSave");
    }
};

// A remark at, just over and far over what the files keep (65,535 bytes in code page 936, a
// line break two of them), typed and pasted into each remark box: what goes in is what the design
// file and the remark file keep, read back whole; what would go past the bound is refused at the
// box, and the box keeps what it had.
TEST_F(KeptFiles, ARemarkBoxTakesWhatTheFilesKeepAndRefusesTheRest) {
    MainWindow& w = runActive();
    ctx.Settings.UserDir = folder.str() + "/";
    saveAs(w, "r.Vqd");
    const QString a = QStringLiteral("a");
    struct Case {
        const char* name;
        size_t fileBytes;                    // the remark file opened first: this many "a"
        std::function<void(QWidget*)> keys;  // then, at the end of the box's text
        QString added;                       // what the box then holds after the file's text
    };
    const auto typed = [](const char* text) {
        return [text](QWidget* box) { typeText(box, QString::fromUtf8(text)); };
    };
    const auto pastedText = [](const QString& text) {
        return [text](QWidget* box) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const auto pasted = [](size_t n) {
        return [n](QWidget* box) {
            QApplication::clipboard()->setText(QString(static_cast<qsizetype>(n), QLatin1Char('b')));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const Case cases[] = {
        {"three letters up to the bound", 65532, typed("ZZZ"), QStringLiteral("ZZZ")},
        {"a Chinese character up to the bound", 65533, typed("中"), QStringLiteral("中")},
        {"a line break up to the bound", 65533, [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); },
         QStringLiteral("\r\n")},
        {"three letters at the bound", 65535, typed("ZZZ"), {}},
        {"a letter one past the bound", 65535, typed("Z"), {}},
        {"a Chinese character one byte over", 65534, typed("中"), {}},
        {"a line break one byte over", 65534, [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }, {}},
        {"a paste up to the bound", 60000, pasted(5535), QString(5535, QLatin1Char('b'))},
        {"a paste one past the bound", 60000, pasted(5536), {}},
        {"a paste far over the bound", 60000, pasted(100000), {}},
        // A bare carriage return is a line break of the box: two bytes in the files.
        {"a paste of carriage returns up to the bound", 60000, pastedText(QString(2767, QLatin1Char('\r'))),
         QStringLiteral("\r\n").repeated(2767)},
        {"a paste of carriage returns one byte over",
         60000,
         pastedText(QString(2768, QLatin1Char('\r'))),
         {}},
    };
    for (const bool production : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(production ? "txtMake: " : "txtDsc: ") + c.name);
            test::writeBytes(file("in.Dsc"), std::string(c.fileBytes, 'a'));
            uikit::RemarkBox* remark = remarkBox(w, production);
            box.clear();
            openRemark(w, production, "in.Dsc");
            remark->setFocus();
            QTest::keyClick(remark, Qt::Key_End, Qt::ControlModifier);
            c.keys(remark);
            const QString expected = QString(static_cast<qsizetype>(c.fileBytes), a.at(0)) + c.added;
            EXPECT_TRUE(same(remark->text(), expected));

            // The design keeps it whole and counts as saved.
            w.runCommand("mnuFileSave");
            EXPECT_EQ(box.codes(), std::vector<int>{});
            EXPECT_FALSE(ctx.designDirty());
            DesignRecord saved;
            ASSERT_TRUE(readDesignFile(file("r.Vqd"), saved));
            EXPECT_TRUE(same(note(saved, production), expected.toStdString()));
            // The remark file too, and it opens again.
            std::filesystem::remove(file("out.Dsc"));
            saveRemark(w, production, "out.Dsc");
            EXPECT_TRUE(same(test::readBytes(file("out.Dsc")), toGbk(expected.toStdString())));
            remark->setText(QStringLiteral("other"));
            openRemark(w, production, "out.Dsc");
            EXPECT_EQ(box.codes(), std::vector<int>{});
            EXPECT_TRUE(same(remark->text(), expected));
        }
    }
}

// A remark file is measured as the box will keep it when it is opened: a file of bare line
// feeds or carriage returns, each of which the box keeps as "\r\n", that no file could then hold
// whole is told there (1348) and the box keeps its text, unmarked; one that fits once kept opens.
TEST_F(KeptFiles, ARemarkFileIsMeasuredAsTheBoxKeepsIt) {
    MainWindow& w = runActive();
    const auto repeated = [](const char* line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line;
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::vector<int> told;
    } cases[] = {
        {"60,000 bytes of bare line feeds (90,000 kept)", repeated("a\n", 30000), {1348}},
        {"60,000 bytes of bare carriage returns", repeated("a\r", 30000), {1348}},
        {"line feeds one byte over once kept", repeated("a\n", 21845) + "a", {1348}},
        {"line feeds up to the bound once kept", repeated("a\n", 21845), {}},
        {"carriage returns and line feeds in pairs", repeated("a\r\n", 21845), {}},
    };
    for (const bool production : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(production ? "txtMake: " : "txtDsc: ") + c.what);
            test::writeBytes(file("in.Dsc"), c.bytes);
            uikit::RemarkBox* remark = remarkBox(w, production);
            remark->setText(QStringLiteral("留下"));
            ctx.clearDesignMark();
            box.clear();
            openRemark(w, production, "in.Dsc");
            EXPECT_EQ(box.codes(), c.told);
            if (c.told.empty()) {
                EXPECT_EQ(remark->text().toStdString().size(), 65535u);
                EXPECT_TRUE(ctx.designDirty());
            } else {
                EXPECT_EQ(remark->text(), QStringLiteral("留下"));
                EXPECT_FALSE(ctx.designDirty());
            }
        }
    }
}

// A remark that reaches the box longer than the files keep (a design file made elsewhere whose
// remark has bare line feeds, each of which the box keeps as "\r\n") is told when the design
// opens (1374), and on save (1351), not cut: the design file stays as it was; the remark file is
// not written.
TEST_F(KeptFiles, ARemarkLongerThanTheFilesKeepIsToldAndNothingIsCut) {
    MainWindow& w = runActive();
    ctx.Settings.UserDir = folder.str() + "/";
    saveAs(w, "r.Vqd");
    std::string lines;
    for (int i = 0; i < 30000; ++i) lines += "a\n";  // 60,000 bytes; 90,000 with "\r\n"
    for (const bool production : {false, true}) {
        SCOPED_TRACE(production ? "txtMake" : "txtDsc");
        DesignRecord d;
        ASSERT_TRUE(readDesignFile(file("r.Vqd"), d));
        (production ? d.MakeNote : d.DesignNote) = lines;
        ASSERT_EQ(writeDesignFile(file("lf.Vqd"), d), FileSave::Written);
        box.clear();
        dialogs.answerOpen(file("lf.Vqd"));
        w.runCommand("mnuFileOpen");
        // Told last, after what the opening found in the design's inputs.
        ASSERT_FALSE(box.codes().empty());
        EXPECT_EQ(box.codes().back(), 1374);
        uikit::RemarkBox* remark = remarkBox(w, production);
        ASSERT_EQ(remark->toPlainText().size(), 60000);
        const std::string before = test::readBytes(file("lf.Vqd"));
        box.clear();
        w.runCommand("mnuFileSave");
        EXPECT_EQ(box.codes(), std::vector<int>{1351});
        EXPECT_TRUE(same(test::readBytes(file("lf.Vqd")), before));
        box.clear();
        saveRemark(w, production, "out.Dsc");
        EXPECT_EQ(box.codes(), std::vector<int>{1351});
        EXPECT_FALSE(std::filesystem::exists(file("out.Dsc")));
        // Shortened below the bound, both save whole.
        remark->setText(QStringLiteral("short"));
        box.clear();
        w.runCommand("mnuFileSave");
        saveRemark(w, production, "out.Dsc");
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(test::readBytes(file("out.Dsc")), "short");
        std::filesystem::remove(file("out.Dsc"));
    }
}

// Every save that writes a file fails as a failed save over a file the user made read-only
// (mode 444, its folder writable): the design (1334, naming the file and why), the settings file Kolvar.dat
// (1335, by the options' 确定) and a remark file (1344). The file keeps its bytes and its mode; the design is
// still to be saved. A link to such a file is refused too, and stays a link.
TEST_F(KeptFiles, ASaveOverAReadOnlyFileIsToldAndTheFileKeptAsItWas) {
    MainWindow& w = runActive();
    ctx.Settings.UserDir = folder.str() + "/";
    saveAs(w, "ro.Vqd");
    ASSERT_EQ(::chmod(file("ro.Vqd").c_str(), 0444), 0);
    open(w, "ro.Vqd");
    const std::string design = test::readBytes(file("ro.Vqd"));

    // The design: Save, and Save As onto the same file (asked first, 1332).
    auto* customer = test::box(w, "txtCtm");
    customer->setFocus();
    customer->selectAll();
    QTest::keyClicks(customer, "ACME");
    ASSERT_TRUE(ctx.designDirty());
    box.clear();
    w.runCommand("mnuFileSave");
    ASSERT_EQ(box.codes(), std::vector<int>{1334});
    // The catalogue's text, and under it the file and why it was not written.
    EXPECT_EQ(box.shown()[0].text, "错误代码：1334\r\n\r\n设计文件保存失败，原文件没有改变！ \r\n\r\n" +
                                       file("ro.Vqd") +
                                       "：文件或所在的文件夹不能写入（只读，或没有写入权限）。");
    EXPECT_TRUE(same(test::readBytes(file("ro.Vqd")), design));
    EXPECT_TRUE(ctx.designDirty());
    box.clear();
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave(file("ro.Vqd"));
    w.runCommand("mnuFileSaveAs");
    EXPECT_EQ(box.codes(), (std::vector<int>{0, 1334}));  // the question 1332, then the failure
    EXPECT_TRUE(same(test::readBytes(file("ro.Vqd")), design));
    EXPECT_TRUE(ctx.designDirty());
    // Through a link: the same, and the link stays.
    std::filesystem::create_symlink("ro.Vqd", file("link.Vqd"));
    open(w, "link.Vqd");
    customer->selectAll();
    QTest::keyClicks(customer, "ACME");
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{1334});
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.Vqd")));
    EXPECT_TRUE(same(test::readBytes(file("ro.Vqd")), design));
    EXPECT_TRUE(ctx.designDirty());

    // The settings file, by the options dialog's 确定.
    const std::string settings = path("Data/Kolvar.dat");
    ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
    const std::string settingsBytes = test::readBytes(settings);
    runDialog = [](QDialog& d) {
        d.setVisible(true);
        QTest::mouseClick(test::control<QPushButton>(d, "cmdApply"), Qt::LeftButton);
        return d.result();
    };
    box.clear();
    test::action(w, "mnuToolsOptions")->trigger();
    runDialog = nullptr;
    EXPECT_EQ(box.codes(), std::vector<int>{1335});
    EXPECT_TRUE(same(test::readBytes(settings), settingsBytes));

    // A remark file (asked first, 1332).
    test::writeBytes(file("ro.Dsc"), "old");
    ASSERT_EQ(::chmod(file("ro.Dsc").c_str(), 0444), 0);
    test::control<uikit::RemarkBox>(w, "txtDsc")->setText(QStringLiteral("浸漆"));
    box.clear();
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave(file("ro.Dsc"));
    w.runCommand("mnuDscSave");
    EXPECT_EQ(box.codes(), (std::vector<int>{0, 1344}));
    EXPECT_EQ(test::readBytes(file("ro.Dsc")), "old");

    for (const char* name : {"ro.Vqd", "ro.Dsc"}) {
        struct stat st {};
        ASSERT_EQ(::stat(file(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u) << name;
    }
    // Made writable again, the design saves as before.
    ASSERT_EQ(::chmod(file("ro.Vqd").c_str(), 0644), 0);
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FALSE(ctx.designDirty());
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(file("ro.Vqd"), saved));
    EXPECT_EQ(saved.CustomerName + saved.CustomerCode, "ACME");
}

// A save never writes through a link the system would not follow. In a sticky folder anyone may
// write (a team's drop folder), another user has made plan.Vqd and 说明.Dsc links to files of the
// saver's outside it. 另存为 and the remark save ask nothing (the save would replace no file) and
// are refused by their own messages (1334, 1344), which say the link is why: the files keep their bytes, the
// links stay, the design is still to be saved. Run as the administrator, whom the guard binds too.
TEST_F(KeptFiles, ASaveThroughAnotherUsersLinkInASharedFolderIsRefused) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    MainWindow& w = runActive();
    const fs::path drop = folder.path() / "drop";
    fs::create_directory(drop);
    ASSERT_EQ(::chmod(drop.c_str(), 01777), 0);
    test::writeBytes(file("notes.txt"), "my notes");
    test::writeBytes(file("notes.Dsc"), "my remark");
    const struct {
        const char* link;
        const char* target;
        const char* command;
        int refused;
    } saves[] = {{"plan.Vqd", "notes.txt", "mnuFileSaveAs", 1334},
                 {"说明.Dsc", "notes.Dsc", "mnuDscSave", 1344}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.command);
        const fs::path link = drop / save.link;
        fs::create_symlink(file(save.target), link);
        ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
        const std::string before = test::readBytes(file(save.target));
        auto* customer = test::box(w, "txtCtm");
        customer->setFocus();
        customer->selectAll();
        QTest::keyClicks(customer, "ACME");
        test::control<uikit::RemarkBox>(w, "txtDsc")->setText(QStringLiteral("浸漆"));
        box.clear();
        box.answer(MessageAnswer::Yes);
        dialogs.answerSave(link.string());
        w.runCommand(save.command);
        // No question: the save would replace no file there. The refusal only, saying why.
        ASSERT_EQ(box.codes(), std::vector<int>{save.refused});
        EXPECT_TRUE(box.shown()[0].text.ends_with(
            "\r\n\r\n" + link.string() +
            "：路径经过其他用户在公用文件夹中建立的链接，系统不允许跟随这个链接。"))
            << box.shown()[0].text;
        EXPECT_TRUE(same(test::readBytes(file(save.target)), before));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(ctx.designDirty());
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drop)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"plan.Vqd", "说明.Dsc"}));  // no temporary left
}

// A save judges every link on its path, as the system would walk it. In a team's sticky folder
// anyone may write, `team` is a link to the saver's own folder and `chain` a link of the folder's
// owner to `team`. The design is saved as share/team/plan.Vqd while `team` is the folder owner's;
// then `team` is another user's. 另存为, 保存 and 保存备注文件 (both boxes) through it, to a file
// the saver has there and to a new name, ask nothing (there is no file the save would replace)
// and are refused by their own messages (1334, 1344): the saver's files keep their bytes, no file
// is made, the design is still to be saved. So as the administrator, whom the walk binds too, and
// as an ordinary user (in a child). Through `ok`, the folder owner's link, 另存为 asks about the
// file it replaces (1332) and writes it, and 保存 then writes it without a question.
TEST_F(KeptFiles, ASaveJudgesEveryLinkOnItsPath) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    MainWindow& w = runActive();
    const fs::path team = folder.path() / "team";
    fs::create_directory(team);
    const test::SharedFolder shared(team, 0);
    ASSERT_TRUE(shared.ok());
    ASSERT_TRUE(test::makeLinkOf(0, shared.share / "chain", "team"));
    test::writeBytes(shared.home / "old.Vqd", "my design");
    test::writeBytes(shared.home / "old.Dsc", "my remark");
    ASSERT_EQ(::lchown((shared.share / "team").c_str(), 0, 0), 0);
    saveAs(w, "team/share/team/plan.Vqd");
    const std::string plan = test::readBytes(shared.home / "plan.Vqd");
    ASSERT_EQ(::lchown((shared.share / "team").c_str(), test::kOtherUser, test::kOtherUser), 0);

    auto* customer = test::box(w, "txtCtm");
    customer->setFocus();
    customer->selectAll();
    QTest::keyClicks(customer, "ACME");
    test::control<uikit::RemarkBox>(w, "txtDsc")->setText(QStringLiteral("浸漆"));
    test::control<uikit::RemarkBox>(w, "txtMake")->setText(QStringLiteral("烘干"));
    const struct {
        const char* command;
        const char* path;  // from the shared folder's parent; none: the design's own file
        int refused;
    } saves[] = {
        {"mnuFileSave", nullptr, 1334},
        {"mnuFileSaveAs", "share/team/old.Vqd", 1334},
        {"mnuFileSaveAs", "share/chain/old.Vqd", 1334},
        {"mnuFileSaveAs", "share/team/plan2.Vqd", 1334},
        {"mnuFileSave", nullptr, 1334},
        {"mnuDscSave", "share/team/old.Dsc", 1344},
        {"mnuDscSave", "share/chain/new.Dsc", 1344},
        {"mnuMakeDscSave", "share/team/old.Dsc", 1344},
        {"mnuMakeDscSave", "share/team/new.Dsc", 1344},
    };
    // Each save as the user meets it; 0 when every one was refused as it should be and changed
    // nothing, each one that was not written out.
    const auto refusals = [&] {
        int fails = 0;
        for (const auto& save : saves) {
            box.clear();
            box.answer(MessageAnswer::Yes);
            if (save.path) dialogs.answerSave((team / save.path).string());
            w.runCommand(save.command);
            if (box.codes() != std::vector<int>{save.refused} ||
                test::readBytes(shared.home / "old.Vqd") != "my design" ||
                test::readBytes(shared.home / "old.Dsc") != "my remark" ||
                test::readBytes(shared.home / "plan.Vqd") != plan || !ctx.designDirty()) {
                std::cerr << save.command << " " << (save.path ? save.path : "")
                          << ": not refused as it should be, told";
                for (const int code : box.codes()) std::cerr << " " << code;
                std::cerr << ", design to be saved " << ctx.designDirty() << "\n";
                ++fails;
            }
        }
        return fails;
    };
    const auto names = [&] {
        std::vector<std::string> in;
        for (const auto& e : fs::directory_iterator(shared.home)) in.push_back(e.path().filename());
        std::sort(in.begin(), in.end());
        return in;
    };
    EXPECT_EQ(refusals(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"old.Dsc", "old.Vqd", "plan.Vqd"}));
    // The same as an ordinary user, whose folder `home` now is. That the walk reaches it for that
    // user is shown by a remark saved through the folder owner's link.
    // (The program's settings, which Save writes too, are that user's as well.)
    ASSERT_EQ(::chmod(folder.str().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(fs::path(path("Data")).parent_path().c_str(), 0755), 0);
    ASSERT_TRUE(test::giveToOrdinaryUser({path("Data")}));
    for (const char* name : {"", "old.Vqd", "old.Dsc", "plan.Vqd"}) {
        ASSERT_EQ(::chown((shared.home / name).c_str(), test::kNobody, test::kNobody), 0) << name;
    }
    EXPECT_EQ(test::asOrdinaryUser([&] {
                  if (const int fails = refusals()) return fails;
                  box.clear();
                  dialogs.answerSave((shared.share / "ok" / "mine.Dsc").string());
                  w.runCommand("mnuDscSave");
                  return box.codes().empty() && fs::file_size(shared.home / "mine.Dsc") > 0 ? 0 : 100;
              }),
              0);
    EXPECT_EQ(names(), (std::vector<std::string>{"mine.Dsc", "old.Dsc", "old.Vqd", "plan.Vqd"}));

    // Through the folder owner's link: the question, then the file it asked about.
    box.clear();
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave((shared.share / "ok" / "old.Vqd").string());
    w.runCommand("mnuFileSaveAs");
    EXPECT_EQ(box.codes(), std::vector<int>{0});
    EXPECT_FALSE(ctx.designDirty());
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile((shared.home / "old.Vqd").string(), saved));
    EXPECT_EQ(saved.CustomerName + saved.CustomerCode, "ACME");
    customer->setFocus();
    QTest::keyClicks(customer, "2");
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FALSE(ctx.designDirty());
    ASSERT_TRUE(readDesignFile((shared.home / "old.Vqd").string(), saved));
    EXPECT_EQ(saved.CustomerName + saved.CustomerCode, "ACME2");
    EXPECT_TRUE(fs::is_symlink(shared.share / "ok"));
}

// Every save writes its own file and nothing else. Each save of the window (the design's 另存为
// and 保存, the settings by the options' 确定, a remark file of either box) over a file with the
// user's files beside it (a backup, a version, a name like a temporary's) writes the file and
// leaves those; over a named pipe, a link to one or a device (as root, made in the test's folder)
// it is told by its own message (1334, 1335, 1344; 另存为 and the remarks asking 1332 first), the
// pipe or device stays, and nothing is written beside it. A design not written stays to be saved.
TEST_F(KeptFiles, EachSaveWritesOnlyItsFileAndRefusesWhatIsNoFile) {
    namespace fs = std::filesystem;
    MainWindow& w = runActive();
    ctx.Settings.UserDir = folder.str() + "/";
    saveAs(w, "plan.Vqd");
    auto* customer = test::box(w, "txtCtm");
    const auto edit = [&](const char* text) {
        w.runCommand("mnuViewTech");
        customer->setFocus();
        customer->selectAll();
        QTest::keyClicks(customer, text);
        for (const char* remark : {"txtDsc", "txtMake"})
            test::control<uikit::RemarkBox>(w, remark)->setText(QString::fromUtf8(text));
    };
    struct Save {
        const char* what;
        fs::path file;
        std::function<void()> run;  // after the edit
        std::vector<int> refused;   // the codes when the file is no regular file
        bool design;
        std::string written() const { return test::readBytes(file.string()); }
    };
    const fs::path settings = path("Data/Kolvar.dat");
    const Save saves[] = {
        {"另存为",
         file("plan.Vqd"),
         [&] {
             box.answer(MessageAnswer::Yes);
             dialogs.answerSave(file("plan.Vqd"));
             w.runCommand("mnuFileSaveAs");
         },
         {0, 1334},
         true},
        {"保存", file("plan.Vqd"), [&] { w.runCommand("mnuFileSave"); }, {1334}, true},
        {"the settings",
         settings,
         [&] {
             ctx.SettingsSaveFailShown = false;  // told once a run: each case is a run of its own here
             optionsOk(w);
         },
         {1335},
         false},
        {"a remark file",
         file("note.Dsc"),
         [&] {
             box.answer(MessageAnswer::Yes);
             dialogs.answerSave(file("note.Dsc"));
             w.runCommand("mnuDscSave");
         },
         {0, 1344},
         false},
        {"a production remark file",
         file("make.Dsc"),
         [&] {
             box.answer(MessageAnswer::Yes);
             dialogs.answerSave(file("make.Dsc"));
             w.runCommand("mnuMakeDscSave");
         },
         {0, 1344},
         false},
    };
    const bool root = ::geteuid() == 0;
    int edits = 0;
    for (const Save& save : saves) {
        const fs::path dir = save.file.parent_path();
        const std::string name = save.file.filename().string();
        const std::vector<std::string> neighbours = {"." + name + ".backup", "." + name + ".2026v1",
                                                     "." + name + ".a1B2c3", name + ".old"};
        for (const std::string& n : neighbours) test::writeBytes(dir / n, "the user's " + n);
        const auto listing = [&dir] {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
            std::sort(names.begin(), names.end());
            return names;
        };
        const auto neighboursKept = [&] {
            for (const std::string& n : neighbours)
                EXPECT_EQ(test::readBytes(dir / n), "the user's " + n) << n;
        };
        // Over a file of other bytes: written, the neighbours kept.
        {
            SCOPED_TRACE(std::string(save.what) + " over its file");
            test::writeBytes(save.file, "old");
            const std::vector<std::string> before = listing();
            edit(("ACME" + std::to_string(++edits)).c_str());
            box.clear();
            save.run();
            EXPECT_EQ(box.codes(), save.refused.front() == 0 ? std::vector<int>{0} : std::vector<int>{});
            EXPECT_NE(save.written(), "old");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save.file)));
            EXPECT_EQ(listing(), before);
            neighboursKept();
            EXPECT_TRUE(!save.design || !ctx.designDirty());
        }
        // What is no file stands at the name: told, left, nothing beside it.
        const fs::path saved = dir / (name + ".saved");
        fs::rename(save.file, saved);
        struct Target {
            const char* what;
            fs::file_type type;
            std::function<bool()> make;
        };
        const Target targets[] = {
            {"a named pipe", fs::file_type::fifo, [&] { return ::mkfifo(save.file.c_str(), 0600) == 0; }},
            {"a link to a named pipe", fs::file_type::fifo,
             [&] {
                 fs::create_symlink(folder.path() / "pipe", save.file);
                 return ::mkfifo((folder.path() / "pipe").c_str(), 0600) == 0;
             }},
            {"a link to a device", fs::file_type::character,
             [&] {
                 fs::create_symlink(folder.path() / "null", save.file);
                 return root && ::mknod((folder.path() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
             }},
        };
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(save.what) + " over " + t.what);
            const bool made = t.make();
            if (made) {
                const test::Watchdog watchdog;
                const std::vector<std::string> before = listing();
                edit(("ACME" + std::to_string(++edits)).c_str());
                box.clear();
                save.run();
                EXPECT_EQ(box.codes(), save.refused);
                EXPECT_EQ(fs::status(save.file).type(), t.type);
                EXPECT_EQ(listing(), before);
                neighboursKept();
                EXPECT_TRUE(!save.design || ctx.designDirty()) << "the design is still to be saved";
            }
            fs::remove(save.file);
            fs::remove(folder.path() / "pipe");
            fs::remove(folder.path() / "null");
        }
        fs::rename(saved, save.file);
        for (const std::string& n : neighbours) fs::remove(dir / n);
    }
    // The system's null device is still one.
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

}  // namespace
