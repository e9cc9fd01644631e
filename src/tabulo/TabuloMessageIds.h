// The names of every message id of the library editor, in one table checked against its own
// catalogue (tests/tabulo/TabuloMessageIdsTest.cpp). The editor's catalogue is apart from the
// main program's: an id may carry another text here (1080), so the editor names its ids in
// this table and never through shell/MessageIds.h.
#pragma once

#include <array>

namespace kolvar::tabulo::msg {

// Checks of the editors' rows and boxes.
inline constexpr int BobbinSizeInvalid = 1031;  // 规格数据错误 (a bobbin row's size name is not in its list)
inline constexpr int BobbinDataEmpty = 1032;   // 数据为空或错误 (a required bobbin dimension is zero)
inline constexpr int NoFirstPrice = 1033;      // 价格为零或无效 (price fill without a first price)
inline constexpr int DensityMissing = 1034;    // 材料密度没有输入
inline constexpr int UnitPriceMissing = 1035;  // 材料单价没有输入
inline constexpr int WireValueZero = 1036;     // 线参数前四项数据不能为零
inline constexpr int BobbinWidthNegative = 1037;   // 骨架宽度不能为负值
inline constexpr int BobbinOrder = 1041;           // 骨架数据应按规格、叠厚从小到大排列
inline constexpr int BobbinSelectNotFirst = 1042;  // 同一规格、叠厚的骨架选择只能标在第一行
inline constexpr int NoColourName = 1050;          // 颜色名称没有输入
inline constexpr int NothingToDelete = 1051;       // 请先选择要删除的数据，再行删除
inline constexpr int NotStored = 1052;             // 以下数据类型或长度不符，没有保存：
inline constexpr int CoreLibNotChosen = 1078;      // 铁心数据库没有选择
inline constexpr int TableNotOpen = 1079;          // 数据表没有打开

// A library that cannot be read (the main program's text and id).
inline constexpr int LibraryDamaged = 1315;  // 数据库被错误修改

// The closing question.
inline constexpr int LeaveUnsavedQuestion = 1080;  // 数据修改后没有保存，是否继续退出？

// The head of every box and the box titles.
inline constexpr int Heading = 1900;              // 错误代码： (the head of every message box)
inline constexpr int TitleInput = 1901;           // 数据输入错误
inline constexpr int TitleFileMissing = 1902;     // 数据库文件丢失错误
inline constexpr int TitleLibraryData = 1903;     // 数据库数据错误
inline constexpr int TitleSaveNotice = 1912;      // 数据保存提示
inline constexpr int TitleOperation = 1913;       // 操作错误提示
inline constexpr int TitleDataMissing = 1914;     // 数据缺失错误
inline constexpr int TitleLibraryEmpty = 1915;    // 数据库为空错误
inline constexpr int TitleDuplicateTable = 1916;  // 表名重复错误

// Missing libraries.
inline constexpr int LineLibMissing = 2001;  // Lib 文件夹中找不到 LineLib.Mdb 文件
inline constexpr int WorkLibMissing = 2005;  // Lib 目录中找不到 WorkLib.Mdb 文件

// Texts of captions and dialog titles.
inline constexpr int TextCustom = 2098;         // 自定义
inline constexpr int TextEdit = 2099;           // 编辑
inline constexpr int TextOpenBobbinLib = 2100;  // 打开骨架库文件 (dialog title)
inline constexpr int TextOpenDatabase = 2101;   // 打开数据库文件 (dialog title)

// Every id above, ascending, each once.
inline constexpr std::array kAllIds{
    BobbinSizeInvalid,   BobbinDataEmpty,  NoFirstPrice,
    DensityMissing,      UnitPriceMissing, WireValueZero,
    BobbinWidthNegative, BobbinOrder,      BobbinSelectNotFirst,
    NoColourName,        NothingToDelete,  NotStored,
    CoreLibNotChosen,    TableNotOpen,     LeaveUnsavedQuestion,
    LibraryDamaged,      Heading,          TitleInput,
    TitleFileMissing,    TitleLibraryData, TitleSaveNotice,
    TitleOperation,      TitleDataMissing, TitleLibraryEmpty,
    TitleDuplicateTable, LineLibMissing,   WorkLibMissing,
    TextCustom,          TextEdit,         TextOpenBobbinLib,
    TextOpenDatabase,
};

}  // namespace kolvar::tabulo::msg
