// The names of every message id of the main program, in one table checked against the message
// catalogue (tests/shell/MessageIdsTest.cpp). Code names an id through this table, never by its
// number: `return Problem{msg::CoreSizeMissing};`, `catalogText(msg::TitleSaveNotice)`. Only
// the table makes a MessageId (shell/CatalogId.h), so `MessageId{1014}` does not compile. The
// pending code stays a plain int, as the records and the engine keep it, and takes an id as
// its number: `ctx.LastMessageCode = msg::CoreSizeMissing;`, `case msg::RiseOver:`.
//
// The ids are the program's own and never change: design files, libraries and the user's
// habits know them. Messages (shown as "错误代码：" + id), box titles (Title...) and texts
// that other texts or dialog titles are built from (Text...) share the one numbering. The
// database layer's error numbers (3010, 3356) are not catalogue ids; they live in
// db/Database.h. The library editor has its own catalogue and table (shell/TabuloMessageIds.h).
#pragma once

#include <array>

#include "shell/CatalogId.h"

namespace kolvar {

struct msg;
struct Problem;

// A message id of the main program's catalogue.
using MessageId = CatalogId<msg>;

// The table. A struct rather than a namespace, so that its members alone may make an id.
struct msg {
    // Requirement entry and design input checks (title 1901 unless noted).
    static constexpr MessageId PriFirstStartLeadInvalid{1001};  // 初级第一行始端编号数据无效
    static constexpr MessageId PriFirstEndLeadInvalid{1002};    // 初级第一行终端编号数据无效
    static constexpr MessageId PriFirstVoltageInvalid{1003};    // 初级第一行电压数据无效
    static constexpr MessageId ShieldFirstLeadInvalid{1004};    // 屏蔽层第一行引线编号数据无效
    static constexpr MessageId SecFirstStartLeadInvalid{1005};  // 次级第一行始端编号数据无效
    static constexpr MessageId SecFirstEndLeadInvalid{1006};    // 次级第一行终端编号数据无效
    static constexpr MessageId SecFirstVoltageInvalid{1007};    // 次级第一行电压数据无效
    static constexpr MessageId SecFirstCurrentInvalid{1008};    // 次级第一行电流数据无效
    static constexpr MessageId FluxDensityInvalid{1009};        // 磁通密度为零或无效
    static constexpr MessageId FrequencyNotPositive{1010};      // 频率必须大于零
    static constexpr MessageId CoreMaterialMissing{1011};       // 铁心材料必须指定
    static constexpr MessageId NoLoadCurrentNotPositive{1012};  // 空载电流必须大于零
    static constexpr MessageId BobbinStructureMissing{1013};    // 骨架结构必须指定
    static constexpr MessageId CoreSizeMissing{1014};           // 铁心规格必须指定
    static constexpr MessageId StackNotPositive{1015};          // 铁心叠厚必须大于零
    static constexpr MessageId FluxDensityOutOfRange{1016};     // 磁通密度超范围
    static constexpr MessageId RegulationMissing{1017};   // 用户指定调整率时必须输入该数据
    static constexpr MessageId FluxDensityMissing{1018};  // 用户指定磁通密度时必须输入该数据
    static constexpr MessageId PriCombNeedsTwo{1019};     // 串并组合时初级应当有两个绕组
    static constexpr MessageId UserH0Missing{1020};  // 自定义设计中空载磁场强度H0数据没有输入
    static constexpr MessageId UserHMissing{1021};  // 自定义设计中负载磁场强度H数据没有输入
    static constexpr MessageId UserPsMissing{1022};  // 自定义设计中单位铁损Ps数据没有输入
    static constexpr MessageId UserDensityMissing{1023};  // 自定义设计中材料密度数据没有输入
    static constexpr MessageId UserStackFactorMissing{1024};  // 自定义设计中叠装系数没有输入
    static constexpr MessageId UserNoLoadH0Missing{1025};  // 自定义设计中空载电流用磁场强度H0数据没有输入
    static constexpr MessageId UserHAboveH0{1026};  // 自定义设计中负载磁场强度超过空载磁场强度
    static constexpr MessageId PriVoltageOrder{1027};           // 初级电压顺序错误
    static constexpr MessageId PriTapVoltageSame{1028};         // 初级抽头绕组电压相同错误
    static constexpr MessageId SecTapVoltageOrder{1029};        // 次级抽头绕组电压顺序错误
    static constexpr MessageId SecTapVoltageSame{1030};         // 次级抽头绕组电压相同错误
    static constexpr MessageId PriCurrentDensityInvalid{1038};  // 初级电流密度为零或无效
    static constexpr MessageId SecCurrentDensityInvalid{1039};  // 次级电流密度为零或无效
    static constexpr MessageId BobbinDataInvalid{1040};         // 骨架数据为零或无效
    // A number no transformer of the program has, typed or read from a design file (title 1905).
    static constexpr MessageId RegulationOutOfRange{1041};     // 调整率超出范围
    static constexpr MessageId FrequencyOutOfRange{1042};      // 工作频率超出范围
    static constexpr MessageId NoLoadCurrentOutOfRange{1043};  // 空载电流超出范围
    static constexpr MessageId StackOutOfRange{1044};          // 铁心叠厚超出范围
    static constexpr MessageId LeadLengthOutOfRange{1045};     // 引线长度超出范围
    static constexpr MessageId WeightLimitOutOfRange{1046};    // 重量限制超出范围
    static constexpr MessageId SizeLimitOutOfRange{1047};      // 外形尺寸限制超出范围
    static constexpr MessageId QuantityOutOfRange{1048};       // 数量超出范围 (design and order)
    static constexpr MessageId TestVoltageOutOfRange{1049};    // 耐压测试电压超出范围
    static constexpr MessageId ShieldSizeOutOfRange{1050};     // 屏蔽层尺寸超出范围
    static constexpr MessageId WireDiameterOutOfRange{1051};   // 线径超出线库的范围
    // A figure of the user's steel in the settings that no steel has, met by a design that reads
    // it (title 1907); the figure and its bound are the detail.
    static constexpr MessageId UserSteelOutOfRange{1052};  // 自定义铁心材料的数据不是钢片所能有的 ...

