// The recordset layer over SQLite that stands in for the old DAO/Jet access: a library
// database opened by path, its tables listed and opened in stored (rowid) order, records
// walked, read, edited, added and deleted by field name.
//
// Safety: a table or field name is always looked up in the database's own catalogue first
// and quoted; values are always bound. A name that is not in the catalogue is refused
// before any SQL runs.
//
// Errors: operations that the old engine refused (missing file, unknown table or field,
// a value that does not fit its column, moving past the end, a record that another connection
// deleted since the table was opened) throw DbError; callers turn it into their message code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Record.h"

struct sqlite3;

namespace kolvar::db {

// The old engine's error numbers that callers test for; every other failure carries 0. Every
// error of the database engine is read as one of them in one place (the layer's reading of the
// engine's result codes), so that a caller tells a failure by its cause.
inline constexpr int kDbErrRecordDeleted = 3167;  // the record was deleted (by another connection)
inline constexpr int kDbErrTableExists = 3010;    // a table of that name exists
inline constexpr int kDbErrFileHeld = 3356;       // an exclusive open refused: the file is in use elsewhere
inline constexpr int kDbErrFileBusy = 3218;  // another connection's lock outlasted the wait (busyTimeoutMs)
inline constexpr int kDbErrFileNotFound = 3024;  // the file is not there (moved or deleted)
inline constexpr int kDbErrReadOnly = 3027;      // the file cannot be written (read-only)
inline constexpr int kDbErrDiskFull = 3026;      // a write the disk had no room for
inline constexpr int kDbErrCannotOpen = 3051;    // the engine cannot open the file (systemError() says why)
inline constexpr int kDbErrNotADatabase = 3343;  // the file is no database, or its pages are damaged

// How long a connection waits for another connection's lock before the statement fails as
// busy (3218): what the programs wait. A caller may give a connection less when it opens it.
inline constexpr int kDefaultBusyTimeoutMs = 5000;

class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& what, int number = 0) : std::runtime_error(what), number_(number) {}
    // A database file that is not at its path (3024): never there, or moved or deleted since it
    // was opened.
    static DbError fileNotFound(const std::string& path);
    // An error of one file: its number and the file it concerns.
    static DbError ofFile(const std::string& what, int number, const std::string& path, int systemError = 0);
    // 3167, 3010, 3356, 3218, 3024, 3027, 3026, 3051, 3343 or 0. A write the file refuses gives
    // 3027 (the file, or its folder, cannot be written), 3024 (the file was moved or deleted since
    // it was opened) or 3026 (no room on the disk); a lock of another connection, 3356 (an
    // exclusive open, refused at once) or 3218 (after the wait); a file the engine cannot open,
    // 3051; one that is no database or whose pages are damaged, 3343. 0: the layer refused the
    // request itself (no such table or field, a value its field cannot hold, ...).
    int number() const { return number_; }
    // The system's error (errno) behind a 3051 or a 3026, 0 when it is not known.
    int systemError() const { return systemError_; }
    // The text a message box shows after the number, for an error that no catalogue message
    // words: the Chinese description of 3356, 3010 and 3167, the technical text otherwise. A
    // cause of the file's is told by the programs' own messages (engdata/LibraryFaults.h).
    std::string description() const;
    // The file of the error (the file of a numbered error but 3167 and 3010); "" when no file is
    // known (a lock or a full disk on a connection that holds files attached to its own).
    const std::string& path() const { return path_; }

private:
    int number_ = 0;
    int systemError_ = 0;
    std::string path_;
};

// Why the system could not open a file (an errno), in words a message can carry: "没有读取权限",
// "打开的文件太多", ...; the system's own text for an error without words of its own.
std::string systemErrorText(int error);

// Declared column types (the library schemas use these names in CREATE TABLE):
//   SINGLE, DOUBLE, INTEGER (16-bit), LONG (32-bit), CURRENCY, YESNO (-1/0), TEXT(n), MEMO,
//   DATETIME, COUNTER (auto-number long).
enum class FieldType { Single, Double, Integer, Long, Currency, YesNo, Text, Memo, DateTime, Counter };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters for Text; 0 otherwise
};

