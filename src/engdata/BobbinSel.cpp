#include "engdata/BobbinSel.h"

#include <utility>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "db/StoredTable.h"
#include "db/TableSave.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryFaults.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

namespace {

// 1301 / 1302 for a GEB core with a two-section or drawer bobbin, which has no table.
int gebStructureCode(const DesignRecord& d) {
    if (d.CoreFamily == 3 && d.BobbinStruc == 2) return msg::BobbinTwoSectionIncomplete;
    if (d.CoreFamily == 3 && d.BobbinStruc == 3) return msg::BobbinDrawerIncomplete;
    return 0;
}

}  // namespace

BobbinEntry readBobbinEntry(const db::Recordset& rs) {
    const auto text = [](const db::Value& v) { return v.toText(); };
    const auto single = [](const db::Value& v) { return CSng(v.toDouble()); };
    const auto flag = [](const db::Value& v) { return v.toDouble() != 0; };
    BobbinEntry b;
    b.sizeName = takeField(rs, "SpecID", text);
    b.stack = takeField(rs, "IronThick", single);
    b.widthy = takeField(rs, "PackWidthy", single);
    b.widthf = takeField(rs, "PackWidthf", single);
    b.thick = takeField(rs, "PackThick", single);
    b.ld = takeField(rs, "Ld", single);
    b.price = takeField(rs, "Price",
                        [](const db::Value& v) { return Currency::fromDouble(v.toDouble()).toDouble(); });
    b.selected = takeField(rs, "Selected", flag);
    b.chosen = takeField(rs, "SPSelect", flag);
    b.id = takeField(rs, "ID", [](const db::Value& v) { return CLng(v.toDouble()); });
    return b;
}

bool sameStoredBobbin(const BobbinEntry& a, const BobbinEntry& b) {
    return a.sizeName == b.sizeName && a.stack == b.stack && a.widthy == b.widthy && a.widthf == b.widthf &&
           a.thick == b.thick && a.ld == b.ld && a.price == b.price;
}

namespace {

// Where a new bobbin of this size and stack goes: before the first record of the size whose
// stack is not less; else after the last record of the size; for a size the table lacks,
// before the first record of a larger size; else at the end.
size_t insertionPoint(const std::vector<BobbinEntry>& all, const std::string& sizeName, float stack) {
    size_t afterSize = all.size();
    bool sizeSeen = false;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].sizeName == sizeName) {
            if (all[i].stack >= stack) return i;
            sizeSeen = true;
            afterSize = i + 1;
        }
    }
    if (sizeSeen) return afterSize;
    for (size_t i = 0; i < all.size(); ++i)
        if (mdlData::CompareSize(all[i].sizeName, sizeName) > 0) return i;
    return all.size();
}

// The table with `add` inserted at its place in table order, holding the mark of its size and
// stack (`entry`: the bobbin as it will be stored); the records from that place on take the
// contents of the one before them, the last going into a new record. `held` are the bobbins of the
// size and stack as the dialog holds them: when the bobbins marked now are not those it holds as
// marked (another program moved the mark since the listing), the save is refused
// (StoredTableChanged).
db::TableAfter<BobbinEntry> withBobbinAdded(std::vector<BobbinEntry> all,
                                            const db::LibraryTable<BobbinEntry>& table,
                                            const std::vector<BobbinEntry>& held, const BobbinEntry& add,
                                            BobbinEntry& entry) {
    const size_t storedCount = all.size();
    std::vector<BobbinEntry> markedHeld, markedNow;
    for (const BobbinEntry& b : held)
        if (b.chosen) markedHeld.push_back(b);
    for (const BobbinEntry& b : all)
        if (b.chosen && b.sizeName == add.sizeName && b.stack == add.stack) markedNow.push_back(b);
    db::pairLoadedRecords(table.name(), markedHeld, markedNow, table.isRecord);  // throws unless one for one
    const size_t p = insertionPoint(all, add.sizeName, add.stack);
    entry = add;
    entry.chosen = true;
    entry.selected = p < all.size() ? all[p].selected : false;
    all.insert(all.begin() + static_cast<long>(p), entry);
    // Only the first of the run of this size and stack keeps the mark.
    bool inRun = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool same = all[i].sizeName == add.sizeName && all[i].stack == add.stack;
        if (same && inRun) all[i].chosen = false;
        if (same) inRun = true;
        if (!same && inRun) break;
    }
    return db::byPlace(std::move(all), storedCount);
}

// A figure typed as the list showed it keeps the record's own value (the list shows a Single
// in seven digits); a changed one is the typed figure.
float keptFigure(float typed, float listed) {
    return Str(typed) == Str(listed) ? listed : typed;
}