    // Questions and notes of the design file and the closing of the program.
    static constexpr MessageId LeaveUnsavedQuestion{1080};  // 设计没有保存，是否继续退出？
    static constexpr MessageId GebReservedNote{1081};  // GEB铁心为保留内容，不含自动设计 (note form)
    static constexpr MessageId SaveQuestion{1082};  // 设计没有保存，是否保存？

    // Thermal model and the automatic design.
    static constexpr MessageId PressureOutOfRange{1100};        // 大气压超范围
    static constexpr MessageId PressureFactorFailed{1101};      // 修正系数计算错误
    static constexpr MessageId RiseNegative{1102};              // 温升为负值错误
    static constexpr MessageId RiseOver{1103};                  // 线包温升超过130度
    static constexpr MessageId RiseUnknownError{1104};          // 未知类型计算错误
    static constexpr MessageId RiseNotPressureCorrected{1105};  // 温升没有进行气压修正 (second text)
    static constexpr MessageId RiseNotCorrected{1106};          // 温升没有修正 (second text)
    static constexpr MessageId RiseRunaway{1107};               // 参数设置不合理。可能原因：
    static constexpr MessageId RiseRunawayCauses{1108};  // 调整率、磁通密度偏大、铁心偏小 (second text)
    // A runaway rise that the copper drives, not the iron: the flux density is no cause of it.
    static constexpr MessageId CopperRiseRunaway{1109};       // 线包温升失控：铁心偏小 ...
    static constexpr MessageId AmbientOutOfRange{1110};       // 环境温度超出温升计算范围
    static constexpr MessageId NoSecondaryTurns{1111};        // 次级绕组不足一匝，设计无法完成
    static constexpr MessageId HeatCoefficientMissing{1112};  // 散热系数缺失
    // The windings' resistive drop takes so much of the supply that the core carries no design.
    static constexpr MessageId WindingDropTakesSupply{1113};  // 绕组压降过大：铁心偏小 ...
    // A runaway rise that the load's copper drives at a flux density short of the steel's knee:
    // the turns it takes are the cause.
    static constexpr MessageId LowFluxRiseRunaway{1114};  // 线包温升失控：磁通密度偏低 ...