// True when a number fits a Currency field: finite and, rounded to four decimals, within
// 922,337,203,685,477.5807 either way. Recordset::set refuses any other for such a field.
bool fitsCurrencyField(double value);

// A field value: Null is distinct from the empty text.
class Value {
public:
    Value() = default;  // Null
    Value(double d) : kind_(Kind::Number), num_(d) {}
    Value(int v) : kind_(Kind::Number), num_(v) {}
    Value(int64_t v) : kind_(Kind::Number), num_(static_cast<double>(v)) {}
    Value(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    Value(const char* s) : kind_(Kind::Text), text_(s) {}
    static Value null() { return Value(); }
    // A number read from a Single field: its text form keeps 7 significant digits.
    static Value single(double d) {
        Value v(d);
        v.single_ = true;
        return v;
    }

    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    // The number; a Null or a text that is not a number throws DbError (type mismatch).
    double toDouble() const;
    // The text form; a number gives its general text form, Null throws DbError.
    std::string toText() const;
    // Text or "" for Null (for callers that treat a missing value as empty).
    std::string textOrEmpty() const;
    bool isSingle() const { return single_; }
    // Kind and content; the Single mark of a number does not take part.
    friend bool operator==(const Value& a, const Value& b) {
        return a.kind_ == b.kind_ && a.num_ == b.num_ && a.text_ == b.text_;
    }

private:
    enum class Kind { Null, Number, Text };
    Kind kind_ = Kind::Null;
    double num_ = 0;
    std::string text_;
    bool single_ = false;
};

// Finds a file by name in its folder regardless of letter case ("LineLib.mdb" matches
// "LINELIB.MDB"). Returns the actual path, or nothing when no such file exists.
std::optional<std::string> findFileCaseBlind(const std::string& path);
// The same for any entry of the folder, whatever it is (a folder, a named pipe, a link to
// nothing): what stands at a library's name, for telling why it cannot be used.
std::optional<std::string> findEntryCaseBlind(const std::string& path);
// True when a folder listing returns exactly this name (case-sensitive presence test).
bool filePresent(const std::string& path);

// What identifies a file and its content: device and inode, size and time of the last change of
// its bytes.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file a path leads to on the one walk (walkPath); none when nothing is there.
std::optional<FileStamp> fileStampOf(const std::string& path);

class Recordset;
struct Connection;  // the shared SQLite handle of a Database and its Recordsets

class Database {
public:
    // Opens an existing database (shared, writable). The path is walked as every file's is
    // (walkPath, base/Record.h) and the file found case-blind in the folder the walk holds; the
    // database engine then reaches the file, and makes its journal, through that folder alone,
    // so that what the walk judged is what is read and written. The engine names the file by the
    // folder's path as the system gives it, a name that means the same file to the next program:
    // a save killed part way is read as it was (or as saved) there, whole. A folder whose path is
    // too long for the engine's names throws DbError. A missing file, and one reached
    // through a link the walk does not follow, throws DbError 3024 and is never created. Its
    // statements wait up to busyTimeoutMs for a lock held by another connection.
    static Database open(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Opens an existing database for this connection alone: rollback journal, exclusive
    // locking mode, the lock taken at once. A file another connection is using throws
    // DbError 3356 without waiting; while this connection is open, an exclusive open of
    // another gets 3356, and the statements of others 3218 after their wait. Once open, its
    // statements wait up to busyTimeoutMs as with open().
    static Database openExclusive(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Creates a new, empty database file (build tools and tests); an existing file is refused.
    static Database create(const std::string& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Table names in creation order, without SQLite's own tables and names beginning "MSys".
    std::vector<std::string> tableNames() const;
    bool hasTable(const std::string& name) const;                  // exact, case-sensitive
    std::vector<FieldDef> fields(const std::string& table) const;  // throws for an unknown table

    // Opens a table in stored order; throws DbError for a name not in the catalogue.
    Recordset openTable(const std::string& name);

    // Editor support: create a table from field definitions, drop a table.
    void createTable(const std::string& name, const std::vector<FieldDef>& fields);
    void dropTable(const std::string& name);

    // Joins another existing database file to this connection under `alias` (a plain name, not
    // "main" or "temp"), so that one transaction covers the writes into both files: its commit
    // makes them all or none. The file is walked, found case-blind and never created, as by open();
    // a file that is not a database is refused. An error of the file's met as it is joined (in
    // use, cannot be opened, no database) names it. Not inside a transaction.
    void attach(const std::string& path, const std::string& alias);
    // Opens a table of the database attached as `alias`, as openTable does.
    Recordset openAttachedTable(const std::string& alias, const std::string& name);

    // Runs a whole SQL script (schemas and seeds at build time and in tests only).
    void execScript(const std::string& sql);

    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The file this connection holds is no longer the one at its path: deleted, or renamed away
    // and perhaps replaced, since the open. What the connection writes then reaches no file
    // anyone will read.
    bool fileMoved() const;
    // Throws DbError 3024 when fileMoved(). A transaction begins with this check; a caller
    // that keeps a connection open and writes outside one asks before it writes.
    void requireFileInPlace() const;
    // The connection cannot write its file: opened on a file without write permission, or on
    // one the database engine keeps read-only. It stays so until it is closed, whatever
    // becomes of the file; a connection opened again sees the file as it is then.
    bool readOnly() const;
    // A transaction of inTransaction is open on this connection.
    bool transactionOpen() const;
    // A number that differs from the one this connection gave before whenever another connection,
    // of this program or another, committed a change to the file in between (the engine's data
    // version). Compared only between calls on the same connection.
    int64_t dataVersion() const;
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    friend class Recordset;
    friend void inTransaction(Database& database, const std::function<void()>& work);
    Database(std::shared_ptr<Connection> connection, std::string path);
    // The connection to the file a walk reached, opened through the folder the walk holds.
    static Database connect(std::string path, WalkedPath walked, int flags, int busyTimeoutMs);
    // Only inTransaction begins, commits and rolls back.
    void begin();
    void commit();
    void rollback();
    std::string resolveTable(const std::string& name, const std::string& schema = "main") const;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::shared_ptr<Connection> conn_;
};

// The one way to group writes: work runs inside one transaction of the database (BEGIN
// IMMEDIATE, so the write lock is held from before anything is read; refused with 3024 when the
// file was moved or deleted since the connection opened it), committed when work
// returns and rolled back when anything ends it early, whatever was thrown (which goes on to the
// caller untouched). A commit that fails rolls back too. Writes to files attached to the
// connection are in the same transaction. A transaction inside another is refused (DbError). A
// single write outside it is a transaction of its own.
void inTransaction(Database& database, const std::function<void()>& work);

// A table opened for walking, in rowid order. The current record is read and written by
// field name. Edit/AddNew start a change, Update writes it, Delete removes the current record.
// Every write (Update, Delete, and Database::createTable and dropTable) first asks whether this
// program may write the file it goes into (mayWriteInPlace, base/Record.h, the one answer of
// every writer): a file without any write permission is refused also to the administrator, with
// 3027 naming the file, and nothing is written.
class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    const std::string& tableName() const { return table_; }
    const std::vector<FieldDef>& fieldDefs() const { return fields_; }
    bool hasField(const std::string& name) const;

    long RecordCount() const;
    bool BOF() const;
    bool EOF_() const;  // end of file (EOF is a macro in C)
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);  // relative, as DAO

    // Field value of the current record; throws DbError without a current record or for an
    // unknown field.
    Value get(const std::string& field) const;
    // What identifies the current record in its table (its rowid), for finding it again in
    // the same table opened anew; throws DbError without a current record.
    int64_t bookmark() const;
    // Sets a field of the record being edited or added; the declared type is honoured:
    // a text too long for its size, a number out of an integer type's range or a text that
    // is not a number in a numeric field throws DbError (the old engine's refusal).
    void set(const std::string& field, const Value& v);

    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();

private:
    friend class Database;
    // `schema`: "main" or the alias of an attached database.
    Recordset(Database* db, std::string schema, std::string table, std::vector<FieldDef> fields);
    struct Impl;
    Impl& impl() const;  // the open state; a closed recordset throws DbError
    std::unique_ptr<Impl> d_;
    std::string table_;
    std::string sqlName_;  // the table's quoted name with its database ("main"."SysIron")
    std::vector<FieldDef> fields_;
};

}  // namespace kolvar::db
