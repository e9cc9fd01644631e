// calibrate: rates the core reference tables and prints the design sweep.
//
//   calibrate coreref FAMILY INPUT.txt OUTPUT.txt
//       FAMILY 1 (EI.txt) or 2 (EIF.txt). Keeps every column of INPUT but RefPower and
//       RefRegulation, which it recomputes from the design engine (method below), and
//       writes OUTPUT with the table's header.
//   calibrate golden OUTPUT.txt
//       The characterization of the engine that the engine tests compare with
//       (tests/data/engine/golden-designs.txt).
//   calibrate sweep [FAMILY] [fine] [STRUCTURE] [60] [shield]
//       The automatic designs (both models) of 220 V to 24 V at 1 to 1000 W, class B,
//       40 degC, on the shipped libraries: one markdown row each, then the largest current
//       density of each model. Ten powers, or with "fine" every 0.2 W to 20 W, every 1 W to
//       100 W and every 10 W to 1 kW; the one-section bobbin (工字型) unless STRUCTURE names
//       another (王字型, 抽屉式); 50 Hz unless "60" is named; without electrostatic shields
//       unless "shield" is named (two copper-foil shields of 0.05 mm).
//   calibrate sweep all | corners
//       The design sweep of the whole range (or of the engine test's corners): both
//       automatic designs and both interactive designs on the core they chose, each
//       completed design checked as the engine's sweep test checks it; one line per design
//       with a fault, one line per requirement set that only one automatic design completes,
//       then the counts.
//   calibrate sweep cores [FLUX]
//       Both interactive designs (F6, F8) on every size and stack of the core lists of
//       both families (Data/EI.dat, EIF.dat), on each bobbin, 220 V to 24 V at 1 to 1000 W,
//       at 1.4 T unless FLUX names another flux density (T):
//       how many designs end in each message, one line per design that ends in the
//       program's own arithmetic fault (1316), then the counts.
//
// Both read a private copy of the staged program folder (build first).
//
// Method of the ratings. Makers' catalogues of small EI transformers give a rated power and
// a regulation (or no-load rise) that falls with the rating; `catalogueRegulation` holds
// that curve. Each size and stack is rated alone: its bobbin is the only marked record of
// the one-section bobbin table, its reference record the only candidate. The automatic
// design "[1/(1-dU)]" (shipped settings, wire economy on) then runs at class B, 40 degC (the
// default requirement), 220 V to 24 V, at output power P with the candidate's regulation
// target at the catalogue regulation of P, or tighter: the wire economy thins the wires
// until the regulation reaches the target, so a tighter target keeps them thicker. P passes
// when, for a target at or below the catalogue figure (tried in steps of 15 %), the design
// completes, keeps the target, keeps the coil rise within the class (90 K) and keeps every
// current density at or below 4.3 A/mm2. Pmax is the largest passing power, searched from
// 10 kW down in steps of 1/1.2 (the smallest powers fail on the no-load current in the
// thinnest wire, so the search must not start there), then narrowed six times.
// The record stores the class-B figures divided by the class correction the program applies
// (sqrt(80/60)), so that a class-B design sees them again: RefPower = 90 % of Pmax (margin
// for several outputs, taps and shields), RefRegulation = the target Pmax passed with.
// Within a size, powers are made to rise and regulations not to rise with the stack, and
// each size's first stack is rated above the first stack of the size before.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableSaves.h"
#include "shell/MessageIds.h"
#include "support/DesignCommandsFixture.h"
#include "support/DesignSweep.h"
#include "support/GoldenDesigns.h"
#include "support/TestSupport.h"

