#include "support/GoldenDesigns.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "record/DesignFields.h"

namespace kolvar::test {

namespace {

// "name = value" lines of every member of the design record that is not zero or empty, in
// file order; tables as name(i) and name(i,j).
class GoldenWriter {
public:
    std::ostringstream out;

    void field(const char* name, int16_t v) { number(name, v); }
    void field(const char* name, int32_t v) { number(name, v); }
    void field(const char* name, float v) { number(name, v); }
    void field(const char* name, double v) { number(name, v); }
    void field(const char* name, Currency v) { number(name, v.toDouble()); }
    void field(const char* name, const std::string& v) { text(name, v); }
    template <size_t N>
    void field(const char*, const std::array<uint8_t, N>&) {}  // reserved bytes
    template <class T>
    void field(const char* name, const Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) field(indexed(name, i).c_str(), a(i));
    }
    template <class T>
    void field(const char* name, const Array2<T>& a) {
        for (int i = a.lower1(); i <= a.upper1(); ++i)
            for (int j = a.lower2(); j <= a.upper2(); ++j) field(indexed(name, i, j).c_str(), a(i, j));
    }
    void fixed(const char* name, const std::string& v, size_t) { text(name, v); }
    template <class A>
    void fixed(const char* name, const A& a, size_t n) {
        field(name, a);
        (void)n;
    }
    void rawText(const char*, const std::string&) {}
    void rawFixed(const char*, const std::string&, size_t) {}

private:
    static std::string indexed(const char* name, int i) {
        return std::string(name) + "(" + std::to_string(i) + ")";
    }
    static std::string indexed(const char* name, int i, int j) {
        return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
    }
    void number(const char* name, double v) {
        if (v == 0) return;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        out << name << " = " << buf << "\n";
    }
    void text(const char* name, const std::string& v) {
        std::string t = v;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
        if (!t.empty()) out << name << " = " << t << "\n";
    }
};

}  // namespace

// 220 V to one output on the named core (the interactive designs use it).
RequirementSet oneOutput(const char* name, double volt, double amp, const char* core, double stack) {
    RequirementSet q;
    q.name = name;
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", volt, amp}};
    q.coreSpec = core;
    q.stack = stack;
    return q;
}

std::vector<GoldenCase> goldenCases() {
    std::vector<RequirementSet> sets;
    sets.push_back(oneOutput("1W-9V", 9, 0.111, "EI35", 15));
    sets.push_back(smallSupply());
    sets.push_back(oneOutput("20W-two-sections", 15, 1.33, "EI54", 28));
    sets.back().structure = "王字型";
    sets.push_back(mediumTappedShielded());
    {
        // A tapped primary and a shield on a one-section bobbin, random winding.
        RequirementSet q = mediumTappedShielded();
        q.name = "30VA-taps-shield-one-section";
        q.structure = "工字型";
        q.windMethod = "乱绕";
        q.coreSpec = "EI66";
        q.stack = 32;
        sets.push_back(q);
    }
    sets.push_back(mediumThreeOutputs());
    sets.push_back(oneOutput("100W-60Hz", 24, 4.17, "EI84", 42));
    sets.back().freq = 60;
    sets.push_back(largeTwoOutputs());
    sets.push_back(oneOutput("1kW", 24, 41.7, "EI150", 100));
    std::vector<GoldenCase> cases;
    const std::pair<const char*, Cmd> cmds[] = {
        {"F5", Cmd::AutoKv}, {"F7", Cmd::AutoE}, {"F6", Cmd::AltKv}, {"F8", Cmd::AltE}};
    for (const RequirementSet& q : sets)
        for (const auto& [key, c] : cmds) cases.push_back({std::string(key) + " " + q.name, c, q});
    return cases;
}

// Runs one case on an opened program and returns its lines (the message shown, the sheets
// shown, then the design record).
std::string goldenDesign(AppContext& ctx, CommandsHost& host, DesignCommands& cmd, const GoldenCase& g) {
    applyRequirements(ctx, host, g.req);
    host.reset();
    runDesignCommand(cmd, g.cmd);
    GoldenWriter w;
    w.out << "message = " << (host.shownCodes.empty() ? 0 : host.shownCodes.front()) << "\n";
    w.out << "sheets = " << host.sheetsShown() << "\n";
    visitDesignFields(ctx.Design, w);
    return w.out.str();
}

// Every case, each on a freshly opened program: "[name]" and its lines.
bool goldenText(const std::string& programDir, std::string& text) {
    std::ostringstream out;
    out << "# Results of the design engine on the shipped libraries, one section per design.\n"
        << "# Written by tools/calibrate (calibrate golden FILE); do not edit by hand.\n";
    for (const GoldenCase& g : goldenCases()) {
        AppContext ctx;
        EngineState st;
        CommandsHost host;
        DesignEngine eng(ctx, st, host);
        DesignCommands cmd(eng);
        if (!openProgram(ctx, programDir)) return false;
        out << "\n[" << g.name << "]\n" << goldenDesign(ctx, host, cmd, g);
    }
    text = out.str();
    return true;
}

GoldenSections parseGolden(const std::string& text) {
    GoldenSections s;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            s[section];
            continue;
        }
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        s[section].emplace_back(line.substr(0, eq), line.substr(eq + 3));
    }
    return s;
}

}  // namespace kolvar::test
