// Speed of the design commands on the shipped libraries: the automatic designs (F5, F7)
// and the interactive designs (F6, F8) for a few realistic requirement sets. Each run is a
// whole command as the window runs it: library reloads, reset, gather, the passes and the
// exit. The libraries are read from a temporary copy of the staged program folder.
#include <benchmark/benchmark.h>

#include <string>

#include "support/DesignCommandsFixture.h"
#include "support/TestSupport.h"

namespace {

using kolvar::AppContext;
using kolvar::DesignCommands;
using kolvar::DesignEngine;
using kolvar::EngineState;
using kolvar::test::Cmd;
using kolvar::test::CommandsHost;
using kolvar::test::ProgramCopy;
using kolvar::test::RequirementSet;
using kolvar::test::runDesignCommand;

// The folder of a copy as openProgram takes it, ending with "/".
std::string programDir(const ProgramCopy& copy) {
    return copy.dir().string() + "/";
}

void designBenchmark(benchmark::State& state, RequirementSet req, Cmd c) {
    ProgramCopy copy;
    AppContext ctx;
    EngineState st;
    CommandsHost host;
    DesignEngine eng(ctx, st, host);
    DesignCommands cmd(eng);
    if (!kolvar::test::openProgram(ctx, programDir(copy))) {
        state.SkipWithError("the staged program folder cannot be opened");
        return;
    }
    kolvar::test::applyRequirements(ctx, host, req);
    for (auto _ : state) {
        host.reset();
        runDesignCommand(cmd, c);
        benchmark::ClobberMemory();
    }
    // What the design came to, for a look at the report.
    state.counters["message"] = host.shownCodes.empty() ? 0 : host.shownCodes.front();
    state.counters["sheet"] = host.sheetsShown();
    state.counters["rise"] = static_cast<double>(ctx.Design.CoilRise);
    state.counters["efficiency"] = static_cast<double>(ctx.Design.Efficiency);
}

// The library reads every design command makes once, outside its loops (the bobbin table
// and the insulation layers at the start, the named core's bobbin in an interactive
// design): the floor under the command times.
void libraryRead(benchmark::State& state, int which) {
    ProgramCopy copy;
    AppContext ctx;
    CommandsHost host;
    if (!kolvar::test::openProgram(ctx, programDir(copy))) {
        state.SkipWithError("the staged program folder cannot be opened");
        return;
    }
    ctx.Design.CoreSpec = "EI120";
    ctx.Design.StackThick = 50;
    for (auto _ : state) {
        switch (which) {
            case 0:
                kolvar::mdlData::LoadIsoMt(ctx);
                break;
            case 1:
                kolvar::mdlData::LoadBobbinLib(ctx);
                break;
            default:
                kolvar::mdlData::GetIronData(ctx, host);
                break;
        }
        ctx.LastMessageCode = 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    struct Named {
        const char* name;
        Cmd c;
    };
    const Named commands[] = {{"auto_1/(1-dU)", Cmd::AutoKv},
                              {"auto_1+dU", Cmd::AutoE},
                              {"interactive_1/(1-dU)", Cmd::AltKv},
                              {"interactive_1+dU", Cmd::AltE}};
    for (const Named& n : commands) {
        for (const RequirementSet& q : kolvar::test::realisticSets()) {
            const std::string name = std::string(n.name) + "/" + q.name;
            benchmark::RegisterBenchmark(name.c_str(), designBenchmark, q, n.c)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("library_read/LoadIsoMt", libraryRead, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("library_read/LoadBobbinLib", libraryRead, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("library_read/GetIronData", libraryRead, 2)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