namespace {

using namespace kolvar;
using kolvar::test::Cmd;
using kolvar::test::CommandsHost;
using kolvar::test::ProgramCopy;
using kolvar::test::RequirementSet;

constexpr double kClassB = 1.1547005383792515;  // sqrt((125 - 40 - 5) / 60), class B at 40 degC
constexpr double kRiseLimitB = 90;              // K, class B at 40 degC
constexpr double kMaxDensity = 4.3;             // A/mm2
constexpr double kPowerMargin = 0.9;

// Regulation (%) of a catalogue transformer of rated power p (W) at class B, 40 degC: the
// curve through the figures of the README's sources, log-linear between the points.
double catalogueRegulation(double p) {
    static const double pts[][2] = {{0.5, 26},  {1, 25},  {3, 20},   {10, 15}, {30, 11},
                                    {100, 7.5}, {300, 5}, {1000, 3}, {3000, 2}};
    const int n = static_cast<int>(std::size(pts));
    if (p <= pts[0][0]) return pts[0][1];
    for (int i = 1; i < n; ++i) {
        if (p <= pts[i][0]) {
            const double t = std::log(p / pts[i - 1][0]) / std::log(pts[i][0] / pts[i - 1][0]);
            return pts[i - 1][1] + t * (pts[i][1] - pts[i - 1][1]);
        }
    }
    return pts[n - 1][1];
}

struct Outcome {
    int code = 0;
    std::string core;
    float stack = 0;
    float regul = 0;
    float density = 0;
    float rise = 0;
};

RequirementSet supply(double watts) {
    RequirementSet q;
    q.name = "sweep";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 24, watts / 24}};
    q.isoClass = "B";
    q.ambient = 40;
    return q;
}

class Bench {
public:
    explicit Bench(int family) : eng_(ctx_, st_, host_), cmd_(eng_) {
        ok_ = kolvar::test::openProgram(ctx_, copy_.dir().string() + "/", family);
    }
    bool ok() const { return ok_; }
    AppContext& ctx() { return ctx_; }

    Outcome run(const RequirementSet& q, Cmd c) {
        kolvar::test::applyRequirements(ctx_, host_, q);
        host_.reset();
        kolvar::test::runDesignCommand(cmd_, c);
        Outcome o;
        o.code = host_.shownCodes.empty() ? 0 : host_.shownCodes.front();
        const DesignRecord& d = ctx_.Design;
        o.core = d.CoreSpec;
        o.stack = d.StackThick;
        o.regul = d.RegulMax;
        o.rise = d.CoilRise;
        for (int i = 0; i <= 3; ++i)
            o.density = std::max(o.density, d.PrimaryTable(i, DesignCol::PriCurDens));
        for (int i = 0; i <= 11; ++i)
            o.density = std::max(o.density, d.SecondaryTable(i, DesignCol::SecCurDens));
        return o;
    }

private:
    ProgramCopy copy_;
    AppContext ctx_;
    EngineState st_;
    CommandsHost host_;
    DesignEngine eng_;
    DesignCommands cmd_;
    bool ok_ = false;
};

// The powers of the sweep: the ten of the README's table, or the fine grid (1 to 20 W in
// 0.2 W steps, to 100 W in 1 W steps, to 1 kW in 10 W steps) that finds the largest current
// densities between them.
std::vector<double> sweepPowers(bool fine) {
    if (!fine) return {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0};
    std::vector<double> w;
    for (int k = 5; k < 100; ++k) w.push_back(k * 0.2);
    for (int k = 20; k < 100; ++k) w.push_back(k);
    for (int k = 10; k <= 100; ++k) w.push_back(k * 10.0);
    return w;
}

struct SweepOptions {
    int family = 1;
    bool fine = false;
    std::string structure = "工字型";
    double freq = 50;
    bool shield = false;
};

