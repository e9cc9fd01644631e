// The names of every message id of the main program, in one table checked against the message
// catalogue (tests/shell/MessageIdsTest.cpp). Code names an id through this table, never by its
// number: `ctx.LastMessageCode = msg::CoreSizeMissing;`, `catalogText(msg::TitleSaveNotice)`.
// The pending code stays a plain int, as the records and the engine keep it.
//
// The ids are the program's own and never change: design files, libraries and the user's
// habits know them. Messages (shown as "错误代码：" + id), box titles (Title...) and texts
// that other texts or dialog titles are built from (Text...) share the one numbering. The
// database layer's error numbers (3010, 3356) are not catalogue ids; they live in
// db/Database.h. The library editor has its own catalogue and table (tabulo/TabuloMessageIds.h).
#pragma once

#include <array>

namespace kolvar::msg {

// Requirement entry and design input checks (title 1901 unless noted).
inline constexpr int PriFirstStartLeadInvalid = 1001;  // 初级第一行始端编号数据无效
inline constexpr int PriFirstEndLeadInvalid = 1002;    // 初级第一行终端编号数据无效
inline constexpr int PriFirstVoltageInvalid = 1003;    // 初级第一行电压数据无效
inline constexpr int ShieldFirstLeadInvalid = 1004;    // 屏蔽层第一行引线编号数据无效
inline constexpr int SecFirstStartLeadInvalid = 1005;  // 次级第一行始端编号数据无效
inline constexpr int SecFirstEndLeadInvalid = 1006;    // 次级第一行终端编号数据无效
inline constexpr int SecFirstVoltageInvalid = 1007;    // 次级第一行电压数据无效
inline constexpr int SecFirstCurrentInvalid = 1008;    // 次级第一行电流数据无效
inline constexpr int FluxDensityInvalid = 1009;        // 磁通密度为零或无效
inline constexpr int FrequencyNotPositive = 1010;      // 频率必须大于零
inline constexpr int CoreMaterialMissing = 1011;       // 铁心材料必须指定
inline constexpr int NoLoadCurrentNotPositive = 1012;  // 空载电流必须大于零
inline constexpr int BobbinStructureMissing = 1013;    // 骨架结构必须指定
inline constexpr int CoreSizeMissing = 1014;           // 铁心规格必须指定
inline constexpr int StackNotPositive = 1015;          // 铁心叠厚必须大于零
inline constexpr int FluxDensityOutOfRange = 1016;     // 磁通密度超范围
inline constexpr int RegulationMissing = 1017;         // 用户指定调整率时必须输入该数据
inline constexpr int FluxDensityMissing = 1018;        // 用户指定磁通密度时必须输入该数据
inline constexpr int PriCombNeedsTwo = 1019;           // 串并组合时初级应当有两个绕组
inline constexpr int UserH0Missing = 1020;       // 自定义设计中空载磁场强度H0数据没有输入
inline constexpr int UserHMissing = 1021;        // 自定义设计中负载磁场强度H数据没有输入
inline constexpr int UserPsMissing = 1022;       // 自定义设计中单位铁损Ps数据没有输入
inline constexpr int UserDensityMissing = 1023;  // 自定义设计中材料密度数据没有输入
inline constexpr int UserStackFactorMissing = 1024;  // 自定义设计中叠装系数没有输入
inline constexpr int UserNoLoadH0Missing = 1025;  // 自定义设计中空载电流用磁场强度H0数据没有输入
inline constexpr int UserHAboveH0 = 1026;     // 自定义设计中负载磁场强度超过空载磁场强度
inline constexpr int PriVoltageOrder = 1027;  // 初级电压顺序错误
inline constexpr int PriTapVoltageSame = 1028;         // 初级抽头绕组电压相同错误
inline constexpr int SecTapVoltageOrder = 1029;        // 次级抽头绕组电压顺序错误
inline constexpr int SecTapVoltageSame = 1030;         // 次级抽头绕组电压相同错误
inline constexpr int PriCurrentDensityInvalid = 1038;  // 初级电流密度为零或无效
inline constexpr int SecCurrentDensityInvalid = 1039;  // 次级电流密度为零或无效
inline constexpr int BobbinDataInvalid = 1040;         // 骨架数据为零或无效

// Questions and notes of the design file and the closing of the program.
inline constexpr int LeaveUnsavedQuestion = 1080;  // 设计没有保存，是否继续退出？
inline constexpr int GebReservedNote = 1081;  // GEB铁心为保留内容，不含自动设计 (note form)
inline constexpr int SaveQuestion = 1082;     // 设计没有保存，是否保存？

// Thermal model and the automatic design.
inline constexpr int PressureOutOfRange = 1100;        // 大气压超范围
inline constexpr int PressureFactorFailed = 1101;      // 修正系数计算错误
inline constexpr int RiseNegative = 1102;              // 温升为负值错误
inline constexpr int RiseOver = 1103;                  // 线包温升超过130度
inline constexpr int RiseUnknownError = 1104;          // 未知类型计算错误
inline constexpr int RiseNotPressureCorrected = 1105;  // 温升没有进行气压修正 (second text)
inline constexpr int RiseNotCorrected = 1106;          // 温升没有修正 (second text)
inline constexpr int RiseRunaway = 1107;               // 参数设置不合理。可能原因：
inline constexpr int RiseRunawayCauses = 1108;  // 调整率、磁通密度偏大、铁心偏小 (second text)
inline constexpr int AmbientOutOfRange = 1110;  // 环境温度超出温升计算范围
inline constexpr int NoSecondaryTurns = 1111;   // 次级绕组不足一匝，设计无法完成
inline constexpr int HeatCoefficientMissing = 1112;  // 散热系数缺失

// Libraries, data files, the order book and the program's own files.
inline constexpr int BobbinOneSectionIncomplete = 1300;  // 该规格工字型骨架数据缺少或不完整
inline constexpr int BobbinTwoSectionIncomplete = 1301;  // 该规格王字型骨架数据缺少或不完整
inline constexpr int BobbinDrawerIncomplete = 1302;      // 该规格抽屉式骨架数据缺少或不完整
inline constexpr int MaterialMissing = 1303;             // 数据库中无该材料数据
inline constexpr int PriWireTooThick = 1304;             // 初级有线径超出线库中最大值
inline constexpr int SecWireTooThick = 1305;             // 次级有线径超出线库中最大值
inline constexpr int CoreSizeNotInLibrary = 1306;        // 数据库中无该铁心规格数据
inline constexpr int CoreDataIncomplete = 1307;          // 数据库中该铁心数据不完整
inline constexpr int DataDamaged = 1308;                 // 数据被错误修改
inline constexpr int NoOrdersSaved = 1309;          // 您还没有保存过订单，无可显示的信息
inline constexpr int TextOrdersSavedOnly = 1310;    // 您只保存了 (text before a count)
inline constexpr int TextOrdersShowingLast = 1311;  // 条订单。给您显示末条。 (text after a count)
inline constexpr int QueryKindNotChosen = 1312;     // 查询类别没有选择
inline constexpr int TextFoundInOrder = 1313;       // 该信息所在订单号：
inline constexpr int TextNotFoundInKind = 1314;     // 查找类别中没有该信息
inline constexpr int LibraryDamaged = 1315;         // 数据库被错误修改
inline constexpr int DesignFault = 1316;            // 设计计算中出现运算错误，设计没有完成
inline constexpr int NoCandidateCore = 1317;        // 没有能承担该输出功率的候选铁心
inline constexpr int PricesNotSaved = 1318;  // 单价没有保存，数据库文件可能被其它程序占用
inline constexpr int LeadOutPictureMissing = 1330;  // 找不到引出线底图文件，显示异常
inline constexpr int FileMovedOrDeleted = 1331;     // 可能原因，文件被移走或删除 (second text)
inline constexpr int OverwriteQuestion = 1332;      // 同名文件已经存在。覆盖该文件吗？
inline constexpr int DesignCannotOpen = 1333;  // 设计文件不存在、已损坏或不完整，无法打开
inline constexpr int DesignNotSaved = 1334;    // 设计文件保存失败，原文件没有改变
inline constexpr int SettingsNotSaved = 1335;  // 无法写入设置文件 Kolvar.dat，设置没有保存
inline constexpr int EditorMissing = 1336;     // 找不到或无法启动库编辑程序 Tabulo
inline constexpr int BobbinNotWritten = 1337;  // 骨架数据没有写入骨架库，骨架库保持原样
inline constexpr int CommandFault = 1338;      // 程序运行中出现错误，该操作没有完成
inline constexpr int DeliveryDateUnreadable = 1339;  // 交货日期无法识别，请重新输入
inline constexpr int DesignValuesOutOfRange = 1340;  // 设计文件中有超出范围的数据，已改用当前设置
inline constexpr int WindingRowInvalid = 1341;  // 绕组表中有数据不全或排在空行之后的行 (title 1901)
inline constexpr int PictureLibraryUnreadable = 1342;  // 结构图库文件丢失或已损坏
inline constexpr int OrderNotSaved = 1343;             // 订货库拒绝了这次保存，数据没有保存

// The head of every box and the box titles.
inline constexpr int Heading = 1900;                // 错误代码： (the head of every message box)
inline constexpr int TitleInput = 1901;             // 数据输入错误
inline constexpr int TitleLibraryMissing = 1902;    // 数据库文件丢失错误
inline constexpr int TitleLibraryData = 1903;       // 数据库数据错误
inline constexpr int TitleMaterialMissing = 1904;   // 材料数据缺失错误
inline constexpr int TitleOutOfRange = 1905;        // 数据超范围错误
inline constexpr int TitleThermal = 1906;           // 温度计算错误
inline constexpr int TitleUserSetting = 1907;       // 用户设置错误
inline constexpr int TitleCoreDataMissing = 1908;   // 铁心数据缺失错误
inline constexpr int TitleOptions = 1909;           // 选项设置错误
inline constexpr int TitlePictureMissing = 1910;    // 图形文件丢失错误
inline constexpr int TitleFileModified = 1911;      // 文件修改错误
inline constexpr int TitleSaveNotice = 1912;        // 数据保存提示
inline constexpr int TitleOperation = 1913;         // 操作错误提示
inline constexpr int TitleLibraryEmpty = 1915;      // 数据库为空错误
inline constexpr int TitleSoftwareMissing = 1917;   // 软件添置提示
inline constexpr int TitleAlreadyRunning = 1918;    // 重复加载提示
inline constexpr int TitleScreenResolution = 1919;  // 显示器分辨率提示
inline constexpr int TitleFileMissing = 1920;       // 文件丢失错误
inline constexpr int TitleTableMissing = 1921;      // 找不到数据表错误
inline constexpr int TitleError = 1922;             // 错误提示
inline constexpr int TitleProgram = 1923;           // Kolvar提示
inline constexpr int TitleHeatDataMissing = 1924;   // 散热数据缺失错误

// Start-up, missing libraries and files, settings and options.
inline constexpr int AlreadyRunning = 2000;  // 程序已经运行
inline constexpr int LineLibMissing = 2001;  // LineLib.Mdb 找不到
inline constexpr int IsoLibMissing = 2002;   // IsoMLib.Mdb 找不到
inline constexpr int NoInsulationThickness = 2003;  // 设计结果中将不含绝缘层厚度和绕组外包厚度 (second text)
inline constexpr int TechLibMissing = 2004;         // TechLib.Mdb 找不到
inline constexpr int WorkLibMissing = 2005;         // WorkLib.Mdb 找不到
inline constexpr int OrderLibMissing = 2009;        // OrderLib.Mdb 找不到
inline constexpr int UserMaterialCancelled = 2010;  // 自定义设计中磁参数数据输入被取消
inline constexpr int UserFolderInvalid = 2011;      // 用户文件夹不正确
inline constexpr int ScreenTooSmall = 2012;         // 程序需要的显示器分辨率为 1024 × 768
inline constexpr int ScreenAdjustHint = 2013;       // 请将显示器分辨率调整到 1024 × 768 或更高
inline constexpr int SettingsFileMissing = 2014;    // Data 目录中找不到 Kolvar.dat
inline constexpr int IsoTableMissing = 2015;        // IsoMLib.Mdb 数据库中无该数据表
inline constexpr int EiRefMissing = 2020;           // Data 文件夹中找不到 EI.dat
inline constexpr int EifRefMissing = 2021;          // Data 文件夹中找不到 EIF.dat
inline constexpr int GebRefMissing = 2022;          // Data 文件夹中找不到 GEB.dat
inline constexpr int EiLibMissing = 2023;           // Lib 文件夹中找不到 EIIronLib.Mdb
inline constexpr int EifLibMissing = 2024;          // Lib 文件夹中找不到 EIFIronLib.Mdb
inline constexpr int GebLibMissing = 2025;          // Lib 文件夹中找不到 GEBIronLib.Mdb
inline constexpr int ReferenceRowInvalid = 2040;    // 基准组设置错误
inline constexpr int AutoTransComb = 2050;  // 设计自耦变压器时，应将初级绕组组合设置为"无"

// Texts that other texts and dialog titles are built from.
inline constexpr int TextOrderedQuantity = 2110;   // 订货总量为：
inline constexpr int TextOrderedAmount = 2111;     // 订货总额为：
inline constexpr int TextSaveDesignAs = 2112;      // 换名保存设计文件 (dialog title)
inline constexpr int TextSaveDesign = 2113;        // 保存设计文件 (dialog title)
inline constexpr int TextOpenDesign = 2114;        // 打开设计文件 (dialog title)
inline constexpr int TextNotFound = 2115;          // 找不到
inline constexpr int TextRectifierProgram = 2116;  // 整流变压器功率计算软件
inline constexpr int TextCopyProgramHint = 2117;  // 如果您有该软件，请复制到当前目录，如果没有，
inline constexpr int TextContactMaker = 2118;  // 请与 ... 联系

// The automatic design on a GEB core.
inline constexpr int GebNoAutoDesign = 2200;  // GEB铁心为保留内容，不含自动设计

// Every id above, ascending, each once.
inline constexpr std::array kAllIds{
    PriFirstStartLeadInvalid,
    PriFirstEndLeadInvalid,
    PriFirstVoltageInvalid,
    ShieldFirstLeadInvalid,
    SecFirstStartLeadInvalid,
    SecFirstEndLeadInvalid,
    SecFirstVoltageInvalid,
    SecFirstCurrentInvalid,
    FluxDensityInvalid,
    FrequencyNotPositive,
    CoreMaterialMissing,
    NoLoadCurrentNotPositive,
    BobbinStructureMissing,
    CoreSizeMissing,
    StackNotPositive,
    FluxDensityOutOfRange,
    RegulationMissing,
    FluxDensityMissing,
    PriCombNeedsTwo,
    UserH0Missing,
    UserHMissing,
    UserPsMissing,
    UserDensityMissing,
    UserStackFactorMissing,
    UserNoLoadH0Missing,
    UserHAboveH0,
    PriVoltageOrder,
    PriTapVoltageSame,
    SecTapVoltageOrder,
    SecTapVoltageSame,
    PriCurrentDensityInvalid,
    SecCurrentDensityInvalid,
    BobbinDataInvalid,
    LeaveUnsavedQuestion,
    GebReservedNote,
    SaveQuestion,
    PressureOutOfRange,
    PressureFactorFailed,
    RiseNegative,
    RiseOver,
    RiseUnknownError,
    RiseNotPressureCorrected,
    RiseNotCorrected,
    RiseRunaway,
    RiseRunawayCauses,
    AmbientOutOfRange,
    NoSecondaryTurns,
    HeatCoefficientMissing,
    BobbinOneSectionIncomplete,
    BobbinTwoSectionIncomplete,
    BobbinDrawerIncomplete,
    MaterialMissing,
    PriWireTooThick,
    SecWireTooThick,
    CoreSizeNotInLibrary,
    CoreDataIncomplete,
    DataDamaged,
    NoOrdersSaved,
    TextOrdersSavedOnly,
    TextOrdersShowingLast,
    QueryKindNotChosen,
    TextFoundInOrder,
    TextNotFoundInKind,
    LibraryDamaged,
    DesignFault,
    NoCandidateCore,
    PricesNotSaved,
    LeadOutPictureMissing,
    FileMovedOrDeleted,
    OverwriteQuestion,
    DesignCannotOpen,
    DesignNotSaved,
    SettingsNotSaved,
    EditorMissing,
    BobbinNotWritten,
    CommandFault,
    DeliveryDateUnreadable,
    DesignValuesOutOfRange,
    WindingRowInvalid,
    PictureLibraryUnreadable,
    OrderNotSaved,
    Heading,
    TitleInput,
    TitleLibraryMissing,
    TitleLibraryData,
    TitleMaterialMissing,
    TitleOutOfRange,
    TitleThermal,
    TitleUserSetting,
    TitleCoreDataMissing,
    TitleOptions,
    TitlePictureMissing,
    TitleFileModified,
    TitleSaveNotice,
    TitleOperation,
    TitleLibraryEmpty,
    TitleSoftwareMissing,
    TitleAlreadyRunning,
    TitleScreenResolution,
    TitleFileMissing,
    TitleTableMissing,
    TitleError,
    TitleProgram,
    TitleHeatDataMissing,
    AlreadyRunning,
    LineLibMissing,
    IsoLibMissing,
    NoInsulationThickness,
    TechLibMissing,
    WorkLibMissing,
    OrderLibMissing,
    UserMaterialCancelled,
    UserFolderInvalid,
    ScreenTooSmall,
    ScreenAdjustHint,
    SettingsFileMissing,
    IsoTableMissing,
    EiRefMissing,
    EifRefMissing,
    GebRefMissing,
    EiLibMissing,
    EifLibMissing,
    GebLibMissing,
    ReferenceRowInvalid,
    AutoTransComb,
    TextOrderedQuantity,
    TextOrderedAmount,
    TextSaveDesignAs,
    TextSaveDesign,
    TextOpenDesign,
    TextNotFound,
    TextRectifierProgram,
    TextCopyProgramHint,
    TextContactMaker,
    GebNoAutoDesign,
};

}  // namespace kolvar::msg
