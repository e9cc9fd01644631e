// The options dialog built alone: the refusal of a missing user folder, the browse, the naming
// formats' inputs, the customer display and the tab kept, read from the settings, the program
// copy's settings file and what the store asks of the window; and the hidden notice.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "options/ui/OptionsDialogFixture.h"  // tests/options
#include "shell/SettingsFile.h"
#include "support/Controls.h"
#include "support/TestSupport.h"

namespace kolvar::options {
namespace {

class OptionsDialogTest : public test::OptionsDialogFixture {
protected:
    test::TempDir aside;
};

TEST_F(OptionsDialogTest, OptionsRefuseAMissingUserFolderAndKeepTextOnACancelledBrowse) {
    ctx.Settings.OptionsTab = 9;  // as a settings file may hold it
    const std::string missing = aside / "no-such-folder";
    {
        std::unique_ptr<OptionsDialog> o = open();
        EXPECT_EQ(o->shownTab(), 4);
        EXPECT_TRUE(test::control<QWidget>(*o, "fraOption_4")->isVisibleTo(o.get()));
        auto* dir = test::control<QLineEdit>(*o, "txtUserDir");
        dir->setText(QString::fromStdString(missing));
        dialogs.answerFolder(std::nullopt);
        o->cmdChange_Click();
        EXPECT_EQ(dir->text().toStdString(), missing);  // a cancelled browse keeps the text
        test::control<QPushButton>(*o, "cmdApply")->click();
        EXPECT_EQ(box.codes(), std::vector<int>{2011});
        EXPECT_EQ(o->result(), 0);  // still open
        dialogs.answerFolder(aside.str());
        o->cmdChange_Click();
        EXPECT_EQ(dir->text().toStdString(), aside.str() + "/");
        test::control<QComboBox>(*o, "cboTempC")->setCurrentText("25");
        test::control<QPushButton>(*o, "cmdApply")->click();
        EXPECT_EQ(o->result(), QDialog::Accepted);
    }
    EXPECT_EQ(ctx.Settings.UserDir, aside.str() + "/");
    EXPECT_EQ(ctx.Dirs.UserDir, aside.str() + "/");
    EXPECT_EQ(ctx.Design.Ambient, 25);
    EXPECT_EQ(host.safetyCell11, "25");  // the window shows it in MSFlexGrid4 (1, 1)
    SettingsRecord onDisk;
    ASSERT_TRUE(decodeSettings(test::readBytes(prog.path("Data/Kolvar.dat")), onDisk));
    EXPECT_EQ(onDisk.UserDir, aside.str() + "/");
}

TEST_F(OptionsDialogTest, OptionsFormatsEnableTheirInputsAndCustomerDisplayShowsAtOnce) {
    ctx.Design.CustomerCode = "C-17";
    ctx.Design.CustomerName = "东方";
    {
        std::unique_ptr<OptionsDialog> o = open();
        auto* save = test::control<QComboBox>(*o, "cboSave");
        save->setCurrentText("订单号");
        EXPECT_FALSE(test::control<QLineEdit>(*o, "txtNo")->isEnabled());
        EXPECT_FALSE(test::control<QLineEdit>(*o, "Text3")->isEnabled());
        save->setCurrentText("自定义头/序号");
        EXPECT_TRUE(test::control<QLineEdit>(*o, "Text3")->isEnabled());
        test::control<QLineEdit>(*o, "Text3")->setText("TR");
        test::control<QComboBox>(*o, "cboCustDisp")->setCurrentIndex(1);
        test::control<QLineEdit>(*o, "txtLineFig_1")->setText("200");
        test::control<QLineEdit>(*o, "txtLineFig_2")->setText("300");
        o->lblmenu_Click(2);
        EXPECT_EQ(ctx.Settings.OptionsTab, 2);
        test::control<QPushButton>(*o, "cmdApply")->click();
    }
    EXPECT_EQ(ctx.Settings.FileNameFormat, 7);
    EXPECT_EQ(ctx.Settings.FileNameHead, "TR");
    EXPECT_EQ(ctx.Settings.CustDisp, 0);
    EXPECT_EQ(host.customerBox, "C-17");  // the window shows it in txtCtm
    EXPECT_EQ(ctx.Settings.LineFig(2), 200);
    SettingsRecord onDisk;
    ASSERT_TRUE(decodeSettings(test::readBytes(prog.path("Data/Kolvar.dat")), onDisk));
    EXPECT_EQ(onDisk.FileNameFormat, 7);
    EXPECT_EQ(onDisk.OptionsTab, 2);
}

TEST_F(OptionsDialogTest, HiddenNoticeShowsOnThe39thClick) {
    {
        std::unique_ptr<OptionsDialog> o = open();
        for (int i = 0; i < 38; ++i) o->Label1_Click(32);
        EXPECT_TRUE(box.shown().empty());
    }
    std::unique_ptr<OptionsDialog> o = open();
    o->Label1_Click(32);  // the counter lives for the run
    EXPECT_EQ(box.shown().size(), 1u);
}

}  // namespace
}  // namespace kolvar::options
