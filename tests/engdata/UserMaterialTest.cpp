// The user-material dialog's rules: what it offers at opening, the order of the checks at OK
// with the settings file written only when all three figures hold, Cancel, and the Ps label.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "base/Numbers.h"
#include "engdata/EngFixture.h"
#include "engdata/SettingsSave.h"
#include "engdata/UserMaterial.h"
#include "shell/Problem.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/SettingsFile.h"

namespace kolvar::test {
namespace {

// The design flux density equals the stored UserFlux (1.45), so openUserMaterial offers the stored
// Ps, density and stacking factor. Each test gets its own folder and message box.
class UserMaterial : public ::testing::Test {
protected:
    void SetUp() override {
        ctx().Design.FluxDensity = 1.45f;
        ctx().Settings.UserFlux = 1.45f;
        ctx().Settings.UserPs = 7.2f;
        ctx().Settings.UserDensity = 7.65f;
        ctx().Settings.UserStackFactor = 0.96f;
    }
    AppContext& ctx() { return f.ctx; }
    // Only the file's existence counts as a write, so any Kolvar.dat in DataDir reads as written.
    bool settingsWritten() const { return std::filesystem::exists(f.ctx.Dirs.DataDir + "Kolvar.dat"); }
    EngFolder f;
    ScriptedMessageBox box;
};

TEST_F(UserMaterial, OffersStoredValuesOnlyAtTheSameFluxDensity) {
    engdata::UserMaterialForm form = engdata::openUserMaterial(ctx());
    EXPECT_EQ(form.ps, "7.2");
    EXPECT_EQ(form.density, "7.65");
    EXPECT_EQ(form.stackFactor, "0.96");
    EXPECT_TRUE(form.inputsEnabled);
    // 0.3 lies outside the 0.8 to 1 stacking-factor range, so the stored figure is not offered and
    // the box opens empty.
    ctx().Settings.UserStackFactor = 0.3f;
    EXPECT_EQ(engdata::openUserMaterial(ctx()).stackFactor, "");
    // A design flux (1.5) different from the stored 1.45 blanks the Ps and density the form
    // offers.
    ctx().Design.FluxDensity = 1.5f;
    form = engdata::openUserMaterial(ctx());
    EXPECT_EQ(form.ps, "");
    EXPECT_EQ(form.density, "");
    // A nonzero BHPsInputLock disables the inputs whatever figures are stored.
    ctx().BHPsInputLock = 1;
    EXPECT_FALSE(engdata::openUserMaterial(ctx()).inputsEnabled);
}

// The label names the reference point of the loss law, whatever the grade is called.
TEST_F(UserMaterial, PsLabelFollowsTheReferencePoint) {
    // The four reference points 0 to 3 each pick their own label. The grade name set below never
    // enters the label.
    const std::pair<float, const char*> cases[] = {{0, "单位铁损(1.5T/50Hz)Ps(W/Kg)"},
                                                   {1, "单位铁损(1.7T/50Hz)Ps(W/Kg)"},
                                                   {2, "单位铁损(1.5T/60Hz)Ps(W/Kg)"},
                                                   {3, "单位铁损(1.7T/60Hz)Ps(W/Kg)"}};
    ctx().Design.CoreMaterial = "35Z155";
    for (const auto& [ref, label] : cases) {
        ctx().Settings.UserPsRef = ref;
        EXPECT_EQ(engdata::openUserMaterial(ctx()).psLabel, label);
    }
}

TEST_F(UserMaterial, OkChecksInOrderAndWritesOnlyWhenAllHold) {
    ctx().Design.FluxDensity = 1.6f;
    // "6,5" is read as 6, so parsing stops at the comma. The empty density reads 0 and is refused
    // with 1023, and the stacking-factor check after it is never reached. UserFlux still takes the
    // design's 1.6. This shows the order Ps, density, stacking factor, stopping at the first
    // refusal.
    engdata::acceptUserMaterial(ctx(), box, "6,5", "", "0.9");
    EXPECT_FLOAT_EQ(ctx().Settings.UserPs, 6);
    EXPECT_FLOAT_EQ(ctx().Settings.UserDensity, 0);
    EXPECT_FLOAT_EQ(ctx().Settings.UserStackFactor, 0.96f);  // left as it was
    EXPECT_FLOAT_EQ(ctx().Settings.UserFlux, 1.6f);
    EXPECT_EQ(ctx().LastMessageCode, 1023);
    EXPECT_FALSE(settingsWritten());

    // 0 and -1 are refused as Ps (1022), and text that is not a number is refused as stacking
    // factor (1024). "1e999" overflows and is refused as Ps even though density 7 is also below
    // its range, because Ps is judged first.
    const std::tuple<const char*, const char*, const char*, int> cases[] = {{"0", "7.6", "0.95", 1022},
                                                                            {"-1", "7.6", "0.95", 1022},
                                                                            {"5", "7.6", "abc", 1024},
                                                                            {"1e999", "7", "1", 1022}};
    for (const auto& [ps, dens, sf, code] : cases) {
        engdata::acceptUserMaterial(ctx(), box, ps, dens, sf);
        EXPECT_EQ(ctx().LastMessageCode, code) << ps << " " << dens << " " << sf;
    }
    EXPECT_FALSE(settingsWritten());
    // All three figures valid: the code is 0, the stacking factor is taken and only now is the
    // settings file written.
    engdata::acceptUserMaterial(ctx(), box, "5.5", "7.6", "0.95");
    EXPECT_EQ(ctx().LastMessageCode, 0);
    EXPECT_FLOAT_EQ(ctx().Settings.UserStackFactor, 0.95f);
    EXPECT_TRUE(settingsWritten());
}

// A figure no lamination steel has is refused as a missing one is, with the bound it is past
// as the detail: a stacking factor of 96 typed for 0.96 was taken and designed on. Nothing of
// it is kept and the settings file is not written; figures at the bounds are taken.
TEST_F(UserMaterial, OkRefusesAFigureNoSteelHasNamingItsBound) {
    struct Case {
        const char *ps, *density, *stackFactor;
        int code;
        const char* detail;
    };
    const Case past[] = {
        {"7.2", "7.65", "96", 1024, "叠装系数 96 不在 0.8～1 之间"},
        {"7.2", "7.65", "1.01", 1024, "叠装系数 1.01 不在 0.8～1 之间"},
        {"7.2", "7.65", "0.5", 1024, "叠装系数 0.5 不在 0.8～1 之间"},
        {"7.2", "76.5", "0.96", 1023, "材料密度 76.5 g/cm3 不在 7.4～7.9 g/cm3 之间"},
        {"7.2", "2.7", "0.96", 1023, "材料密度 2.7 g/cm3 不在 7.4～7.9 g/cm3 之间"},
        {"72", "7.65", "0.96", 1022, "单位铁损 Ps 72 W/kg 不在 0.3～25 W/kg 之间"},
        {"0.1", "7.65", "0.96", 1022, "单位铁损 Ps 0.1 W/kg 不在 0.3～25 W/kg 之间"},
    };
    for (const Case& k : past) {
        SCOPED_TRACE(std::string(k.ps) + " " + k.density + " " + k.stackFactor);
        // SetUp is re-run each case to restore the stored figures, so the zero checked below comes
        // from this case's refusal alone.
        SetUp();
        engdata::acceptUserMaterial(ctx(), box, k.ps, k.density, k.stackFactor);
        // takePending turns the code and detail into a Problem, so both the message number and the
        // named bound are checked.
        const Problem told = takePending(ctx().LastMessageCode, ctx().LastMessageDetail);
        EXPECT_EQ(told.message.number(), k.code);
        EXPECT_EQ(told.detail, k.detail);
        // The code says which figure was refused: 1022 is Ps, 1023 is density and anything else is
        // the stacking factor. That figure must be 0 afterwards.
        const float kept = k.code == 1022   ? ctx().Settings.UserPs
                           : k.code == 1023 ? ctx().Settings.UserDensity
                                            : ctx().Settings.UserStackFactor;
        EXPECT_EQ(kept, 0);
        EXPECT_FALSE(settingsWritten());
    }
    // Both ends of every range are accepted: 0.3, 7.4, 0.8 and 25, 7.9, 1 give code 0.
    const Case atBounds[] = {{"0.3", "7.4", "0.8", 0, ""}, {"25", "7.9", "1", 0, ""}};
    for (const Case& k : atBounds) {
        SCOPED_TRACE(std::string(k.ps) + " " + k.density + " " + k.stackFactor);
        engdata::acceptUserMaterial(ctx(), box, k.ps, k.density, k.stackFactor);
        EXPECT_EQ(ctx().LastMessageCode, 0);
        // The expected value is parsed by the same Val, so text and stored float compare through
        // one conversion.
        EXPECT_FLOAT_EQ(ctx().Settings.UserStackFactor, static_cast<float>(Val(k.stackFactor)));
    }
    EXPECT_TRUE(settingsWritten());
}

// A figure the dialog refused stays 0 for the run, and never reaches the settings file: the
// next save of the settings (the gather's before every design, the options') writes every other
// setting and, for that figure, the one the file holds. The settings file once took the 0, and
// the next start designed on it.
TEST_F(UserMaterial, ASaveAfterARefusalWritesTheFiguresTheFileHolds) {
    // The lambda decodes Kolvar.dat as the save wrote it. A failed decode fails the test but still
    // returns the record.
    auto onFile = [this] {
        SettingsRecord s;
        EXPECT_TRUE(decodeSettings(readBytes(ctx().Dirs.DataDir + "Kolvar.dat"), s));
        return s;
    };
    // A first accepted OK writes the file, giving the figures a later save must keep for a refused
    // field.
    engdata::acceptUserMaterial(ctx(), box, "7.2", "7.65", "0.96");
    const SettingsRecord accepted = onFile();
    ASSERT_EQ(accepted.UserPs, 7.2f);
    // The member pointer names the refused field, so one loop checks Ps (below range and empty),
    // density and stacking factor.
    const std::tuple<const char*, const char*, const char*, float SettingsRecord::*> refusals[] = {
        {"0.1", "7.7", "0.9", &SettingsRecord::UserPs},
        {"", "7.7", "0.9", &SettingsRecord::UserPs},
        {"5", "76.5", "0.9", &SettingsRecord::UserDensity},
        {"5", "7.7", "96", &SettingsRecord::UserStackFactor},
    };
    for (const auto& [ps, density, stackFactor, refused] : refusals) {
        SCOPED_TRACE(std::string(ps) + " " + density + " " + stackFactor);
        engdata::acceptUserMaterial(ctx(), box, ps, density, stackFactor);
        ASSERT_NE(ctx().LastMessageCode, 0);
        ASSERT_EQ(ctx().Settings.*refused, 0);
        // OverVolt is changed before saving, to prove the save still writes every other setting.
        ctx().Settings.OverVolt = 105;
        ASSERT_TRUE(saveSettings(ctx(), box));
        const SettingsRecord s = onFile();
        // The file keeps the earlier accepted figure for the refused field, while in memory that
        // field stays 0.
        EXPECT_EQ(s.*refused, accepted.*refused);
        EXPECT_EQ(s.OverVolt, 105);
        EXPECT_EQ(ctx().Settings.*refused, 0) << "the run keeps the refusal";
    }
}

// userSteelFault returns no value when the figures hold, otherwise the first fault's text. Ps is
// judged first, then its reference point, which must be one of the whole numbers 0 to 3, so 0.5 is
// refused. Density, then stacking factor, are judged only when the last flag is true. With it
// false, density 0 and stacking factor 96 pass. With it true, density 0 is named before the 96.
TEST(UserSteelJudgement, NamesTheFirstFigureNoSteelHas) {
    struct Case {
        float ps, ref, density, stackFactor;
        bool whole;
        const char* fault;  // "" none
    };
    const Case cases[] = {
        {3.6f, 0, 7.65f, 0.95f, true, ""},
        {0.3f, 3, 7.4f, 0.8f, true, ""},
        {25, 1, 7.9f, 1, true, ""},
        {0, 0, 7.65f, 0.95f, false, "单位铁损 Ps 0 W/kg 不在 0.3～25 W/kg 之间"},
        {0.29f, 0, 7.65f, 0.95f, false, "单位铁损 Ps 0.29 W/kg 不在 0.3～25 W/kg 之间"},
        {25.1f, 0, 7.65f, 0.95f, false, "单位铁损 Ps 25.1 W/kg 不在 0.3～25 W/kg 之间"},
        {-3.6f, 0, 7.65f, 0.95f, false, "单位铁损 Ps -3.6 W/kg 不在 0.3～25 W/kg 之间"},
        {3.6f, 4, 7.65f, 0.95f, false, "单位铁损 Ps 的参考点 4 不是 0～3 之一"},
        {3.6f, -1, 7.65f, 0.95f, false, "单位铁损 Ps 的参考点 -1 不是 0～3 之一"},
        {3.6f, 0.5f, 7.65f, 0.95f, false, "单位铁损 Ps 的参考点 0.5 不是 0～3 之一"},
        // The density and the stacking factor count where the design reads them.
        {3.6f, 0, 0, 96, false, ""},
        {3.6f, 0, 0, 96, true, "材料密度 0 g/cm3 不在 7.4～7.9 g/cm3 之间"},
        {3.6f, 0, 76.5f, 0.95f, true, "材料密度 76.5 g/cm3 不在 7.4～7.9 g/cm3 之间"},
        {3.6f, 0, 7.65f, 96, true, "叠装系数 96 不在 0.8～1 之间"},
        {3.6f, 0, 7.65f, 0.79f, true, "叠装系数 0.79 不在 0.8～1 之间"},
    };
    for (const Case& k : cases) {
        const std::optional<std::string> fault =
            engdata::userSteelFault(k.ps, k.ref, k.density, k.stackFactor, k.whole);
        EXPECT_EQ(fault.value_or(""), k.fault)
            << k.ps << " " << k.ref << " " << k.density << " " << k.stackFactor;
    }
}

// Cancel restores Ps and density from the form read at opening, leaves UserFlux at the changed 9
// and sets 2010.
TEST_F(UserMaterial, CancelPutsBackTheOpeningValuesWith2010) {
    const engdata::UserMaterialForm form = engdata::openUserMaterial(ctx());
    ctx().Settings.UserPs = 1;
    ctx().Settings.UserDensity = 2;
    ctx().Settings.UserFlux = 9;
    engdata::cancelUserMaterial(ctx(), form);
    EXPECT_FLOAT_EQ(ctx().Settings.UserPs, 7.2f);
    EXPECT_FLOAT_EQ(ctx().Settings.UserDensity, 7.65f);
    EXPECT_FLOAT_EQ(ctx().Settings.UserFlux, 9);  // not touched
    EXPECT_EQ(ctx().LastMessageCode, 2010);
}

// Checks the start, two inner runs and the end. They pin the CRLF breaks, the doubled and tripled
// blank lines and the two spaces kept before one break.
TEST(UserMaterialText, ExplanationKeepsItsLinesAndBlanks) {
    const std::string t = engdata::userMaterialExplanation();
    EXPECT_EQ(t.rfind("说明：\r\n\r\n    设计变压器时", 0), 0u);
    EXPECT_NE(t.find("这是一种近似  \r\n的方法"), std::string::npos);
    EXPECT_NE(t.find("从头再来。\r\n\r\n\r\n    本软件"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - std::string("您不需为此付费。").size()), "您不需为此付费。");
}

}  // namespace
}  // namespace kolvar::test
