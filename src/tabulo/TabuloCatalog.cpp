#include "tabulo/TabuloCatalog.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engdata/LibraryFaults.h"

namespace kolvar::tabulo {

namespace {

struct Entry {
    int id;
    std::string_view text;
};

// Ids in ascending order.
constexpr std::array kCatalog{
    Entry{1031, "规格数据错误！ "},
    Entry{1032, "数据为空或错误！ "},
    Entry{1033, "价格为零或无效！ "},
    Entry{1034, "材料密度没有输入！ "},
    Entry{1035, "材料单价没有输入！ "},
    Entry{1036, "线参数前四项数据不能为零！ "},
    Entry{1037, "骨架宽度不能为负值！ "},
    Entry{1041, "骨架数据应按规格、叠厚从小到大排列！ "},
    Entry{1042, "同一规格、叠厚的骨架选择只能标在第一行！ "},
    Entry{1050, "颜色名称没有输入。 "},
    Entry{1051, "请先选择要删除的数据，再行删除。 "},
    Entry{1052, "以下数据类型或长度不符，没有保存： "},
    Entry{1053, "数据表已被其它程序修改，本次修改没有保存。是否重新读入数据表？ "},
    Entry{1054, "数据库文件被其它程序占用，数据没有保存，请稍后再试！ "},
    Entry{1055, "金额超出数据库货币字段的范围（绝对值不能超过 922337203685477），没有保存： "},
    Entry{1056, "找不到数据库文件（可能被移走或删除），数据没有保存： "},
    Entry{1057, "该数据表的字段超过八个，通用数据编辑器不能编辑该表： "},
    Entry{1060,
          "线参数错误（线径、最大外径、电阻、重量和价格应是线材可能有的数值，各行线径和重量从小到大、电阻从大"
          "到小排"
          "列），数据没有保存： "},
    Entry{1061,
          "骨架尺寸错误（各项尺寸应是该规格铁心的骨架可能有的数值：绕线宽度不超过铁心窗口高度，线包厚度不超过"
          "窗口"
          "宽度，外周长不小于舌宽与叠厚之和的两倍，规格须在铁心数据库中），数据没有保存： "},
    Entry{1062,
          "绝缘层参数错误（层数应为 0～20 的整数，每层厚度 0～0.5 毫米，每个绝缘层不超过 3 毫米，配置应有 18 "
          "层），"
          "数据没有保存： "},
    Entry{1070, "数据库文件不能写入（文件或所在的文件夹是只读的，或没有写入权限），数据没有保存： "},
    Entry{1071,
          "磁盘空间已满（或文件已达到允许的最大长度），数据没有保存，数据库保持原样。请腾出磁盘空间后再保存："
          " "},
    Entry{1072, "数据库文件无法打开，数据没有保存。请消除下面所说的原因后再保存： "},
    Entry{1078, "铁心数据库没有选择。 "},
    Entry{1079, "数据表没有打开。 "},
    Entry{1080, "数据修改后没有保存，是否继续退出？ "},
    Entry{1315, "数据库被错误修改。"},
    Entry{1900, "错误代码："},
    Entry{1901, "数据输入错误"},
    Entry{1902, "数据库文件丢失错误"},
    Entry{1903, "数据库数据错误"},
    Entry{1912, "数据保存提示"},
    Entry{1913, "操作错误提示"},
    Entry{1914, "数据缺失错误"},
    Entry{1915, "数据库为空错误"},
    Entry{1916, "表名重复错误"},
    Entry{2001, "Lib 文件夹中找不到 LineLib.Mdb 文件！ "},
    Entry{2005, "Lib 目录中找不到 WorkLib.Mdb 文件！ "},
    Entry{2098, "自定义"},
    Entry{2099, "编辑"},
    Entry{2100, "打开骨架库文件"},
    Entry{2101, "打开数据库文件"},
};

const Entry* find(int id) {
    auto it = std::lower_bound(kCatalog.begin(), kCatalog.end(), id,
                               [](const Entry& e, int want) { return e.id < want; });
    return it != kCatalog.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

std::string ruleText(MessageId id) {
    std::string t(catalogText(id));
    const auto dropTail = [&t](std::string_view tail) {
        if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
            t.erase(t.size() - tail.size());
    };
    while (!t.empty() && t.back() == ' ') t.pop_back();
    dropTail("：");
    dropTail("，数据没有保存");
    dropTail("！");
    dropTail("。");
    return t;
}

std::string_view catalogText(MessageId id) {
    const Entry* e = find(id.number());
    return e ? e->text : std::string_view();
}

bool hasCatalogText(int number) {
    return find(number) != nullptr;
}

MessageBoxRequest composeMessage(MessageId id, MessageId titleId, MessageIcon icon, MessageButtons buttons,
                                 const std::string& extra) {
    MessageBoxRequest r;
    r.text = std::string(catalogText(msg::Heading)) + std::to_string(id.number()) + "\r\n\r\n" +
             std::string(catalogText(id)) + extra;
    r.title = " " + std::string(catalogText(titleId));
    r.icon = icon;
    r.buttons = buttons;
    return r;
}

MessageAnswer showCatalogBox(MessageBoxSeam& box, MessageId id, MessageId titleId, MessageIcon icon,
                             MessageButtons buttons, const std::string& extra) {
    return box.showMessageBox(composeMessage(id, titleId, icon, buttons, extra));
}

void showPlainBox(MessageBoxSeam& box, const std::string& text, MessageId titleId) {
    MessageBoxRequest r;
    r.text = text;
    r.title = " " + std::string(catalogText(titleId));
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::Ok;
    box.showMessageBox(r);
}

void showNotSaved(MessageBoxSeam& box, const std::string& reason) {
    showCatalogBox(box, msg::NotStored, msg::TitleSaveNotice, MessageIcon::Exclamation, MessageButtons::Ok,
                   reason);
}

bool askReloadChanged(MessageBoxSeam& box) {
    return showCatalogBox(box, msg::TableChangedReload, msg::TitleSaveNotice, MessageIcon::Exclamation,
                          MessageButtons::YesNo) == MessageAnswer::Yes;
}

bool askReloadBroken(MessageBoxSeam& box, const db::RuleBreak& broken) {
    return showCatalogBox(box, engdata::messagesOf(engdata::LibraryFault::Met).tabulo, msg::TitleSaveNotice,
                          MessageIcon::Exclamation, MessageButtons::YesNo,
                          "\r\n\r\n" + db::ruleBreakText(broken)) == MessageAnswer::Yes;
}

void showTableDamaged(MessageBoxSeam& box, const std::string& libPath, const std::string& table,
                      const db::RuleBreak& broken, const std::string& mend) {
    showCatalogBox(box, engdata::messagesOf(engdata::LibraryFault::Stood).tabulo, msg::TitleLibraryData,
                   MessageIcon::Exclamation, MessageButtons::Ok,
                   "\r\n\r\n" + std::filesystem::path(libPath).filename().string() + "，数据表 " + table +
                       "，" + db::ruleBreakText(broken) + "\r\n" + mend);
}

std::string mendInEditor() {
    return "该行在本次保存之前已经如此，不是本次修改造成的：请在本编辑器中改正该行，再保存。";
}

std::string mendCoreLibrary() {
    return "铁心的尺寸随铁心库文件提供，两个程序都不能修改：请用完好的铁心库文件（安装时的文件或其备份）替换"
           "它，"
           "再保存。";
}

void showMoneyOutOfRange(MessageBoxSeam& box, const std::string& cell) {
    showCatalogBox(box, msg::MoneyOutOfRange, msg::TitleInput, MessageIcon::Exclamation, MessageButtons::Ok,
                   cell);
}

bool tellLibraryFault(MessageBoxSeam& box, const db::DbError& e) {
    using engdata::LibraryFault;
    const LibraryFault fault = engdata::faultOf(e);
    const MessageId id = engdata::messagesOf(fault).tabulo;
    const std::string file = std::filesystem::path(e.path()).filename().string();
    const auto tell = [&](MessageId title, const std::string& extra) {
        showCatalogBox(box, id, title, MessageIcon::Exclamation, MessageButtons::Ok, extra);
    };
    switch (fault) {
        case LibraryFault::Held:
        case LibraryFault::Busy:
            tell(msg::TitleSaveNotice, {});
            return true;
        case LibraryFault::Gone:
            tell(msg::TitleFileMissing, file);
            return true;
        case LibraryFault::ReadOnly:
        case LibraryFault::DiskFull:
            tell(msg::TitleSaveNotice, file);
            return true;
        case LibraryFault::CannotOpen:
            tell(msg::TitleSaveNotice, file + "（" + db::systemErrorText(e.systemError()) + "）");
            return true;
        case LibraryFault::NotADatabase:
            tell(msg::TitleLibraryData, "\r\n\r\n" + file +
                                            "：该文件不是数据库文件，或已经损坏，数据没有保存。\r\n" +
                                            "请用完好的库文件（安装时的文件或其备份）替换它，再保存。");
            return true;
        case LibraryFault::Refused:
        case LibraryFault::Written:
        case LibraryFault::Stood:
        case LibraryFault::Met:
            break;
    }
    return false;
}

bool askLeaveUnsaved(MessageBoxSeam& box) {
    return showCatalogBox(box, msg::LeaveUnsavedQuestion, msg::TitleSaveNotice, MessageIcon::Exclamation,
                          MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace kolvar::tabulo
