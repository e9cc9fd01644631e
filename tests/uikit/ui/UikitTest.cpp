/*
 * Checks the widget kit's conversions and Qt-facing pieces: twips and points to pixels, stored
 * colours, font substitution, dialog filters, Qt's Chinese catalogue, the help window, locale
 * dates and the input box. Tests that build widgets first call uiApp for a running application;
 * the pure conversions need none.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/HelpWindow.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/QtDateLocale.h"
#include "uikit/ui/QtFileDialogs.h"
#include "uikit/ui/QtTranslations.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

using namespace kolvar::uikit;
using kolvar::FileDialogRequest;

TEST(Twips, FifteenTwipsMakeOnePixelAndLayoutsDoNotOverlap) {
    EXPECT_EQ(twipsToPixels(15360), 1024);
    EXPECT_EQ(twipsToPixels(11520), 768);
    EXPECT_EQ(twipsToPixels(-20000), -1333);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    // Two frames side by side at 240 + 4800 and 5160: the first ends before the second begins.
    const QRect a = twipsRect(240, 1900, 4800, 2105);
    const QRect b = twipsRect(5160, 1900, 4770, 2105);
    EXPECT_LT(a.right(), b.left());
    EXPECT_EQ(a, QRect(16, 127, 320, 140));
    // Points convert at four pixels to three points: 9 pt gives 12 px.
    EXPECT_EQ(pointsToPixels(9), 12);
    EXPECT_EQ(pointsToPixels(18), 24);
}

// Stored colours keep red in the low byte and blue in the high one; the system colour values
// resolve to fixed colours here, white for the window background and black for button text.
TEST(Colors, StoredValuesKeepRedInTheLowByteAndSystemColoursResolve) {
    EXPECT_EQ(fromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(fromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(fromBgr(kTitleBlue), QColor(0x0A, 0x79, 0x99));
    EXPECT_EQ(toBgr(QColor(0x0A, 0x79, 0x99)), kTitleBlue);
    EXPECT_EQ(fromBgr(kSysWindowBackground), QColor(255, 255, 255));
    EXPECT_EQ(fromBgr(kSysButtonText), QColor(0, 0, 0));
    EXPECT_TRUE(isSystemColor(kSysButtonText));
    EXPECT_FALSE(isSystemColor(kGreyCell));
}

TEST(Fonts, ChineseFormFontsBecomeInstalledCjkFaces) {
    kolvar::test::uiApp();
    EXPECT_EQ(substituteFamily(QStringLiteral("宋体")), QStringLiteral("Noto Sans Mono CJK SC"));
    EXPECT_EQ(substituteFamily(QStringLiteral("隶书")), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(substituteFamily(QStringLiteral("Arial")), QStringLiteral("Arial"));
    const QFont h = headingFont();
    EXPECT_EQ(h.pixelSize(), 24);
    EXPECT_TRUE(h.bold());
    // The face really resolves to a font holding Chinese glyphs.
    const QFontInfo info(defaultFormFont());
    EXPECT_TRUE(info.family().contains(QStringLiteral("CJK"))) << info.family().toStdString();
    // The layouts count a Latin character as half a Chinese one (90 and 180 twips at 9 pt).
    const QFontMetrics fm(defaultFormFont());
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("中")), 12);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("mm")), 12);
}

TEST(FileDialogs, OldFiltersBecomeQtNameFiltersThatMatchAnyCase) {
    // Each description|pattern pair becomes one filter; its masks, separated by semicolons, are
    // shown as written and then again with every letter as a case-blind bracket class.
    EXPECT_EQ(qtNameFilters("备注文件(*.Dsc)|*.Dsc"),
              QStringList{QStringLiteral("备注文件(*.Dsc) (*.[Dd][Ss][Cc])")});
    EXPECT_EQ(qtNameFilters("图片|*.bmp;*.jpg|全部|*.*"),
              (QStringList{QStringLiteral("图片 (*.bmp *.jpg) (*.[Bb][Mm][Pp] *.[Jj][Pp][Gg])"),
                           QStringLiteral("全部 (*.*) (*.*)")}));
    // The library filters name files whose shipped names differ in letter case: each mask
    // matches every spelling of its name, and nothing else, as the dialog's wildcard reads it.
    const QStringList lib = qtNameFilters("(TechLib.MDB)|TechLib.MDB|(WorkLib.MDB)|WorkLib.MDB");
    ASSERT_EQ(lib.size(), 2);
    EXPECT_EQ(lib[0], QStringLiteral("(TechLib.MDB) ([Tt][Ee][Cc][Hh][Ll][Ii][Bb].[Mm][Dd][Bb])"));
    // The wildcard conversion matches the whole name and keeps the dot literal, so a trailing .bak
    // or an underscore in place of the dot fails.
    const QRegularExpression tech(
        QRegularExpression::wildcardToRegularExpression(caseBlindMask(QStringLiteral("TechLib.MDB"))));
    for (const char* name : {"TechLib.mdb", "TECHLIB.MDB", "techlib.Mdb", "TechLib.MDB"})
        EXPECT_TRUE(tech.match(QString::fromLatin1(name)).hasMatch()) << name;
    for (const char* name : {"WorkLib.mdb", "TechLib.mdb.bak", "TechLib_mdb2"})
        EXPECT_FALSE(tech.match(QString::fromLatin1(name)).hasMatch()) << name;
    EXPECT_TRUE(qtNameFilters("").isEmpty());
    // initialPath joins the folder and the file name, but a file name that is already absolute is
    // used as it stands.
    FileDialogRequest r;
    r.initDir = "/opt/Kolvar/Data/";
    r.fileName = "Record1.Dsc";
    EXPECT_EQ(initialPath(r), QStringLiteral("/opt/Kolvar/Data/Record1.Dsc"));
    r.fileName = "/home/u/a.Vqd";
    EXPECT_EQ(initialPath(r), QStringLiteral("/home/u/a.Vqd"));
}

// Qt's own dialogs speak Chinese once the start-up has installed Qt's Chinese catalogue.
TEST(QtTranslations, QtsFileDialogReadsChineseAfterTheStartUpsInstallation) {
    QApplication& app = kolvar::test::uiApp();
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << "Qt's Chinese catalogue is not installed (scripts/setup.sh installs it): "
                     << catalogue.toStdString();
    ASSERT_TRUE(installQtChinese(app));
    QFileDialog dialog(nullptr, QStringLiteral("保存备注文件"));
    // Qt's own dialog is needed: a native dialog has no child button box or fileNameLabel for
    // findChild to reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("文件名称(&N)："));
}

TEST(HelpWindow, ShowsAStagedDocumentAndReportsAMissingOne) {
    kolvar::test::uiApp();
    HelpWindow w;
    const std::string doc = (kolvar::test::stagedProgramDir() / "Help" / "KolvarHelp.html").string();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(doc))) << doc;
    // showDocument returns true for a file that exists and false otherwise, and then the browser
    // shows a missing-file notice instead.
    EXPECT_TRUE(w.showDocument(QString::fromStdString(doc)));
    EXPECT_TRUE(w.browser()->toPlainText().contains(QStringLiteral("自动设计")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kolvar 帮助"));
    kolvar::test::TempDir tmp;
    EXPECT_FALSE(w.showDocument(QString::fromStdString(tmp / "IronSize.html")));
    EXPECT_TRUE(w.browser()->toPlainText().contains(QStringLiteral("找不到帮助文件")));
}

// The system locale's date forms: a Chinese locale reads its own short and long forms and
// writes the short one.
TEST(QtDateLocale, ChineseLocaleReadsItsFormsAndWritesTheShortOne) {
    kolvar::uikit::QtDateLocale loc(QLocale(QLocale::Chinese, QLocale::China));
    const kolvar::CivilDate want{2026, 12, 14};
    const std::string shortForm = loc.shortText(want);
    // The short form the locale writes reads back as the same date; the long form comes from
    // QLocale itself, not from the class.
    EXPECT_EQ(kolvar::readDateText(shortForm, loc), want) << shortForm;
    const std::string longForm = QLocale(QLocale::Chinese, QLocale::China)
                                     .toString(QDate(2026, 12, 14), QLocale::LongFormat)
                                     .toStdString();
    EXPECT_EQ(kolvar::readDateText(longForm, loc), want) << longForm;
    // Text that is no date gives an empty result.
    EXPECT_FALSE(kolvar::readDateText("明天", loc));
}

// A long number written into a narrow box by the program shows its first digits; typing into
// the focused box keeps the cursor after what was typed.
TEST(InputBox, AProgramSetTextShowsFromItsStartTypingKeepsTheCursorAtTheEnd) {
    kolvar::test::uiApp();
    QWidget top;
    auto* box = new kolvar::uikit::InputBox(&top);
    auto* other = new kolvar::uikit::InputBox(&top);
    box->setGeometry(0, 0, 49, 20);
    other->setGeometry(0, 30, 49, 20);
    // The window is shown first so that setFocus can give the boxes focus.
    top.show();
    other->setFocus();
    box->setText(QStringLiteral("9.930425"));
    // With focus in the other box, the text set by the program leaves the cursor at 0, so the
    // narrow box shows the first digits.
    EXPECT_EQ(box->cursorPosition(), 0);
    box->setFocus();
    box->clear();
    for (QChar ch : QStringLiteral("12.5")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("12.5"));
    EXPECT_EQ(box->cursorPosition(), 4);
}
