// The steel of every design command, in every steel mode: each grade of the table, and the
// user's own figures (磁参数选择 自定义) as they reach the settings, typed into the dialog of
// an interactive design or brought in a settings file from elsewhere: sound, 0, past each
// bound, a reference point the settings do not know, a grade the table lacks. F5 to F8 run on
// each; every completed design passes the physics checks with an iron loss above 0, the
// user's figures of a grade design as the grade does (at 50 and 60 Hz), every refusal names
// the figure at fault, and the settings file never takes a figure that no steel has.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engdata/SettingsSave.h"
#include "engdata/UserMaterial.h"
#include "shell/MessageIds.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/SettingsFile.h"
#include "support/DesignSweep.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

// How the user's figures reach the settings.
enum class Road {
    Grades,        // the built-in grade table (磁参数选择 软件)
    Dialog,        // typed into the dialog of F6 and F8, which come first
    SettingsFile,  // held by the settings file the program starts with; F5 and F7 come first
};

// What a command shows: 0 a completed design; else the code and the words its detail begins
// with ("" for no detail).
struct Told {
    int code = 0;
    const char* detail = "";
};

struct SteelCase {
    const char* what;
    Road road;
    std::string grade = "DW36050";
    // The figures as typed into the dialog, or as the settings file holds them.
    const char* ps = "3.6";
    const char* density = "7.65";
    const char* stackFactor = "0.95";
    float psRef = 0;
    Told automatic{};    // F5 and F7
    Told interactive{};  // F6 and F8
    // The figures are the grade DW36050's (its maximum Ps, 3.6 W/kg at 1.5 T / 50 Hz, stated at
    // `psRef`): every design equals the built-in grade's.
    bool gradesFigures = false;
    int psClass = 2;  // the grade table's loss figures: 2 maximum
};