int sweep(const SweepOptions& opt) {
    const int family = opt.family;
    const bool fine = opt.fine;
    const std::string& structure = opt.structure;
    Bench b(family);
    if (!b.ok()) {
        std::cerr << "calibrate: the staged program folder cannot be opened\n";
        return 1;
    }
    std::printf("| W | command | result | core x stack | regulation %% | largest J A/mm2 | rise K |\n");
    std::printf("|---:|---|---|---|---:|---:|---:|\n");
    struct Largest {
        double density = 0, watts = 0;
    } largest[2];
    double largestRise = 0;
    for (double w : sweepPowers(fine)) {
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
            RequirementSet q = supply(w);
            q.structure = structure;
            q.freq = opt.freq;
            if (opt.shield) {
                q.staticShield = true;
                q.shieldNo = {"S1", "S2"};
                q.shieldMatl = {"铜箔", "铜箔"};
                q.shieldSize = {0.05, 0.05};
            }
            const Outcome o = b.run(q, c);
            const char* name = c == Cmd::AutoKv ? "[1/(1-dU)]" : "[1+dU]";
            if (o.code != 0) {
                std::printf("| %g | %s | %d | | | | |\n", w, name, o.code);
                continue;
            }
            std::printf("| %g | %s | ok | %s x %g | %.2f | %.2f | %.1f |\n", w, name, o.core.c_str(),
                        static_cast<double>(o.stack), static_cast<double>(o.regul),
                        static_cast<double>(o.density), static_cast<double>(o.rise));
            Largest& l = largest[c == Cmd::AutoKv ? 0 : 1];
            if (o.density > l.density) l = {o.density, w};
            largestRise = std::max(largestRise, static_cast<double>(o.rise));
        }
    }
    std::printf(
        "\nlargest current density: [1/(1-dU)] %.2f A/mm2 at %g W, [1+dU] %.2f A/mm2 at %g W; "
        "largest coil rise %.1f K\n",
        largest[0].density, largest[0].watts, largest[1].density, largest[1].watts, largestRise);
    return 0;
}

int sweepRange(bool whole) {
    ProgramCopy copy;
    kolvar::test::SweepRunner runner(copy.dir().string() + "/");
    const auto grid = whole ? kolvar::test::fullSweepGrid() : kolvar::test::cornerSweepGrid();
    int designs = 0, completed = 0, faulty = 0, onlyOne = 0;
    std::vector<kolvar::test::SweepDesign> out;
    for (const auto& p : grid) {
        if (!runner.run(p, out)) {
            std::cerr << "calibrate: the staged program folder cannot be opened\n";
            return 1;
        }
        if (out[0].completed() != out[1].completed()) {
            ++onlyOne;
            std::printf("%s: F5 %s (%d), F7 %s (%d)\n", p.label().c_str(),
                        out[0].completed() ? "completes" : "fails", out[0].code,
                        out[1].completed() ? "completes" : "fails", out[1].code);
        }
        for (const auto& d : out) {
            ++designs;
            if (!d.completed()) continue;
            ++completed;
            const auto faults = kolvar::test::designFaults(d);
            if (faults.empty()) continue;
            ++faulty;
            std::printf("%s %s on %s x %g:", p.label().c_str(), kolvar::test::commandKey(d.cmd),
                        d.design.CoreSpec.c_str(), static_cast<double>(d.design.StackThick));
            for (const auto& f : faults) std::printf(" %s;", f.c_str());
            std::printf("\n");
        }
    }
    std::printf(
        "%zu requirement sets, %d designs, %d completed, %d with a fault, %d sets only one automatic "
        "design completes\n",
        grid.size(), designs, completed, faulty, onlyOne);
    return faulty == 0 && onlyOne == 0 ? 0 : 3;
}

