// The cost report of the design in the main window: the material cost of every winding's
// wire, of the core and the bobbin, ten further costs per transformer, then the cost of one
// transformer, a price from a gross margin and a tax rate, totals for a quantity and the cost
// and price per watt. Unit prices and costs come from the core library of the design's family
// when the report opens and can be written back to the wire and core libraries. A save writes
// only the prices and costs the user changed since the report showed them: a value left as
// shown keeps what the library holds, also what another program (the library editor) saved
// while the report was open.
//
// The report's boxes are a plain model (CostForm) that the window shows and edits, so the
// rules run without a display. The report changes the design's prices in memory: the opening
// takes the library's, "计算(&C)" and a save that went through the typed ones (whether that
// changed the design is decided by whoever runs the report, through the design watch).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engdata/AppContext.h"
#include "engdata/BobbinSel.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"

namespace kolvar {

class MessageBoxSeam;

namespace db {
class Database;
}  // namespace db

namespace orders {

// Rows 1..28 of the report; index 0 unused. Rows 1-4 primary windings 0-3, 5-16 secondary
// windings 0-11, 17 the core, 18 the bobbin, 19-28 the ten other costs.
inline constexpr int kCostRows = 28;
inline constexpr int kCoreRow = 17;
inline constexpr int kBobbinRow = 18;
inline constexpr int kShieldRow = 22;

struct CostForm {
    std::array<std::string, kCostRows + 1> Text1{};  // wire diameter, core size, item name
    std::array<std::string, kCostRows + 1> Text2{};  // weight
    std::array<std::string, kCostRows + 1> Text3{};  // unit price
    std::array<std::string, kCostRows + 1> Text4{};  // cost
    std::array<bool, kCostRows + 1> Text4Locked{};   // cost boxes the user cannot edit
    // Text5(0) wire subtotal, (1) unit cost, (2) margin %, (3) tax %, (4) quantity, (5) unit
    // price, (6) total price, (7) cost per watt, (8) price per watt, (9) total cost.
    std::array<std::string, 10> Text5{};
    std::string weightHeading = "重量(Kg)";  // Label1(31)

    CostForm();
};

// What the report needs of the program around it.
class CostReportHost {
public:
    virtual ~CostReportHost() = default;
    virtual MessageBoxSeam& messageBox() = 0;
    // Writes the settings file; false when it could not be written (the host has told the user).
    virtual bool SaveSettings() = 0;
};

class CostReport {
public:
    CostReport(AppContext& ctx, CostReportHost& host);

    // Opening: names the core library and bobbin table, loads the prices into the design,
    // fills the boxes and returns the message code left pending, for the window to tell: a core
    // library that is there but cannot be used by its cause (1380, 1381, 1382), one the database
    // engine cannot read for a cause of the file's by that cause (engdata::libraryProblem: in use
    // 1384, cannot be opened 1385, ...), one whose tables cannot be read as 1315, each with the
    // file named.
    [[nodiscard]] Problem Form_Load();
    // Fills every box from the design and the settings.
    void CostDataFlash();
    // "计算(&C)". A calculation that a fault ends (a number too large for its box) clears
    // every result before the fault goes on to be told: no result of an earlier run stays
    // beside the boxes it no longer matches. Only a calculation that runs through takes the
    // typed prices into the design and the settings.
    void Command1_Click();
    // "保存单价(&S)". Writes into the libraries only the prices and costs that differ from
    // those shown when the report opened, or written by its last save, each into the record
    // it belongs to. A library that is there but cannot be used is told by its cause (1380,
    // 1381, 1382, the file named) before anything is written; a save that either library
    // refuses, or that a fault ends, changes neither the libraries nor the design nor the
    // settings, and returns its cause (engdata::libraryProblem: 1384 in use, 1385 cannot be opened,
    // 1372 read-only, 1373 gone, 1386 a full disk, 1381 no database, each naming the library) or
    // else 1318; a save that went through returns 1301 / 1302 when the structure's bobbin table is
    // missing. A changed bobbin price goes only into the bobbin record the report read (or last
    // wrote), found by its size, stack, figures and price wherever it stands now (of identical
    // bobbins of a run, the one marked as the report read it: the design's); when no record is that
    // bobbin (another program deleted or changed it, or marked a bobbin where the report read
    // none), the save writes nothing at all and returns 1350. When more than one record
    // of a table is the one a price goes to (two records of the core size, say), nothing is written
    // and 1315 names the table.
    [[nodiscard]] Problem Command3_Click();
    // After 1350: reads the design's bobbin (the marked one of its size and stack) again; its
    // price goes into the bobbin box, the other boxes keep what they hold. A library that cannot
    // be used is told by its cause (as the opening tells it), 1315 when the table cannot be read
    // (nothing changes then).
    [[nodiscard]] Problem ReloadBobbin();
    // Copies the editable boxes into the design and the settings.
    void ReadPrices();

