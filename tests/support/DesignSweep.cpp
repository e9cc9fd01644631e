/*
 * Turns sweep points into requirement sets, runs design commands on one program per core family,
 * and checks each completed design against physical rules. SweepRunner opens a family's program on
 * its first use and reuses it for later points. Before each command, runSweepDesign resets the
 * host's record and the design mark, so the codes and the completion it reads belong to that run
 * alone. designFaults gathers the text of every failed check; a design that did not complete gives
 * none.
 */
#include "support/DesignSweep.h"

#include <cmath>
#include <cstdio>

namespace kolvar::test {

using namespace DesignCol;

namespace {

// Secondary voltages in output order. A point with n outputs uses the first n, so `outputs` must
// stay within 1..4.
constexpr double kOutputVolts[] = {24, 12, 9, 5};
// Shared by fullSweepGrid and coreSweepPowers.
constexpr double kPowers[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

// A current as a user types it: three significant figures.
double typed(double amps) {
    // The scale is 10 to the power of the leading digit's exponent less two. For example, 0.8333 A
    // has exponent -1, so the scale is 0.001 and the result is 0.833. `amps` must be positive,
    // since log10 of zero or below gives no finite scale.
    const double mag = std::pow(10.0, std::floor(std::log10(amps)) - 2);
    return std::round(amps / mag) * mag;
}

// Up to three doubles go into a 160-byte buffer, and snprintf cuts longer text. A pattern with
// fewer conversions ignores the extra arguments.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

std::string rowName(int row) {
    return "secondary " + std::to_string(row + 1);
}

}  // namespace

std::string SweepPoint::label() const {
    // Any family other than 1 is labelled EIF, and %g drops trailing zeros.
    std::string s = family == 1 ? "EI " : "EIF ";
    s += structure + " ";
    s += format("%gV %gHz ", priVolt, freq);
    s += format("%gx %gW", outputs, watts);
    if (shield) s += " shielded";
    return s;
}

RequirementSet SweepPoint::requirement() const {
    RequirementSet q;
    q.name = label();
    q.primaries = {{"1", "2", priVolt}};
    // Each output takes an equal share of the power at its own voltage, on leads 3-4, 5-6, 7-8 and
    // 9-10. For example, 10 W over two outputs gives 5 W / 24 V = 0.208 A and 5 W / 12 V = 0.417
    // A.
    for (int i = 0; i < outputs; ++i) {
        const double v = kOutputVolts[i];
        q.secondaries.push_back(
            {std::to_string(3 + 2 * i), std::to_string(4 + 2 * i), v, typed(watts / outputs / v)});
    }
    q.freq = freq;
    q.structure = structure;
    // Without the shields, the shield rows stay empty and StaticShield stays off.
    if (shield) {
        q.staticShield = true;
        q.shieldNo = {"S1", "S2"};
        q.shieldMatl = {"铜箔", "铜箔"};
        q.shieldSize = {0.05, 0.05};
    }
    return q;
}

std::vector<SweepPoint> fullSweepGrid() {
    std::vector<SweepPoint> g;
    // The family is the outermost loop and the shield the innermost, so neighbouring points differ
    // first in the shield. The grid has 2 x 2 x 3 x 2 x 4 x 10 x 2 = 1920 points.
    for (int family : {1, 2})
        for (const char* structure : {"工字型", "王字型"})
            for (double volt : {110.0, 220.0, 380.0})
                for (double freq : {50.0, 60.0})
                    for (int outputs = 1; outputs <= 4; ++outputs)
                        for (double w : kPowers)
                            for (bool shield : {false, true})
                                g.push_back({family, structure, volt, freq, outputs, w, shield});
    return g;
}

std::vector<SweepPoint> cornerSweepGrid() {
    // Every family, bobbin and voltage at each of these powers; the number of outputs and the
    // frequency turn over from one to the next, so that each power meets each of them.
    const double powers[] = {1, 2, 10, 50, 100, 1000};
    std::vector<SweepPoint> g;
    int k = 0;
    for (int family : {1, 2})
        for (const char* structure : {"工字型", "王字型"})
            for (double volt : {110.0, 220.0, 380.0}) {
                int j = 0;
                for (double w : powers) {
                    // `k` counts the twelve family, bobbin and voltage triples and `j` the six
                    // powers. The parity of `turn` picks the frequency, 1 + turn mod 4 the
                    // outputs, and a multiple of 3 the shields. For example, k = 1 and j = 2 give
                    // turn 3: 60 Hz, four outputs, shielded.
                    const int turn = k + j;
                    g.push_back({family, structure, volt, turn % 2 == 0 ? 50.0 : 60.0, 1 + turn % 4, w,
                                 turn % 3 == 0});
                    ++j;
                }
                ++k;
            }
    // 72 points above plus 2 x 2 x 2 x 4 x 2 = 64 points at 380 V and 1 W make 136 in all.
    for (int family : {1, 2})
        for (const char* structure : {"工字型", "王字型"})
            for (double freq : {50.0, 60.0})
                for (int outputs = 1; outputs <= 4; ++outputs)
                    for (bool shield : {false, true})
                        g.push_back({family, structure, 380, freq, outputs, 1, shield});
    return g;
}

const char* commandKey(Cmd c) {
    switch (c) {
        case Cmd::AutoKv:
            return "F5";
        case Cmd::AutoE:
            return "F7";
        case Cmd::AltKv:
            return "F6";
        case Cmd::AltE:
            return "F8";
    }
    // Reached only by a value outside the four commands.
    return "";
}

bool isAutomatic(Cmd c) {
    return c == Cmd::AutoKv || c == Cmd::AutoE;
}

SweepDesign runSweepDesign(DesignProgram& p, Cmd c, const RequirementSet& q) {
    // The order matters. The set is applied first so the gather reads it, and the host is reset
    // and the mark cleared so that the codes and the changed-design flag read afterwards come from
    // this command only. A command that marked the design changed counts as complete.
    applyRequirements(p.ctx, p.host, q);
    p.host.reset();
    p.ctx.clearDesignMark();
    runDesignCommand(p.cmd, c);
    SweepDesign d;
    d.cmd = c;
    d.code = p.host.shownCodes.empty() ? 0 : p.host.shownCodes.front();
    d.detail = p.host.shownDetails.empty() ? std::string() : p.host.shownDetails.front();
    d.design = p.ctx.Design;
    d.supply = physics::supplyOf(p.ctx);
    d.complete = p.ctx.designDirty();
    return d;
}

// Each program lives behind a shared_ptr because its engine and commands hold references into its
// own members and its host cannot be copied. Programs must therefore never move when programs_
// grows.
struct SweepRunner::Program : DesignProgram {
    int family = 0;
    SweepDesign run(Cmd c, const RequirementSet& q) { return runSweepDesign(*this, c, q); }
};

// A failed open is not stored, so a later request for that family tries again. nullptr tells run
// that the folder could not be opened.
SweepRunner::Program* SweepRunner::program(int family) {
    for (const auto& p : programs_)
        if (p->family == family) return p.get();
    auto p = std::make_shared<Program>();
    p->family = family;
    if (!openProgram(p->ctx, dir_, family)) return nullptr;
    programs_.push_back(p);
    return p.get();
}

bool SweepRunner::run(const SweepPoint& point, std::vector<SweepDesign>& out) {
    out.clear();
    Program* p = program(point.family);
    if (p == nullptr) return false;
    const RequirementSet q = point.requirement();
    out.push_back(p->run(Cmd::AutoKv, q));
    out.push_back(p->run(Cmd::AutoE, q));
    // `out` ends with two entries when neither automatic design completed and four otherwise. The
    // interactive runs change only coreSpec and stack of the same set.
    const SweepDesign* chosen = out[0].completed() ? &out[0] : out[1].completed() ? &out[1] : nullptr;
    if (chosen == nullptr) return true;
    RequirementSet onCore = q;
    onCore.coreSpec = chosen->design.CoreSpec;
    onCore.stack = chosen->design.StackThick;
    out.push_back(p->run(Cmd::AltKv, onCore));
    out.push_back(p->run(Cmd::AltE, onCore));
    return true;
}

std::string CoreSweepPoint::label() const {
    std::string s = family == 1 ? "EI " : "EIF ";
    s += structure + " " + core;
    s += format(" x %g %gW", stack, watts);
    // The flux is added only when it differs from exactly 1.4.
    if (flux != 1.4) s += format(" %gT", flux);
    return s;
}

RequirementSet CoreSweepPoint::requirement() const {
    RequirementSet q;
    q.name = label();
    q.primaries = {{"1", "2", 220}};
    // A single 24 V output; for example, 100 W gives 4.17 A.
    q.secondaries = {{"3", "4", 24, typed(watts / 24)}};
    q.structure = structure;
    q.coreSpec = core;
    q.stack = stack;
    q.flux = flux;
    return q;
}

std::vector<std::pair<std::string, double>> coreListOf(const AppContext& ctx) {
    std::vector<std::pair<std::string, double>> list;
    const auto& c = ctx.Caches;
    // The cache is read from index 1 to CoreRefCount, pairing each spec with its first data
    // column. The list is empty when the count is below 1.
    for (int k = 1; k <= c.CoreRefCount; ++k) list.emplace_back(c.CoreRefSpec(k), c.CoreRefData(k, 1));
    return list;
}

const std::vector<double>& coreSweepPowers() {
    // Built once, on the first call, from kPowers.
    static const std::vector<double> powers(std::begin(kPowers), std::end(kPowers));
    return powers;
}

void runCoreSweep(DesignProgram& program, const std::vector<CoreSweepPoint>& points,
                  const std::function<void(const CoreSweepPoint&, const SweepDesign&)>& seen) {
    for (const CoreSweepPoint& p : points) {
        const RequirementSet q = p.requirement();
        // Every point runs F6 and then F8 on the same set, and `seen` gets each design as soon as
        // it is made.
        for (Cmd c : {Cmd::AltKv, Cmd::AltE}) seen(p, runSweepDesign(program, c, q));
    }
}

double modelFullLoadVoltage(const SweepDesign& d, int row) {
    const Array2<float>& sc = d.design.SecondaryTable;
    const double v = sc(row, SecVolt);
    // Under the F5/F6 model, the full-load voltage is the rated voltage itself.
    if (d.cmd == Cmd::AutoKv || d.cmd == Cmd::AltKv) return v;
    // dU is the row's regulation in percent over 100. For example, 12 V at 10 % gives 12 x 1.1 x
    // 0.9 = 11.88 V.
    const double du = sc(row, SecRegul) * 0.01;
    return v * (1 + du) * (1 - du);
}

void checkFullLoadVoltages(const SweepDesign& d, std::vector<std::string>& faults) {
    const Array2<float>& sc = d.design.SecondaryTable;
    // Rows are read in order, and the first row with less than one turn ends the used rows; at
    // most 12 rows are read.
    for (int i = 0; i <= 11 && sc(i, SecTurns) >= 1; ++i) {
        const double want = modelFullLoadVoltage(d, i);
        const double got = sc(i, SecFullVolt);
        // Whole turns: the voltage moves by a turn's worth; half of it either way, plus 2 %.
        const double tol = 0.5 * want / sc(i, SecTurns) + 0.02 * want;
        // For example, 12 V on 60 turns allows 0.1 + 0.24 = 0.34 V. The negated comparison also
        // counts a NaN as a fault.
        if (!(std::fabs(got - want) <= tol))
            faults.push_back(rowName(i) + format(": full load %.3f V, the model gives %.3f V (within %.3f V)",
                                                 got, want, tol));
    }
}

void checkCoilFits(const SweepDesign& d, std::vector<std::string>& faults) {
    if (!isAutomatic(d.cmd)) return;  // an interactive design is on the user's core
    const DesignRecord& r = d.design;
    // The ratios are compared negated so that a NaN is reported. The secondary ratio is checked
    // only when the bobbin structure is not 1.
    if (!(r.BuildRatio <= 100)) faults.push_back(format("build ratio %g %%", r.BuildRatio));
    if (r.BobbinStruc != 1 && !(r.SecBuildRatio <= 100))
        faults.push_back(format("secondary build ratio %g %%", r.SecBuildRatio));
}

void checkTurnsFollowVoltages(const SweepDesign& d, std::vector<std::string>& faults) {
    const DesignRecord& r = d.design;
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;
    // Turns per volt from the EMF equation, 1 / (4.44 f B A_fe).
    const double kv1 = 1e6 / (4.44 * r.WorkFreq * r.FluxDensity * r.StackFactor * r.DimD * r.StackThick);
    // The design's turns per volt must match kv1 within 0.1 %.
    if (!(std::fabs(r.PriTurnsPerVolt - kv1) <= 0.001 * kv1))
        faults.push_back(
            format("primary turns per volt %.4f, the EMF equation gives %.4f", r.PriTurnsPerVolt, kv1));
    // Each used primary row must have its voltage times the turns per volt, within half a turn.
    for (int i = 0; i <= 3 && pt(i, PriTurns) >= 1; ++i)
        if (!(std::fabs(pt(i, PriTurns) - pt(i, PriVolt) * r.PriTurnsPerVolt) <= 0.5))
            faults.push_back(format("primary %g: %g turns for %g V", i + 1, pt(i, PriTurns), pt(i, PriVolt)));
    // Primary row 0 is the reference for the turns ratio. For example, 220 V on 1000 turns with 55
    // secondary turns gives an ideal 12.1 V, which must match within 0.1 %.
    const double n1 = pt(0, PriTurns), v1 = pt(0, PriVolt);
    for (int i = 0; i <= 11 && sc(i, SecTurns) >= 1; ++i) {
        const double n2 = sc(i, SecTurns), v2 = sc(i, SecVolt);
        // A secondary makes up its own drop: at least the primary's turns per volt, less the
        // half turn of rounding.
        if (!(n2 + 0.5 >= v2 * r.PriTurnsPerVolt))
            faults.push_back(rowName(i) + format(": %g turns for %g V", n2, v2));
        if (!(std::fabs(sc(i, SecIdealVolt) - v1 * n2 / n1) <= 0.001 * v1 * n2 / n1))
            faults.push_back(rowName(i) + format(": ideal %.3f V against the turns ratio %.3f V",
                                                 sc(i, SecIdealVolt), v1 * n2 / n1));
        // Full load must be strictly below no load.
        if (!(sc(i, SecFullVolt) < sc(i, SecNoLoadVolt)))
            faults.push_back(rowName(i) + format(": full load %.3f V not under no load %.3f V",
                                                 sc(i, SecFullVolt), sc(i, SecNoLoadVolt)));
    }
}

void checkInputBalances(const SweepDesign& d, std::vector<std::string>& faults) {
    // An empty text from the physics check means it passed; any other text is prefixed "input: ".
    if (std::string f = physics::inputPowerFault(d.design, d.supply); !f.empty())
        faults.push_back("input: " + f);
}

void checkPrimaryLoadCurrent(const SweepDesign& d, std::vector<std::string>& faults) {
    if (std::string f = physics::primaryLoadCurrentFault(d.design, d.supply); !f.empty()) faults.push_back(f);
}

// Checks run in a fixed order, so the texts come in that order. A design that did not complete
// gives the same empty list as a faultless one.
std::vector<std::string> designFaults(const SweepDesign& d) {
    std::vector<std::string> faults;
    if (!d.completed()) return faults;
    checkFullLoadVoltages(d, faults);
    checkCoilFits(d, faults);
    checkTurnsFollowVoltages(d, faults);
    checkInputBalances(d, faults);
    checkPrimaryLoadCurrent(d, faults);
    return faults;
}

}  // namespace kolvar::test