// The interactive designs on every core of both families: a core too small or too large for
// the power ends in a design or in a message naming the cause, never in 1316.
int sweepCores(double flux) {
    ProgramCopy copy;
    std::map<int, int> byCode;
    int designs = 0, completed = 0, faults = 0;
    for (int family : {1, 2}) {
        kolvar::test::DesignProgram program;
        if (!kolvar::test::openProgram(program.ctx, copy.dir().string() + "/", family)) {
            std::cerr << "calibrate: the staged program folder cannot be opened\n";
            return 1;
        }
        std::vector<kolvar::test::CoreSweepPoint> points;
        for (const char* structure : {"工字型", "王字型", "抽屉式"})
            for (const auto& [core, stack] : kolvar::test::coreListOf(program.ctx))
                for (double w : kolvar::test::coreSweepPowers())
                    points.push_back({family, structure, core, stack, w, flux});
        kolvar::test::runCoreSweep(
            program, points, [&](const kolvar::test::CoreSweepPoint& p, const kolvar::test::SweepDesign& d) {
                ++designs;
                if (d.completed()) ++completed;
                ++byCode[d.code];
                if (d.code == msg::DesignFault || d.code == msg::CommandFault) {
                    ++faults;
                    std::printf("%s %s: %d\n", p.label().c_str(), kolvar::test::commandKey(d.cmd), d.code);
                }
            });
    }
    std::printf("%d designs, %d completed; by the message shown:", designs, completed);
    for (const auto& [code, n] : byCode) std::printf(" %d: %d;", code, n);
    std::printf("\n%d end in the program's own fault\n", faults);
    return faults == 0 ? 0 : 3;
}

// The characterization of the engine (tests/data/engine/golden-designs.txt).
int golden(const std::string& out) {
    ProgramCopy copy;
    std::string text;
    if (!kolvar::test::goldenText(copy.dir().string() + "/", text)) {
        std::cerr << "calibrate: the staged program folder cannot be opened\n";
        return 1;
    }
    std::ofstream o(out, std::ios::binary);
    o << text;
    return o ? 0 : 1;
}

// ---- Core reference tables ----

struct Row {
    std::vector<std::string> cols;  // the 12 columns as text
};

std::string trimmedNumber(double v, int sig) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", sig, v);
    return buf;
}

// The largest passing power of the one candidate (0 when none passes) and the regulation
// target it passed with. A power passes when, with a target at or below the catalogue
// regulation of that power, the design completes, keeps the target, stays within the
// class's rise and keeps every current density at or below the limit: the wire economy
// thins the wires until the regulation reaches the target, so a tighter target keeps the
// wires thicker. Powers are tried from the top down, so that the smallest powers (whose
// thinnest wire carries mostly the no-load current) do not end the search early.
struct Rating {
    double power = 0;
    double regul = 0;
};

Rating ratedPower(Bench& b, const std::string& sizeName, float stack, float induc, const Row& row) {
    AppContext& ctx = b.ctx();
    auto design = [&](double p, double reg) {
        EngCaches& c = ctx.Caches;
        c.CoreRefCount = 1;
        c.CoreRefID = Array1<int32_t>(0, 1);
        c.CoreRefID(0) = 1;
        c.CoreRefID(1) = 1;
        c.CoreRefSpec = Array1<std::string>(0, 1);
        c.CoreRefSpec(1) = sizeName;
        c.CoreRefData = Array2<float>(0, 1, 0, 27);
        c.CoreRefData(1, 1) = stack;
        c.CoreRefData(1, 2) = induc;
        c.CoreRefData(1, 5) = 1e6f;
        c.CoreRefData(1, 6) = static_cast<float>(reg / kClassB);
        c.CoreRefData(1, 9) = std::stof(row.cols[8]);
        c.CoreRefData(1, 10) = std::stof(row.cols[9]);
        c.CoreRefData(1, 11) = std::stof(row.cols[10]);
        c.CoreRefData(1, 12) = std::stof(row.cols[11]);
        const Outcome o = b.run(supply(p), Cmd::AutoKv);
        if (std::getenv("CALIBRATE_TRACE"))
            std::fprintf(stderr, "  %s %g: %g W code %d %s x %g reg %.2f/%.2f J %.2f rise %.1f\n",
                         sizeName.c_str(), static_cast<double>(stack), p, o.code, o.core.c_str(),
                         static_cast<double>(o.stack), static_cast<double>(o.regul), reg,
                         static_cast<double>(o.density), static_cast<double>(o.rise));
        return o;
    };
    // The regulation target with which power p passes, 0 when it does not.
    auto pass = [&](double p) {
        for (double reg = catalogueRegulation(p); reg >= 1; reg *= 0.85) {
            const Outcome o = design(p, reg);
            if (o.code != 0 || o.rise > kRiseLimitB || o.regul > reg + 0.05) return 0.0;
            if (o.density <= kMaxDensity) return reg;
        }
        return 0.0;
    };
    double p = 10000, hi = 0;
    double reg = 0;
    while (p > 0.05 && (reg = pass(p)) == 0) {
        hi = p;
        p /= 1.2;
    }
    if (reg == 0) return {};
    Rating r{p, reg};
    if (hi == 0) return r;
    double lo = p;
    for (int i = 0; i < 6; ++i) {
        const double mid = std::sqrt(lo * hi);
        const double g = pass(mid);
        if (g > 0) {
            lo = mid;
            r = {mid, g};
        } else {
            hi = mid;
        }
    }
    return r;
}

