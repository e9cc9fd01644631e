#include "tabulo/Captions.h"

#include <string_view>
#include <utility>

namespace kolvar::tabulo {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// TechLib.mdb, current table CheckSubject.
constexpr Pair kCheckSubject[] = {
    {"Name", "数据项名"}, {"RelateTab", "关联数据表名"}, {"CheckSubject", "安全项目表"}};
// TechLib.mdb, current table CobMaterial.
constexpr Pair kCobMaterial[] = {
    {"Name", "材料名"}, {"Spec", "规格代码"}, {"Class", "绝缘等级"}, {"CobMaterial", "骨架材料表"}};
// TechLib.mdb, any other table: fields.
constexpr Pair kTechFields[] = {{"Name", "数据项名"}, {"Value", "数据"}};
// TechLib.mdb, any other table: table names.
constexpr Pair kTechTables[] = {
    {"CurrentDensity", "电流密度表"},
    {"Frequency", "工作频率表"},
    {"InputVoltage", "输入电压表"},
    {"IsoResistance", "绝缘电阻表"},
    {"IsoVoltage", "测试电压表"},
    {"LeakageCurrent", "漏电流表"},
    {"LineLength", "引线长度表"},
    {"LineMode", "出线方式表"},
    {"MagInducIntensity", "磁通密度表"},
    {"NoLoadCurrent", "空载电流表"},
    {"OutputCurrent", "输出电流表"},
    {"OutputVoltage", "输出电压表"},
    {"Pack", "封装方式表"},
    {"Regulation", "调整率表"},
    {"SafeStd", "标准表"},
    {"SelfTab1", "自定义表1"},
    {"SelfTab2", "自定义表2"},
    {"SelfTab3", "自定义表3"},
    {"ShieldMaterial", "屏蔽材料表"},
    {"ShieldSize", "屏蔽层厚度或线径表"},
    {"SpaceReq", "距离表"},
    {"Temperature", "环境温度表"},
    {"TrHeight", "变压器高度表"},
    {"TrLength", "变压器长度表"},
    {"TrWeight", "变压器重量表"},
    {"TrWidth", "变压器宽度表"},
    {"WindingMode", "绕线方式表"},
    {"IsolationClass", "绝缘等级表"},
};
// WorkLib.mdb, any table.
constexpr Pair kWork[] = {
    {"Name", "标注"},           {"Group", "初级基准"},         {"NumbTabEN", "字母编号"},
    {"NumbTabMix", "混合编号"}, {"NumbTabSelf", "自定义编号"}, {"NumbTabSN", "数字编号"}};
// IsoMLib.mdb, current table IsoMaterial.
constexpr Pair kIsoMaterial[] = {
    {"Name", "材料名称"},
    {"Model", "型号"},
    {"Spec", "规格"},
    {"Thickness", "厚度(mm)"},
    {"BreakVol", "击穿电压(V)"},
    {"EndureVol", "常态耐压(V/min)"},
    {"UnitEndureVol", "抗电强度(V/\u03bcm)"},
    {"Price", "单价(元/kg)"},
    {"IsoMaterial", "绝缘材料表"},
};
// IsoMLib.mdb, current table Plug.
constexpr Pair kPlug[] = {
    {"Name", "材料名称"},      {"Model", "型号规格"},      {"Length", "长度(mm)"},   {"Width", "宽度(mm)"},
    {"Thickness", "厚度(mm)"}, {"Current", "标称电流(A)"}, {"Price", "单价(元/kg)"}, {"Plug", "接插件表"},
};
// IsoMLib.mdb, a configuration table (any other table).
constexpr Pair kConfig[] = {{"LayerName", "层标识"},
                            {"Material", "材料"},
                            {"LayerNumb", "层数"},
                            {"Thick", "每层厚度(mm)"},
                            {"Cost", "成本(元)"}};

template <size_t N>
const std::string_view* lookup(const Pair (&table)[N], const std::string& name) {
    for (const auto& p : table)
        if (p.first == name) return &p.second;
    return nullptr;
}

template <size_t N>
std::string captionOr(const Pair (&table)[N], const std::string& name) {
    const std::string_view* c = lookup(table, name);
    return c ? std::string(*c) : name;
}

}  // namespace

std::string GetCaption(const std::string& libraryKind, const std::string& currentTable,
                       const std::string& name) {
    if (libraryKind.empty() || currentTable.empty()) return name;
    if (libraryKind == "TechLib.mdb") {
        if (currentTable == "CheckSubject") return captionOr(kCheckSubject, name);
        if (currentTable == "CobMaterial") return captionOr(kCobMaterial, name);
        if (const auto* c = lookup(kTechFields, name)) return std::string(*c);
        return captionOr(kTechTables, name);
    }
    if (libraryKind == "WorkLib.mdb") return captionOr(kWork, name);
    if (libraryKind == "IsoMLib.mdb") {
        if (currentTable == "IsoMaterial") return captionOr(kIsoMaterial, name);
        if (currentTable == "Plug") return captionOr(kPlug, name);
        if (const auto* c = lookup(kConfig, name)) return std::string(*c);
        return "绝缘配置表" + name;
    }
    return name;
}

}  // namespace kolvar::tabulo
