// The options dialog built alone over a copy of the program folder, driven with the keys: every
// box typed and every list picked goes through OK into the settings and the design and comes
// back in its own control when the dialog opens again; and the two naming formats enable the
// boxes they use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "options/ui/OptionsDialogFixture.h"  // tests/options
#include "shell/SettingsFile.h"
#include "support/Controls.h"

namespace kolvar::test {
namespace {

class OptionsDialogFields : public OptionsDialogFixture {
protected:
    // Shows a tab by a click on its label in the strip.
    static void showTab(options::OptionsDialog& d, int tab) {
        QTest::mouseClick(control<QLabel>(d, QStringLiteral("lblmenu_%1").arg(tab)), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
    }
    // Replaces a box's text as the user types it; Chinese text comes from the input method.
    static void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(e, c.toLatin1());
            } else {
                QInputMethodEvent ev;
                ev.setCommitString(QString(c));
                QApplication::sendEvent(e, &ev);
            }
        }
    }
    // Picks the entry at a position of a list: Home, then Down.
    static void pick(QComboBox* c, int position) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < position; ++i) QTest::keyClick(c, Qt::Key_Down);
    }
    static std::string shown(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
        ADD_FAILURE() << "no box or list: " << w->objectName().toStdString();
        return {};
    }
};

TEST_F(OptionsDialogFields, EveryControlShowsAgainWhatOkStored) {
    // Settings that give the controls of one kind different texts, so that each shows its own.
    SettingsRecord& st = ctx.Settings;
    st.CompanyName = "Kolvar 电器";
    st.FileNameHead = "FH";
    st.OrderNoHead = "OH";
    st.FileSeqNo = 5;
    st.OrderSeqNo = 9;
    st.OrderNoMode = 0;
    st.OCustDisp = 0;
    st.CoreMatEIF = "50WW1000";
    st.CoreMatGEB = "B50A1000";
    st.RegulMargin = 0.05f;
    st.RiseMargin = 0.5f;
    ctx.Design.PriLineLib = "SWG";
    ctx.Design.SecLineLib = "Al";
    TempDir userDir;
    // What a control shows when the dialog opens; then a typed text, or a list entry picked by
    // its position, and the text it shows when the dialog opens again after OK.
    struct Field {
        int tab;
        const char* name;
        std::string atOpen;
        std::string typed;  // empty: picked
        int position;
        std::string expected;
    };
    const std::string none;
    const Field fields[] = {
        {1, "txtUserDir", ctx.Dirs.ProgramDir + "User/", userDir.str(), -1, userDir.str() + "/"},
        {1, "Combo2", "自动(序号自动增加)", none, 2, "自定义"},
        {1, "cboSave", "序号", none, 7,
         "自定义头/序号"},  // before its header and sequence boxes: it enables them
        {1, "Text3", "FH", "TR", -1, "TR"},
        {1, "Combo3", "_", "=", -1, "="},
        {1, "txtNo", "5", "42", -1, "42"},
        {1, "cboOCustDisp", "客户代码", none, 2, "客户全部信息"},
        {1, "cboCustDisp", "客户名", "客户代码", -1, "客户代码"},
        {1, "cboONoType", "自动", "自定义", -1, "自定义"},
        {1, "cboStr1", "日期/序号", none, 2, "自定义头/序号"},
        {1, "Text2", "OH", "PO", -1, "PO"},
        {1, "Combo1", "-", "#", -1, "#"},
        {1, "Text1", "9", "77", -1, "77"},
        {2, "cboIMEI", "DW36050", none, 1, "50WW1000"},
        {2, "cboIMEIF", "50WW1000", none, 2, "B50A1000"},
        {2, "cboIMGEB", "B50A1000", none, 3, "H50"},
        {2, "cboISOEI", "EI1", none, 2, "GEB1"},
        {2, "cboISOEIF", "CfgDef", none, 0, "EI1"},
        {2, "cboISOGEB", "GEB1", none, 1, "CfgDef"},
        {2, "cboLine", "SWG", none, 1, "GB6109_1_90-1"},
        {2, "cboLineF", "Al", none, 2, "AWG"},
        {3, "cboIsCls", "B", none, 4, "H"},
        {3, "cboTempC", "40", none, 3, "55"},
        {3, "txtPa", "101.3", "95.5", -1, "95.5"},
        {3, "cboSkill", "熟练工", none, 3, "初级工"},
        {3, "cboCoilDisp", "直接显示", none, 1, "分段差值显示"},
        {3, "cboCu", "经验值", none, 2, "最大值"},
        {3, "cmbBWSel", "黑片", none, 1, "白片"},
        {3, "cboHPs", "软件", none, 1, "自定义"},
        {3, "txtOverVolt", "110", "112", -1, "112"},
        {3, "cboConb", "无", none, 1, "串并组合"},
        {3, "cboRealSel", "0.05", "0.3", -1, "0.3"},
        {3, "cboTempSel", "0.5", "1.5", -1, "1.5"},
        {3, "Combo4", "开", "关", -1, "关"},
        {4, "txtLineFig_1", "360", "400", -1, "400"},
        {4, "txtLineFig_2", "306", "300", -1, "300"},
        {4, "txtLineFig_3", "45", "40", -1, "40"},
        {4, "txtLineFig_4", "70", "80", -1, "80"},
        {4, "txtLineFig_5", "190", "195", -1, "195"},
        {4, "txtLineFig_6", "165", "170", -1, "170"},
        {4, "txtLineFig_7", "14", "20", -1, "20"},
    };
    {
        auto d = open();
        EXPECT_EQ(shown(control<QLineEdit>(*d, "txtName")), "Kolvar 电器");
        EXPECT_FALSE(control<QLineEdit>(*d, "txtName")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(*d, "cboDuL")->isEnabled());  // the reference primary is shown only
        int tab = -1;
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            if (f.tab != tab) showTab(*d, tab = f.tab);
            QWidget* w = control<QWidget>(*d, f.name);
            ASSERT_TRUE(w && w->isVisible() && w->isEnabled());
            EXPECT_EQ(shown(w), f.atOpen);
            if (f.position >= 0) {
                pick(qobject_cast<QComboBox*>(w), f.position);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                ASSERT_TRUE(c->isEditable());
                type(c->lineEdit(), QString::fromStdString(f.typed));
            } else {
                type(qobject_cast<QLineEdit*>(w), QString::fromStdString(f.typed));
            }
            EXPECT_EQ(shown(w), f.typed.empty() ? f.expected : f.typed);
        }
        showTab(*d, 2);
        QTest::mouseClick(control<QPushButton>(*d, "cmdApply"), Qt::LeftButton);
        ASSERT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(box.shown().empty());
    }
    auto again = open();
    EXPECT_EQ(again->shownTab(), 2);
    EXPECT_TRUE(control<QWidget>(*again, "fraOption_2")->isVisible());
    for (const Field& f : fields) EXPECT_EQ(shown(control<QWidget>(*again, f.name)), f.expected) << f.name;
    EXPECT_EQ(ctx.Settings.UserDir, userDir.str() + "/");
    EXPECT_EQ(ctx.Design.PriLineLib, "GB6109_1_90-1");
    EXPECT_EQ(ctx.Settings.LineFig(7), 20);
}

