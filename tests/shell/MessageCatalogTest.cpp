// The message catalogue and the composition of the information box.
#include <gtest/gtest.h>

#include <vector>

#include "shell/MessageCatalog.h"
#include "shell/Problem.h"

namespace kolvar {
namespace {

struct RecordingBox : MessageBoxSeam {
    std::vector<MessageBoxRequest> shown;
    MessageAnswer showMessageBox(const MessageBoxRequest& r) override {
        shown.push_back(r);
        return MessageAnswer::Ok;
    }
};

const std::string kBreak2 = "\r\n\r\n";

TEST(MessageCatalog, ShowMessageComposesTextAndTitle) {
    struct Case {
        int code;
        std::string body;
        std::string title;
    };
    const Case cases[] = {
        {1014, "铁心规格必须指定！ ", " 数据输入错误"},
        {1103, "线包温升超过130度。 ", " 温度计算错误"},
        {1102, "温升为负值错误。 " + kBreak2 + "温升没有修正。 ", " 温度计算错误"},
        {1104, "未知类型计算错误。 " + kBreak2 + "温升没有修正。 ", " 温度计算错误"},
        {1100, "大气压超范围。 " + kBreak2 + "温升没有进行气压修正。 ", " 数据超范围错误"},
        {1101, "修正系数计算错误。 " + kBreak2 + "温升没有进行气压修正。 ", " 温度计算错误"},
        {1107, "参数设置不合理。可能原因： " + kBreak2 + "调整率、磁通密度偏大、铁心偏小。 ",
         " 数据输入错误"},
        {1330, "找不到引出线底图文件，显示异常！ " + kBreak2 + "可能原因，文件被移走或删除！ ",
         " 图形文件丢失错误"},
        // A file told by its cause: too large, or there and unreadable.
        {1360, "图像文件过大（图像超过 2048 × 2048 像素，或文件超过 17 MB），不能显示，图形没有改变！ ",
         " 数据超范围错误"},
        {1361, "设计文件无法读取（没有读取权限或读取出错），无法打开！ ", " 错误提示"},
        {1362, "所选文件超过设计文件的最大长度，不是设计文件，无法打开！ ", " 错误提示"},
        {1363,
         "程序文件夹中的结构图库 KLVC.dll 或 KLVBW.dll 超过 32 MB，不是本程序的结构图库，无法显示结构图！ ",
         " 数据超范围错误"},
        {1364, "备注文件无法读取（没有读取权限或读取出错），备注没有改变！ ", " 错误提示"},
        {1348, "所选文件的备注超过 65535 字节（每个换行计两个字节），不是备注文件，备注没有改变！ ",
         " 错误提示"},
        {1370,
         "引出线底图文件不是可以读取的图像文件（没有读取权限、读取出错或不是图像），引出线图没有改变！ ",
         " 错误提示"},
        {1371,
         "程序文件夹中的结构图库 KLVC.dll 或 KLVBW.dll 无法读取（没有读取权限或读取出错），无法显示结构图！ ",
         " 错误提示"},
        // A library write refused by its cause.
        {1372,
         "数据库文件不能写入（文件或所在的文件夹是只读的，或没有写入权限），数据没有写入，数据库保持原样！ ",
         " 数据保存提示"},
        {1373, "找不到数据库文件（可能已被移走或删除），数据没有写入！ ", " 数据库文件丢失错误"},
        // A library read or write refused for a cause of the file's, each saying what to do.
        {1384,
         "数据库文件正被其它程序使用（独占打开或正在写入），等待后仍不能读写，数据没有读入或写入，数据库保持"
         "原样。请等"
         "该程序用完或将它关闭后再试！ ",
         " 错误提示"},
        {1385, "数据库文件无法打开（原因见下），其中的数据不能使用，数据库保持原样。请消除该原因后再试！ ",
         " 错误提示"},
        {1386,
         "磁盘空间已满（或文件已达到允许的最大长度），数据没有写入，数据库保持原样。请在数据库所在的磁盘上腾"
         "出空间后"
         "再保存！ ",
         " 数据保存提示"},
        {1374, "设计文件中的备注超过 65535 字节（每个换行计两个字节），文件中放不下。请删减备注后再保存！ ",
         " 数据保存提示"},
        {2002,
         "Lib 文件夹中找不到 IsoMLib.Mdb 文件！ " + kBreak2 + "设计结果中将不含绝缘层厚度和绕组外包厚度。 ",
         " 数据库文件丢失错误"},
        {1008, "次级第一行电流数据无效！ ", " 数据输入错误"},
        {1112, "散热系数缺失。       ", " 散热数据缺失错误"},
        {1301, "该规格王字型骨架数据缺少或不完整！ ", " 数据库数据错误"},
        {1315, "数据库被错误修改。", " 数据库数据错误"},
        {1303, "数据库中无该材料数据！ ", " 材料数据缺失错误"},
        {1306, "数据库中无该铁心规格数据！ ", " 铁心数据缺失错误"},
        {1308, "数据被错误修改！ ", " 文件修改错误"},
        {1312, "查询类别没有选择。 ", " 操作错误提示"},
        {2009, "Lib 文件夹中找不到 OrderLib.Mdb 文件！ ", " 数据库文件丢失错误"},
        {1318, "单价没有保存，数据库文件可能被其它程序占用。 ", " 错误提示"},
        {2014, "Data 目录中找不到 Kolvar.dat 数据文件！ ", " 文件丢失错误"},
        {2015, "IsoMLib.Mdb 数据库中无该数据表！ ", " 找不到数据表错误 "},
        {2016, "Data 目录中的 Kolvar.dat 数据文件无法读取（没有读取权限或读取出错）！ ", " 错误提示"},
        {2017, "Data 目录中的 Kolvar.dat 数据文件不完整或已损坏，读不出的设置改用初始值！ ", " 文件修改错误"},
        {2040, "基准组设置错误。 ", " 用户设置错误"},
        {2050, "设计自耦变压器时，应将初级绕组组合设置为 \"无\" ！ ", " 选项设置错误"},
        {2200, "GEB铁心为保留内容，不含自动设计。 ", " 错误提示"},
        {2020, "Data 文件夹中找不到数据文件 EI.dat！ ", ""},  // outside the title table
        {2010, "自定义设计中磁参数数据输入被取消！ ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RecordingBox box;
        int pending = c.code;
        tell(box, takePending(pending));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, "错误代码：" + std::to_string(c.code) + kBreak2 + c.body);
        EXPECT_EQ(box.shown[0].title, c.title);
        EXPECT_EQ(box.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(box.shown[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(pending, 0);
    }
}

TEST(MessageCatalog, ShowMessageClearsThePendingCodeWhateverWasShown) {
    RecordingBox box;
    int pending = 1300;
    KolvarModule::ShowMessage(box, 2001, pending);
    EXPECT_EQ(pending, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "错误代码：2001\r\n\r\nLib 文件夹中找不到 LineLib.Mdb 文件！ ");
}

TEST(MessageCatalog, TextsKeepTheirStoredBlanks) {
    EXPECT_EQ(catalogText(1900), "错误代码：");
    EXPECT_EQ(catalogText(1081), "GEB铁心为保留内容，不含自动设计。");
    EXPECT_EQ(catalogText(1921), "找不到数据表错误 ");
    EXPECT_EQ(catalogText(1310), "您只保存了");
    EXPECT_EQ(catalogText(2118), "请与Ostrel科技联系。");
    EXPECT_EQ(catalogText(2012), "程序需要的显示器分辨率为 1024 × 768！ ");
    EXPECT_EQ(catalogText(1332), "同名文件已经存在。覆盖该文件吗？ ");
    EXPECT_TRUE(catalogText(1031).empty());  // not in this program's catalogue
    EXPECT_FALSE(hasCatalogText(1914));
}

// Every id that some part of the program raises, shows or loads has a text.
TEST(MessageCatalog, EveryUsedIdHasAText) {
    const int used[] = {
        // input checks and design codes
        1001,
        1002,
        1003,
        1005,
        1006,
        1007,
        1008,
        1009,
        1010,
        1011,
        1012,
        1013,
        1014,
        1015,
        1016,
        1017,
        1018,
        1019,
        1022,
        1023,
        1024,
        1027,
        1028,
        1029,
        1030,
        1038,
        1039,
        1040,
        1100,
        1101,
        1102,
        1103,
        1104,
        1107,
        1112,
        1300,
        1301,
        1302,
        1303,
        1306,
        1307,
        1308,
        1312,
        1315,
        1330,
        2001,
        2002,
        2004,
        2005,
        2009,
        2010,
        2014,
        2015,
        2016,
        2017,
        2020,
        2021,
        2022,
        2023,
        2024,
        2025,
        2040,
        2050,
        2200,
        // questions, notices and texts put together by the windows
        1080,
        1082,
        1313,
        1314,
        1332,
        2000,
        2012,
        2013,
        2110,
        2111,
        2112,
        2113,
        2114,
        2115,
        2116,
        2117,
        2118,
        // headings, titles and second texts
        1105,
        1106,
        1108,
        1331,
        2003,
        1900,
        1901,
        1902,
        1903,
        1904,
        1905,
        1906,
        1907,
        1908,
        1909,
        1910,
        1911,
        1912,
        1913,
        1915,
        1917,
        1918,
        1919,
        1920,
        1921,
        1922,
        1924,
    };
    for (int id : used) {
        EXPECT_TRUE(hasCatalogText(id)) << id;
        EXPECT_FALSE(catalogText(id).empty()) << id;
        if (int t = messageTitleId(id)) {
            EXPECT_TRUE(hasCatalogText(t)) << id;
        }
        if (int s = messageSecondTextId(id)) {
            EXPECT_TRUE(hasCatalogText(s)) << id;
        }
    }
}

}  // namespace
}  // namespace kolvar
