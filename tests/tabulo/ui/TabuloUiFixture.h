// The fixture of the editor window tests: a program copy, scripted boxes and dialogs, and
// keys and input-method text sent to boxes as a user types them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "db/Database.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "tabulo/ui/EditorWindow.h"

namespace kolvar::test {

class TabuloUi : public ::testing::Test {
protected:
    TabuloUi() {
        uiApp();
        env.programDir = prog.dir().string();
        env.box = &box;
        env.dialogs = &dialogs;
        env.endProgram = [this] { ++ended; };
    }
    void sql(const std::string& lib, const std::string& script) {
        db::Database d = db::Database::open(prog.path("Lib/" + lib));
        d.execScript(script);
    }
    long count(const std::string& lib, const std::string& table) {
        db::Database d = db::Database::open(prog.path("Lib/" + lib));
        return d.openTable(table).RecordCount();
    }
    // Keeps the first n records of a table.
    void keep(const std::string& lib, const std::string& table, int n) {
        sql(lib, "DELETE FROM \"" + table + "\" WHERE rowid NOT IN (SELECT rowid FROM \"" + table +
                     "\" ORDER BY rowid LIMIT " + std::to_string(n) + ");");
    }
    // Replaces a box's text as typed by the user.
    static void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(e, c.toLatin1());
            else
                commitChinese(e, QString(c));
        }
    }
    static void commitChinese(QLineEdit* e, const QString& text) {
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QApplication::sendEvent(e, &ev);
    }
    ProgramCopy prog;
    ScriptedMessageBox box;
    ScriptedFileDialogs dialogs;
    tabulo::EditorEnv env;
    int ended = 0;
};

}  // namespace kolvar::test