const char* kHeader =
    "# Core reference table, source of the binary file (tools/mkcoreref).\n"
    "# One record per core size and stack thickness, sizes in ascending size order\n"
    "# (a longer name is the larger size), stacks ascending within a size.\n"
    "# RefPower and RefRegulation are written by tools/calibrate (see the README, \"Library\n"
    "# data\"): each size and stack rated alone by the automatic design \"[1/(1-dU)]\" at class B,\n"
    "# 40 degC, 220 V to 24 V, one-section bobbin, with the regulation target of makers'\n"
    "# catalogues at that power or a tighter one; the largest power whose design keeps its\n"
    "# target, a coil rise within 90 K and every current density at or below 4.3 A/mm2 is\n"
    "# Pmax. Stored at\n"
    "# class A, 40 degC (divided by the program's class correction sqrt(80/60)): RefPower 90 %\n"
    "# of Pmax, RefRegulation the regulation target Pmax passed with (the catalogue figure, or\n"
    "# tighter where the current density limits); powers rise and regulations do not rise with\n"
    "# the stack within a size. Do not edit those two columns by hand: rerun the tool (README,\n"
    "# \"Library data\"). The other columns: stack (mm), flux density of the record (T), the reference\n"
    "# bobbin's winding width, secondary width, build and outer perimeter (mm).\n"
    "# Columns: RefID RefSpec RefThick(mm) RefInduc(T) RefSpare1 RefSpare2 RefPower(W)\n"
    "#          RefRegulation(%) RefWidthy(mm) RefWidthf(mm) RefPackThick(mm) RefLd(mm)\n";

