/*
 * Reads an insulation configuration from the insulation library, judges it by the table's rule and
 * caches the thickness of its first 18 layers, and turns a temperature rise or a pressure into a
 * correction coefficient by piecewise-linear tables. Both coefficient functions clear
 * ctx.LastMessageCode on entry and leave a message code in it when they fall back to a fixed
 * value, so a caller reads the code right after the call.
 */
#include "engdata/Thermal.h"

#include <string>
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

// A piece of a correction curve: used for values up to `upTo`, as base + (x - start) * slope.
struct Piece {
    // Pieces are scanned in order and the first whose upTo is at least the value is used, so each
    // table must keep upTo ascending.
    double upTo, start, base, slope;
};

// Rise correction: slope per 5 K.
constexpr Piece kRise[] = {
    {15, 10, 0.77, 0.04},     {20, 15, 0.81, 0.035},    {25, 20, 0.845, 0.03},    {30, 25, 0.875, 0.03},
    {35, 30, 0.905, 0.025},   {40, 35, 0.93, 0.025},    {45, 40, 0.955, 0.02},    {50, 45, 0.975, 0.02},
    {55, 50, 0.995, 0.02},    {60, 55, 1.015, 0.015},   {65, 60, 1.03, 0.015},    {70, 65, 1.045, 0.01},
    {75, 70, 1.055, 0.01},    {80, 75, 1.065, 0.01},    {85, 80, 1.075, 0.01},    {90, 85, 1.083, 0.008},
    {95, 90, 1.09, 0.007},    {100, 95, 1.095, 0.005},  {105, 100, 1.104, 0.005}, {110, 105, 1.113, 0.005},
    {115, 110, 1.122, 0.005}, {120, 115, 1.131, 0.005}, {125, 120, 1.14, 0.005},  {180, 125, 1.149, 0.005},
};

// Pressure correction: slope per kPa up to 10 kPa, per 10 kPa above.
constexpr Piece kPressure[] = {
    {1, 0, 0.505, 0.045},     {2, 1, 0.55, 0.023},      {3, 2, 0.573, 0.017},    {4, 3, 0.59, 0.015},
    {5, 4, 0.605, 0.01},      {6, 5, 0.615, 0.01},      {7, 6, 0.625, 0.01},     {8, 7, 0.635, 0.01},
    {9, 8, 0.645, 0.008},     {10, 9, 0.653, 0.008},    {20, 10, 0.661, 0.07},   {30, 20, 0.73, 0.05},
    {40, 30, 0.78, 0.04},     {50, 40, 0.82, 0.03},     {60, 50, 0.85, 0.03},    {70, 60, 0.88, 0.04},
    {80, 70, 0.92, 0.025},    {90, 80, 0.945, 0.025},   {100, 90, 0.974, 0.025}, {110, 100, 0.997, 0.025},
    {120, 110, 1.022, 0.025}, {180, 120, 1.047, 0.025},
};

}  // namespace

std::optional<std::vector<engdata::InsulationRecord>> ReadIsoConfiguration(AppContext& ctx,
                                                                           const std::string& path) {
    std::vector<engdata::InsulationRecord> records;
    // The read runs inside readLibrary, which reports a failed read by returning false, and the
    // database is closed before the records are judged.
    const bool read = engdata::readLibrary(ctx, path, ctx.Design.IsoTable, [&] {
        db::Database dbase = db::Database::open(path, ctx.LibraryBusyTimeoutMs);
        records = engdata::readInsulationTable(dbase, ctx.Design.IsoTable);
        dbase.close();
    });
    if (!read) return std::nullopt;
    // A broken rule leaves a pending LibraryDamaged message naming the library, table and break,
    // and nothing is loaded.
    if (const auto broken = engdata::checkInsulationTable(records)) {
        engdata::setPending(ctx, msg::LibraryDamaged,
                            engdata::ruleDetail(path, ctx.Design.IsoTable, *broken));
        return std::nullopt;
    }
    return records;
}

void LoadIsoMt(AppContext& ctx) {
    const auto path = engdata::usableLibrary(ctx, engdata::kIsoLibFile, msg::IsoLibMissing);
    if (!path) return;
    const auto records = ReadIsoConfiguration(ctx, *path);
    if (!records) return;
    // Each layer's total thickness is its layer count, as a Single, times its thickness; for
    // example, 2 layers of 0.05 give 0.1.
    Array1<float> thick(0, 18);
    for (int i = 1; i <= 18; ++i) {
        const engdata::InsulationRecord& r = (*records)[static_cast<size_t>(i - 1)];
        thick(i) = CSng(static_cast<double>(CSng(r.layers)) * r.thick);
    }
    ctx.Caches.IsoLibThick = std::move(thick);
}

float TempRiseCoef(AppContext& ctx, float rise) {
    ctx.LastMessageCode = 0;
    // Out-of-range rises give the neutral coefficient 1 with a message code, rather than an
    // extrapolation.
    if (rise < 0) {
        ctx.LastMessageCode = msg::RiseNegative;
        return 1;
    }
    if (rise > 180) {
        ctx.LastMessageCode = msg::RiseOver;
        return 1;
    }
    try {
        // A rise of 12 uses the piece up to 15: 0.77 + (12 - 10) * 0.04 / 5 = 0.786.
        for (const Piece& p : kRise)
            if (rise <= p.upTo) return CSng(p.base + (static_cast<double>(rise) - p.start) * p.slope / 5.0);
    } catch (const RuntimeFault&) {
    }
    // Not a number: no piece applies.
    ctx.LastMessageCode = msg::RiseUnknownError;
    return 1;
}

float PressureCoef(AppContext& ctx, float pressure) {
    ctx.LastMessageCode = 0;
    // Out of range gives 0 here, unlike a failed computation, which gives 1.
    if (pressure < 0 || pressure > 180) {
        ctx.LastMessageCode = msg::PressureOutOfRange;
        return 0;
    }
    try {
        for (const Piece& p : kPressure)
            if (pressure <= p.upTo) {
                // Up to 10 kPa the slope is per kPa, and above it is per 10 kPa. A pressure of 25
                // gives 0.73 + 5 * 0.005 = 0.755, and 3.5 gives 0.59 + 0.5 * 0.015 = 0.5975.
                const double perUnit = p.upTo <= 10 ? p.slope : p.slope / 10.0;
                return CSng(p.base + (static_cast<double>(pressure) - p.start) * perUnit);
            }
    } catch (const RuntimeFault&) {
    }
    // A NaN passes both range tests but matches no piece, so it ends here.
    ctx.LastMessageCode = msg::PressureFactorFailed;
    return 1;
}

}  // namespace kolvar::mdlData
