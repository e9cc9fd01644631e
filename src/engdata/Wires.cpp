#include "engdata/Wires.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableSaves.h"
#include "shell/MessageIds.h"

namespace kolvar::mdlData {

namespace {

// Conductor of a wire table, by the table's name: resistance constant (ohm/km x mm^2, so
// that R = constant / d^2 for a bare diameter d in mm) and mass factor (kg/km per mm^2 of
// d^2, enamel included) for wires beyond the table.
struct Conductor {
    double resistance;
    double mass;
};

// Conductivities in m/(ohm mm^2): copper as the wire tables give it (58.5); aluminium 61 %,
// copper-clad aluminium 62.9 % (10 % copper) and 64.4 % (15 % copper) of the international
// annealed copper standard (58.0).
constexpr double resistanceConstant(double conductivity) {
    return 4000.0 / (std::numbers::pi * conductivity);
}
constexpr double kCopperResistance = 21.76477854;
constexpr double kAlResistance = resistanceConstant(0.61 * 58.0);
constexpr double kCca10Resistance = resistanceConstant(0.629 * 58.0);
constexpr double kCca15Resistance = resistanceConstant(0.644 * 58.0);

Conductor conductorOf(const std::string& tableName) {
    if (tableName == "Al") return {kAlResistance, 2.18419225};
    if (tableName == "CCA10") return {kCca10Resistance, 2.685747557};
    if (tableName == "CCA15") return {kCca15Resistance, 2.936525159};
    return {kCopperResistance, 7.0659759764};
}

double round3(double x) {
    return Int(x * 1000.0 + 0.5) * 0.001;
}
double round4(double x) {
    return Int(x * 10000.0 + 0.5) * 0.0001;
}

// Ratio of the maximum outer diameter to the bare diameter of a wire of diameter d (mm).
double outerFactor(float d) {
    const double x = d;
    if (d < 3.2f) return 1.0312 - (x - 2.5) * 0.0005858;
    if (d < 4.0f) return 1.03079 - (x - 3.2) * 0.00309;
    if (d < 5.1f) return 1.02832 - (x - 4.0) * 0.0065921;
    if (d < 6.0f) return std::max(static_cast<double>(CSng(1.02107 - (x - 5.1) * 0.011066)), 1.005);
    return std::max(static_cast<double>(CSng(1.01111 - (x - 6.0) * 0.01)), 1.005);
}

struct Wire {
    float dia, outer, res, mass, price;
};

// One side's wire table and the columns of its winding table.
struct Side {
    const Array2<float>& table;
    Array2<float>& windings;
    int outerCol;
    int rows;  // windings of the side: 4 primary, 12 secondary
    bool primary;
    Conductor conductor;

