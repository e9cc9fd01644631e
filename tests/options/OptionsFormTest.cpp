// The options dialog's rules: what the controls show, the store with its clamps and defaults,
// the format enabling, and stored values outside their lists or beyond 32 bits.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/Database.h"
#include "options/OptionsForm.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

// Core grades, insulation configurations and wire tables that open() passes to fillOptions. A
// stored name that is not in its list, such as grade M19 or wire table Gone, counts as unknown.
const std::vector<std::string> kGrades{"DW36050", "50WW1000", "35Z155"};
const std::vector<std::string> kIso{"EI1", "CfgDef", "GEB1"};
const std::vector<std::string> kWires{"GB6109_1_90-2", "AWG"};

// The window as the store sees it: every call is recorded; GetCurOrder may build a number.
struct Stored : OptionsHost {
    SettingsRecord s;
    DesignRecord d;
    // Every host call in order, each setter with the text it was given, so tests can check both
    // the sequence and the values.
    std::vector<std::string> calls;
    std::string orderNumber;               // what GetCurOrder builds, when not empty
    std::string shownClass, shownAmbient;  // what the safety grid shows
    void GetCurOrder() override {
        calls.push_back("GetCurOrder");
        // An empty orderNumber leaves CurOrderNo untouched, and the store then treats it as no
        // number built: no early save, no order box.
        if (!orderNumber.empty()) s.CurOrderNo = orderNumber;
    }
    void LoadIsoMt() override { calls.push_back("LoadIsoMt"); }
    void IsoDataFlash() override { calls.push_back("IsoDataFlash"); }
    void SaveSettings() override { calls.push_back("SaveSettings"); }
    void setCustomerBox(const std::string& t) override { calls.push_back("txtCtm=" + t); }
    void setOrderNoBox(const std::string& t) override { calls.push_back("txtNumber=" + t); }
    // Row 0 is the insulation class cell; any other row is the ambient cell.
    std::string safetyCell(int row) override { return row == 0 ? shownClass : shownAmbient; }
    void setSafetyCell01(const std::string& t) override { calls.push_back("cell01=" + t); }
    void setSafetyCell11(const std::string& t) override { calls.push_back("cell11=" + t); }
    // fillOptions may change the design as well as build the form: a missing wire table is
    // replaced there at once.
    OptionsForm open() { return fillOptions(s, d, kGrades, kIso, kWires); }
    // Passes this object as the host, so every window call the store makes lands in calls.
    void store(const OptionsForm& f) { storeOptions(f, s, d, *this); }
};

TEST(OptionsForm, NumericBoxesFallBackOrClampAsStored) {
    struct Case {
        const char* box;
        const char* text;
        double expected;
    } cases[] = {
        {"over", "99", 110},
        {"over", "116", 110},
        {"over", "abc", 110},
        {"over", "100", 100},
        {"over", "115", 115},
        {"regul", "0.6", 0.1},
        {"regul", "0.5", 0.5},
        {"regul", "abc", 0},
        {"rise", "2.5", 0.1},
        {"rise", "2", 2},
        {"pa", "abc", 101.3},
        {"pa", "95.5", 95.5},
        {"pa", "1e300", 101.3},
        {"H1", "600", 480},
        {"H1", "x", 110},
        {"d", "5", 8},
        {"seq", "12", 12},
        {"seq", "99999999999", 2147483647},
        {"seq", "-1e20", -2147483648.0},
        {"fig", "9999999999", 480},
    };
    // A fresh Stored for each case, so no case sees values another case stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        Stored st;
        OptionsForm f = st.open();
        const std::string box = c.box;
        if (box == "over") f.txtOverVolt = c.text;
        if (box == "regul") f.cboRealSel = c.text;
        if (box == "rise") f.cboTempSel = c.text;
        if (box == "pa") f.txtPa = c.text;
        // H1 and fig both address box 0, which is stored as LineFig(1); box 6 is stored as
        // LineFig(7).
        if (box == "H1" || box == "fig") f.txtLineFig[0] = c.text;
        if (box == "d") f.txtLineFig[6] = c.text;
        if (box == "seq") f.txtNo = c.text;
        st.store(f);
        double got = 0;
        if (box == "over") got = st.s.OverVolt;
        if (box == "regul") got = st.s.RegulMargin;
        if (box == "rise") got = st.s.RiseMargin;
        if (box == "pa") got = st.d.Pressure;
        if (box == "H1" || box == "fig") got = st.s.LineFig(1);
        if (box == "d") got = st.s.LineFig(7);
        if (box == "seq") got = st.s.FileSeqNo;
        // Compared at float precision, since expected values such as 0.1 and 101.3 need not
        // survive the round trip exactly.
        EXPECT_FLOAT_EQ(static_cast<float>(got), static_cast<float>(c.expected));
    }
}