    // Libraries, data files, the order book and the program's own files.
    static constexpr MessageId BobbinOneSectionIncomplete{1300};  // 该规格工字型骨架数据缺少或不完整
    static constexpr MessageId BobbinTwoSectionIncomplete{1301};  // 该规格王字型骨架数据缺少或不完整
    static constexpr MessageId BobbinDrawerIncomplete{1302};  // 该规格抽屉式骨架数据缺少或不完整
    static constexpr MessageId MaterialMissing{1303};         // 数据库中无该材料数据
    static constexpr MessageId PriWireTooThick{1304};         // 初级有线径超出线库中最大值
    static constexpr MessageId SecWireTooThick{1305};         // 次级有线径超出线库中最大值
    static constexpr MessageId CoreSizeNotInLibrary{1306};  // 数据库中无该铁心规格数据
    static constexpr MessageId CoreDataIncomplete{1307};    // 数据库中该铁心数据不完整
    static constexpr MessageId DataDamaged{1308};           // 数据被错误修改
    static constexpr MessageId NoOrdersSaved{1309};  // 您还没有保存过订单，无可显示的信息
    static constexpr MessageId TextOrdersSavedOnly{1310};  // 您只保存了 (text before a count)
    static constexpr MessageId TextOrdersShowingLast{1311};  // 条订单。给您显示末条。 (text after a count)
    static constexpr MessageId QueryKindNotChosen{1312};  // 查询类别没有选择
    static constexpr MessageId TextFoundInOrder{1313};    // 该信息所在订单号：
    static constexpr MessageId TextNotFoundInKind{1314};  // 查找类别中没有该信息
    static constexpr MessageId LibraryDamaged{1315};      // 数据库被错误修改
    static constexpr MessageId DesignFault{1316};  // 设计计算中出现运算错误，设计没有完成
    static constexpr MessageId NoCandidateCore{1317};  // 没有能承担该输出功率的候选铁心
    static constexpr MessageId PricesNotSaved{1318};  // 单价没有保存，数据库文件可能被其它程序占用
    static constexpr MessageId LeadOutPictureMissing{1330};  // 找不到引出线底图文件，显示异常
    static constexpr MessageId FileMovedOrDeleted{1331};  // 可能原因，文件被移走或删除 (second text)
    static constexpr MessageId OverwriteQuestion{1332};  // 同名文件已经存在。覆盖该文件吗？
    static constexpr MessageId DesignCannotOpen{1333};  // 设计文件不存在、已损坏或不完整，无法打开
    static constexpr MessageId DesignNotSaved{1334};  // 设计文件保存失败，原文件没有改变
    static constexpr MessageId SettingsNotSaved{1335};  // 无法写入设置文件 Kolvar.dat，设置没有保存
    static constexpr MessageId EditorMissing{1336};  // 找不到或无法启动库编辑程序 Tabulo
    static constexpr MessageId BobbinNotWritten{1337};  // 骨架数据没有写入骨架库，骨架库保持原样
    static constexpr MessageId CommandFault{1338};  // 程序运行中出现错误，该操作没有完成
    static constexpr MessageId DeliveryDateUnreadable{1339};  // 交货日期无法识别，请重新输入
    static constexpr MessageId DesignValuesOutOfRange{1340};  // 设计文件中有超出范围的数据，已改用当前设置
    static constexpr MessageId WindingRowInvalid{1341};  // 绕组表中有数据不全或排在空行之后的行 (title 1901)
    static constexpr MessageId PictureLibraryUnreadable{1342};  // 结构图库文件丢失或已损坏
    static constexpr MessageId OrderNotSaved{1343};   // 订货库拒绝了这次保存，数据没有保存
    static constexpr MessageId RemarkNotSaved{1344};  // 备注文件保存失败，原文件没有改变
    static constexpr MessageId NoOrderShown{1345};    // 没有显示订单，请先按"新订单"建立订单
    static constexpr MessageId NoCustomerShown{1346};  // 没有显示客户，请先按"新客户"建立客户
    static constexpr MessageId SketchFileUnreadable{1347};  // 所选文件不是可读取的图像文件，结构图没有改变
    static constexpr MessageId RemarkTooLarge{
        1348};  // 所选文件的备注超过 65535 字节，不是备注文件，备注没有改变
    static constexpr MessageId NewOrderWithoutCustomerName{1349};  // 客户没有名称，订单将不属于任何客户
    static constexpr MessageId BobbinTableChanged{
        1350};  // 骨架库已被其它程序修改，本次修改没有保存。是否重新读入？
    static constexpr MessageId RemarkTooLong{1351};    // 备注超过 65535 字节，没有保存
    static constexpr MessageId PictureTooLarge{1360};  // 图像文件过大，不能显示，图形没有改变
    static constexpr MessageId DesignUnreadable{1361};  // 设计文件无法读取，无法打开
    static constexpr MessageId DesignTooLarge{1362};  // 所选文件超过设计文件的最大长度，不是设计文件
    static constexpr MessageId PictureLibraryTooLarge{1363};  // 结构图库文件过大，不是本程序的结构图库
    static constexpr MessageId RemarkUnreadable{1364};  // 备注文件无法读取，备注没有改变
    static constexpr MessageId LeadOutPictureUnreadable{1370};  // 引出线底图文件不是可以读取的图像文件
    static constexpr MessageId PictureLibraryNoAccess{1371};  // 结构图库文件无法读取
    static constexpr MessageId LibraryReadOnly{1372};  // 数据库文件不能写入，数据没有写入
    static constexpr MessageId LibraryGone{1373};  // 找不到数据库文件（可能已被移走或删除），数据没有写入
    static constexpr MessageId RemarkTooLongInDesign{
        1374};  // 设计文件中的备注超过 65535 字节，请删减后再保存
    // A library or data file that is there but cannot be used (the file named after the text),
    // and the design commands while the wire tables are not loaded whole.
    static constexpr MessageId LibraryUnreadable{1380};  // 文件无法读取，其中的数据不能使用
    static constexpr MessageId LibraryNotADatabase{1381};  // 该文件不是数据库文件，其中的数据不能使用
    static constexpr MessageId LibraryNotAFile{1382};  // 该名称不是普通文件，其中的数据不能使用
    static constexpr MessageId WireTablesNotLoaded{1383};  // 线库数据没有完整读入，不能设计
    // A library read or write the database engine refused for a cause of the file's (the file
    // named after the text; for 1385 the system's cause too): in use by another program past the
    // wait, one the engine cannot open, a disk with no room for the write.
    static constexpr MessageId LibraryInUse{1384};  // 数据库文件正被其它程序使用，等待后仍不能读写
    static constexpr MessageId LibraryCannotOpen{1385};  // 数据库文件无法打开，其中的数据不能使用
    static constexpr MessageId LibraryDiskFull{1386};  // 磁盘空间已满，数据没有写入
    // A stored order value that its number box cannot show (the order and field named after the
    // text); the save leaves it as stored.
    static constexpr MessageId OrderValueNotShown{1390};  // 订单中有不是数字的数据，数字框中无法显示