    int count() const {
        const int n = static_cast<int>(CLng(table(0, 5)));
        return std::min(n, table.upper1());
    }
    Wire row(int r) const { return {table(r, 1), table(r, 2), table(r, 3), table(r, 4), table(r, 5)}; }
    void put(int w, const Wire& v) {
        windings(w, 4) = v.dia;
        windings(w, outerCol) = v.outer;
        windings(w, 12) = v.res;
        windings(w, 13) = v.mass;
        windings(w, 14) = v.price;
    }
    // Beyond the table by bare diameter d.
    Wire byBare(float d, bool massFromRounded) const {
        Wire v{};
        v.dia = CSng(round3(d));
        const double outer = outerFactor(d) * v.dia;
        v.outer = primary ? CSng(round3(outer)) : CSng(outer);
        const double dd = static_cast<double>(d) * d;
        v.res = CSng(round4(Div(conductor.resistance, dd)));
        const double md = massFromRounded ? static_cast<double>(v.dia) * v.dia : dd;
        v.mass = CSng(md * conductor.mass);
        v.price = 0;
        return v;
    }
    // Beyond the table by maximum outer diameter e.
    Wire byOuter(float e) const {
        Wire v{};
        v.outer = CSng(round3(e));
        v.dia = CSng(round3(Div(v.outer, outerFactor(e))));
        const double dd = static_cast<double>(v.dia) * v.dia;
        v.res = CSng(round4(Div(conductor.resistance, dd)));
        v.mass = CSng(dd * conductor.mass);
        v.price = 0;
        return v;
    }
    // First row of the n rows whose column col is not below x (the caller has checked
    // x <= the last row). The rows of a column lie next to each other (first index fastest):
    // the scan reads them in place.
    int firstRowFrom(float x, int col, int n) const {
        if (n < 1) return n;
        const float* column = &table(1, col);
        for (int r = 1; r <= n; ++r)
            if (x <= column[r - 1]) return r;
        return n;
    }
};

Side primarySide(AppContext& ctx) {
    return {ctx.Caches.PriLineData,
            ctx.Design.PrimaryTable,
            DesignCol::PriOuterDia,
            4,
            true,
            conductorOf(ctx.Design.PriLineLib)};
}
Side secondarySide(AppContext& ctx) {
    return {ctx.Caches.SecLineData,
            ctx.Design.SecondaryTable,
            DesignCol::SecOuterDia,
            12,
            false,
            conductorOf(ctx.Design.SecLineLib)};
}

void selByBare(Side s) {
    const int n = s.count();
    const float dmax = s.table(n, 1);
    for (int w = 0; w < s.rows; ++w) {
        const float d = s.windings(w, 4);
        if (d <= 0) break;
        if (d > dmax)
            s.put(w, s.byBare(d, false));
        else
            s.put(w, s.row(s.firstRowFrom(d, 1, n)));
    }
}

void selByOuter(Side s) {
    const int n = s.count();
    const float emax = s.table(n, 2);
    for (int w = 0; w < s.rows; ++w) {
        const float e = s.windings(w, s.outerCol);
        if (e <= 0) continue;
        if (e > emax)
            s.put(w, s.byOuter(e));
        else
            s.put(w, s.row(s.firstRowFrom(e, 2, n)));
    }
}

// One wire table of the library, read whole through its table type; throws on a missing table or
// field or a value that is not a number. `broken` is what of the table's rule its rows break
// (nothing when they pass; a table without records breaks it too).
Array2<float> readWireTable(db::Database& dbase, const std::string& name, engdata::RuleResult& broken) {
    const db::LibraryTable<engdata::WireRow> table = engdata::wireTable(name);
    const std::vector<engdata::WireRow> rows = table.read(dbase);
    broken = table.judge(rows);
    const int n = static_cast<int>(rows.size());
    Array2<float> t(0, n, 0, 5);
    t(0, 5) = static_cast<float>(n);
    for (int r = 1; r <= n; ++r)
        for (int c = engdata::kWireDia; c <= engdata::kWirePrice; ++c)
            t(r, c) = rows[static_cast<size_t>(r - 1)].v[static_cast<size_t>(c)];
    return t;
}

}  // namespace

void LoadLineLib(AppContext& ctx) {
    ctx.LastMessageCode = 0;
    ctx.LastMessageDetail = {};
    const engdata::LibraryFile lib = engdata::inspectLibraryFile(ctx.Dirs.LibDir, engdata::kLineLibFile);
    if (lib.state == engdata::LibraryState::Missing) {
        ctx.Caches.PriLineData = Array2<float>(0, 0, 0, 5);
        ctx.Caches.SecLineData = Array2<float>(0, 0, 0, 5);
        ctx.LastMessageCode = msg::LineLibMissing;
        return;
    }
    // A file that is there but cannot be used is told by its cause; the tables stay as they were.
    if (lib.state != engdata::LibraryState::Usable) {
        engdata::setPending(ctx, engdata::unusableFileCode(lib.state), engdata::fileDetail("Lib", lib.path));
        return;
    }
    const std::string pri =
        ctx.Design.PriLineLib.empty() ? engdata::kDefaultLineTable : ctx.Design.PriLineLib;
    const std::string sec =
        ctx.Design.SecLineLib.empty() ? engdata::kDefaultLineTable : ctx.Design.SecLineLib;
    // Both tables are read whole and every row checked before either replaces its cache.
    std::string reading = pri;
    engdata::RuleResult damaged;
    const bool read = engdata::readLibrary(ctx, lib.path, reading, [&] {
        db::Database dbase = db::Database::open(lib.path, ctx.LibraryBusyTimeoutMs);
        Array2<float> priTab = readWireTable(dbase, pri, damaged);
        if (damaged) return;
        reading = sec;
        Array2<float> secTab = readWireTable(dbase, sec, damaged);
        if (damaged) return;
        dbase.close();
        ctx.Caches.PriLineData = std::move(priTab);
        ctx.Caches.SecLineData = std::move(secTab);
    });
    if (read && damaged)
        engdata::setPending(ctx, msg::LibraryDamaged, engdata::ruleDetail(lib.path, reading, *damaged));
}

bool WireTablesLoaded(const AppContext& ctx) {
    for (const Array2<float>* t : {&ctx.Caches.PriLineData, &ctx.Caches.SecLineData}) {
        if (t->upper1() < 1 || t->upper2() < 5) return false;
        if (!(t->operator()(0, 5) >= 1)) return false;
    }
    return true;
}

void SelLineY(AppContext& ctx) {
    ctx.LastMessageCode = 0;
    selByBare(primarySide(ctx));
}

void SelLineF(AppContext& ctx) {
    ctx.LastMessageCode = 0;
    selByBare(secondarySide(ctx));
}

void SelLineMaxY(AppContext& ctx) {
    ctx.LastMessageCode = 0;
    selByOuter(primarySide(ctx));
}

void SelLineMaxF(AppContext& ctx) {
    ctx.LastMessageCode = 0;
    selByOuter(secondarySide(ctx));
}

void StepLine(AppContext& ctx, int32_t step, std::string_view side, int32_t winding) {
    ctx.LastMessageCode = 0;
    Side s = side == "Y" ? primarySide(ctx) : secondarySide(ctx);
    const float d = s.windings(winding, 4);
    if (d <= 0) return;
    const int n = s.count();
    if (d > s.table(n, 1)) {
        s.put(winding, s.byBare(d, true));
        return;
    }
    const int r = s.firstRowFrom(d, 1, n);
    int take = 0;
    if (step == 0)
        take = r;
    else if (step == -1 && r >= 2)
        take = r - 1;
    else if (step == 1 && r < n)
        take = r + 1;
    if (take > 0) s.put(winding, s.row(take));
}

}  // namespace kolvar::mdlData
