// Tabulo's start routine: the lock, Kolvar in the program folder and the token, in that
// order, each refusal silent; and the built program, run from a program copy.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QProcess>
#include <filesystem>

#include "app/tabulo/TabuloMain.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/LineEditWindow.h"
#include "tabulo/ui/NomalEditWindow.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::app_tabulo;

namespace {

class TabuloStartTest : public ::testing::Test {
protected:
    TabuloStartTest() {
        test::uiApp();
        env.programDir = prog.dir().string();
        env.box = &box;
        env.dialogs = &dialogs;
    }
    TabuloStart start(const std::string& args) { return KolvarAdj::Main(env, args, lockPath()); }
    QString lockPath() const { return QString::fromStdString(aside / "Tabulo.lock"); }
    test::ProgramCopy prog;
    test::TempDir aside;
    ScriptedMessageBox box;
    ScriptedFileDialogs dialogs;
    tabulo::EditorEnv env;
};

std::string tok(EditorKind k) {
    return std::string(editorToken(k));
}

}  // namespace

TEST_F(TabuloStartTest, TokensSelectTheirEditorsAndEveryRefusalIsSilent) {
    struct Case {
        std::string args;
        TabuloOutcome want;
        const char* window;  // objectName of the editor made
    } cases[] = {
        {"", TabuloOutcome::NoToken, nullptr},
        {tok(EditorKind::Wire) + " ", TabuloOutcome::NoToken, nullptr},
        {"/opt/x " + tok(EditorKind::Wire), TabuloOutcome::Editor, "frmLine"},
        {tok(EditorKind::Colour), TabuloOutcome::Editor, "frmColorEdit"},
        {tok(EditorKind::General), TabuloOutcome::Editor, "frmNomal"},
        {"/lnwire7", TabuloOutcome::NoToken, nullptr},
        {tok(EditorKind::CorePrice), TabuloOutcome::Editor, "frmIrBoEdit"},
        {tok(EditorKind::OtherCost), TabuloOutcome::Editor, "frmOtherCost"},
        {tok(EditorKind::Bobbin), TabuloOutcome::Editor, "frmBobbinEdit"},
    };
    for (const auto& c : cases) {
        TabuloStart s = start(c.args);
        EXPECT_EQ(s.outcome, c.want) << c.args;
        if (c.window) {
            ASSERT_TRUE(s.window) << c.args;
            EXPECT_EQ(s.window->objectName(), QString::fromLatin1(c.window));
        } else {
            EXPECT_FALSE(s.window) << c.args;
        }
    }
    EXPECT_TRUE(box.shown().empty());
}

TEST_F(TabuloStartTest, ASecondInstanceEndsBeforeAnyOtherTest) {
    TabuloStart first = start(tok(EditorKind::Wire));
    ASSERT_EQ(first.outcome, TabuloOutcome::Editor);
    fs::remove(prog.dir() / "Kolvar");
    EXPECT_EQ(start(tok(EditorKind::Wire)).outcome, TabuloOutcome::SecondInstance);
    first = TabuloStart();  // the first instance ends and lets go of its lock
    EXPECT_EQ(start(tok(EditorKind::Wire)).outcome, TabuloOutcome::MainProgramMissing);
    test::writeBytes(prog.dir() / "kolVAR", "x");
    EXPECT_EQ(start(tok(EditorKind::Wire)).outcome, TabuloOutcome::Editor);
}

// The built program, from a program copy: without a token, and while another process holds the
// lock, it ends at once without a window.
TEST_F(TabuloStartTest, TheBuiltProgramEndsAtOnceWhenRefused) {
    const QString program = QString::fromStdString(prog.path("Tabulo"));
    ASSERT_TRUE(fs::exists(program.toStdString())) << "Tabulo is staged beside Kolvar";
    test::TempDir runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.str()));
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto runs = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(penv);
        p.start(program, args);
        // A program that opened its window would wait for the user: it never ends by itself.
        const bool ended = p.waitForFinished(test::kHangGuardMs);
        if (!ended) p.kill(), p.waitForFinished(test::kHangGuardMs);
        return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    EXPECT_TRUE(runs({}));
    EXPECT_TRUE(runs({QString::fromStdString(tok(EditorKind::Wire)) + " "}));
    QLockFile held(QString::fromStdString(runtime / "Tabulo.lock"));
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(runs({QString::fromStdString(tok(EditorKind::Wire))}));
    held.unlock();
    // Kolvar missing from the copy: ends too, with a valid token and no other instance.
    fs::remove(prog.dir() / "Kolvar");
    EXPECT_TRUE(runs({QString::fromStdString(tok(EditorKind::Colour))}));
}
