/*
 * Checks both message boxes the program can be given: the Qt one against a real modal QMessageBox,
 * the scripted one against its queue of answers. The Qt test answers each box from a zero-delay
 * timer that fires inside the modal loop, records what the box showed and presses a button by its
 * text. The scripted test checks the answers it gives and the codes it records.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "shell/ScriptedMessageBox.h"
#include "support/UiTestMain.h"
#include "uikit/ui/QtMessageBox.h"

using namespace kolvar;
using kolvar::ScriptedMessageBox;
using kolvar::uikit::QtMessageBox;

namespace {

// Answers the next modal message box by pressing the button with the given text, after
// recording what the box showed.
struct BoxPresser {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    void press(const QString& buttonText) {
        // A zero-delay timer fires only once the event loop turns, which is inside the modal box's
        // own loop, so press must be called before showMessageBox; the lambda holds this, so the
        // presser must outlive that call.
        QTimer::singleShot(0, [this, buttonText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
                if (b->text() == buttonText) b->click();
            }
        });
    }
};

}  // namespace

TEST(QtMessageBox, ShowsTheRequestAndReportsTheButtonPressed) {
    test::uiApp();
    QtMessageBox seam;
    MessageBoxRequest r;
    r.title = "数据保存提示";
    r.text = "设计没有保存，是否继续退出？ ";
    r.buttons = MessageButtons::YesNo;
    BoxPresser p;
    p.press(QStringLiteral("否(&N)"));
    EXPECT_EQ(seam.showMessageBox(r), MessageAnswer::No);
    EXPECT_EQ(p.title, QStringLiteral("数据保存提示"));
    EXPECT_EQ(p.icon, QMessageBox::Information);
    EXPECT_EQ(p.buttons, (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));

    r.text = "错误代码：1014\r\n\r\n铁心规格必须指定！ ";
    r.buttons = MessageButtons::Ok;
    BoxPresser q;
    q.press(QStringLiteral("确定"));
    EXPECT_EQ(seam.showMessageBox(r), MessageAnswer::Ok);
    // The box shows the request's text with each \r\n turned into \n.
    EXPECT_EQ(q.text, QStringLiteral("错误代码：1014\n\n铁心规格必须指定！ "));
}

TEST(ScriptedMessageBox, AnswersInOrderAndRecordsCodes) {
    ScriptedMessageBox s;
    s.answer(MessageAnswer::Yes);
    MessageBoxRequest q{"设计没有保存，是否继续退出？ ", "数据保存提示", MessageIcon::Information,
                        MessageButtons::YesNo};
    MessageBoxRequest m{"错误代码：2002\r\n\r\nLib 文件夹中找不到 IsoMLib.Mdb 文件！ ", " 数据库文件丢失错误",
                        MessageIcon::Information, MessageButtons::Ok};
    EXPECT_EQ(s.showMessageBox(q), MessageAnswer::Yes);
    EXPECT_EQ(s.showMessageBox(m), MessageAnswer::Ok);
    EXPECT_EQ(s.showMessageBox(q), MessageAnswer::No);  // unscripted question: as if closed
    // A text without a code records 0; unscripted counts both the Ok box and the third question.
    EXPECT_EQ(s.codes(), (std::vector<int>{0, 2002, 0}));
    EXPECT_EQ(s.unscripted(), 2u);
}
