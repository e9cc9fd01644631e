/*
 * Judges the rows of each library table (wires, cores, bobbins, insulation configurations, core
 * reference records) and names the first row that breaks a rule, in a text a message can show.
 * Each check walks the rows in stored order and returns at the first fault a RuleBreak: the row
 * (1-based, 0 for the whole table), the text and a RuleKind. The figures of a row are judged
 * first, by a fault helper or by outsideBound. Only a row that passes is compared with the row
 * before it for order. Texts put every figure through shown. The bobbin check finds each size's
 * window through a lookup the caller passes in; builtinWindow gives the window of a built-in
 * lamination.
 */
#include "engdata/TableRules.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/CoreData.h"
#include "engdata/CoreRefRecord.h"

namespace kolvar::engdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A figure as a message shows it: four significant digits, plain decimal.
std::string shown(double v) {
    // NaN is the only value unequal to itself; NaN and the infinities are told as words, for the
    // digit count below has no meaning for them.
    if (!std::isfinite(v)) return v != v ? "(非数字)" : (v > 0 ? "(无穷大)" : "(负无穷大)");
    // Zero has no logarithm: without this line log10 gives minus infinity and the scale becomes
    // infinite.
    if (v == 0) return "0";
    // Rounds to four significant digits: v = 123.456 gives digits 2 and scale 10, so 1234.56
    // rounds to 1235 and shows 123.5. v = 0.012345 gives digits −2, scale 1e5, and shows 0.01235.
    const double digits = std::floor(std::log10(std::fabs(v)));
    const double scale = std::pow(10.0, 3 - digits);
    return PlainDecimal(static_cast<float>(std::round(v * scale) / scale));
}

// A break is a bound unless the caller names another kind.
RuleResult broken(int row, std::string text, RuleKind kind = RuleKind::Bound) {
    return RuleBreak{row, std::move(text), kind};
}

// Cross-section in mm² of a wire of diameter `dia` mm, worked in double.
double area(float dia) {
    return kPi * static_cast<double>(dia) * dia / 4.0;
}

// The 0..12 bound comes first, so that a negative or oversized diameter is told with its range. It
// lets 0 pass, and the next line tells 0 apart.
std::optional<std::string> wireFault(const WireFigures& w) {
    if (auto t = outsideBound("线径", w.dia, 0, 12, " mm")) return t;
    if (!(w.dia > 0)) return "线径 " + shown(w.dia) + " mm 应大于 0";
    if (!(w.diaMax >= w.dia)) return "最大外径 " + shown(w.diaMax) + " mm 小于线径 " + shown(w.dia) + " mm";
    // The enamel allowance: a 1.0 mm wire may be at most 1.6 mm overall.
    const double most = 1.5 * w.dia + 0.1;
    if (!(w.diaMax <= most))
        return "最大外径 " + shown(w.diaMax) + " mm 大于 1.5×线径+0.1 = " + shown(most) + " mm";
    // Ω/km × mm² ÷ 1000 is Ω·mm²/m. A 1 mm copper wire (0.7854 mm²) at 21.9 Ω/km gives 0.0172.
    const double ra = static_cast<double>(w.resistance) * area(w.dia) / 1000.0;
    if (!(ra >= 0.0155 && ra <= 0.0315))
        return "电阻×截面积 = " + shown(w.resistance) + " Ω/km × " + shown(area(w.dia)) +
               " mm² = " + shown(ra) + " Ω·mm²/m，不在 0.0155～0.0315 之间（铜 0.0172，铝 0.0286）";
    // kg/km is g/m, and mm² × m is cm³, so the quotient is a density: 6.98 kg/km on 1 mm gives
    // 8.89 g/cm³.
    const double density = static_cast<double>(w.mass) / area(w.dia);
    if (!(density >= 2.4 && density <= 9.8))
        return "重量÷截面积 = " + shown(w.mass) + " kg/km ÷ " + shown(area(w.dia)) +
               " mm² = " + shown(density) + " g/cm³，不在 2.4～9.8 之间（铝 2.70，铜 8.89）";
    if (!std::isfinite(w.price)) return "价格 " + shown(w.price) + " 元/kg 不是有效数字";
    return std::nullopt;
}

