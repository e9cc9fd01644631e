#include "shell/MessageCatalog.h"

#include <algorithm>
#include <iterator>

namespace kolvar {

namespace {

struct Entry {
    int id;
    const char* text;
};

// Sorted by id. Texts keep their stored trailing blanks (they do not show in a box).
constexpr Entry kCatalog[] = {
    {1001, "初级第一行始端编号数据无效！ "},
    {1002, "初级第一行终端编号数据无效！ "},
    {1003, "初级第一行电压数据无效！ "},
    {1004, "屏蔽层第一行引线编号数据无效！ "},
    {1005, "次级第一行始端编号数据无效！ "},
    {1006, "次级第一行终端编号数据无效！ "},
    {1007, "次级第一行电压数据无效！ "},
    {1008, "次级第一行电流数据无效！ "},
    {1009, "磁通密度为零或无效！ "},
    {1010, "频率必须大于零！ "},
    {1011, "铁心材料必须指定！ "},
    {1012, "空载电流必须大于零！ "},
    {1013, "骨架结构必须指定！ "},
    {1014, "铁心规格必须指定！ "},
    {1015, "铁心叠厚必须大于零！ "},
    {1016, "磁通密度超范围！ "},
    {1017, "用户指定调整率时必须输入该数据！ "},
    {1018, "用户指定磁通密度时必须输入该数据！ "},
    {1019, "串并组合时初级应当有两个绕组！ "},
    {1020, "自定义设计中空载磁场强度H0数据没有输入！ "},
    {1021, "自定义设计中负载磁场强度H数据没有输入！ "},
    {1022, "自定义设计中单位铁损Ps数据没有输入！ "},
    {1023, "自定义设计中材料密度数据没有输入！ "},
    {1024, "自定义设计中叠装系数没有输入！ "},
    {1025, "自定义设计中空载电流用磁场强度H0数据没有输入！ "},
    {1026, "自定义设计中负载磁场强度超过空载磁场强度！ "},
    {1027, "初级电压顺序错误。 "},
    {1028, "初级抽头绕组电压相同错误。 "},
    {1029, "次级抽头绕组电压顺序错误。 "},
    {1030, "次级抽头绕组电压相同错误。 "},
    {1038, "初级电流密度为零或无效。 "},
    {1039, "次级电流密度为零或无效。 "},
    {1040, "骨架数据为零或无效。 "},
    {1041, "调整率超出范围，应在 -100 到 100 (%) 之间！ "},
    {1042, "工作频率超出范围，应在 10 到 1000 (Hz) 之间！ "},
    {1043, "空载电流超出范围，应在 0 到 100000 (mA) 之间！ "},
    {1044, "铁心叠厚超出范围，应在 1 到 500 (mm) 之间！ "},
    {1045, "引线长度超出范围，应在 0 到 10000 (mm) 之间！ "},
    {1046, "重量限制超出范围，应在 0 到 1000 (kg) 之间！ "},
    {1047, "外形尺寸限制（长、宽、高）超出范围，应在 0 到 2000 (mm) 之间！ "},
    {1048, "数量超出范围，应为 0 到 2147483647 之间的整数！ "},
    {1049, "耐压测试电压超出范围，应在 0 到 10000 (V) 之间！ "},
    {1050, "屏蔽层尺寸超出范围，应在 0 到 10 (mm) 之间！ "},
    {1051, "线径超出所选线库中线规的范围，线径没有改变！ "},
    {1052,
     "自定义铁心材料的数据不是钢片所能有的，设计没有进行。"
     "请在交互设计（F6、F8）打开的“输入自定义参数”中输入该数据，"
     "或在 选项 > 默认参数 > 磁参数选择(H/Ps) 中选“软件”。 "},
    {1080, "设计没有保存，是否继续退出？ "},
    {1081, "GEB铁心为保留内容，不含自动设计。"},
    {1082, "设计没有保存，是否保存？ "},
    {1100, "大气压超范围。 "},
    {1101, "修正系数计算错误。 "},
    {1102, "温升为负值错误。 "},
    {1103, "线包温升超过130度。 "},
    {1104, "未知类型计算错误。 "},
    {1105, "温升没有进行气压修正。 "},
    {1106, "温升没有修正。 "},
    {1107, "参数设置不合理。可能原因： "},
    {1108, "调整率、磁通密度偏大、铁心偏小。 "},
    {1109,
     "线包温升失控：铁心偏小，线包的铜损或体积超出了铁心所能承担的。请加大铁心规格或叠厚，或减小输出功率。 "},
    {1110, "环境温度超出温升计算范围！ "},
    {1111, "次级绕组不足一匝，设计无法完成！ "},
    {1112, "散热系数缺失。       "},
    {1113,
     "绕组压降过大：铁心偏小，承担不了该输出功率。请加大铁心规格或叠厚、减小输出功率，或提高磁通密度、减小电"
     "流密度。 "},
    {1114,
     "线包温升失控：磁通密度偏低，匝数过多，线包的铜损或体积超出了铁心所能承担的。请提高磁通密度，或加大铁心"
     "规格或"
     "叠厚，或减小输出功率。 "},
    {1300, "该规格工字型骨架数据缺少或不完整！ "},
    {1301, "该规格王字型骨架数据缺少或不完整！ "},
    {1302, "该规格抽屉式骨架数据缺少或不完整！ "},
    {1303, "数据库中无该材料数据！ "},
    {1304, "初级有线径超出线库中最大值，请设计为双线并绕！ "},
    {1305, "次级有线径超出线库中最大值，请设计为双线并绕！ "},
    {1306, "数据库中无该铁心规格数据！ "},
    {1307, "数据库中该铁心数据不完整！ "},
    {1308, "数据被错误修改！ "},
    {1309, "您还没有保存过订单，无可显示的信息。 "},
    {1310, "您只保存了"},
    {1311, "条订单。给您显示末条。 "},
    {1312, "查询类别没有选择。 "},
    {1313, "该信息所在订单号："},
    {1314, "查找类别中没有该信息。"},
    {1315, "数据库被错误修改。"},
    {1316, "设计计算中出现运算错误，设计没有完成！ "},
    {1317, "没有能承担该输出功率的候选铁心！ "},
    {1318, "单价没有保存，数据库文件可能被其它程序占用。 "},
    {1330, "找不到引出线底图文件，显示异常！ "},
    {1331, "可能原因，文件被移走或删除！ "},
    {1332, "同名文件已经存在。覆盖该文件吗？ "},
    {1333, "设计文件不存在、已损坏或不完整，无法打开！ "},
    {1334, "设计文件保存失败，原文件没有改变！ "},
    {1335, "无法写入设置文件 Kolvar.dat，设置没有保存！ "},
    {1336, "找不到或无法启动库编辑程序 Tabulo！ "},
    {1337, "骨架数据没有写入骨架库，骨架库保持原样！ "},
    {1338, "程序运行中出现错误，该操作没有完成！ "},
    {1339, "交货日期无法识别，请重新输入！ "},
    {1340, "设计文件中有超出范围的数据，已改用当前设置。 "},
    {1341, "绕组表中有一行数据不全或无效，或排在空行之后，该行不能参与设计。请补全或删除该行！ "},
    {1342, "程序文件夹中的结构图库 KLVC.dll 或 KLVBW.dll 丢失或已损坏，无法显示结构图！ "},
    {1343, "订货库拒绝了这次保存（文字可能超长，或文件被其它程序占用），数据没有保存！ "},
    {1344, "备注文件保存失败，原文件没有改变！ "},
    {1345, "没有显示订单，请先按\"新订单\"建立订单，再保存订货信息！ "},
    {1346, "没有显示客户，请先按\"新客户\"建立客户，再保存客户信息！ "},
    {1347, "所选文件不是可以读取的图像文件，结构图没有改变！ "},
    {1348, "所选文件的备注超过 65535 字节（每个换行计两个字节），不是备注文件，备注没有改变！ "},
    {1349, "客户没有名称，新订单将不属于任何客户。请先输入客户名称并按\"保存客户信息\"，再建立订单！ "},
    {1350, "骨架库已被其它程序修改，本次修改没有保存。是否重新读入骨架数据？ "},
    {1351, "备注超过 65535 字节，文件中放不下，没有保存。请删减备注后再保存！ "},
    {1360, "图像文件过大（图像超过 2048 × 2048 像素，或文件超过 17 MB），不能显示，图形没有改变！ "},
    {1361, "设计文件无法读取（没有读取权限或读取出错），无法打开！ "},
    {1362, "所选文件超过设计文件的最大长度，不是设计文件，无法打开！ "},
    {1363,
     "程序文件夹中的结构图库 KLVC.dll 或 KLVBW.dll 超过 32 MB，不是本程序的结构图库，无法显示结构图！ "},
    {1364, "备注文件无法读取（没有读取权限或读取出错），备注没有改变！ "},
    {1370, "引出线底图文件不是可以读取的图像文件（没有读取权限、读取出错或不是图像），引出线图没有改变！ "},
    {1371,
     "程序文件夹中的结构图库 KLVC.dll 或 KLVBW.dll 无法读取（没有读取权限或读取出错），无法显示结构图！ "},
    {1372,
     "数据库文件不能写入（文件或所在的文件夹是只读的，或没有写入权限），数据没有写入，数据库保持原样！ "},
    {1373, "找不到数据库文件（可能已被移走或删除），数据没有写入！ "},
    {1374, "设计文件中的备注超过 65535 字节（每个换行计两个字节），文件中放不下。请删减备注后再保存！ "},
    {1380, "文件无法读取（没有读取权限或读取出错），其中的数据不能使用！ "},
    {1381, "该文件不是数据库文件（不是本程序的库，或已经损坏），其中的数据不能使用！ "},
    {1382, "该名称不是普通文件（是文件夹、管道或设备），其中的数据不能使用！ "},
    {1383, "线库数据没有完整读入，不能设计！请修正线库后，在设计选项中重新选择线库。 "},
    {1384,
     "数据库文件正被其它程序使用（独占打开或正在写入），等待后仍不能读写，数据没有读入或写入，数据库保持原样"
     "。请等"
     "该程序用完或将它关闭后再试！ "},
    {1385, "数据库文件无法打开（原因见下），其中的数据不能使用，数据库保持原样。请消除该原因后再试！ "},
    {1386,
     "磁盘空间已满（或文件已达到允许的最大长度），数据没有写入，数据库保持原样。请在数据库所在的磁盘上腾出空"
     "间后"
     "再保存！ "},
    {1390,
     "订单中有不是数字的数据，数字框中无法显示。保存订货信息时该数据保持原样；在该框中输入数字后再保存，才会"
     "替换"
     "它！ "},
    {1900, "错误代码："},
    {1901, "数据输入错误"},
    {1902, "数据库文件丢失错误"},
    {1903, "数据库数据错误"},
    {1904, "材料数据缺失错误"},
    {1905, "数据超范围错误"},
    {1906, "温度计算错误"},
    {1907, "用户设置错误"},
    {1908, "铁心数据缺失错误"},
    {1909, "选项设置错误"},
    {1910, "图形文件丢失错误"},
    {1911, "文件修改错误"},
    {1912, "数据保存提示"},
    {1913, "操作错误提示"},
    {1915, "数据库为空错误"},
    {1917, "软件添置提示"},
    {1918, "重复加载提示"},
    {1919, "显示器分辨率提示"},
    {1920, "文件丢失错误"},
    {1921, "找不到数据表错误 "},
    {1922, "错误提示"},
    {1923, "Kolvar提示"},
    {1924, "散热数据缺失错误"},
    {2000, "程序已经运行！ "},
    {2001, "Lib 文件夹中找不到 LineLib.Mdb 文件！ "},
    {2002, "Lib 文件夹中找不到 IsoMLib.Mdb 文件！ "},
    {2003, "设计结果中将不含绝缘层厚度和绕组外包厚度。 "},
    {2004, "文件夹中找不到 TechLib.Mdb 文件！ "},
    {2005, "Lib 目录中找不到 WorkLib.Mdb 文件！ "},
    {2009, "Lib 文件夹中找不到 OrderLib.Mdb 文件！ "},
    {2010, "自定义设计中磁参数数据输入被取消！ "},
    {2011, "用户文件夹不正确！ "},
    {2012, "程序需要的显示器分辨率为 1024 × 768！ "},
    {2013, "请将显示器分辨率调整到 1024 × 768 或更高后再运行本程序。 "},
    {2014, "Data 目录中找不到 Kolvar.dat 数据文件！ "},
    {2015, "IsoMLib.Mdb 数据库中无该数据表！ "},
    {2016, "Data 目录中的 Kolvar.dat 数据文件无法读取（没有读取权限或读取出错）！ "},
    {2017, "Data 目录中的 Kolvar.dat 数据文件不完整或已损坏，读不出的设置改用初始值！ "},
    {2020, "Data 文件夹中找不到数据文件 EI.dat！ "},
    {2021, "Data 文件夹中找不到数据文件 EIF.dat！ "},
    {2022, "Data 文件夹中找不到数据文件 GEB.dat！ "},
    {2023, "Lib 文件夹中找不到 EIIronLib.Mdb 文件！ "},
    {2024, "Lib 文件夹中找不到 EIFIronLib.Mdb 文件！ "},
    {2025, "Lib 文件夹中找不到 GEBIronLib.Mdb 文件！ "},
    {2040, "基准组设置错误。 "},
    {2050, "设计自耦变压器时，应将初级绕组组合设置为 \"无\" ！ "},
    {2110, "订货总量为："},
    {2111, "订货总额为："},
    {2112, "换名保存设计文件"},
    {2113, "保存设计文件"},
    {2114, "打开设计文件"},
    {2115, "找不到"},
    {2116, "整流变压器功率计算软件"},
    {2117, "如果您有该软件，请复制到当前目录，如果没有，"},
    {2118, "请与Ostrel科技联系。"},
    {2200, "GEB铁心为保留内容，不含自动设计。 "},
};

struct TitleRange {
    int first;
    int last;
    int titleId;
};

// Ranges of ids, first to last inclusive, and the title their box shows.
constexpr TitleRange kTitles[] = {
    {msg::PriFirstStartLeadInvalid, msg::BobbinDataInvalid, msg::TitleInput},
    {msg::RegulationOutOfRange, msg::WireDiameterOutOfRange, msg::TitleOutOfRange},
    {msg::UserSteelOutOfRange, msg::UserSteelOutOfRange, msg::TitleUserSetting},
    {msg::RiseRunaway, msg::CopperRiseRunaway, msg::TitleInput},
    {msg::WindingDropTakesSupply, msg::LowFluxRiseRunaway, msg::TitleInput},
    {msg::UserFolderInvalid, msg::UserFolderInvalid, msg::TitleInput},
    {msg::PressureOutOfRange, msg::PressureOutOfRange, msg::TitleOutOfRange},
    {msg::PriWireTooThick, msg::SecWireTooThick, msg::TitleOutOfRange},
    {msg::PressureFactorFailed, msg::RiseUnknownError, msg::TitleThermal},
    {msg::HeatCoefficientMissing, msg::HeatCoefficientMissing, msg::TitleHeatDataMissing},
    {msg::BobbinOneSectionIncomplete, msg::BobbinDrawerIncomplete, msg::TitleLibraryData},
    {msg::LibraryDamaged, msg::LibraryDamaged, msg::TitleLibraryData},
    {msg::MaterialMissing, msg::MaterialMissing, msg::TitleMaterialMissing},
    {msg::CoreSizeNotInLibrary, msg::CoreDataIncomplete, msg::TitleCoreDataMissing},
    {msg::DataDamaged, msg::DataDamaged, msg::TitleFileModified},
    {msg::NoOrdersSaved, msg::NoOrdersSaved, msg::TitleLibraryEmpty},
    {msg::QueryKindNotChosen, msg::QueryKindNotChosen, msg::TitleOperation},
    {msg::LeadOutPictureMissing, msg::LeadOutPictureMissing, msg::TitlePictureMissing},
    {msg::LineLibMissing, msg::OrderLibMissing, msg::TitleLibraryMissing},
    {msg::EiLibMissing, msg::GebLibMissing, msg::TitleLibraryMissing},
    {msg::SettingsFileMissing, msg::SettingsFileMissing, msg::TitleFileMissing},
    {msg::IsoTableMissing, msg::IsoTableMissing, msg::TitleTableMissing},
    {msg::SettingsFileUnreadable, msg::SettingsFileUnreadable, msg::TitleError},
    {msg::SettingsFileDamaged, msg::SettingsFileDamaged, msg::TitleFileModified},
    {msg::ReferenceRowInvalid, msg::ReferenceRowInvalid, msg::TitleUserSetting},
    {msg::AutoTransComb, msg::AutoTransComb, msg::TitleOptions},
    {msg::GebNoAutoDesign, msg::GebNoAutoDesign, msg::TitleError},
    {msg::AmbientOutOfRange, msg::AmbientOutOfRange, msg::TitleOutOfRange},
    {msg::NoSecondaryTurns, msg::NoSecondaryTurns, msg::TitleInput},
    {msg::DesignFault, msg::DesignFault, msg::TitleError},
    {msg::NoCandidateCore, msg::NoCandidateCore, msg::TitleCoreDataMissing},
    {msg::PricesNotSaved, msg::PricesNotSaved, msg::TitleError},
    {msg::DesignCannotOpen, msg::DesignCannotOpen, msg::TitleError},
    {msg::DesignNotSaved, msg::DesignNotSaved, msg::TitleSaveNotice},
    {msg::EditorMissing, msg::EditorMissing, msg::TitleFileMissing},
    {msg::BobbinNotWritten, msg::BobbinNotWritten, msg::TitleError},
    {msg::CommandFault, msg::CommandFault, msg::TitleError},
    {msg::DeliveryDateUnreadable, msg::DeliveryDateUnreadable, msg::TitleInput},
    {msg::DesignValuesOutOfRange, msg::DesignValuesOutOfRange, msg::TitleOutOfRange},
    {msg::WindingRowInvalid, msg::WindingRowInvalid, msg::TitleInput},
    {msg::PictureLibraryUnreadable, msg::PictureLibraryUnreadable, msg::TitlePictureMissing},
    {msg::OrderNotSaved, msg::OrderNotSaved, msg::TitleSaveNotice},
    {msg::RemarkNotSaved, msg::RemarkNotSaved, msg::TitleSaveNotice},
    {msg::NoOrderShown, msg::NoCustomerShown, msg::TitleOperation},
    {msg::SketchFileUnreadable, msg::SketchFileUnreadable, msg::TitlePictureMissing},
    {msg::RemarkTooLarge, msg::RemarkTooLarge, msg::TitleError},
    {msg::NewOrderWithoutCustomerName, msg::NewOrderWithoutCustomerName, msg::TitleOperation},
    {msg::BobbinTableChanged, msg::BobbinTableChanged, msg::TitleSaveNotice},
    {msg::RemarkTooLong, msg::RemarkTooLong, msg::TitleSaveNotice},
    {msg::PictureTooLarge, msg::PictureTooLarge, msg::TitleOutOfRange},
    {msg::DesignUnreadable, msg::DesignTooLarge, msg::TitleError},
    {msg::PictureLibraryTooLarge, msg::PictureLibraryTooLarge, msg::TitleOutOfRange},
    {msg::RemarkUnreadable, msg::RemarkUnreadable, msg::TitleError},
    {msg::LeadOutPictureUnreadable, msg::PictureLibraryNoAccess, msg::TitleError},
    {msg::LibraryReadOnly, msg::LibraryReadOnly, msg::TitleSaveNotice},
    {msg::LibraryGone, msg::LibraryGone, msg::TitleLibraryMissing},
    {msg::RemarkTooLongInDesign, msg::RemarkTooLongInDesign, msg::TitleSaveNotice},
    {msg::LibraryUnreadable, msg::LibraryNotAFile, msg::TitleError},
    {msg::WireTablesNotLoaded, msg::WireTablesNotLoaded, msg::TitleLibraryData},
    {msg::LibraryInUse, msg::LibraryCannotOpen, msg::TitleError},
    {msg::LibraryDiskFull, msg::LibraryDiskFull, msg::TitleSaveNotice},
    {msg::OrderValueNotShown, msg::OrderValueNotShown, msg::TitleLibraryData},
};

constexpr const char* kLineBreak = "\r\n";

}  // namespace

std::string_view catalogText(int id) {
    auto it = std::lower_bound(std::begin(kCatalog), std::end(kCatalog), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (it == std::end(kCatalog) || it->id != id) return {};
    return it->text;
}

bool hasCatalogText(int id) {
    auto it = std::lower_bound(std::begin(kCatalog), std::end(kCatalog), id,
                               [](const Entry& e, int key) { return e.id < key; });
    return it != std::end(kCatalog) && it->id == id;
}

int messageTitleId(int code) {
    for (const TitleRange& t : kTitles)
        if (code >= t.first && code <= t.last) return t.titleId;
    return 0;
}

int messageSecondTextId(int code) {
    switch (code) {
        case msg::PressureOutOfRange:
        case msg::PressureFactorFailed:
            return msg::RiseNotPressureCorrected;
        case msg::RiseNegative:
        case msg::RiseUnknownError:
            return msg::RiseNotCorrected;
        case msg::RiseRunaway:
            return msg::RiseRunawayCauses;
        case msg::LeadOutPictureMissing:
            return msg::FileMovedOrDeleted;
        case msg::IsoLibMissing:
            return msg::NoInsulationThickness;
        default:
            return 0;
    }
}

MessageBoxRequest composeProgramMissing() {
    auto text = [](MessageId id) { return std::string(catalogText(id)); };
    MessageBoxRequest box;
    box.text = text(msg::TextNotFound) + "\"" + text(msg::TextRectifierProgram) + "\"" + kLineBreak +
               kLineBreak + text(msg::TextCopyProgramHint) + kLineBreak + kLineBreak +
               text(msg::TextContactMaker);
    box.title = " " + text(msg::TitleSoftwareMissing);
    box.icon = MessageIcon::Information;
    box.buttons = MessageButtons::Ok;
    return box;
}

MessageBoxRequest composeMessage(int code) {
    if (code == msg::TextRectifierProgram.number()) return composeProgramMissing();
    std::string body(catalogText(code));
    if (int second = messageSecondTextId(code)) {
        body += kLineBreak;
        body += kLineBreak;
        body += catalogText(second);
    }
    MessageBoxRequest box;
    box.text = std::string(catalogText(msg::Heading)) + std::to_string(code) + kLineBreak + kLineBreak + body;
    if (int titleId = messageTitleId(code)) box.title = " " + std::string(catalogText(titleId));
    box.icon = MessageIcon::Information;
    box.buttons = MessageButtons::Ok;
    return box;
}

MessageBoxRequest composeDatabaseMessage(int number, const std::string& description) {
    MessageBoxRequest box;
    box.text = std::string(catalogText(msg::Heading)) + std::to_string(number) + kLineBreak + kLineBreak +
               description;
    box.title = std::string(catalogText(msg::TitleOperation));
    box.icon = MessageIcon::Information;
    box.buttons = MessageButtons::Ok;
    return box;
}

bool askMessage(MessageBoxSeam& box, int code, const std::string& detail) {
    MessageBoxRequest r = composeMessage(code);
    if (!detail.empty()) r.text += "\r\n\r\n" + detail;
    r.icon = MessageIcon::Exclamation;
    r.buttons = MessageButtons::YesNo;
    return box.showMessageBox(r) == MessageAnswer::Yes;
}

bool askSaveNotice(MessageBoxSeam& box, const std::string& text) {
    MessageBoxRequest r;
    r.text = text;
    r.title = std::string(catalogText(msg::TitleSaveNotice));
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::YesNo;
    return box.showMessageBox(r) == MessageAnswer::Yes;
}

namespace KolvarModule {

void ShowMessage(MessageBoxSeam& box, int code, int& lastMessageCode) {
    box.showMessageBox(composeMessage(code));
    lastMessageCode = 0;
}

}  // namespace KolvarModule

}  // namespace kolvar