// The second figure value is bounded by the first and by 400. A second of 300 under a first of 200
// stores 200; 440 under 480 stores 400.
TEST(OptionsForm, LabelHeightIsLimitedByFigureHeight) {
    Stored st;
    OptionsForm f = st.open();
    f.txtLineFig[0] = "200";
    f.txtLineFig[1] = "300";
    st.store(f);
    EXPECT_EQ(st.s.LineFig(1), 200);
    EXPECT_EQ(st.s.LineFig(2), 200);
    f.txtLineFig[0] = "480";
    f.txtLineFig[1] = "440";  // the label reads 440, the range ends at 400
    st.store(f);
    EXPECT_EQ(st.s.LineFig(2), 400);
}

// An empty, zero or unreadable order sequence box keeps the stored 7. Only a readable nonzero
// number such as 12 replaces it.
TEST(OptionsForm, OrderSequenceKeepsItsValueForAnEmptyOrZeroBox) {
    for (const char* text : {"", "0", "abc"}) {
        Stored st;
        st.s.OrderSeqNo = 7;
        OptionsForm f = st.open();
        EXPECT_EQ(f.Text1, "7");
        f.Text1 = text;
        st.store(f);
        EXPECT_EQ(st.s.OrderSeqNo, 7) << text;
    }
    Stored st;
    OptionsForm f = st.open();
    f.Text1 = "12";
    st.store(f);
    EXPECT_EQ(st.s.OrderSeqNo, 12);
}

// userDirStored trims spaces and ends the path with exactly one slash; empty stays empty.
// userDirAcceptable passes empty or an existing folder and refuses a missing one.
TEST(OptionsForm, UserFolderGetsOneTrailingSlashAndMustExist) {
    EXPECT_EQ(userDirStored(" /data/designs "), "/data/designs/");
    EXPECT_EQ(userDirStored("/data/designs/"), "/data/designs/");
    EXPECT_EQ(userDirStored(""), "");
    test::TempDir tmp;
    EXPECT_TRUE(userDirAcceptable(tmp.str()));
    EXPECT_TRUE(userDirAcceptable(""));
    EXPECT_FALSE(userDirAcceptable(tmp / "missing"));
}

