// The names of every message id of the library editor, in one table checked against its own
// catalogue (tabulo/TabuloCatalog.h; tests/tabulo/TabuloMessageIdsTest.cpp). The editor's
// catalogue is apart from the main program's: an id may carry another text here (1080), so the
// editor names its ids in this table and never through shell/MessageIds.h. Only this table makes
// an editor's MessageId (shell/CatalogId.h): a main-program id, or a number written by hand, does
// not compile where the editor's catalogue takes an id. The table stands beside the main
// program's, beneath both programs, so that what is told of a cause both programs meet is named
// for both in one place (engdata/LibraryFaults.h).
#pragma once

#include <array>

#include "shell/CatalogId.h"

namespace kolvar::tabulo {

struct msg;

// A message id of the library editor's catalogue.
using MessageId = CatalogId<msg>;

// The table. A struct rather than a namespace, so that its members alone may make an id.
struct msg {
    // Checks of the editors' rows and boxes.
    static constexpr MessageId BobbinSizeInvalid{
        1031};  // 规格数据错误 (a bobbin row's size name is not in its list)
    static constexpr MessageId BobbinDataEmpty{1032};  // 数据为空或错误 (a required bobbin dimension is zero)
    static constexpr MessageId NoFirstPrice{1033};  // 价格为零或无效 (price fill without a first price)
    static constexpr MessageId DensityMissing{1034};       // 材料密度没有输入
    static constexpr MessageId UnitPriceMissing{1035};     // 材料单价没有输入
    static constexpr MessageId WireValueZero{1036};        // 线参数前四项数据不能为零
    static constexpr MessageId BobbinWidthNegative{1037};  // 骨架宽度不能为负值
    static constexpr MessageId BobbinOrder{1041};  // 骨架数据应按规格、叠厚从小到大排列
    // Two rows of one size and stack marked SPSelect (the kept text speaks of the first row).
    static constexpr MessageId BobbinSelectTwiceInRun{1042};  // 同一规格、叠厚的骨架选择只能标在第一行
    static constexpr MessageId NoColourName{1050};     // 颜色名称没有输入
    static constexpr MessageId NothingToDelete{1051};  // 请先选择要删除的数据，再行删除
    static constexpr MessageId NotStored{1052};        // 以下数据类型或长度不符，没有保存：
    // A save that found its table changed by another program since the load (Yes reloads it).
    static constexpr MessageId TableChangedReload{
        1053};  // 数据表已被其它程序修改，本次修改没有保存。是否重新读入数据表？
    static constexpr MessageId LibraryHeld{1054};  // 数据库文件被其它程序占用，数据没有保存，请稍后再试
    // A money value beyond what the library's currency fields hold (the cell named after it).
    static constexpr MessageId MoneyOutOfRange{1055};  // 金额超出货币字段的范围，没有保存：
    // A save or a record command whose library file is gone (its name after it).
    static constexpr MessageId LibraryGoneAtSave{1056};  // 找不到数据库文件，数据没有保存：
    // A table of the general editor with more fields than its boxes (its name after it).
    static constexpr MessageId TooManyFields{1057};  // 该数据表的字段超过八个，通用数据编辑器不能编辑：
    // Rows that break their table's rule, the rule Kolvar's loaders refuse a table by (the row and
    // the bound broken after the text).
    static constexpr MessageId WireRowImpossible{1060};        // 线参数错误…数据没有保存：
    static constexpr MessageId BobbinRowImpossible{1061};      // 骨架尺寸错误…数据没有保存：
    static constexpr MessageId InsulationRowImpossible{1062};  // 绝缘层参数错误…数据没有保存：
    // A save or a record command whose library file cannot be written (its name after it).
    static constexpr MessageId LibraryReadOnlyAtSave{1070};  // 数据库文件不能写入，数据没有保存：
    // A save whose write the disk had no room for (the file's name after it).
    static constexpr MessageId LibraryDiskFullAtSave{1071};  // 磁盘空间已满，数据没有保存：
    // A save whose library the database engine cannot open (the file's name and the cause after it).
    static constexpr MessageId LibraryCannotOpenAtSave{1072};  // 数据库文件无法打开，数据没有保存：
    static constexpr MessageId CoreLibNotChosen{1078};         // 铁心数据库没有选择
    static constexpr MessageId TableNotOpen{1079};             // 数据表没有打开

    // A library that cannot be read (the main program's text and id).
    static constexpr MessageId LibraryDamaged{1315};  // 数据库被错误修改

    // The closing question.
    static constexpr MessageId LeaveUnsavedQuestion{1080};  // 数据修改后没有保存，是否继续退出？

    // The head of every box and the box titles.
    static constexpr MessageId Heading{1900};              // 错误代码： (the head of every message box)
    static constexpr MessageId TitleInput{1901};           // 数据输入错误
    static constexpr MessageId TitleFileMissing{1902};     // 数据库文件丢失错误
    static constexpr MessageId TitleLibraryData{1903};     // 数据库数据错误
    static constexpr MessageId TitleSaveNotice{1912};      // 数据保存提示
    static constexpr MessageId TitleOperation{1913};       // 操作错误提示
    static constexpr MessageId TitleDataMissing{1914};     // 数据缺失错误
    static constexpr MessageId TitleLibraryEmpty{1915};    // 数据库为空错误
    static constexpr MessageId TitleDuplicateTable{1916};  // 表名重复错误

    // Missing libraries.
    static constexpr MessageId LineLibMissing{2001};  // Lib 文件夹中找不到 LineLib.Mdb 文件
    static constexpr MessageId WorkLibMissing{2005};  // Lib 目录中找不到 WorkLib.Mdb 文件

    // Texts of captions and dialog titles.
    static constexpr MessageId TextCustom{2098};         // 自定义
    static constexpr MessageId TextEdit{2099};           // 编辑
    static constexpr MessageId TextOpenBobbinLib{2100};  // 打开骨架库文件 (dialog title)
    static constexpr MessageId TextOpenDatabase{2101};   // 打开数据库文件 (dialog title)

    // Every id above, ascending, each once.
    static constexpr std::array kAllIds{
        BobbinSizeInvalid,
        BobbinDataEmpty,
        NoFirstPrice,
        DensityMissing,
        UnitPriceMissing,
        WireValueZero,
        BobbinWidthNegative,
        BobbinOrder,
        BobbinSelectTwiceInRun,
        NoColourName,
        NothingToDelete,
        NotStored,
        TableChangedReload,
        LibraryHeld,
        MoneyOutOfRange,
        LibraryGoneAtSave,
        TooManyFields,
        WireRowImpossible,
        BobbinRowImpossible,
        InsulationRowImpossible,
        LibraryReadOnlyAtSave,
        LibraryDiskFullAtSave,
        LibraryCannotOpenAtSave,
        CoreLibNotChosen,
        TableNotOpen,
        LeaveUnsavedQuestion,
        LibraryDamaged,
        Heading,
        TitleInput,
        TitleFileMissing,
        TitleLibraryData,
        TitleSaveNotice,
        TitleOperation,
        TitleDataMissing,
        TitleLibraryEmpty,
        TitleDuplicateTable,
        LineLibMissing,
        WorkLibMissing,
        TextCustom,
        TextEdit,
        TextOpenBobbinLib,
        TextOpenDatabase,
    };
};

}  // namespace kolvar::tabulo