// Where the bobbin of list row `row` stands among the bobbins the dialog holds (list.stored()).
size_t storedPlace(const BobbinList& list, size_t row) {
    if (row < list.listed.size()) return list.added.size() + row;
    return list.added.size() - 1 - (row - list.listed.size());
}

// The table with the chosen bobbin (list row `row`, a listed one or one added since the listing)
// taking the typed figures, the mark of its size and stack moved to it and the listed bobbins
// marked selectable (`out`: the chosen bobbin as it will be stored). Each bobbin the dialog holds
// is paired with its record as the table finds a bobbin read (isRecord), wherever it stands now; the
// save is refused (StoredTableChanged) when the records of the size and stack are no longer those
// the dialog holds (one added, deleted or changed by another program).
db::TableAfter<BobbinEntry> withBobbinChosen(const std::vector<BobbinEntry>& all,
                                             const db::LibraryTable<BobbinEntry>& table,
                                             const BobbinList& list, size_t row, const BobbinEntry& typed,
                                             BobbinEntry& out) {
    const std::vector<BobbinEntry> held = list.stored();
    const size_t chosenAt = storedPlace(list, row);
    const BobbinEntry& listed = held[chosenAt];
    std::vector<size_t> places;  // of the records of the size and stack, in stored order
    std::vector<BobbinEntry> now;
    for (size_t place = 0; place < all.size(); ++place) {
        if (all[place].sizeName == listed.sizeName && all[place].stack == listed.stack) {
            places.push_back(place);
            now.push_back(all[place]);
        }
    }
    const std::vector<size_t> at = db::pairLoadedRecords(table.name(), held, now, table.isRecord);
    // Another program moved the mark of the size and stack since the dialog listed it: the choice
    // made here overrides it only where it agrees with it (the bobbin chosen is the one marked
    // now, and it alone).
    bool markMoved = false, markedAsChosen = true;
    for (size_t k = 0; k < held.size(); ++k) {
        if (held[k].chosen != now[at[k]].chosen) markMoved = true;
        if (now[at[k]].chosen != (k == chosenAt)) markedAsChosen = false;
    }
    if (markMoved && !markedAsChosen) throw db::StoredTableChanged(table.name());

    out = now[at[chosenAt]];
    out.widthy = keptFigure(typed.widthy, listed.widthy);
    out.widthf = keptFigure(typed.widthf, listed.widthf);
    out.thick = keptFigure(typed.thick, listed.thick);
    out.ld = keptFigure(typed.ld, listed.ld);
    if (bobbinPriceText(typed.price) != bobbinPriceText(listed.price)) out.price = typed.price;
    out.selected = true;
    out.chosen = true;

    db::TableAfter<BobbinEntry> after = db::asStored(all);
    for (size_t k = 0; k < held.size(); ++k) {
        BobbinEntry want = k == chosenAt ? out : now[at[k]];
        if (k >= list.added.size()) want.selected = true;
        if (k != chosenAt) want.chosen = false;
        after.rows[places[at[k]]] = want;
    }
    return after;
}

}  // namespace

std::string bobbinPriceText(double price) {
    if (price <= 0) return "0";
    const std::string t = StrD(price);
    return price < 1 ? "0" + t : t;
}

std::vector<BobbinEntry> BobbinList::stored() const {
    std::vector<BobbinEntry> all = added;
    all.insert(all.end(), listed.begin(), listed.end());
    return all;
}

void takeBobbinIntoDesign(AppContext& ctx, const BobbinEntry& b) {
    DesignRecord& d = ctx.Design;
    const int struc = d.BobbinStruc;
    const float wf = struc == 1 ? b.widthy : b.widthf;
    const bool swap = struc != 1 && d.CoilSwap != 0;
    d.PriWidth = swap ? wf : b.widthy;
    d.SecWidth = swap ? b.widthy : wf;
    d.BuildLimit = b.thick;
    d.BobbinPerim = b.ld;
    d.BobbinPrice = Currency::fromDouble(b.price);
}

BobbinList listBobbins(AppContext& ctx) {
    BobbinList list;
    const DesignRecord& d = ctx.Design;
    if (const int code = gebStructureCode(d)) {
        ctx.LastMessageCode = code;
        return list;
    }
    const std::string table = bobbinTableName(d.CoreFamily, d.BobbinStruc);
    const std::string lib = ironLibName(d.CoreFamily);
    if (table.empty() || lib.empty()) {
        ctx.LastMessageCode = msg::LibraryDamaged;  // a family or structure no library holds
        return list;
    }
    const auto path = usableLibrary(ctx, withMdbExtension(lib), missingIronLibCode(d.CoreFamily));
    if (!path) return list;
    std::vector<BobbinEntry> rows;
    // A table that cannot be read whole lists nothing: no row read part-way can be chosen.
    if (!readLibrary(ctx, *path, table, [&] {
            db::Database dbase = db::Database::open(*path, ctx.LibraryBusyTimeoutMs);
            for (BobbinEntry& b : bobbinTable(dbase, table, d.BobbinStruc == 1).read(dbase))
                if (b.sizeName == d.CoreSpec && b.stack == d.StackThick) rows.push_back(std::move(b));
        }))
        return list;
    list.listed = std::move(rows);
    return list;
}