// Every test is written as a negated comparison, so that a NaN figure also breaks the order.
std::optional<std::string> wireOrderFault(const WireFigures& w, const WireFigures& p) {
    if (!(w.dia > p.dia)) return "线径 " + shown(w.dia) + " mm 不大于上一行的 " + shown(p.dia) + " mm";
    if (!(w.diaMax >= p.diaMax))
        return "最大外径 " + shown(w.diaMax) + " mm 小于上一行的 " + shown(p.diaMax) + " mm";
    if (!(w.resistance < p.resistance))
        return "电阻 " + shown(w.resistance) + " Ω/km 不小于上一行的 " + shown(p.resistance) + " Ω/km";
    if (!(w.mass > p.mass))
        return "重量 " + shown(w.mass) + " kg/km 不大于上一行的 " + shown(p.mass) + " kg/km";
    return std::nullopt;
}

}  // namespace

// A NaN passes here because another bound tells it. The sum is printed with four decimals and its
// trailing zeros are stripped: 1e15 gives "1000000000000000". Even the largest double fits the
// 400-character buffer at %.4f.
std::optional<std::string> moneyFault(const std::string& name, double v, const std::string& unit) {
    if (std::isnan(v) || db::fitsCurrencyField(v)) return std::nullopt;
    // Every digit: a sum is told as it would be stored, and the bound is exact.
    char text[400];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string t = text;
    if (t.find('.') != std::string::npos) {
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
    }
    return name + " " + t + unit + " 超出货币字段的范围（绝对值不能超过 922337203685477）";
}

std::optional<std::string> outsideBound(const std::string& name, double v, double least, double most,
                                        const std::string& unit) {
    // A NaN fails both comparisons and is told as outside the bound.
    if (v >= least && v <= most) return std::nullopt;
    return name + " " + shown(v) + unit + " 不在 " + shown(least) + "～" + shown(most) + unit + " 之间";
}

// ---- Wires ----

RuleResult checkWireTable(const std::vector<WireFigures>& rows) {
    // An empty table is a fault of the whole table, row 0.
    if (rows.empty()) return broken(0, "数据表没有记录");
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (auto t = wireFault(rows[i])) {
            // A wire is nothing without its diameters, resistance and mass: one of them left 0 is
            // a figure missing, any other fault a bound.
            const WireFigures& w = rows[i];
            // The kind is judged from the figures and not from the text: any one of the four at 0
            // counts as missing, whichever check named it.
            const bool zero = w.dia == 0 || w.diaMax == 0 || w.resistance == 0 || w.mass == 0;
            return broken(row, *t, zero ? RuleKind::Missing : RuleKind::Bound);
        }
        // The first row has no row before it. Order is judged only once the row's own figures
        // pass.
        if (i > 0)
            if (auto t = wireOrderFault(rows[i], rows[i - 1])) return broken(row, *t, RuleKind::Order);
    }
    return std::nullopt;
}

// ---- Cores ----

