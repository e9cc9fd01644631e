#include "RefDocs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/DbRead.h"
#include "engdata/Material.h"

namespace kolvar::refdocs {
namespace {

constexpr double kPi = 3.14159265358979;

std::string esc(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string num(float v) {
    return numberText(v);
}

// A derived figure to a number of significant digits, fixed notation.
std::string sig(double v, int digits) {
    if (v == 0) return "0";
    int decimals = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return FormatFixed(v, std::max(0, decimals));
}

// Walks every record of a table in stored order, as the library loaders do.
template <typename F>
void eachRecord(db::Database& d, const std::string& table, F&& f) {
    db::Recordset rs = d.openTable(table);
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        f(rs);
        rs.MoveNext();
    }
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" + esc(title) +
           "</title>\n<style>\nbody { font-family: sans-serif; }\nh1, h2 { text-align: center; }\n"
           "th { background-color: #e8eef4; }\ntd { text-align: right; }\ntd.l { text-align: left; }\n"
           "p.note { color: #404040; }\n</style>\n</head>\n<body>\n<h1>" +
           esc(title) + "</h1>\n" + body + "</body>\n</html>\n";
}

std::string row(const std::vector<std::string>& cells, const char* tag = "td") {
    std::string s = "<tr>";
    for (const auto& c : cells) s += std::string("<") + tag + ">" + c + "</" + tag + ">";
    return s + "</tr>\n";
}

std::string tableStart() {
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" align=\"center\">\n";
}

double area(float dia) {
    return kPi / 4 * double(dia) * double(dia);
}

// The wire of a table nearest in bare diameter; none when even that one differs by more
// than a tenth (a table that does not reach so thin or so thick).
const Wire* nearest(const WireTable& t, float dia) {
    const Wire* best = nullptr;
    for (const auto& w : t.wires)
        if (!best || std::fabs(w.dia - dia) < std::fabs(best->dia - dia)) best = &w;
    if (best && std::fabs(best->dia - dia) > 0.1 * dia) return nullptr;
    return best;
}

std::string wireRef(const WireTable& t, const Wire* w) {
    if (!w) return "—";
    std::string s = t.gauged ? num(w->number) + " 号 (" + num(w->dia) + ")" : num(w->dia);
    return s;
}

const WireTable* findTable(const std::vector<WireTable>& tables, const std::string& name) {
    for (const auto& t : tables)
        if (t.name == name) return &t;
    return nullptr;
}

struct TableInfo {
    const char* name;
    const char* title;
    bool copper;
};
constexpr TableInfo kWireTables[] = {
    {"GB6109_1_90-1", "漆包圆铜线 1 级漆膜 (GB6109_1_90-1)", true},
    {"GB6109_1_90-2", "漆包圆铜线 2 级漆膜 (GB6109_1_90-2)", true},
    {"AWG", "美国线规 AWG 漆包铜线", true},
    {"SWG", "英国标准线规 SWG 漆包铜线", true},
    {"Al", "漆包铝线 (Al)", false},
    {"CCA10", "漆包铜包铝线 铜 10 % (CCA10)", false},
    {"CCA15", "漆包铜包铝线 铜 15 % (CCA15)", false},
};

const char* kMetric = "GB6109_1_90-2";

}  // namespace

std::string numberText(float v) {
    std::string s = Str(v);
    if (s.rfind(".", 0) == 0) s.insert(0, "0");
    if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    return s;
}

std::vector<CoreFamily> readCoreFamilies(const std::string& libDir) {
    struct Fam {
        const char* file;
        const char* prefix;
        const char* title;
        const char* anchor;
    };
    static constexpr Fam kFams[] = {
        {"EIIronLib.mdb", "EI", "EI 型铁心 (EIIronLib)", "EI"},
        {"EIFIronLib.mdb", "EIF", "EIF 型铁心 (EIFIronLib)", "EIF"},
        {"GEBIronLib.mdb", "GEB", "GEB 型铁心 (GEBIronLib)", "GEB"},
    };
    std::vector<CoreFamily> out;
    for (const auto& f : kFams) {
        CoreFamily fam{f.file, f.title, f.anchor, {}};
        db::Database d = db::Database::open(libDir + "/" + f.file);
        eachRecord(d, "SysIron", [&](const db::Recordset& rs) {
            CoreSize s;
            s.sizeName = Trim(engdata::readText(rs, "SpecID"));
            s.a = engdata::readSingle(rs, "a");
            s.b = engdata::readSingle(rs, "b");
            s.c = engdata::readSingle(rs, "c");
            s.d = engdata::readSingle(rs, "d");
            s.e = engdata::readSingle(rs, "e");
            s.f = engdata::readSingle(rs, "f");
            fam.sizes.push_back(s);
        });
        // Bobbin tables of the family: one-section (G), two-section (W), drawer (C).
        std::map<std::string, std::set<float>> stacks;
        for (const char* kind : {"G", "W", "C"}) {
            const std::string table = std::string(f.prefix) + kind;
            if (!d.hasTable(table)) continue;
            eachRecord(d, table, [&](const db::Recordset& b) {
                stacks[Trim(engdata::readText(b, "SpecID"))].insert(engdata::readSingle(b, "IronThick"));
            });
        }
        for (auto& s : fam.sizes) s.stacks.assign(stacks[s.sizeName].begin(), stacks[s.sizeName].end());
        out.push_back(std::move(fam));
    }
    return out;
}

std::vector<WireTable> readWireTables(const std::string& libDir) {
    db::Database d = db::Database::open(libDir + "/LineLib.mdb");
    std::vector<WireTable> out;
    for (const auto& name : d.tableNames()) {
        WireTable t;
        t.name = name;
        t.title = name;
        for (const auto& k : kWireTables)
            if (name == k.name) {
                t.title = k.title;
                t.copper = k.copper;
            }
        t.gauged = d.openTable(name).hasField("Number");
        eachRecord(d, name, [&](const db::Recordset& rs) {
            Wire w;
            if (t.gauged) w.number = engdata::readSingle(rs, "Number");
            w.dia = engdata::readSingle(rs, "LineDia");
            w.diaMax = engdata::readSingle(rs, "LineDiaMax");
            w.resistance = engdata::readSingle(rs, "Resistance");
            w.mass = engdata::readSingle(rs, "Mass");
            t.wires.push_back(w);
        });
        out.push_back(std::move(t));
    }
    return out;
}

SteelDensity defaultSteelDensity() {
    AppContext ctx;
    mdlData::InitMaterialTable(ctx);
    return {ctx.Caches.GradeName(1), ctx.Caches.GradeData(1, 2)};
}

double meanPathCm(const CoreSize& s) {
    const double x = s.d / 2.0;
    double len;
    if (x != s.f)
        len = s.c + (s.c + s.e - s.d) * x / s.f;
    else
        len = 2 * (s.c + (s.e - s.d) / 2.0);
    return (len + 3.14159 * x) * 0.1;
}

std::string ironSizeHtml(const std::vector<CoreFamily>& families, const SteelDensity& steel,
                         const std::string& sketchFile) {
    std::string b;
    b += "<p>本表由程序所用的铁心库 (Lib 文件夹中的 EIIronLib、EIFIronLib、GEBIronLib) "
         "直接生成，数值与设计时读取的完全相同。尺寸单位为 mm。</p>\n";
    b += "<p>";
    for (const auto& f : families) b += "<a href=\"#" + f.anchor + "\">" + esc(f.title) + "</a>　";
    b += "</p>\n<h2 id=\"letters\">冲片尺寸代号</h2>\n";
    b += "<p align=\"center\"><img src=\"" + esc(sketchFile) + "\" alt=\"EI 冲片尺寸\"/></p>\n";
    b += "<p>a 冲片宽度；b E 片高度；c 窗口高度；d 中柱 (舌) 宽度；e 两边柱内侧间距，"
         "窗口宽度 w = (e − d)/2；f 边柱宽度，也是 I 片宽度。</p>\n";
    b += "<p class=\"note\">窗口面积 = w × c (每个窗口)；铁心截面积 = d × 叠厚；平均磁路长度按程序的铁心计算"
         "公式 (与叠厚无关)；每厘米叠厚重量 = (a × (b + f) − c × (e − d)) × 密度，按 " +
         esc(steel.grade) + " 硅钢片密度 " + sig(steel.density, 3) +
         " g/cm³，不计安装孔与叠片系数。可选叠厚为骨架库中该规格的各种叠厚。</p>\n";
    for (const auto& f : families) {
        b += "<h2 id=\"" + f.anchor + "\">" + esc(f.title) + "</h2>\n" + tableStart();
        b += row({"规格", "a", "b", "c", "d", "e", "f", "窗口宽 w", "窗口面积<br/>mm²",
                  "截面积<br/>cm²/cm 叠厚", "平均磁路<br/>cm", "重量<br/>kg/cm 叠厚", "可选叠厚"},
                 "th");
        for (const auto& s : f.sizes) {
            const double w = (s.e - s.d) / 2.0;
            const double weight = (s.a * (s.b + s.f) - s.c * (s.e - s.d)) * steel.density * 1e-6 * 10;
            std::string st;
            for (float t : s.stacks) st += (st.empty() ? "" : "、") + num(t);
            b += "<tr id=\"" + esc(f.anchor + "-" + s.sizeName) + "\"><td class=\"l\">" + esc(s.sizeName) +
                 "</td><td>" + num(s.a) + "</td><td>" + num(s.b) + "</td><td>" + num(s.c) + "</td><td>" +
                 num(s.d) + "</td><td>" + num(s.e) + "</td><td>" + num(s.f) + "</td><td>" + sig(w, 3) +
                 "</td><td>" + sig(w * s.c, 3) + "</td><td>" + sig(s.d / 10.0, 3) + "</td><td>" +
                 sig(meanPathCm(s), 3) + "</td><td>" + sig(weight, 3) + "</td><td class=\"l\">" +
                 (st.empty() ? "—" : st) + "</td></tr>\n";
        }
        b += "</table>\n";
    }
    return page("铁心规格表", b);
}

std::string lineCompareHtml(const std::vector<WireTable>& tables) {
    std::string b;
    b += "<p>本表由程序所用的线规库 (Lib 文件夹中的 LineLib) 直接生成。直径单位为 mm，电阻为 20 °C "
         "时每米导体电阻，截面积按裸线直径计算。</p>\n<p>";
    for (const auto& t : tables) b += "<a href=\"#t-" + esc(t.name) + "\">" + esc(t.title) + "</a>　";
    b += "</p>\n";
    const WireTable* metric = findTable(tables, kMetric);
    const WireTable* metric1 = findTable(tables, "GB6109_1_90-1");
    if (metric) {
        b += "<h2 id=\"compare\">线规对照</h2>\n<p>以 2 "
             "级漆膜圆铜线的标称直径为准，列出各线规表中直径最接近的线；相差超过一成时记为“—”。</p>\n" +
             tableStart();
        std::vector<std::string> head = {"标称直径", "截面积<br/>mm²", "电阻<br/>Ω/m", "1 级最大外径",
                                         "2 级最大外径"};
        std::vector<const WireTable*> others;
        for (const auto& t : tables)
            if (t.name != kMetric && t.name != "GB6109_1_90-1") {
                others.push_back(&t);
                head.push_back("最接近<br/>" + esc(t.name));
            }
        b += row(head, "th");
        for (const auto& w : metric->wires) {
            const Wire* g1 = nullptr;
            if (metric1)
                for (const auto& x : metric1->wires)
                    if (x.dia == w.dia) g1 = &x;
            std::vector<std::string> cells = {num(w.dia), sig(area(w.dia), 4), sig(w.resistance / 1000.0, 4),
                                              g1 ? num(g1->diaMax) : "—", num(w.diaMax)};
            for (const auto* t : others) cells.push_back(wireRef(*t, nearest(*t, w.dia)));
            b += row(cells);
        }
        b += "</table>\n";
    }
    for (const auto& t : tables) {
        b += "<h2 id=\"t-" + esc(t.name) + "\">" + esc(t.title) + "</h2>\n" + tableStart();
        std::vector<std::string> head;
        if (t.gauged) head.push_back("线号");
        for (const char* h : {"裸线直径", "最大外径", "截面积<br/>mm²", "电阻<br/>Ω/m", "重量<br/>kg/km"})
            head.push_back(h);
        if (metric && t.name != kMetric) head.push_back("最接近的公制线径");
        b += row(head, "th");
        for (const auto& w : t.wires) {
            std::vector<std::string> cells;
            if (t.gauged) cells.push_back(num(w.number));
            for (const auto& c :
                 {num(w.dia), num(w.diaMax), sig(area(w.dia), 4), sig(w.resistance / 1000.0, 4), num(w.mass)})
                cells.push_back(c);
            if (metric && t.name != kMetric) cells.push_back(wireRef(*metric, nearest(*metric, w.dia)));
            b += row(cells);
        }
        b += "</table>\n";
    }
    return page("漆包线线规对照表", b);
}

std::string lineTensionHtml(const std::vector<WireTable>& tables) {
    std::string b;
    b += "<p>漆包圆铜线绕制时的最大张力按裸导体截面积乘以 " + sig(kMaxTensionStress, 4) +
         " N/mm² (10 000 psi) 计算。公开的漆包线工程数据中的张力表 (按 AWG 线号列出最大张力，"
         "例如 30 号线 0.785 磅、20 号线 8 磅) 正是按这一应力编制的；"
         "同一资料建议实际张力取最大值的 50 % 至 80 %，以免导线被拉长、变细。"
         "出处见 <a href=\"#source\">资料来源</a>。</p>\n<p>线径取自程序的线规库 (LineLib) "
         "中的铜线表。</p>\n<p>";
    std::vector<const WireTable*> copper;
    for (const auto& t : tables)
        if (t.copper && t.name != "GB6109_1_90-1") copper.push_back(&t);
    for (const auto* t : copper) b += "<a href=\"#t-" + esc(t->name) + "\">" + esc(t->title) + "</a>　";
    b += "</p>\n";
    for (const auto* t : copper) {
        b += "<h2 id=\"t-" + esc(t->name) + "\">" + esc(t->title) + "</h2>\n" + tableStart();
        std::vector<std::string> head;
        if (t->gauged) head.push_back("线号");
        for (const char* h : {"裸线直径<br/>mm", "截面积<br/>mm²", "最大张力<br/>N", "最大张力<br/>gf",
                              "建议张力 (50 %～80 %)<br/>N"})
            head.push_back(h);
        b += row(head, "th");
        for (const auto& w : t->wires) {
            const double tmax = kMaxTensionStress * area(w.dia);
            std::vector<std::string> cells;
            if (t->gauged) cells.push_back(num(w.number));
            cells.push_back(num(w.dia));
            cells.push_back(sig(area(w.dia), 4));
            cells.push_back(sig(tmax, 3));
            cells.push_back(sig(tmax / 0.00980665, 3));
            cells.push_back(sig(tmax * 0.5, 2) + "～" + sig(tmax * 0.8, 2));
            b += row(cells);
        }
        b += "</table>\n";
    }
    b += "<h2 id=\"source\">资料来源</h2>\n<p class=\"l\">“Tension chart: proper wire tensioning”，"
         "漆包线工程数据 (公开资料，https://fr.scribd.com/doc/45837533/Tension-Wire-Chart)：AWG 1 至 44 号"
         "的最大推荐张力 (磅)，以及实际张力取最大值 50 % 至 80 % 的建议。由该表各线号的张力除以截面积，"
         "均得约 10 000 psi (68.95 N/mm²)，本表即按此应力计算公制及 SWG 线径。</p>\n";
    return page("漆包线最大张力表", b);
}

void writeDocuments(const std::string& libDir, const std::string& helpDir, const std::string& sketchFile) {
    const auto families = readCoreFamilies(libDir);
    const auto wires = readWireTables(libDir);
    const struct {
        const char* name;
        std::string text;
    } docs[] = {
        {"IronSize.html", ironSizeHtml(families, defaultSteelDensity(), sketchFile)},
        {"LineSpComp.html", lineCompareHtml(wires)},
        {"LineTension.html", lineTensionHtml(wires)},
    };
    for (const auto& d : docs) {
        const std::string path = helpDir + "/" + d.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << d.text;
        out.close();
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace kolvar::refdocs