std::vector<SteelCase> steelCases() {
    const Told done{};
    const Told psPast{msg::UserPsMissing, "单位铁损 Ps "};
    const Told psMissing{msg::UserPsMissing, ""};
    const Told psZero{msg::UserSteelOutOfRange, "单位铁损 Ps 0 W/kg 不在 0.3～25 W/kg 之间"};
    const Told densityMissing{msg::UserDensityMissing, ""};
    const Told stackMissing{msg::UserStackFactorMissing, ""};
    auto settings = [](const char* detail) { return Told{msg::UserSteelOutOfRange, detail}; };
    std::vector<SteelCase> v;
    // The grade table: every grade, at the shipped loss figures and at the maximum; a grade it
    // lacks has no material data.
    for (const char* g : {"DW36050", "50WW1000", "B50A1000", "H50", "50H1000"})
        for (int cls : {0, 2}) {
            SteelCase c{"grade", Road::Grades, g};
            c.psClass = cls;
            v.push_back(c);
        }
    for (const char* g : {"50WW1300", "35Z145"}) {
        SteelCase c{"grade the table lacks", Road::Grades, g};
        c.automatic = c.interactive = {msg::MaterialMissing, ""};
        v.push_back(c);
    }
    // Typed into the dialog: the dialog refuses a figure with its own message and keeps none of
    // it (0 for the run); F5 and F7 then refuse the 0 where they read it. F5 and F7 read the
    // grade's own density and stacking factor.
    struct Typed {
        const char *ps, *density, *stackFactor;
        Told automatic, interactive;
    };
    const Typed typed[] = {
        {"0", "7.65", "0.95", psZero, psMissing},
        {"-3.6", "7.65", "0.95", psZero, psMissing},
        {"0.29", "7.65", "0.95", psZero, psPast},
        {"25.1", "7.65", "0.95", psZero, psPast},
        {"36", "7.65", "0.95", psZero, psPast},
        {"1e30", "7.65", "0.95", psZero, psPast},
        {"3.6", "0", "0.95", done, densityMissing},
        {"3.6", "7.3", "0.95", done, {msg::UserDensityMissing, "材料密度 7.3 g/cm3"}},
        {"3.6", "76.5", "0.95", done, {msg::UserDensityMissing, "材料密度 76.5 g/cm3"}},
        {"3.6", "7.65", "0", done, stackMissing},
        {"3.6", "7.65", "0.79", done, {msg::UserStackFactorMissing, "叠装系数 0.79 "}},
        {"3.6", "7.65", "1.01", done, {msg::UserStackFactorMissing, "叠装系数 1.01 "}},
        {"3.6", "7.65", "96", done, {msg::UserStackFactorMissing, "叠装系数 96 "}},
    };
    for (const Typed& t : typed)
        v.push_back({"typed", Road::Dialog, "DW36050", t.ps, t.density, t.stackFactor, 0, t.automatic,
                     t.interactive});
    // Held by the settings file: F5 and F7 refuse the figure as it stands there; the dialog of
    // F6 and F8 offers it (a figure not above 0 as an empty box) and refuses it at OK.
    const Typed held[] = {
        {"0", "7.65", "0.95", psZero, psMissing},
        {"-3.6", "7.65", "0.95", settings("单位铁损 Ps -3.6 W/kg"), psMissing},
        {"0.29", "7.65", "0.95", settings("单位铁损 Ps 0.29 W/kg"), psPast},
        {"25.1", "7.65", "0.95", settings("单位铁损 Ps 25.1 W/kg"), psPast},
        {"36", "7.65", "0.95", settings("单位铁损 Ps 36 W/kg"), psPast},
        {"1e30", "7.65", "0.95", settings("单位铁损 Ps "), psPast},
        {"3.6", "0", "0.95", done, densityMissing},
        {"3.6", "76.5", "0.95", done, {msg::UserDensityMissing, "材料密度 76.5 g/cm3"}},
        {"3.6", "7.65", "0", done, stackMissing},
        {"3.6", "7.65", "96", done, {msg::UserStackFactorMissing, "叠装系数 96 "}},
    };
    for (const Typed& t : held)
        v.push_back({"held", Road::SettingsFile, "DW36050", t.ps, t.density, t.stackFactor, 0, t.automatic,
                     t.interactive});
    // The grade's own figures, both ways; and stated at 60 Hz (3.6 x 1.2^1.316 at 1.5 T / 60 Hz).
    for (Road r : {Road::Dialog, Road::SettingsFile}) {
        SteelCase c{"the grade's figures", r};
        c.gradesFigures = true;
        v.push_back(c);
    }
    {
        SteelCase c{"the grade's figures at 60 Hz", Road::SettingsFile};
        c.ps = "4.5767";
        c.psRef = 2;
        c.gradesFigures = true;
        v.push_back(c);
    }
    // A reference point the settings do not know is the one the dialog names, 1.5 T / 50 Hz.
    for (float ref : {4.0f, -1.0f, 0.5f}) {
        SteelCase c{"a reference point the settings do not know", Road::SettingsFile};
        c.psRef = ref;
        c.gradesFigures = true;
        v.push_back(c);
    }
    // A grade the table lacks designs on the user's figures, all three; one it has no
    // magnetisation curve for has no material data.
    for (Road r : {Road::Dialog, Road::SettingsFile}) {
        for (const char* g : {"50WW1300", "H60"})
            v.push_back({"a grade the table lacks", r, g, "13", "7.85", "0.96"});
        SteelCase c{"a grade without a curve", r, "35Z145", "1.45", "7.65", "0.97"};
        c.automatic = c.interactive = {msg::MaterialMissing, ""};
        v.push_back(c);
    }
    // ... and reads the user's density and stacking factor in the automatic designs too.
    v.push_back({"held", Road::SettingsFile, "50WW1300", "13", "0", "0.96", 0, settings("材料密度 0 g/cm3"),
                 densityMissing});
    const Told stackPast{msg::UserStackFactorMissing, "叠装系数 9.6 "};
    v.push_back(
        {"held", Road::SettingsFile, "H60", "13", "7.85", "9.6", 0, settings("叠装系数 9.6 "), stackPast});
    return v;
}