int coreref(int family, const std::string& in, const std::string& out) {
    std::ifstream f(in);
    if (!f) {
        std::cerr << "calibrate: cannot read " << in << "\n";
        return 1;
    }
    std::vector<Row> rows;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Row r;
        std::string t;
        while (ls >> t) r.cols.push_back(t);
        if (r.cols.empty()) continue;
        if (r.cols.size() != 12) {
            std::cerr << "calibrate: malformed line: " << line << "\n";
            return 1;
        }
        rows.push_back(r);
    }

    Bench b(family);
    if (!b.ok()) {
        std::cerr << "calibrate: the staged program folder cannot be opened\n";
        return 1;
    }
    const auto lib = engdata::ironLibPath(b.ctx());
    const std::string table = engdata::bobbinTableName(family, 1);
    if (!lib || table.empty()) {
        std::cerr << "calibrate: no core library\n";
        return 1;
    }

    std::vector<double> power(rows.size()), regul(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string sizeName = r.cols[1];
        const float stack = std::stof(r.cols[2]);
        const float induc = std::stof(r.cols[3]);
        {
            // The size and stack alone are candidates: written through the one save of the
            // bobbin table, judged by its rule.
            db::Database d = db::Database::open(*lib);
            db::saveTable(d, engdata::bobbinTable(d, table, true),
                          [&](const std::vector<engdata::BobbinEntry>& all) {
                              db::TableAfter<engdata::BobbinEntry> after = db::asStored(all);
                              for (engdata::BobbinEntry& e : after.rows)
                                  e.selected = e.sizeName == sizeName && std::fabs(e.stack - stack) < 0.001f;
                              return after;
                          });
            d.close();
        }
        const Rating rt = ratedPower(b, sizeName, stack, induc, r);
        power[i] = rt.power * kPowerMargin / kClassB;
        regul[i] = (rt.power > 0 ? rt.regul : catalogueRegulation(0)) / kClassB;
        std::fprintf(stderr, "%-6s %5g  Pmax %8.3f W  regulation %5.2f %% (catalogue %5.2f %%)\n",
                     sizeName.c_str(), static_cast<double>(stack), rt.power, rt.regul,
                     catalogueRegulation(rt.power));
    }
    // Smoothing: within a size powers rise (by 2 % at least, more than the rounding below)
    // and regulations do not rise with the stack; the first stack of a size is rated above
    // the first stack of the size before.
    size_t first = 0, prevFirst = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].cols[1] == rows[i - 1].cols[1]) {
            power[i] = std::max(power[i], power[i - 1] * 1.02);
            regul[i] = std::min(regul[i], regul[i - 1]);
        } else {
            prevFirst = first;
            first = i;
            power[i] = std::max(power[i], power[prevFirst] * 1.02);
        }
    }

    std::ofstream o(out);
    o << kHeader << "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> c = rows[i].cols;
        // Power to three significant figures rounded down, regulation up to 0.1 %.
        const double mag = power[i] > 0 ? std::pow(10.0, std::floor(std::log10(power[i])) - 2) : 1;
        c[6] = trimmedNumber(std::floor(power[i] / mag + 1e-9) * mag, 3);
        c[7] = trimmedNumber(std::ceil(regul[i] * 10 - 1e-9) / 10, 3);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%-4s %-8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", c[0].c_str(),
                      c[1].c_str(), c[2].c_str(), c[3].c_str(), c[4].c_str(), c[5].c_str(), c[6].c_str(),
                      c[7].c_str(), c[8].c_str(), c[9].c_str(), c[10].c_str(), c[11].c_str());
        o << buf;
    }
    return o ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if ((a.size() == 2 || a.size() == 3) && a[0] == "sweep" && a[1] == "cores")
        return sweepCores(a.size() == 3 ? std::stod(a[2]) : 1.4);
    if (a.size() == 2 && a[0] == "sweep" && (a[1] == "all" || a[1] == "corners"))
        return sweepRange(a[1] == "all");
    if (a.size() >= 1 && a.size() <= 6 && a[0] == "sweep") {
        SweepOptions opt;
        for (size_t i = 1; i < a.size(); ++i) {
            if (a[i] == "fine")
                opt.fine = true;
            else if (a[i] == "shield")
                opt.shield = true;
            else if (a[i] == "50" || a[i] == "60")
                opt.freq = std::stoi(a[i]);
            else if (kolvar::test::structureOf(a[i]) != 0)
                opt.structure = a[i];
            else if (a[i] == "1" || a[i] == "2" || a[i] == "3")
                opt.family = std::stoi(a[i]);
            else
                opt.family = 0;
        }
        if (opt.family != 0) return sweep(opt);
    }
    if (a.size() == 4 && a[0] == "coreref") return coreref(std::stoi(a[1]), a[2], a[3]);
    if (a.size() == 2 && a[0] == "golden") return golden(a[1]);
    std::cerr << "usage: calibrate coreref FAMILY INPUT.txt OUTPUT.txt | calibrate sweep [FAMILY] [fine] "
                 "[STRUCTURE] [60] [shield] | calibrate sweep all | corners | calibrate sweep cores [FLUX] | "
                 "calibrate golden OUTPUT.txt\n";
    return 2;
}