RuleResult checkCoreTable(const std::vector<CoreRecord>& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const CoreRecord& r = rows[k];
        const int row = static_cast<int>(k) + 1;
        // A name of blanks only counts as no name.
        if (Trim(r.sizeName).empty()) return broken(row, "铁心规格没有名称");
        const std::pair<const char*, float> dims[] = {{"a", r.a}, {"b", r.b}, {"c", r.c},
                                                      {"d", r.d}, {"e", r.e}, {"f", r.f}};
        for (const auto& [name, v] : dims) {
            // The above-0 test runs first, so that 0 and NaN are told as such: outsideBound would
            // let 0 through.
            if (!(v > 0)) return broken(row, std::string("尺寸 ") + name + " = " + shown(v) + " mm 应大于 0");
            if (auto t = outsideBound(std::string("尺寸 ") + name, v, 0, 1000, " mm")) return broken(row, *t);
        }
        // d < e keeps the window width (e − d) / 2 above 0.
        if (!(r.d < r.e))
            return broken(row, "舌宽 d = " + shown(r.d) + " mm 不小于窗口跨度 e = " + shown(r.e) + " mm");
        if (!(r.e <= r.a))
            return broken(row, "窗口跨度 e = " + shown(r.e) + " mm 大于片宽 a = " + shown(r.a) + " mm");
        // The flux of the tongue parts in two round the windows: through the E's back, the I and
        // the two outer legs, each about half the tongue wide.
        const double tongue = r.d;
        const std::pair<std::string, double> limbs[] = {
            {"铁心背宽 b−c", static_cast<double>(r.b) - r.c},
            {"I 片宽 f", r.f},
            {"边柱宽 (a−e)/2", (static_cast<double>(r.a) - r.e) / 2.0}};
        for (const auto& [name, v] : limbs)
            if (!(v >= 0.4 * tongue && v <= tongue))
                return broken(row, name + " = " + shown(v) + " mm 不在舌宽 d = " + shown(tongue) +
                                       " mm 的 0.4～1 倍（" + shown(0.4 * tongue) + "～" + shown(tongue) +
                                       " mm）之间");
        const bool builtin = builtinWindow(r.sizeName).has_value();
        // A built-in size may leave Alph at 0. Any other value, on any size, must lie within the
        // bound.
        if (!(builtin && r.alph == 0))
            if (auto t = outsideBound("散热系数", r.alph, 0.0002, 0.005, " W/(cm²·K)"))
                return broken(row, *t);
        if (!std::isfinite(r.price)) return broken(row, "铁心价格 " + shown(r.price) + " 元/kg 不是有效数字");
    }
    return std::nullopt;
}

// ---- Bobbins ----

namespace {
constexpr const char* kNoCoreRecord = "铁心数据库中没有该规格，无法核对骨架尺寸";
}  // namespace

// The window is worked from the lamination dimensions: c 15, d 10, e 20 gives width 5, height 15
// and tongue 10.
CoreWindow windowOf(float c, float d, float e) {
    return {CSng((static_cast<double>(e) - d) / 2.0), c, d};
}

std::optional<CoreWindow> builtinWindow(std::string_view sizeName) {
    float c = 0, d = 0, e = 0;
    if (mdlData::BuiltinLamination(Trim(std::string(sizeName)), c, d, e)) return windowOf(c, d, e);
    return std::nullopt;
}

std::optional<std::string> bobbinFault(const BobbinFigures& b, double price, bool oneSection,
                                       const std::optional<CoreWindow>& window) {
    // No window means no core record holds the size; checkBobbinTable files this as
    // RuleKind::UnknownSize.
    if (!window) return std::string(kNoCoreRecord);
    const double tongue = window->tongue, height = window->height, width = window->width;
    // A tongue of 10 mm allows a stack of 4..40 mm.
    if (auto t = outsideBound("叠厚", b.stack, 0.4 * tongue, 4 * tongue, " mm"))
        return *t + "（舌宽 " + shown(tongue) + " mm 的 0.4～4 倍）";
    if (!(b.widthy > 0)) return "初级宽度 " + shown(b.widthy) + " mm 应大于 0";
    if (!oneSection && !(b.widthf > 0)) return "次级宽度 " + shown(b.widthf) + " mm 应大于 0";
    // On one section the primary width alone fills the window height; on two sections the two
    // widths lie side by side, so their sum does.
    const double widths = oneSection ? b.widthy : static_cast<double>(b.widthy) + b.widthf;
    const std::string widthName = oneSection ? "绕线宽度 " : "初级宽度+次级宽度 = ";
    if (!(widths <= height))
        return widthName + shown(widths) + " mm 大于铁心窗口高度 " + shown(height) + " mm";
    if (!(widths >= 0.4 * height))
        return widthName + shown(widths) + " mm 小于铁心窗口高度的 0.4 倍 = " + shown(0.4 * height) + " mm";
    if (!(b.thick <= width))
        return "线包厚度 " + shown(b.thick) + " mm 大于铁心窗口宽度 " + shown(width) + " mm";
    if (!(b.thick >= 0.3 * width))
        return "线包厚度 " + shown(b.thick) + " mm 小于铁心窗口宽度的 0.3 倍 = " + shown(0.3 * width) + " mm";
    // The bobbin goes round the stacked tongue: a tongue of 10 and a stack of 14 need a perimeter
    // of at least 48 mm, and allow at most 48 + 8 × the window width.
    const double around = 2 * (tongue + b.stack);
    if (!(b.ld >= around))
        return "骨架外周长 " + shown(b.ld) + " mm 小于 2×(舌宽+叠厚) = " + shown(around) + " mm";
    const double most = around + 8 * width;
    if (!(b.ld <= most))
        return "骨架外周长 " + shown(b.ld) + " mm 大于 2×(舌宽+叠厚)+8×窗口宽度 = " + shown(most) + " mm";
    if (!std::isfinite(price)) return "骨架价格 " + shown(price) + " 元 不是有效数字";
    return std::nullopt;
}