std::string label(const SteelCase& c) {
    const char* road = c.road == Road::Grades   ? "grade table"
                       : c.road == Road::Dialog ? "dialog"
                                                : "settings file";
    std::string s = std::string(c.what) + " (" + road + ") " + c.grade;
    if (c.road == Road::Grades) return s + " Ps class " + std::to_string(c.psClass);
    return s + " Ps " + c.ps + " density " + c.density + " stacking " + c.stackFactor + " ref " +
           std::to_string(c.psRef);
}

float figure(const char* text) {
    return CSng(Val(text));
}

// The three figures as the settings file holds them.
struct Figures {
    float ps = 0, density = 0, stackFactor = 0;
    friend bool operator==(const Figures&, const Figures&) = default;
};
Figures figuresOf(const SettingsRecord& s) {
    return {s.UserPs, s.UserDensity, s.UserStackFactor};
}
std::string shown(const Figures& f) {
    return std::to_string(f.ps) + " / " + std::to_string(f.density) + " / " + std::to_string(f.stackFactor);
}

// One requirement set: 220 V to 24 V, 10 W, at 50 or 60 Hz; the interactive designs on the core
// the grade's own automatic design takes.
RequirementSet requirementAt(double freq) {
    RequirementSet q;
    q.name = "10W";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 24, 0.417}};
    q.freq = freq;
    q.flux = 1.4;
    return q;
}

class SteelSweep : public ::testing::Test {
protected:
    ProgramCopy copy;
    std::string shipped = readBytes(copy.path("Data/Kolvar.dat"));

    SettingsRecord onFile() const {
        SettingsRecord s;
        EXPECT_TRUE(decodeSettings(readBytes(copy.path("Data/Kolvar.dat")), s));
        return s;
    }

    // The designs of the four commands, in the order the case's road takes them, on a program
    // started afresh on its settings file. The settings file is checked after each command.
    std::vector<SweepDesign> runCase(const SteelCase& c, const RequirementSet& q) {
        SettingsRecord start;
        EXPECT_TRUE(decodeSettings(shipped, start));
        start.MatDataSel = c.road == Road::Grades ? 0 : 1;
        start.PsClass = c.psClass;
        start.UserFlux = static_cast<float>(q.flux);
        if (c.road == Road::SettingsFile) {
            start.UserPs = figure(c.ps);
            start.UserDensity = figure(c.density);
            start.UserStackFactor = figure(c.stackFactor);
            start.UserPsRef = c.psRef;
        }
        writeBytes(copy.path("Data/Kolvar.dat"), encodeSettings(start));
        Figures kept = figuresOf(start);  // what the settings file is to hold

        DesignProgram p;
        EXPECT_TRUE(openProgram(p.ctx, copy.dir().string() + "/"));
        ScriptedMessageBox box;
        p.host.inputs.settingsSaved = [&] { saveSettings(p.ctx, box); };
        // The dialog: the figures typed, or OK on those it offers.
        p.host.userMaterialDialog = [&](AppContext& ctx) {
            const engdata::UserMaterialForm form = engdata::openUserMaterial(ctx);
            if (c.road == Road::Dialog)
                engdata::acceptUserMaterial(ctx, box, c.ps, c.density, c.stackFactor);
            else
                engdata::acceptUserMaterial(ctx, box, form.ps, form.density, form.stackFactor);
            if (ctx.LastMessageCode == 0) kept = figuresOf(ctx.Settings);
        };
        RequirementSet withGrade = q;
        withGrade.material = c.grade;
        const std::vector<Cmd> order = c.road == Road::Dialog
                                           ? std::vector<Cmd>{Cmd::AltKv, Cmd::AutoKv, Cmd::AltE, Cmd::AutoE}
                                           : std::vector<Cmd>{Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE};
        std::vector<SweepDesign> out;
        for (Cmd cmd : order) {
            out.push_back(runSweepDesign(p, cmd, withGrade));
            const Figures held = figuresOf(onFile());
            EXPECT_EQ(held, kept) << commandKey(cmd) << ": the settings file holds " << shown(held) << " for "
                                  << shown(kept);
        }
        return out;
    }
};