    // The head of every box and the box titles.
    static constexpr MessageId Heading{1900};               // 错误代码： (the head of every message box)
    static constexpr MessageId TitleInput{1901};            // 数据输入错误
    static constexpr MessageId TitleLibraryMissing{1902};   // 数据库文件丢失错误
    static constexpr MessageId TitleLibraryData{1903};      // 数据库数据错误
    static constexpr MessageId TitleMaterialMissing{1904};  // 材料数据缺失错误
    static constexpr MessageId TitleOutOfRange{1905};       // 数据超范围错误
    static constexpr MessageId TitleThermal{1906};          // 温度计算错误
    static constexpr MessageId TitleUserSetting{1907};      // 用户设置错误
    static constexpr MessageId TitleCoreDataMissing{1908};  // 铁心数据缺失错误
    static constexpr MessageId TitleOptions{1909};          // 选项设置错误
    static constexpr MessageId TitlePictureMissing{1910};   // 图形文件丢失错误
    static constexpr MessageId TitleFileModified{1911};     // 文件修改错误
    static constexpr MessageId TitleSaveNotice{1912};       // 数据保存提示
    static constexpr MessageId TitleOperation{1913};        // 操作错误提示
    static constexpr MessageId TitleLibraryEmpty{1915};     // 数据库为空错误
    static constexpr MessageId TitleSoftwareMissing{1917};  // 软件添置提示
    static constexpr MessageId TitleAlreadyRunning{1918};   // 重复加载提示
    static constexpr MessageId TitleScreenResolution{1919};  // 显示器分辨率提示
    static constexpr MessageId TitleFileMissing{1920};       // 文件丢失错误
    static constexpr MessageId TitleTableMissing{1921};      // 找不到数据表错误
    static constexpr MessageId TitleError{1922};             // 错误提示
    static constexpr MessageId TitleProgram{1923};           // Kolvar提示
    static constexpr MessageId TitleHeatDataMissing{1924};   // 散热数据缺失错误