RuleResult checkBobbinTable(const std::vector<BobbinRecord>& rows, bool oneSection,
                            const CoreWindowLookup& windowOf) {
    // The closed set catches a size that comes back after another size, even when the two
    // neighbours compare ascending.
    std::set<std::string> closed;  // sizes whose records have ended
    bool runMarked = false;        // a record of the current run carries the mark
    for (size_t k = 0; k < rows.size(); ++k) {
        const BobbinRecord& r = rows[k];
        const int row = static_cast<int>(k) + 1;
        // A size is known by the name its core record holds, as the design looks it up.
        if (r.sizeName != Trim(r.sizeName))
            return broken(row, "规格名称“" + r.sizeName + "”前后有空格", RuleKind::UnknownSize);
        const std::optional<CoreWindow> window = windowOf(r.sizeName);
        if (auto t = bobbinFault(r.figures, r.price, oneSection, window)) {
            const BobbinFigures& f = r.figures;
            // A zero among the figures the layout uses counts as missing. The secondary width
            // counts only on two sections.
            const bool zero =
                f.stack == 0 || f.widthy == 0 || (!oneSection && f.widthf == 0) || f.thick == 0 || f.ld == 0;
            return broken(row, r.sizeName + " " + *t,
                          !window ? RuleKind::UnknownSize
                          : zero  ? RuleKind::Missing
                                  : RuleKind::Bound);
        }
        // bobbinFault has already refused a price that is not finite, so only the size of the
        // price is judged here; the break names the field Price.
        if (auto t = moneyFault("骨架价格", r.price, " 元"))
            return RuleBreak{row, r.sizeName + " " + *t, RuleKind::Money, "Price"};
        // A run holds consecutive rows of one size and one stack. For rows A/10 marked, A/10
        // unmarked, A/10 marked, the third row breaks the rule, for runMarked is still true from
        // the first.
        const bool sameRun =
            k > 0 && r.sizeName == rows[k - 1].sizeName && r.figures.stack == rows[k - 1].figures.stack;
        if (sameRun && r.spSelect && runMarked)
            return broken(row, r.sizeName + " 叠厚 " + shown(r.figures.stack) + " mm 的骨架有两个选中标记",
                          RuleKind::TwoMarks);
        // A new run starts from its own mark alone.
        runMarked = (sameRun && runMarked) || r.spSelect;
        if (k == 0) continue;
        const BobbinRecord& p = rows[k - 1];
        if (r.sizeName != p.sizeName) {
            closed.insert(p.sizeName);
            // CompareSize must return −1, which means strictly ascending; equal or falling sizes
            // break the order.
            if (closed.count(r.sizeName) || mdlData::CompareSize(p.sizeName, r.sizeName) != -1)
                return broken(row,
                              "规格 " + r.sizeName + " 排在 " + p.sizeName + " 之后，应按规格从小到大排列",
                              RuleKind::Order);
        } else if (r.figures.stack < p.figures.stack) {
            return broken(row,
                          r.sizeName + " 叠厚 " + shown(r.figures.stack) + " mm 小于上一行的 " +
                              shown(p.figures.stack) + " mm，应按叠厚从小到大排列",
                          RuleKind::Order);
        }
    }
    return std::nullopt;
}

// ---- Insulation ----

namespace {
// Half the width of the narrowest core window (EI28, 6 mm): a layer that a winding beside it could
// still share a window with.
constexpr double kThickestLayer = 3.0;
}  // namespace

// substr(0, 4) of a name shorter than four characters gives the whole name, so short names are
// compared without fault.
bool isInsulationConfigTable(std::string_view t) {
    return t.substr(0, 4) != "Plug" && t.substr(0, 4) != "MSys" && t != "TitleFormat" && t != "IsoMaterial";
}

