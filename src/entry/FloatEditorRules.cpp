/*
 * Fills the floating pick-list editor either from one field of a database table or from a list the
 * opener builds, converts mouse positions to pixels for the right-edge rule, and opens the editor
 * in a fixed order. LoadFloatList does the reading; fillFromLibrary moves its entries into the
 * editor port, and openFloatEditor runs an opener-supplied fill between setting the target and
 * placing the editor. loadNamedEntries is a separate reader of a table's "Name" field that reports
 * failures as problems instead of a fill result.
 */
#include "entry/FloatEditorRules.h"

#include <cmath>

#include "db/Database.h"
#include "engdata/LibraryFaults.h"
#include "shell/MessageIds.h"
#include "uikit/Twips.h"

namespace kolvar::entry {

FillResult LoadFloatList(const std::string& dbPath, const std::string& tableName,
                         const std::string& fieldName, std::vector<std::string>& entries) {
    entries.clear();
    if (dbPath.empty() || tableName.empty() || fieldName.empty()) return FillResult::Hidden;
    try {
        db::Database dbase = db::Database::open(dbPath);
        db::Recordset rs = dbase.openTable(tableName);
        // An empty table skips the loop and still gives Shown with no entries.
        if (rs.RecordCount() > 0) {
            rs.MoveLast();
            rs.MoveFirst();
            while (!rs.EOF_()) {
                // Entries go straight into the caller's vector, so a fault mid-table leaves those
                // read before it.
                entries.push_back(rs.get(fieldName).textOrEmpty());
                rs.MoveNext();
            }
        }
        rs.Close();
        dbase.close();
    } catch (const db::DbError&) {
        return FillResult::Hidden;
    }
    return FillResult::Shown;
}

FillResult fillFromLibrary(FloatEditorPort& editor, const std::string& dbPath, const std::string& tableName,
                           const std::string& fieldName) {
    editor.setShown(false);
    editor.clearList();
    std::vector<std::string> entries;
    const FillResult r = LoadFloatList(dbPath, tableName, fieldName, entries);
    // Entries are added even on Hidden, so a partial list sits in the hidden editor.
    for (const std::string& e : entries) editor.addItem(e);
    if (r == FillResult::Shown) editor.setShown(true);
    return r;
}

FillResult fillWithItems(FloatEditorPort& editor, const std::vector<std::string>& items) {
    editor.clearList();
    for (const std::string& e : items) editor.addItem(e);
    editor.setShown(true);
    return FillResult::Shown;
}

int mouseXPixels(double xTwips) {
    const long x = std::lrint(xTwips);  // halves to the even neighbour
    // Integer division truncates toward zero, dropping any part pixel.
    return static_cast<int>(x / uikit::kTwipsPerPixel);
}

bool onRightEdge(int boxWidthTwips, int mouseX) {
    const int w = boxWidthTwips / uikit::kTwipsPerPixel;
    // The width is truncated to whole pixels first; a mouse position past the width gives a
    // negative difference and also counts.
    return w - mouseX <= 11;
}

FillResult openFloatEditor(EditTarget& target, FloatEditorPort& editor, const FloatOpening& o,
                           const std::function<FillResult()>& fill,
                           const std::function<std::string()>& targetText) {
    // Box openings leave mRow and mCol as the last cell opening set them.
    if (o.cell) {
        target.mRow = o.row;
        target.mCol = o.col;
    }
    editor.setContainer(o.frame);
    target.mActFraName = o.frame;
    target.mActCtlName = o.control;
    const FillResult r = fill();
    // On Stopped the container and names already point at the new control; only place, text and
    // focus are skipped.
    if (r == FillResult::Stopped) return r;
    editor.place(o.left, o.top, o.width);
    editor.setText(targetText());
    // shown() is asked after the fill, so a Hidden fill gives no focus.
    if (o.focus && editor.shown()) editor.takeFocus();
    return r;
}

}  // namespace kolvar::entry

namespace kolvar::entry {

Problem loadNamedEntries(const std::string& libDir, const std::string& file, const std::string& table,
                         MessageId missingCode, std::vector<std::string>& names) {
    names.clear();
    const auto path = db::findFileCaseBlind(libDir + file);
    // A missing file is reported before any database is opened, leaving names empty.
    if (!path) return Problem{missingCode};
    std::vector<std::string> read;
    try {
        db::Database dbase = db::Database::open(*path);
        db::Recordset rs = dbase.openTable(table);
        const long n = rs.RecordCount();
        // Bounded by both the count and EOF, so a count larger than the rows cannot read past the
        // end.
        for (long i = 0; i < n && !rs.EOF_(); ++i) {
            std::string v = rs.get("Name").textOrEmpty();
            if (!v.empty()) read.push_back(std::move(v));
            rs.MoveNext();
        }
        rs.Close();
        dbase.close();
    } catch (const db::DbError& e) {
        // A library in use, one that cannot be opened, ...: told by its cause; a table that
        // cannot be read, as damaged.
        return engdata::libraryProblem(e, *path, Problem{msg::LibraryDamaged});
    }
    // Names are handed over only after the whole table was read, so any database failure leaves
    // them empty.
    names = std::move(read);
    return kNoProblem;
}

}  // namespace kolvar::entry