// The class and the ambient open as the safety grid shows them, where the lists hold them; OK
// writes them, into the record and the grid, only when they were changed in the dialog.
TEST(OptionsForm, ClassAndAmbientOpenAsTheGridShowsAndAreWrittenOnlyWhenChanged) {
    struct Case {
        const char* what;
        const char* gridClass;
        const char* gridAmbient;
        const char* pickedClass;    // nullptr: left as the dialog opened
        const char* pickedAmbient;  // nullptr: likewise
        const char* opensClass;
        const char* opensAmbient;
        std::vector<std::string> writes;  // the grid cells written
        const char* recordClass;
        int recordAmbient;
    } cases[] = {
        {"grid as the record, unchanged", "B", "40", nullptr, nullptr, "B", "40", {}, "B", 40},
        {"a class and an ambient typed into the grid, unchanged",
         "F",
         "55",
         nullptr,
         nullptr,
         "F",
         "55",
         {},
         "B",
         40},
        {"a class typed into the grid, then changed",
         "F",
         "40",
         "H",
         nullptr,
         "F",
         "40",
         {"cell01=H"},
         "H",
         40},
        {"an ambient typed into the grid, then changed",
         "B",
         "55",
         nullptr,
         "25",
         "B",
         "55",
         {"cell11=25"},
         "B",
         25},
        {"grid values no list holds, unchanged", "X", "33", nullptr, nullptr, "B", "40", {}, "B", 40},
        {"grid values no list holds, changed",
         "X",
         "33",
         "E",
         "70",
         "B",
         "40",
         {"cell01=E", "cell11=70"},
         "E",
         70},
    };
    // Every case starts from class B and ambient 40 in the record, so the grid values show whether
    // they reach the record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored st;
        st.d.IsoClass = "B";
        st.d.Ambient = 40;
        st.shownClass = c.gridClass;
        st.shownAmbient = c.gridAmbient;
        OptionsForm f = st.open();
        // Applies the grid texts after the fill, so a value a list holds opens as the grid shows
        // it. X and 33 are in no list and open as B and 40.
        showSafetyGrid(f, st.safetyCell(0), st.safetyCell(1));
        EXPECT_EQ(f.cboIsCls, c.opensClass);
        EXPECT_EQ(f.cboTempC, c.opensAmbient);
        if (c.pickedClass) f.cboIsCls = c.pickedClass;
        if (c.pickedAmbient) f.cboTempC = c.pickedAmbient;
        st.store(f);
        std::vector<std::string> writes;
        // Keeps only the grid cell writes; the next test checks the other host calls.
        for (const std::string& call : st.calls)
            if (call.starts_with("cell")) writes.push_back(call);
        EXPECT_EQ(writes, c.writes);
        // Grid values left unchanged are not written back: the F and 55 case keeps B and 40 in the
        // record.
        EXPECT_EQ(st.d.IsoClass, c.recordClass);
        EXPECT_EQ(st.d.Ambient, c.recordAmbient);
    }
}

// Customer code C017 reaches the customer box instead of the name. Core family 3 takes its
// insulation table from the GEB choice.
TEST(OptionsForm, StoreCallsTheWindowInOrderAndWritesItsBoxes) {
    Stored st;
    st.d.CustomerName = "华东电器";
    st.d.CustomerCode = "C017";
    st.d.CoreFamily = 3;
    OptionsForm f = st.open();
    f.cboCustDisp = {1, "客户代码"};
    f.cboTempC = "25";
    f.cboIsCls = "F";
    f.cboISOGEB = "GEB1";
    st.store(f);
    // No order number built: no early save.
    const std::vector<std::string> expected{"txtCtm=C017", "GetCurOrder", "LoadIsoMt",   "IsoDataFlash",
                                            "cell01=F",    "cell11=25",   "SaveSettings"};
    // The customer box comes first and SaveSettings last, after the insulation reload, the refill
    // and both safety cells.
    EXPECT_EQ(st.calls, expected);
    EXPECT_EQ(st.s.CustDisp, 0);
    EXPECT_EQ(st.d.IsoTable, "GEB1");
    EXPECT_EQ(st.d.Ambient, 25);
    // LastSafety(1) keeps the ambient text that was written into the grid.
    EXPECT_EQ(st.s.LastSafety(1), "25");

    // With an order number built, it goes into the design and the box, and the settings are
    // written at once as well.
    Stored st2;
    OptionsForm f2 = st2.open();
    // Set after open(), so the number appears only when store calls GetCurOrder. It then goes to
    // OrderNo and the order box, with an extra save.
    st2.orderNumber = "K-0042";
    st2.store(f2);
    EXPECT_EQ(st2.d.OrderNo, "K-0042");
    // Two saves: an early one once the order number is built, and the final one.
    EXPECT_EQ(std::count(st2.calls.begin(), st2.calls.end(), "SaveSettings"), 2);
    EXPECT_NE(std::find(st2.calls.begin(), st2.calls.end(), "txtNumber=K-0042"), st2.calls.end());
}