RuleResult checkInsulationTable(const std::vector<InsulationRecord>& rows) {
    // Fewer than 18 records is a fault of the whole configuration, row 0.
    if (rows.size() < 18)
        return broken(0, "绝缘配置只有 " + std::to_string(rows.size()) + " 条记录，应有 18 层");
    // Only the first 18 records are judged as layers; of the records beyond them, only the 19th's
    // cost is looked at.
    for (size_t k = 0; k < 18; ++k) {
        const InsulationRecord& r = rows[k];
        const int row = static_cast<int>(k) + 1;
        // 2.5 plies fails the whole-count test; a NaN count fails the range test.
        if (!(r.layers >= 0 && r.layers <= 20) || r.layers != std::floor(r.layers))
            return broken(row, "层数 " + shown(r.layers) + " 应为 0～20 的整数");
        if (auto t = outsideBound("每层厚度", r.thick, 0, 0.5, " mm")) return broken(row, *t);
        if (r.layers > 0 && !(r.thick > 0))
            return broken(row, "层数 " + shown(r.layers) + " 的绝缘层厚度 " + shown(r.thick) + " mm 应大于 0",
                          RuleKind::Missing);
        // 3 plies of 0.38 mm make a 1.14 mm layer, within the 3 mm cap.
        const double layer = r.layers * r.thick;
        if (!(layer <= kThickestLayer))
            return broken(row, "绝缘层厚度 层数×每层厚度 = " + shown(layer) + " mm 大于 " +
                                   shown(kThickestLayer) + " mm（最小铁心窗口宽度的一半）");
    }
    // The cost is judged only when a 19th record exists, and the break is reported on row 19.
    if (rows.size() > 18 && !std::isfinite(rows[18].cost))
        return broken(19, "绝缘成本 " + shown(rows[18].cost) + " 元 不是有效数字");
    return std::nullopt;
}

// ---- Core reference records ----

RuleResult checkCoreRefRecords(const std::vector<CoreRefRecord>& records) {
    for (size_t k = 0; k < records.size(); ++k) {
        const CoreRefRecord& r = records[k];
        const int row = static_cast<int>(k) + 1;
        if (r.RefSpec.empty()) return broken(row, "铁心规格没有名称");
        const std::string name = r.RefSpec + " ";
        if (!(r.RefThick > 0)) return broken(row, name + "叠厚 " + shown(r.RefThick) + " mm 应大于 0");
        if (auto t = outsideBound("叠厚", r.RefThick, 0, 1000, " mm")) return broken(row, name + *t);
        // The flux density must stay within the gather's range, 0.0625..2.0 T.
        if (auto t = outsideBound("磁通密度", r.RefInduc, kLeastFluxDensity, kMostFluxDensity, " T"))
            return broken(row, name + *t);
        if (auto t = outsideBound("功率", r.RefPower, 0, 1e6, " W")) return broken(row, name + *t);
        if (auto t = outsideBound("调整率", r.RefRegulation, 0, 100, " %")) return broken(row, name + *t);
        const std::pair<const char*, float> sizes[] = {{"初级宽度", r.RefWidthy},
                                                       {"次级宽度", r.RefWidthf},
                                                       {"线包厚度", r.RefPackThick},
                                                       {"骨架外周长", r.RefLd}};
        for (const auto& [what, v] : sizes)
            if (auto t = outsideBound(what, v, 0, 2000, " mm")) return broken(row, name + *t);
        if (k == 0) continue;
        const CoreRefRecord& p = records[k - 1];
        // CompareSize above 0 means this record's size sorts before the previous one.
        const int32_t order = mdlData::CompareSize(p.RefSpec, r.RefSpec);
        if (order > 0)
            return broken(row, "规格 " + r.RefSpec + " 排在 " + p.RefSpec + " 之后，应按规格从小到大排列");
        // Within one size the stack must rise strictly, so a repeated stack also breaks the order.
        if (order == 0 && !(r.RefThick > p.RefThick))
            return broken(row, name + "叠厚 " + shown(r.RefThick) + " mm 不大于上一条的 " +
                                   shown(p.RefThick) + " mm，应按叠厚从小到大排列");
    }
    return std::nullopt;
}

}  // namespace kolvar::engdata