int storeBobbin(AppContext& ctx, BobbinList& list, size_t row, const BobbinEntry& typed) {
    const DesignRecord& d = ctx.Design;
    auto refuse = [&ctx](int code) {
        ctx.LastMessageCode = code;
        return code;
    };
    // A bobbin of no stack thickness is no bobbin: the core loader would call the whole
    // table damaged.
    if (!(d.StackThick > 0)) return refuse(msg::StackNotPositive);
    if (const int code = gebStructureCode(d)) return refuse(code);
    const std::string table = bobbinTableName(d.CoreFamily, d.BobbinStruc);
    const auto path = libFilePath(ctx, withMdbExtension(ironLibName(d.CoreFamily)));
    if (table.empty()) return refuse(msg::BobbinNotWritten);
    // The core library gone since the list was read: told as gone.
    if (!path) return refuse(msg::LibraryGone);

    const bool adding = row >= list.rows();
    BobbinEntry stored;
    try {
        db::Database dbase = db::Database::open(*path, ctx.LibraryBusyTimeoutMs);
        // The table as the save leaves it is judged whole by the bobbin tables' rule, on the
        // windows of the core records it stands beside: a bobbin written here never leaves a row
        // that either program's loader or editor would refuse, and the save's answer says whose
        // the row that breaks it is.
        const db::LibraryTable<BobbinEntry> bobbins = bobbinTable(dbase, table, d.BobbinStruc == 1);
        db::saveTable(dbase, bobbins, [&](const std::vector<BobbinEntry>& all) {
            if (!adding) return withBobbinChosen(all, bobbins, list, row, typed, stored);
            BobbinEntry add = typed;
            add.sizeName = d.CoreSpec;
            add.stack = d.StackThick;
            return withBobbinAdded(all, bobbins, list.stored(), add, stored);
        });
    } catch (const db::RowsBreakRule& e) {
        // Nothing was written. The bobbin stored here breaks the rule: a size no core record
        // holds has no window to judge it by (1306); a figure 0, or any other bound, is 1040;
        // each named with the bobbin. A row that broke it before is the library's damage (1315),
        // told as the loaders tell it; one where this bobbin meets another program's change is
        // named with the offer to list again (1350).
        switch (e.cause()) {
            case db::BreakCause::Written: {
                const int code = e.kind() == RuleKind::UnknownSize ? int(msg::CoreSizeNotInLibrary)
                                                                   : int(msg::BobbinDataInvalid);
                std::string rule = e.rule();
                if (const std::string size = stored.sizeName + " "; rule.rfind(size, 0) == 0)
                    rule.erase(0, size.size());
                setPending(
                    ctx, code,
                    "铁心规格 " + stored.sizeName + "，叠厚 " + PlainDecimal(stored.stack) + " mm：" + rule);
                return code;
            }
            case db::BreakCause::Stood: {
                const int code = messagesOf(faultOf(e)).kolvar;
                setPending(ctx, code, ruleDetail(*path, table, e.broken()));
                return code;
            }
            case db::BreakCause::Met:
                break;
        }
        setPending(ctx, msg::BobbinTableChanged, "数据表 " + table + "，" + ruleBreakText(e.broken()));
        return msg::BobbinTableChanged;
    } catch (const db::StoredTableChanged&) {
        return refuse(msg::BobbinTableChanged);
    } catch (const db::DbError& e) {
        // A core library in use, one that cannot be opened or written, one gone, a full disk: told
        // by that cause, the library named.
        setLibraryPending(ctx, e, *path, Problem{msg::BobbinNotWritten});
        return ctx.LastMessageCode;
    } catch (const RuntimeFault&) {
        return refuse(msg::BobbinNotWritten);
    }

    // The list's mark moves to the stored bobbin, which the list shows as typed.
    for (BobbinEntry& b : list.listed) b.chosen = false;
    for (BobbinEntry& b : list.added) b.chosen = false;
    if (adding) {
        list.added.insert(list.added.begin(), stored);
    } else {
        // The bobbin as written: what pairs it with its record at the next OK.
        for (BobbinEntry& b : list.listed) b.selected = true;
        BobbinEntry& b = row < list.size() ? list.listed[row] : list.added[storedPlace(list, row)];
        b = stored;
    }
    takeBobbinIntoDesign(ctx, stored);
    return 0;
}

}  // namespace kolvar::engdata