// With family 1 the design's table follows the EI configuration. Changing only the EIF choice
// stores it in the settings but leaves IsoTable at EI1.
TEST(OptionsForm, EifConfigurationChangeLeavesAnEiDesignsTable) {
    Stored st;
    st.d.CoreFamily = 1;
    st.s.IsoCfgEI = "EI1";
    OptionsForm f = st.open();
    EXPECT_EQ(f.cboISOEI, "EI1");
    f.cboISOEIF = "CfgDef";
    st.store(f);
    EXPECT_EQ(st.d.IsoTable, "EI1");
    EXPECT_EQ(st.s.IsoCfgEIF, "CfgDef");
}

// Stored positions outside their lists open with nothing chosen and store without a fault,
// keeping the stored value; the tab is held to 0..4.
TEST(OptionsForm, OutOfRangeStoredValuesOpenAndStore) {
    // Each field holds a value that its list or range cannot show.
    Stored st;
    st.s.FileNameMode = 9;
    st.s.FileNameFormat = -3;
    st.s.OrderNoMode = 2147483647;
    st.s.OCustDisp = 5;
    st.s.MatDataSel = 7;
    st.s.PsClass = -1;
    st.s.LineSaveOff = 4;
    st.s.OptionsTab = 12;
    st.s.SheetSel = 0;
    st.s.OrderNoFormat = "月份";
    st.s.CoreMatEI = "M19";
    st.s.FileSeqNo = INT32_MIN;
    OptionsForm f = st.open();
    EXPECT_EQ(f.Combo2.pos, -1);
    EXPECT_EQ(f.cboSave.pos, -1);
    EXPECT_EQ(f.cboONoType.pos, -1);
    EXPECT_EQ(f.cboHPs.pos, -1);
    EXPECT_EQ(f.cmbBWSel.pos, -1);
    EXPECT_EQ(f.cboIMEI, "");
    EXPECT_EQ(f.tab, 4);
    EXPECT_EQ(optionsTab(-2), 0);
    // OrderNoMode and LineSaveOff do not keep their stored values: the maximum int becomes 2, and
    // 4 becomes 1.
    st.store(f);
    EXPECT_EQ(st.s.FileNameMode, 9);
    EXPECT_EQ(st.s.FileNameFormat, -3);
    EXPECT_EQ(st.s.MatDataSel, 7);
    EXPECT_EQ(st.s.SheetSel, 0);
    EXPECT_EQ(st.s.OrderNoMode, 2);
    EXPECT_EQ(st.s.LineSaveOff, 1);
    EXPECT_EQ(st.s.FileSeqNo, INT32_MIN);
}

// Gone is in no wire list, so fillOptions writes the first entry into PriLineLib. AWG is in the
// list and stays.
TEST(OptionsForm, WireListsFixTheWorkingNamesUnlessEmpty) {
    Stored st;
    st.d.PriLineLib = "Gone";
    st.d.SecLineLib = "AWG";
    OptionsForm f = st.open();
    EXPECT_EQ(f.cboLine, "GB6109_1_90-2");
    EXPECT_EQ(st.d.PriLineLib, "GB6109_1_90-2");  // even when the dialog is then closed
    EXPECT_EQ(st.d.SecLineLib, "AWG");

    Stored empty;
    empty.d.PriLineLib = "Gone";
    empty.d.SecLineLib = "Lost";
    // With no wire tables at all, nothing is replaced on fill or on store.
    OptionsForm g = fillOptions(empty.s, empty.d, kGrades, kIso, {});
    EXPECT_EQ(empty.d.PriLineLib, "Gone");
    empty.store(g);
    EXPECT_EQ(empty.d.PriLineLib, "Gone");
    EXPECT_EQ(empty.d.SecLineLib, "Lost");
}