// Each naming format enables the header and sequence boxes it uses, for the design file names
// and for the order numbers alike.
TEST_F(OptionsDialogFields, EachFormatEnablesTheBoxesItUses) {
    struct Case {
        const char* format;
        int position;
        const char* header;
        const char* sequence;
        bool headerOn, sequenceOn;
    };
    const Case cases[] = {
        {"cboSave", 0, "Text3", "txtNo", false, true},  {"cboSave", 1, "Text3", "txtNo", false, false},
        {"cboSave", 4, "Text3", "txtNo", false, true},  {"cboSave", 5, "Text3", "txtNo", false, false},
        {"cboSave", 7, "Text3", "txtNo", true, true},   {"cboStr1", 0, "Text2", "Text1", false, false},
        {"cboStr1", 1, "Text2", "Text1", false, true},  {"cboStr1", 2, "Text2", "Text1", true, true},
        {"cboStr1", 3, "Text2", "Text1", false, false}, {"cboStr1", 4, "Text2", "Text1", false, true},
    };
    auto d = open();
    showTab(*d, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.position));
        pick(control<QComboBox>(*d, c.format), c.position);
        EXPECT_EQ(control<QLineEdit>(*d, c.header)->isEnabled(), c.headerOn);
        EXPECT_EQ(control<QLineEdit>(*d, c.sequence)->isEnabled(), c.sequenceOn);
    }
}

}  // namespace
}  // namespace kolvar::test