TEST_F(SteelSweep, EveryDesignIsMadeOnASteelOrRefusedForTheFigureAtFault) {
    const std::vector<SteelCase> cases = steelCases();
    int completed = 0, refused = 0;
    for (double freq : {50.0, 60.0}) {
        RequirementSet q = requirementAt(freq);
        // The grade's own designs: the reference of the user's figures of the grade, and the
        // core the interactive designs are asked for.
        SteelCase grade{"grade", Road::Grades};
        const SweepDesign first = runCase(grade, q).front();  // F5
        ASSERT_TRUE(first.completed()) << first.code;
        q.coreSpec = first.design.CoreSpec;
        q.stack = first.design.StackThick;
        std::map<Cmd, DesignRecord> reference;
        for (const SweepDesign& d : runCase(grade, q)) reference[d.cmd] = d.design;
        for (const SteelCase& c : cases) {
            // A refusal is the figure's, whatever the frequency: told once, at 50 Hz.
            if (freq != 50 && c.automatic.code != 0 && c.interactive.code != 0) continue;
            SCOPED_TRACE(label(c) + " at " + std::to_string(static_cast<int>(freq)) + " Hz");
            for (const SweepDesign& d : runCase(c, q)) {
                SCOPED_TRACE(commandKey(d.cmd));
                const Told& want = isAutomatic(d.cmd) ? c.automatic : c.interactive;
                if (!d.completed()) {
                    ++refused;
                    EXPECT_EQ(d.code, want.code);
                    if (*want.detail == 0) {
                        EXPECT_EQ(d.detail, "");
                    } else {
                        EXPECT_EQ(d.detail.rfind(want.detail, 0), 0u) << d.detail;
                    }
                    continue;
                }
                ++completed;
                EXPECT_EQ(want.code, 0) << "completed where " << want.code << " was to be told";
                EXPECT_GT(d.design.IronLoss, 0);
                EXPECT_GT(d.design.NoLoadIronLoss, 0);
                for (const std::string& f : designFaults(d)) ADD_FAILURE() << f;
                if (c.road != Road::Grades && c.grade != "DW36050") {
                    EXPECT_EQ(d.design.StackFactor, figure(c.stackFactor)) << "the user's figure";
                    EXPECT_EQ(d.design.Density, figure(c.density)) << "the user's figure";
                }
                if (!c.gradesFigures) continue;
                const DesignRecord& g = reference.at(d.cmd);
                if (c.psRef == 2) {
                    // Stated at 60 Hz to five figures: the same loss within their rounding.
                    if (d.design.CoreSpec != g.CoreSpec || d.design.StackThick != g.StackThick) continue;
                    EXPECT_NEAR(d.design.IronLoss, g.IronLoss, 2e-4 * g.IronLoss + 0.01);
                    EXPECT_NEAR(d.design.NoLoadIronLoss, g.NoLoadIronLoss, 2e-4 * g.NoLoadIronLoss + 0.01);
                    continue;
                }
                EXPECT_EQ(d.design.CoreSpec, g.CoreSpec);
                EXPECT_EQ(d.design.StackThick, g.StackThick);
                EXPECT_EQ(d.design.IronLoss, g.IronLoss);
                EXPECT_EQ(d.design.NoLoadIronLoss, g.NoLoadIronLoss);
                EXPECT_TRUE(d.design == g) << "the design differs from the grade's beyond its iron loss";
            }
        }
    }
    RecordProperty("designs",
                   std::to_string(completed) + " completed, " + std::to_string(refused) + " refused");
    EXPECT_GT(completed, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace kolvar::test