// Stored values the controls cannot show open as defaults. Over-voltage 99 shows empty, sequence 0
// shows 1, customer display -1 takes position 0, ambient 33 shows 40, pressure 0 shows 101.3, and
// a blank class shows A.
TEST(OptionsForm, FillShowsStoredValuesAsTheDialogDoes) {
    Stored st;
    st.s.RegulMargin = 0.05f;
    st.s.RiseMargin = 1.5f;
    st.s.OverVolt = 99;
    st.s.WindSkill = 1;
    st.s.SheetSel = 2;
    st.s.FileSeqNo = 0;
    st.s.CustDisp = -1;
    st.d.Ambient = 33;
    st.d.Pressure = 0;
    st.d.RefPrimary = 2;
    st.d.IsoClass = "  ";
    OptionsForm f = st.open();
    EXPECT_EQ(f.cboRealSel, "0.05");
    EXPECT_EQ(f.cboTempSel, "1.5");
    EXPECT_EQ(f.txtOverVolt, "");
    EXPECT_EQ(f.cboSkill, "生手");
    // SheetSel 2 opens at list position 1.
    EXPECT_EQ(f.cmbBWSel.pos, 1);
    EXPECT_EQ(f.txtNo, "1");
    EXPECT_EQ(f.cboCustDisp.pos, 0);
    EXPECT_EQ(f.cboTempC, "40");
    EXPECT_EQ(f.txtPa, "101.3");
    EXPECT_EQ(f.cboDuL, "第二组");
    EXPECT_EQ(f.cboIsCls, "A");
    EXPECT_EQ(f.txtLineFig[0], "360");
    EXPECT_EQ(f.txtLineFig[6], "14");
}

// Only format texts the functions recognise give a value. Any other text, empty included, gives
// none, so callers must check has_value.
TEST(OptionsForm, FormatsEnableTheInputsTheyUse) {
    EXPECT_EQ(fileNameFormatInputs("自定义头/序号")->header, true);
    EXPECT_EQ(fileNameFormatInputs("订单号")->sequence, false);
    EXPECT_EQ(fileNameFormatInputs("客户名/序号")->sequence, true);
    EXPECT_FALSE(fileNameFormatInputs("其它").has_value());
    EXPECT_EQ(orderFormatInputs("日期/序号")->sequence, true);
    EXPECT_EQ(orderFormatInputs("日期/序号")->header, false);
    EXPECT_EQ(orderFormatInputs("自定义头/序号")->header, true);
    EXPECT_FALSE(orderFormatInputs("").has_value());
}

// PlugA, TitleFormat, IsoMaterial and TextTip are left out of the lists; EI1 and GEB1, AWG and SWG
// remain.
TEST(OptionsForm, LibraryListsLeaveOutSystemTables) {
    test::TempDir tmp;
    {
        db::Database iso = db::Database::create(tmp / "IsoMLib.mdb");
        iso.execScript(
            "CREATE TABLE EI1 (ID LONG); CREATE TABLE PlugA (ID LONG); CREATE TABLE TitleFormat (ID LONG);"
            "CREATE TABLE IsoMaterial (ID LONG); CREATE TABLE GEB1 (ID LONG);");
        db::Database line = db::Database::create(tmp / "LineLib.mdb");
        line.execScript(
            "CREATE TABLE TextTip (ID LONG); CREATE TABLE AWG (ID LONG); CREATE TABLE SWG (ID LONG);");
    }
    EXPECT_EQ(isoConfigTables(tmp.str()), (std::vector<std::string>{"EI1", "GEB1"}));
    EXPECT_EQ(wireLibraryTables(tmp.str()), (std::vector<std::string>{"AWG", "SWG"}));
    EXPECT_TRUE(wireLibraryTablesIfPresent(tmp.str()).has_value());
    test::TempDir none;
    // A folder without the libraries gives an empty insulation list but no value at all for the
    // wire tables. This lets a caller tell a missing wire library from an empty one.
    EXPECT_TRUE(isoConfigTables(none.str()).empty());
    EXPECT_FALSE(wireLibraryTablesIfPresent(none.str()).has_value());
}

}  // namespace
}  // namespace kolvar