    // Start-up, missing libraries and files, settings and options.
    static constexpr MessageId AlreadyRunning{2000};  // 程序已经运行
    static constexpr MessageId LineLibMissing{2001};  // LineLib.Mdb 找不到
    static constexpr MessageId IsoLibMissing{2002};   // IsoMLib.Mdb 找不到
    static constexpr MessageId NoInsulationThickness{
        2003};  // 设计结果中将不含绝缘层厚度和绕组外包厚度 (second text)
    static constexpr MessageId TechLibMissing{2004};         // TechLib.Mdb 找不到
    static constexpr MessageId WorkLibMissing{2005};         // WorkLib.Mdb 找不到
    static constexpr MessageId OrderLibMissing{2009};        // OrderLib.Mdb 找不到
    static constexpr MessageId UserMaterialCancelled{2010};  // 自定义设计中磁参数数据输入被取消
    static constexpr MessageId UserFolderInvalid{2011};      // 用户文件夹不正确
    static constexpr MessageId ScreenTooSmall{2012};  // 程序需要的显示器分辨率为 1024 × 768
    static constexpr MessageId ScreenAdjustHint{2013};  // 请将显示器分辨率调整到 1024 × 768 或更高
    static constexpr MessageId SettingsFileMissing{2014};     // Data 目录中找不到 Kolvar.dat
    static constexpr MessageId IsoTableMissing{2015};         // IsoMLib.Mdb 数据库中无该数据表
    static constexpr MessageId SettingsFileUnreadable{2016};  // Data 目录中的 Kolvar.dat 无法读取
    static constexpr MessageId SettingsFileDamaged{
        2017};  // Kolvar.dat 不完整或已损坏，读不出的设置改用初始值
    static constexpr MessageId EiRefMissing{2020};         // Data 文件夹中找不到 EI.dat
    static constexpr MessageId EifRefMissing{2021};        // Data 文件夹中找不到 EIF.dat
    static constexpr MessageId GebRefMissing{2022};        // Data 文件夹中找不到 GEB.dat
    static constexpr MessageId EiLibMissing{2023};         // Lib 文件夹中找不到 EIIronLib.Mdb
    static constexpr MessageId EifLibMissing{2024};        // Lib 文件夹中找不到 EIFIronLib.Mdb
    static constexpr MessageId GebLibMissing{2025};        // Lib 文件夹中找不到 GEBIronLib.Mdb
    static constexpr MessageId ReferenceRowInvalid{2040};  // 基准组设置错误
    static constexpr MessageId AutoTransComb{2050};  // 设计自耦变压器时，应将初级绕组组合设置为"无"

    // Texts that other texts and dialog titles are built from.
    static constexpr MessageId TextOrderedQuantity{2110};   // 订货总量为：
    static constexpr MessageId TextOrderedAmount{2111};     // 订货总额为：
    static constexpr MessageId TextSaveDesignAs{2112};      // 换名保存设计文件 (dialog title)
    static constexpr MessageId TextSaveDesign{2113};        // 保存设计文件 (dialog title)
    static constexpr MessageId TextOpenDesign{2114};        // 打开设计文件 (dialog title)
    static constexpr MessageId TextNotFound{2115};          // 找不到
    static constexpr MessageId TextRectifierProgram{2116};  // 整流变压器功率计算软件
    static constexpr MessageId TextCopyProgramHint{2117};  // 如果您有该软件，请复制到当前目录，如果没有，
    static constexpr MessageId TextContactMaker{2118};  // 请与 ... 联系

    // The automatic design on a GEB core.
    static constexpr MessageId GebNoAutoDesign{2200};  // GEB铁心为保留内容，不含自动设计

    // Every id above, ascending, each once.
    static constexpr std::array kAllIds{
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
        RegulationOutOfRange,
        FrequencyOutOfRange,
        NoLoadCurrentOutOfRange,
        StackOutOfRange,
        LeadLengthOutOfRange,
        WeightLimitOutOfRange,
        SizeLimitOutOfRange,
        QuantityOutOfRange,
        TestVoltageOutOfRange,
        ShieldSizeOutOfRange,
        WireDiameterOutOfRange,
        UserSteelOutOfRange,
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
        CopperRiseRunaway,
        AmbientOutOfRange,
        NoSecondaryTurns,
        HeatCoefficientMissing,
        WindingDropTakesSupply,
        LowFluxRiseRunaway,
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
        RemarkNotSaved,
        NoOrderShown,
        NoCustomerShown,
        SketchFileUnreadable,
        RemarkTooLarge,
        NewOrderWithoutCustomerName,
        BobbinTableChanged,
        RemarkTooLong,
        PictureTooLarge,
        DesignUnreadable,
        DesignTooLarge,
        PictureLibraryTooLarge,
        RemarkUnreadable,
        LeadOutPictureUnreadable,
        PictureLibraryNoAccess,
        LibraryReadOnly,
        LibraryGone,
        RemarkTooLongInDesign,
        LibraryUnreadable,
        LibraryNotADatabase,
        LibraryNotAFile,
        WireTablesNotLoaded,
        LibraryInUse,
        LibraryCannotOpen,
        LibraryDiskFull,
        OrderValueNotShown,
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
        SettingsFileUnreadable,
        SettingsFileDamaged,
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

private:
    // The one way from a pending code to an id, for takePending (shell/Problem.h).
    static constexpr MessageId fromPending(int code) { return MessageId(code); }
    friend Problem takePending(int& lastMessageCode);
};

}  // namespace kolvar