    CostForm& form() { return form_; }
    const CostForm& form() const { return form_; }

    bool mKgMode = true;
    std::string mLibPath;
    std::string mBobbinTable;
    // BobbinTwoSectionIncomplete or BobbinDrawerIncomplete (1301, 1302) when the design's bobbin
    // structure has no table in its family's library (GEB), none otherwise.
    MessageId mBobbinMissing;

private:
    // The design with the boxes' prices, and the margin and tax: what a command keeps once it
    // has run through, and nothing of it before.
    struct Prices {
        DesignRecord design;
        float margin;
        float tax;
    };
    Prices readPrices() const;
    void keep(const Prices& p);
    // The library prices of the design's core and bobbin into the design; false on an error.
    bool loadPrices();

    // A wire row's price with the record it goes to: the wire table and the diameter.
    struct WirePrice {
        std::string table;
        float dia = 0;
        double price = 0;
        friend bool operator==(const WirePrice&, const WirePrice&) = default;
    };
    // What a save would write into the libraries, each value with the record it belongs to.
    struct LibraryPrices {
        std::array<std::optional<WirePrice>, 17> wires{};  // rows 1..16; none: nothing to write
        std::string size;                                  // the SysIron record's SpecID
        std::array<Currency, 11> sysIron{};                // PriceI and the ten costs, in field order
        std::string bobbinTable;                           // with size and stack, the bobbin's record
        float stack = 0;
        Currency bobbin;
    };
    // From the boxes and the design with the boxes' prices (readPrices).
    LibraryPrices libraryPrices(const DesignRecord& d) const;
    // Writes each value of `now` that differs from `shown_`, and nothing else. Returns the
    // bobbin record as the save leaves it (bobbinRead_ when its price was not written).
    std::optional<engdata::BobbinEntry> savePrices(const LibraryPrices& now);
    // The design's bobbin record in `mBobbinTable` of an open core library, none when there is none.
    // A table without records throws (DbError) unless `anyRecords`.
    std::optional<engdata::BobbinEntry> readDesignBobbin(db::Database& lib, bool anyRecords = false) const;
    void calculate();
    // The library a table the save writes stands in: the core library's, or the wire library.
    std::string libraryOf(const std::string& table) const;
    // The file name of the design's core library in the Lib folder: the one the opening found,
    // else the design's; "" for a name that is a path.
    std::string coreLibraryFile() const;
    // The wire library the price save writes into: the Lib folder's, found case-blind.
    std::string linePath() const;
    // A library file of the Lib folder that is there but cannot be used (no read permission
    // 1380, no database 1381, no regular file 1382): that cause, with the file named. None for a
    // usable or a missing file.
    Problem unusableLibrary(const std::string& fileName);
    // Empties every box the calculation fills.
    void clearResults();

    AppContext& ctx_;
    CostReportHost& host_;
    CostForm form_;
    // What the boxes held for the libraries when the report opened, then what the last save
    // wrote: the values the user has not changed since.
    LibraryPrices shown_;
    // The bobbin record whose price the report shows, as read when it opened or last written by
    // its save: what a save pairs the bobbin price with. None when the table held no bobbin of
    // the design.
    std::optional<engdata::BobbinEntry> bobbinRead_;
};

}  // namespace orders
}  // namespace kolvar
