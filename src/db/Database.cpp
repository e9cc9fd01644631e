// The recordset layer over SQLite. See Database.h for the contract.
//
// Storage: each declared column type keeps its values in one SQLite storage class: whole
// numbers (INTEGER, LONG, YESNO, COUNTER) as integers, SINGLE, DOUBLE and CURRENCY as reals,
// TEXT(n) and MEMO as text. A MEMO column declared "MEMO" has numeric affinity in SQLite,
// which would turn a text such as "0123" into the number 123; such texts are bound as blobs,
// which no affinity converts, and read back as text.

#include "db/Database.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "base/Record.h"

namespace kolvar::db {

// ---------------------------------------------------------------------------------------
// Connection and statements

struct Connection {
    // Opens nothing yet: the connection's way to the files is ready (registered with the engine
    // under a name of its own), for the files it is then given to hold.
    Connection();
    ~Connection() { closeNow(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    // The files of the connection's databases ("main" and each attached one's alias), each held
    // by the walk that found it: the database engine reaches every file through the folder its
    // walk holds, so these stay open as long as the connection.
    struct HeldFile {
        std::string schema;
        std::string path;  // as the caller named it, its last name as the folder spells it
        WalkedPath walked;
        // The held folder's path as the system gives it, and the file's in it: the engine's
        // names of the folder and the file, the same in every process (a descriptor's number is
        // not).
        std::string folderName;
        std::string name;
    };
    std::vector<HeldFile> files;
    // Folders the engine asked for beyond those of the files, each by the one walk of its name
    // (a journal that a super-journal names in another folder): walked once, then held.
    std::vector<std::pair<std::string, WalkedPath>> otherFolders;
    bool inTransaction = false;
    // Counts the writes made through this connection (records, tables, scripts, rollbacks);
    // a recordset's copy of its current record is good only while the count stands.
    uint64_t writes = 0;

    // The engine's way to this connection's files (see openThroughFolder): the system's own,
    // but for the folders; the name it is registered under, and the system's.
    sqlite3_vfs vfs{};
    char vfsName[32] = {};
    sqlite3_vfs* base = nullptr;

    // Takes the file a walk found into the connection as the database `schema` and returns the
    // name the engine is to open it by: the held folder's path as the system gives it, and the
    // file's name. Throws DbError when the folder has no such path or it is too long for the
    // engine; nothing is held then.
    std::string hold(const std::string& schema, std::string path, WalkedPath walked);
    // Where the file the engine names `name` is: the descriptor of its folder as the connection
    // holds it (-1 where the walk does not reach a folder) and its last name (in `name`). The
    // folder of the held file the name is the file's own or made after it (its journal, the
    // super-journal of a commit whose main file it is), else of a held file in a folder of that
    // name, else that folder walked.
    struct Place {
        int folder = -1;
        const char* last = nullptr;
    };
    Place place(const char* name);

    void closeNow() {
        if (db) {
            // Recordsets keep their read statement prepared; finalize them all here so the
            // file is really closed (and an open transaction rolled back) now, not when the
            // last recordset goes. A recordset sees db null and never touches its statement.
            while (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr)) sqlite3_finalize(st);
            sqlite3_close_v2(db);
            db = nullptr;
        }
        if (base) {
            sqlite3_vfs_unregister(&vfs);
            base = nullptr;
        }
        files.clear();
        otherFolders.clear();
        inTransaction = false;
    }
    // What a cached record depends on: our own counted writes and the connection's changed rows
    // (which also counts statements run directly on the handle).
    uint64_t writeMark() const {
        return writes + (db ? static_cast<uint64_t>(sqlite3_total_changes64(db)) : 0);
    }
};

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw DbError(what);
}

// The URI parameter that carries a database file's path as the caller named it: the engine
// itself is given the file by its held folder's path (Connection::hold).
constexpr const char* kNamedPathParameter = "kolvar-path";

// The file of the connection's database `name` ("main" or an attached one's alias), as the
// caller named it; "" for one without a file.
std::string fileOf(sqlite3* db, const char* name) {
    const char* file = sqlite3_db_filename(db, name);
    if (!file || !*file) return {};
    const char* named = sqlite3_uri_parameter(file, kNamedPathParameter);
    return named ? std::string(named) : std::string(file);
}

// Before every write into the database `schema` of the connection ("main" or an attached one's
// alias): whether this program may write its file where it stands, by the one answer every writer
// of the programs asks (mayWriteInPlace), judged by the walk the file was opened through. A file
// without any write permission is so kept also from the administrator, whom the database engine
// would let write it. Refused: 3027, the file named. Asked at the write and not as a transaction
// begins, so that a save that needs nothing written into a file is not refused for it.
void requireWritable(const Connection& connection, const std::string& schema) {
    for (const Connection::HeldFile& file : connection.files)
        if (file.schema == schema && !mayWriteInPlace(file.walked))
            throw DbError::ofFile("database file cannot be written: " + file.path, kDbErrReadOnly, file.path);
}

// The one reading of SQLite's result codes as the causes the programs tell (`system`: the
// system's error behind the result, sqlite3_system_errno): a file locked by another connection
// past the wait (3218), a file that cannot be written (3027: write-protected, in a folder where no
// journal can be made, or one SQLite keeps read-only), a file moved or deleted since the
// connection opened it (3024, which SQLite tells as a read-only database "moved"), a write the
// disk had no room for (3026: the engine's full disk, or a write the system refused as a save
// is refused for a full disk, saveRefusal), a file the engine cannot open (3051), and one that is
// no database or whose pages are damaged (3343). 0 for any other.
int errorNumber(int extended, int system) {
    const int code = extended & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return kDbErrFileBusy;
    if (extended == SQLITE_READONLY_DBMOVED) return kDbErrFileNotFound;
    if (code == SQLITE_READONLY) return kDbErrReadOnly;
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && saveRefusal(system) == FileSave::NoSpace))
        return kDbErrDiskFull;
    if (code == SQLITE_CANTOPEN) return kDbErrCannotOpen;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return kDbErrNotADatabase;
    return 0;
}

// The error of a failed call on the connection, by its cause (errorNumber). It names the file of
// the cause: the one that moved, or the first read-only one, else the main database; none when
// the connection holds more files than the main one and the engine does not say which of them
// it was (a lock, a full disk).
DbError sqlError(sqlite3* db, int extended, const std::string& what) {
    const int system = db ? sqlite3_system_errno(db) : 0;
    const int number = errorNumber(extended, system);
    if (!db || number == 0) return DbError(what, number);
    std::string file = fileOf(db, "main");
    const bool pinned = number == kDbErrFileNotFound || number == kDbErrReadOnly;
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
        if (fileOf(db, name).empty()) continue;
        if (!pinned && std::string_view(name) != "main") file.clear();
        int moved = 0;
        const bool cause =
            number == kDbErrFileNotFound
                ? sqlite3_file_control(db, name, SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0
                : number == kDbErrReadOnly && sqlite3_db_readonly(db, name) == 1;
        if (cause) {
            file = fileOf(db, name);
            break;
        }
    }
    return DbError::ofFile(what, number, file, system);
}

[[noreturn]] void failSql(sqlite3* db, const std::string& what) {
    throw sqlError(db, db ? sqlite3_extended_errcode(db) : SQLITE_OK,
                   what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

sqlite3* liveHandle(const std::shared_ptr<Connection>& c) {
    if (!c || !c->db) fail("database is closed");
    return c->db;
}

// One prepared statement, finalized when it goes.
class Stmt {
public:
    Stmt(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK)
            failSql(db, "cannot prepare statement");
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bindInt(int i, int64_t v) { check(sqlite3_bind_int64(st_, i, v)); }
    void bindDouble(int i, double v) { check(sqlite3_bind_double(st_, i, v)); }
    void bindText(int i, const std::string& s) {
        check(sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
    }
    void bindBlob(int i, const std::string& s) {
        check(sqlite3_bind_blob(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
    }
    void bindNull(int i) { check(sqlite3_bind_null(st_, i)); }

    // True while a row is available.
    bool step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        failSql(db_, "database operation failed");
    }
    void run() {
        while (step()) {
        }
    }
    sqlite3_stmt* get() const { return st_; }
    std::string text(int col) const {
        const unsigned char* p = sqlite3_column_text(st_, col);
        int n = sqlite3_column_bytes(st_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }
    int64_t integer(int col) const { return sqlite3_column_int64(st_, col); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) failSql(db_, "cannot bind value");
    }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

void execSql(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        // A transaction that cannot begin or commit for another connection's lock is 3356 too,
        // and a write the file refuses is told by its cause as a statement's is.
        throw sqlError(db, sqlite3_extended_errcode(db), "database operation failed: " + msg);
    }
}

std::string quoteName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    q += '"';
    return q;
}

std::string upperAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return upperAscii(a) == upperAscii(b);
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Characters (code points) of a UTF-8 text.
size_t charCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A whole text as a number: blanks around it allowed, nothing else. Empty, partial and
// non-finite texts give nothing.
std::optional<double> parseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    size_t e = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.'))
        return std::nullopt;
    double v = 0;
    auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

// The general text form of a number: up to `digits` significant digits, no trailing zeros,
// a leading zero before the point, exponent form ("1E-05", "1.234568E+07") for very small
// and very large magnitudes.
// Non-finite values read as the number texts of the rest of the program.
std::string numberText(double x, int digits) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, x);
    std::string s = buf;
    const size_t epos = s.find('E');
    if (epos == std::string::npos) return s;
    int exp10 = std::atoi(s.c_str() + epos + 1);
    std::string mant = s.substr(0, epos);
    auto stripZeros = [](std::string m) {
        if (m.find('.') != std::string::npos) {
            while (!m.empty() && m.back() == '0') m.pop_back();
            if (!m.empty() && m.back() == '.') m.pop_back();
        }
        return m;
    };
    if (exp10 < -4 || exp10 >= digits) {  // below 0.0001 or beyond the digits
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return stripZeros(mant) + eb;
    }
    int decimals = std::max(0, digits - 1 - exp10);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return stripZeros(buf);
}

FieldType parseDeclaredType(const std::string& declared, int& size) {
    std::string t = upperAscii(declared);
    size = 0;
    std::string base = t;
    size_t paren = t.find('(');
    if (paren != std::string::npos) {
        base = t.substr(0, paren);
        size = std::atoi(t.c_str() + paren + 1);
    }
    while (!base.empty() && base.back() == ' ') base.pop_back();
    while (!base.empty() && base.front() == ' ') base.erase(base.begin());
    static constexpr struct {
        const char* name;
        FieldType type;
    } kNames[] = {
        {"SINGLE", FieldType::Single},
        {"REAL", FieldType::Single},
        {"FLOAT4", FieldType::Single},
        {"DOUBLE", FieldType::Double},
        {"FLOAT", FieldType::Double},
        {"FLOAT8", FieldType::Double},
        {"INTEGER", FieldType::Integer},
        {"SHORT", FieldType::Integer},
        {"SMALLINT", FieldType::Integer},
        {"LONG", FieldType::Long},
        {"INT", FieldType::Long},
        {"CURRENCY", FieldType::Currency},
        {"MONEY", FieldType::Currency},
        {"YESNO", FieldType::YesNo},
        {"BIT", FieldType::YesNo},
        {"BOOLEAN", FieldType::YesNo},
        {"TEXT", FieldType::Text},
        {"CHAR", FieldType::Text},
        {"VARCHAR", FieldType::Text},
        {"MEMO", FieldType::Memo},
        {"LONGTEXT", FieldType::Memo},
        {"DATETIME", FieldType::DateTime},
        {"DATE", FieldType::DateTime},
        {"COUNTER", FieldType::Counter},
        {"AUTOINCREMENT", FieldType::Counter},
    };
    for (const auto& n : kNames)
        if (base == n.name) {
            if (n.type == FieldType::Text) {
                if (size <= 0) size = 255;
            } else {
                size = 0;
            }
            return n.type;
        }
    size = 0;
    return FieldType::Memo;  // an undeclared or unknown type keeps its values as they are
}

const char* declaredTypeName(FieldType t) {
    switch (t) {
        case FieldType::Single:
            return "SINGLE";
        case FieldType::Double:
            return "DOUBLE";
        case FieldType::Integer:
            return "INTEGER";
        case FieldType::Long:
            return "LONG";
        case FieldType::Currency:
            return "CURRENCY";
        case FieldType::YesNo:
            return "YESNO";
        case FieldType::Text:
            return "TEXT";
        case FieldType::Memo:
            return "LONGTEXT";
        case FieldType::DateTime:
            return "DATETIME";
        case FieldType::Counter:
            return "COUNTER";
    }
    return "LONGTEXT";
}

// Names of tables in the catalogue of one database of the connection ("main" or an attached
// one's alias), creation order, without SQLite's own.
std::vector<std::string> catalogueTables(sqlite3* db, const std::string& schema = "main") {
    // Unqualified, sqlite_master is the main database's.
    const std::string master = schema == "main" ? "sqlite_master" : quoteName(schema) + ".sqlite_master";
    Stmt st(db, "SELECT name FROM " + master + " WHERE type = 'table' ORDER BY rowid");
    std::vector<std::string> names;
    while (st.step()) {
        std::string n = st.text(0);
        if (!startsWith(upperAscii(n), "SQLITE_")) names.push_back(std::move(n));
    }
    return names;
}

struct ColumnInfo {
    FieldDef def;
    bool textAffinity = false;  // the declared type gives SQLite text affinity
};

std::vector<ColumnInfo> columnsOf(sqlite3* db, const std::string& schema, const std::string& table) {
    Stmt st(db, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
    st.bindText(1, table);
    st.bindText(2, schema);
    std::vector<ColumnInfo> cols;
    while (st.step()) {
        ColumnInfo c;
        c.def.name = st.text(0);
        std::string declared = st.text(1);
        c.def.type = parseDeclaredType(declared, c.def.size);
        std::string up = upperAscii(declared);
        c.textAffinity = up.find("INT") == std::string::npos &&
                         (up.find("CHAR") != std::string::npos || up.find("CLOB") != std::string::npos ||
                          up.find("TEXT") != std::string::npos);
        cols.push_back(std::move(c));
    }
    return cols;
}

// A stored column value as the field's value.
Value readColumn(sqlite3_stmt* st, int col, FieldType type) {
    int kind = sqlite3_column_type(st, col);
    if (kind == SQLITE_NULL) return Value();
    auto rawText = [&] {
        const void* p = kind == SQLITE_BLOB ? sqlite3_column_blob(st, col) : sqlite3_column_text(st, col);
        int n = sqlite3_column_bytes(st, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    };
    if (type == FieldType::Text || type == FieldType::Memo) {
        if (kind == SQLITE_INTEGER) return Value(std::to_string(sqlite3_column_int64(st, col)));
        if (kind == SQLITE_FLOAT) return Value(numberText(sqlite3_column_double(st, col), 15));
        return Value(rawText());
    }
    double d = 0;
    if (kind == SQLITE_INTEGER) {
        d = static_cast<double>(sqlite3_column_int64(st, col));
    } else if (kind == SQLITE_FLOAT) {
        d = sqlite3_column_double(st, col);
    } else {
        std::string s = rawText();
        auto n = parseNumber(s);
        if (!n) return Value(std::move(s));  // a stray text in a number column: shown as it is
        d = *n;
    }
    switch (type) {
        case FieldType::Single:
            return Value::single(static_cast<double>(static_cast<float>(d)));
        case FieldType::YesNo:
            return Value(d != 0 ? -1 : 0);
        default:
            return Value(d);
    }
}

// Whole-number store: nearest, halves to even, range checked.
int64_t wholeInRange(double x, double lo, double hi, const std::string& field) {
    double r = std::nearbyint(x);
    if (!(r >= lo && r <= hi)) fail("value out of range for field " + field);
    return static_cast<int64_t>(r);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Value

double Value::toDouble() const {
    if (kind_ == Kind::Number) return num_;
    if (kind_ == Kind::Null) fail("type mismatch: Null is not a number");
    auto n = parseNumber(text_);
    if (!n) fail("type mismatch: \"" + text_ + "\" is not a number");
    return *n;
}

std::string Value::toText() const {
    if (kind_ == Kind::Text) return text_;
    if (kind_ == Kind::Null) fail("invalid use of Null");
    return numberText(num_, single_ ? 7 : 15);
}

std::string Value::textOrEmpty() const {
    return kind_ == Kind::Null ? std::string() : toText();
}

bool fitsCurrencyField(double value) {
    // A Currency field holds a 64-bit count of ten-thousandths.
    return std::isfinite(value) && std::fabs(std::nearbyint(value * 10000.0)) <= 9223372036854775807.0;
}

// ---------------------------------------------------------------------------------------
// Files

namespace {

// A library file as an open finds it: the path as the caller named it (its last name as the
// folder spells it) and the walk that reached it.
struct FoundFile {
    std::string path;
    WalkedPath walked;
};

// The entry of the folder that `path` names regardless of letter case (the exact name first;
// else the first match in byte order, the same pick on every run), on the one walk
// (base/Record.h): the folder is walked, its names read from the folder the walk holds, and the
// name picked walked on from there. A regular file only, its link followed where the walk follows
// it, or any entry at all (a folder, a pipe, a link to nothing) when `anyKind`.
std::optional<FoundFile> findCaseBlind(const std::string& path, bool anyKind) {
    const size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folderPath.size());
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // The folder ends in "/": the walk holds the folder itself.
    const WalkedPath folder = walkPath(folderPath.empty() ? std::string("./") : folderPath);
    if (!folder.reached()) return std::nullopt;
    const auto found = [&](const std::string& entry) -> std::optional<FoundFile> {
        WalkedPath walked = walkPath(folder.folder(), entry);
        struct stat st {};
        const bool there =
            anyKind ? ::fstatat(folder.folder(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
                    : walked.reached() &&
                          ::fstatat(walked.folder(), walked.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(st.st_mode);
        if (!there) return std::nullopt;
        return FoundFile{folderPath + entry, std::move(walked)};
    };
    if (auto exact = found(name)) return exact;
    const int listing = ::openat(folder.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return std::nullopt;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return std::nullopt;
    }
    const std::string want = upperAscii(name);
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(entries))
        if (upperAscii(e->d_name) == want) matches.emplace_back(e->d_name);
    ::closedir(entries);
    std::sort(matches.begin(), matches.end());  // the same pick on every run
    for (const std::string& match : matches)
        if (auto file = found(match)) return file;
    return std::nullopt;
}

// The library file an open, an exclusive open or an attach takes: found case-blind on the walk.
// Missing, also when the walk does not follow a link on the way (as the system tells such a
// path): 3024.
FoundFile findLibrary(const std::string& path) {
    std::optional<FoundFile> found = findCaseBlind(path, false);
    if (!found) throw DbError::fileNotFound(path);
    return std::move(*found);
}

// The name the database engine is given for a file, as a URI that also carries the path as the
// caller named it (for telling the file). Every byte but the plain ones is escaped, so that no
// name reads as a part of the URI.
std::string engineUri(const std::string& name, const std::string& named) {
    const auto escaped = [](const std::string& text, bool keepSlash) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/')) {
                out += c;
            } else {
                out += '%';
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        return out;
    };
    return "file:" + escaped(name, true) + "?" + kNamedPathParameter + "=" + escaped(named, false);
}

// The database engine's way to the files: the system's own, but that every file the engine names
// in a folder the connection holds (the database, its journal, the super-journal of a commit over
// several files, and those of the files it names) is opened, tested and removed through the
// folder's descriptor, by a path the system walks through that descriptor alone:
// "/proc/self/fd/<folder>/<name>", its pinned name. The engine itself names the files by their
// folders' paths (Connection::hold), which mean the same files in the next process: a journal
// and the super-journal name each other so, and a commit killed part way is rolled back whole.
// A name is never walked by the engine's own reading of links, and a link at a file's own name
// is not followed (the engine opens every file so).
constexpr const char* kPinnedFolders = "/proc/self/fd/";
// Room for a pinned name as the engine keeps it while the file is open (see pinnedSlot): four
// zero bytes, the prefix, a descriptor's number, "/", a name as long as a folder's entry may be,
// and two zero bytes.
constexpr size_t kNameMax = 255;
constexpr size_t kPinnedRoom = 4 + 14 + 11 + 1 + kNameMax + 2;

// The engine's name of the file `name` in the folder the engine names `folder`.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

Connection& connectionOf(sqlite3_vfs* vfs) {
    return *static_cast<Connection*>(vfs->pAppData);
}

// Writes the pinned name of the file the engine names `name` into `out` (kPinnedRoom - 6 bytes
// and more); false when the name is not in a folder the walk reaches.
bool pin(Connection& c, const char* name, char* out) {
    const Connection::Place at = c.place(name);
    if (at.folder < 0 || std::strlen(at.last) > kNameMax) return false;
    std::memcpy(out, kPinnedFolders, 14);
    char* end = std::to_chars(out + 14, out + 25, at.folder).ptr;
    *end++ = '/';
    std::strcpy(end, at.last);
    return true;
}

// The bytes the connection's VFS keeps beside each file the engine opens through it: the pinned
// name, which the system's file keeps a pointer to until the file is closed. Laid out as the
// engine lays out a database's name (zero bytes before and after it), since the system's file
// may look for parameters there.
char* pinnedSlot(sqlite3_vfs* vfs, sqlite3_file* file) {
    return reinterpret_cast<char*>(file) + connectionOf(vfs).base->szOsFile;
}

// Before the engine makes the super-journal `name` ("<main file>-mj…") of a commit over several
// files: the super-journals of earlier commits of the same main file that name only journals of
// this connection's files are removed. None of them is in use: this connection holds the write
// lock of every one of its files (its transaction took them all as it began, Database::begin),
// which a commit holds until its super-journal is gone, and each of its files' journals that
// named one has been played back, and so let go of it, as the files were locked. Such a
// super-journal is what a commit killed before it completed a journal that names it leaves;
// nothing else would ever remove it.
void removeLeftSuperJournals(Connection& c, const char* name) {
    const char* slash = std::strrchr(name, '/');
    if (!slash) return;
    const std::string_view made(slash + 1);
    const size_t mark = made.rfind("-mj");
    const int folder = c.place(name).folder;
    if (mark == std::string_view::npos || folder < 0) return;
    std::vector<std::string> journals;
    for (const Connection::HeldFile& file : c.files) journals.push_back(file.name + "-journal");
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    std::vector<std::string> left;
    while (const dirent* e = ::readdir(entries)) {
        const std::string_view entry(e->d_name);
        if (entry.size() == made.size() && entry != made &&
            entry.substr(0, mark + 3) == made.substr(0, mark + 3))
            left.emplace_back(entry);
    }
    ::closedir(entries);
    constexpr off_t kMaxSuperJournal = 65536;
    for (const std::string& entry : left) {
        const int fd = ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        std::string names;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            st.st_size <= kMaxSuperJournal) {
            names.resize(static_cast<size_t>(st.st_size));
            if (::pread(fd, names.data(), names.size(), 0) != st.st_size) names.clear();
        }
        ::close(fd);
        // Its journals' names, each ended by a zero byte; every one of them must be this
        // connection's.
        bool ours = !names.empty() && names.back() == '\0';
        for (size_t from = 0; ours && from < names.size();) {
            const size_t end = names.find('\0', from);
            ours =
                std::find(journals.begin(), journals.end(), names.substr(from, end - from)) != journals.end();
            from = end + 1;
        }
        if (ours) ::unlinkat(folder, entry.c_str(), 0);
    }
}

int openThroughFolder(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    Connection& c = connectionOf(vfs);
    if (!name) return c.base->xOpen(c.base, name, file, flags, outFlags);  // a temporary file
    char* slot = pinnedSlot(vfs, file);
    std::memset(slot, 0, kPinnedRoom);
    if (!pin(c, name, slot + 4)) return SQLITE_CANTOPEN;
    if ((flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_CREATE)) removeLeftSuperJournals(c, name);
    return c.base->xOpen(c.base, slot + 4, file, flags, outFlags);
}

int deleteThroughFolder(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    Connection& c = connectionOf(vfs);
    char pinned[kPinnedRoom];
    if (!pin(c, name, pinned)) return SQLITE_IOERR_DELETE_NOENT;
    return c.base->xDelete(c.base, pinned, syncFolder);
}

int accessThroughFolder(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    Connection& c = connectionOf(vfs);
    if (flags == SQLITE_ACCESS_EXISTS) {
        // Asked before every read (is a journal there?): answered in the folder at once, as the
        // system's own way answers it (an empty file counts as none).
        const Connection::Place at = c.place(name);
        struct stat st {};
        *result = at.folder >= 0 && ::fstatat(at.folder, at.last, &st, 0) == 0 &&
                  (!S_ISREG(st.st_mode) || st.st_size > 0);
        return SQLITE_OK;
    }
    char pinned[kPinnedRoom];
    if (!pin(c, name, pinned)) {
        *result = 0;
        return SQLITE_OK;
    }
    return c.base->xAccess(c.base, pinned, flags, result);
}

// The name the engine is given is its full name as it stands: never walked again by the
// engine's own reading of links, which would put a path the system may walk differently in its
// place.
int keepFullName(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    Connection& c = connectionOf(vfs);
    if (name[0] != '/') return c.base->xFullPathname(c.base, name, size, out);
    const size_t length = std::strlen(name);
    if (length >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

}  // namespace

Connection::Connection() : base(sqlite3_vfs_find(nullptr)) {
    if (!base) fail("the database engine has no way to the files");
    std::snprintf(vfsName, sizeof vfsName, "kolvar-walked-%p", static_cast<void*>(this));
    vfs = *base;
    vfs.szOsFile = base->szOsFile + static_cast<int>(kPinnedRoom);
    vfs.pNext = nullptr;
    vfs.zName = vfsName;
    vfs.pAppData = this;
    vfs.xOpen = openThroughFolder;
    vfs.xDelete = deleteThroughFolder;
    vfs.xAccess = accessThroughFolder;
    vfs.xFullPathname = keepFullName;
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) {
        base = nullptr;
        fail("the database engine has no way to the files");
    }
}

std::string Connection::hold(const std::string& schema, std::string path, WalkedPath walked) {
    // The system gives the folder's path as it stands now: the name it is found by in every
    // process, with no link on it.
    char folder[PATH_MAX];
    const std::string held = kPinnedFolders + std::to_string(walked.folder());
    const ssize_t n = ::readlink(held.c_str(), folder, sizeof folder);
    if (n <= 0 || folder[0] != '/') {
        const int error = n < 0 ? errno : ENOENT;
        throw DbError::ofFile("cannot open database " + path +
                                  ": the system does not give the path of its folder (" +
                                  std::strerror(error) + "; is /proc mounted?)",
                              kDbErrCannotOpen, path, error);
    }
    HeldFile file{
        schema, std::move(path), std::move(walked), std::string(folder, static_cast<size_t>(n)), {}};
    file.name = inFolder(file.folderName, file.walked.name());
    // The engine's names of the file's journal and of a super-journal after it must fit its
    // bound ("-mj" and nine letters more than the file's).
    const size_t most = static_cast<size_t>(base->mxPathname) - 12;
    if (static_cast<size_t>(n) == sizeof folder || file.name.size() > most)
        throw DbError::ofFile("cannot open database " + file.path + ": the path of its folder, " +
                                  file.folderName + ", is longer than the database engine takes (" +
                                  std::to_string(file.name.size()) + " bytes with the name, " +
                                  std::to_string(most) +
                                  " at most); move the libraries into a folder with a shorter path",
                              kDbErrCannotOpen, file.path, ENAMETOOLONG);
    std::string uri = engineUri(file.name, file.path);
    files.push_back(std::move(file));
    return uri;
}

Connection::Place Connection::place(const char* name) {
    const HeldFile* own = nullptr;  // the longest name of a held file that `name` is or begins with
    for (const HeldFile& file : files) {
        const size_t n = file.name.size();
        if (std::strncmp(name, file.name.c_str(), n) == 0 && (name[n] == '\0' || name[n] == '-') &&
            (!own || n > own->name.size()))
            own = &file;
    }
    if (own) return {own->walked.folder(), name + own->name.size() - own->walked.name().size()};
    const char* slash = std::strrchr(name, '/');
    if (!slash || slash[1] == '\0') return {};
    const std::string_view folder(name, slash == name ? 1 : slash - name);
    for (const HeldFile& file : files)
        if (file.folderName == folder) return {file.walked.folder(), slash + 1};
    for (const auto& [named, walked] : otherFolders)
        if (named == folder) return {walked.reached() ? walked.folder() : -1, slash + 1};
    // The folder itself: the walk holds it as "." (a path that ends in "/").
    WalkedPath walked = walkPath(std::string(folder) + "/");
    const int held = walked.reached() ? walked.folder() : -1;
    otherFolders.emplace_back(std::string(folder), std::move(walked));
    return {held, slash + 1};
}

std::optional<std::string> findFileCaseBlind(const std::string& path) {
    std::optional<FoundFile> found = findCaseBlind(path, false);
    if (!found) return std::nullopt;
    return std::move(found->path);
}

std::optional<std::string> findEntryCaseBlind(const std::string& path) {
    std::optional<FoundFile> found = findCaseBlind(path, true);
    if (!found) return std::nullopt;
    return std::move(found->path);
}

bool filePresent(const std::string& path) {
    return isRegularFile(path);
}

std::optional<FileStamp> fileStampOf(const std::string& path) {
    const WalkedPath walked = walkPath(path);
    struct stat st {};
    if (!walked.reached() || ::fstatat(walked.folder(), walked.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// ---------------------------------------------------------------------------------------
// Database

Database::Database(std::shared_ptr<Connection> connection, std::string path)
    : db_(connection->db), path_(std::move(path)), conn_(std::move(connection)) {}

Database::Database(Database&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), path_(std::move(o.path_)), conn_(std::move(o.conn_)) {}

Database& Database::operator=(Database&& o) noexcept {
    if (this != &o) {
        close();
        db_ = std::exchange(o.db_, nullptr);
        path_ = std::move(o.path_);
        conn_ = std::move(o.conn_);
    }
    return *this;
}

Database::~Database() {
    close();
}

// The connection to the file a walk found, through the folder the walk holds.
Database Database::connect(std::string path, WalkedPath walked, int flags, int busyTimeoutMs) {
    auto connection = std::make_shared<Connection>();
    const std::string name = connection->hold("main", path, std::move(walked));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                   connection->vfsName);
    if (rc != SQLITE_OK) {
        const std::string what =
            "cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        const int system = db ? sqlite3_system_errno(db) : 0;
        const int number = errorNumber(db ? sqlite3_extended_errcode(db) : rc, system);
        sqlite3_close_v2(db);
        if (number == 0) fail(what);
        throw DbError::ofFile(what, number, path, system);
    }
    connection->db = db;
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return Database(std::move(connection), std::move(path));
}

Database Database::open(const std::string& path, int busyTimeoutMs) {
    FoundFile file = findLibrary(path);
    Database d = connect(std::move(file.path), std::move(file.walked), SQLITE_OPEN_READWRITE, busyTimeoutMs);
    // A file that is not a database is refused here, not at the first table.
    catalogueTables(d.db_);
    return d;
}

Database Database::openExclusive(const std::string& path, int busyTimeoutMs) {
    FoundFile file = findLibrary(path);
    Database d = connect(std::move(file.path), std::move(file.walked), SQLITE_OPEN_READWRITE, busyTimeoutMs);
    // No waiting: a file in use elsewhere is refused at once.
    sqlite3_busy_timeout(d.db_, 0);
    char* err = nullptr;
    int rc = sqlite3_exec(d.db_,
                          "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE;"
                          " BEGIN EXCLUSIVE; COMMIT;",
                          nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        const DbError e =
            sqlError(d.db_, sqlite3_extended_errcode(d.db_), "cannot open database exclusively: " + d.path_);
        // Refused at once, without a wait: another connection holds the file.
        if (e.number() == kDbErrFileBusy) throw DbError::ofFile(e.what(), kDbErrFileHeld, d.path_);
        throw e;
    }
    catalogueTables(d.db_);
    sqlite3_busy_timeout(d.db_, busyTimeoutMs);
    return d;
}

DbError DbError::fileNotFound(const std::string& path) {
    return ofFile("database file not found: " + path, kDbErrFileNotFound, path);
}

DbError DbError::ofFile(const std::string& what, int number, const std::string& path, int systemError) {
    DbError e(what, number);
    e.path_ = path;
    e.systemError_ = systemError;
    return e;
}

std::string DbError::description() const {
    switch (number_) {
        case kDbErrTableExists:
            return "表已存在。";
        case kDbErrRecordDeleted:
            return "记录已被删除。";
        case kDbErrFileHeld:
            return "数据库文件已被其他用户或程序以独占方式打开，暂时无法使用。";
        default:
            return what();
    }
}

std::string systemErrorText(int error) {
    switch (error) {
        case 0:
            return "系统没有给出原因";
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case ENOENT:
            return "系统找不到该文件的路径";
        case EMFILE:
        case ENFILE:
            return "同时打开的文件太多";
        case EIO:
            return "读写出错";
        case ENAMETOOLONG:
            return "路径太长，请把它移到路径较短的文件夹中";
        case EROFS:
            return "文件所在的文件系统是只读的";
        default:
            return "系统错误 " + std::to_string(error) + "（" + std::strerror(error) + "）";
    }
}

Database Database::create(const std::string& path) {
    WalkedPath walked = walkPath(path);
    struct stat st {};
    if (walked.reached() && ::fstatat(walked.folder(), walked.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        fail("database file already exists: " + path);
    if (!walked.reached()) fail("cannot create database " + path + ": " + std::strerror(walked.error()));
    return connect(path, std::move(walked), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                   kDefaultBusyTimeoutMs);
}

std::vector<std::string> Database::tableNames() const {
    auto all = catalogueTables(liveHandle(conn_));
    std::vector<std::string> shown;
    for (auto& n : all)
        if (!startsWith(n, "MSys")) shown.push_back(std::move(n));
    return shown;
}

bool Database::hasTable(const std::string& name) const {
    auto all = catalogueTables(liveHandle(conn_));
    return std::find(all.begin(), all.end(), name) != all.end();
}

// The catalogue's spelling of a table name: the exact name, or else the one name that
// differs only in letter case (the engine compares table names that way).
std::string Database::resolveTable(const std::string& name, const std::string& schema) const {
    auto all = catalogueTables(liveHandle(conn_), schema);
    if (std::find(all.begin(), all.end(), name) != all.end()) return name;
    for (const auto& n : all)
        if (equalsNoCase(n, name)) return n;
    fail("no such table: " + name);
}

std::vector<FieldDef> Database::fields(const std::string& table) const {
    std::string t = resolveTable(table);
    std::vector<FieldDef> defs;
    for (auto& c : columnsOf(db_, "main", t)) defs.push_back(c.def);
    return defs;
}

Recordset Database::openTable(const std::string& name) {
    // The recordset reads the columns itself (once); an empty list here asks it to.
    return Recordset(this, "main", resolveTable(name), {});
}

void Database::attach(const std::string& path, const std::string& alias) {
    sqlite3* db = liveHandle(conn_);
    if (conn_->inTransaction) fail("cannot attach a database inside a transaction");
    if (alias.empty() || alias.find('\0') != std::string::npos || equalsNoCase(alias, "main") ||
        equalsNoCase(alias, "temp"))
        fail("invalid database alias: " + alias);
    FoundFile file = findLibrary(path);
    const std::string joined = file.path;
    // A cause of the file's met while the file is joined (in use, cannot be opened, no database)
    // is the joined file's.
    const auto ofJoined = [&joined](const DbError& e) {
        return e.number() == 0 ? e : DbError::ofFile(e.what(), e.number(), joined, e.systemError());
    };
    // Held before the engine opens it: the engine reaches it through its folder.
    const std::string name = conn_->hold(alias, std::move(file.path), std::move(file.walked));
    try {
        Stmt st(db, "ATTACH DATABASE ?1 AS ?2");
        st.bindText(1, name);
        st.bindText(2, alias);
        try {
            st.run();
        } catch (const DbError& e) {
            throw ofJoined(e);
        }
        try {
            catalogueTables(db, alias);  // a file that is not a database is refused here
        } catch (const DbError& e) {
            Stmt detach(db, "DETACH DATABASE ?1");
            detach.bindText(1, alias);
            detach.run();
            throw ofJoined(e);
        }
    } catch (...) {
        conn_->files.pop_back();
        throw;
    }
}

Recordset Database::openAttachedTable(const std::string& alias, const std::string& name) {
    return Recordset(this, alias, resolveTable(name, alias), {});
}

void Database::createTable(const std::string& name, const std::vector<FieldDef>& fields) {
    sqlite3* db = liveHandle(conn_);
    if (name.empty() || name.find('\0') != std::string::npos) fail("invalid table name");
    if (startsWith(upperAscii(name), "SQLITE_")) fail("reserved table name: " + name);
    if (fields.empty()) fail("a table needs at least one field");
    for (const auto& n : catalogueTables(db))
        if (equalsNoCase(n, name)) throw DbError("table already exists: " + n, kDbErrTableExists);
    std::string sql = "CREATE TABLE " + quoteName(name) + " (";
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        if (f.name.empty() || f.name.find('\0') != std::string::npos) fail("invalid field name");
        for (size_t j = 0; j < i; ++j)
            if (equalsNoCase(fields[j].name, f.name)) fail("duplicate field name: " + f.name);
        if (i) sql += ", ";
        sql += quoteName(f.name) + " " + declaredTypeName(f.type);
        if (f.type == FieldType::Text) {
            int size = f.size > 0 ? f.size : 255;
            if (size > 255) fail("text field too long: " + f.name);
            sql += "(" + std::to_string(size) + ")";
        }
    }
    sql += ")";
    requireWritable(*conn_, "main");
    ++conn_->writes;
    execSql(db, sql);
}

void Database::dropTable(const std::string& name) {
    sqlite3* db = liveHandle(conn_);
    if (!hasTable(name)) fail("no such table: " + name);
    requireWritable(*conn_, "main");
    ++conn_->writes;
    execSql(db, "DROP TABLE " + quoteName(name));
}

bool Database::fileMoved() const {
    if (!db_) return false;
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void Database::requireFileInPlace() const {
    if (fileMoved()) throw DbError::fileNotFound(path_);
}

bool Database::readOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

bool Database::transactionOpen() const {
    return conn_ && conn_->inTransaction;
}

int64_t Database::dataVersion() const {
    Stmt st(liveHandle(conn_), "PRAGMA data_version");
    return st.step() ? st.integer(0) : 0;
}

void Database::begin() {
    sqlite3* db = liveHandle(conn_);
    if (conn_->inTransaction) fail("a transaction is already open");
    requireFileInPlace();
    execSql(db, "BEGIN IMMEDIATE");
    conn_->inTransaction = true;
}

void Database::commit() {
    sqlite3* db = liveHandle(conn_);
    if (!conn_->inTransaction) fail("no transaction is open");
    execSql(db, "COMMIT");
    conn_->inTransaction = false;
}

void Database::rollback() {
    sqlite3* db = liveHandle(conn_);
    if (!conn_->inTransaction) fail("no transaction is open");
    conn_->inTransaction = false;
    ++conn_->writes;  // rolled-back records read differently now
    if (!sqlite3_get_autocommit(db)) execSql(db, "ROLLBACK");
}

void inTransaction(Database& database, const std::function<void()>& work) {
    database.begin();
    try {
        work();
        database.commit();  // a commit that fails leaves the transaction open: rolled back below
    } catch (...) {
        try {
            database.rollback();
        } catch (const DbError&) {
            // Silently: the connection is gone, and closing it has rolled back already.
        }
        throw;
    }
}

void Database::execScript(const std::string& sql) {
    sqlite3* db = liveHandle(conn_);
    ++conn_->writes;
    execSql(db, sql);
}

void Database::close() {
    // Closing rolls back an open transaction; recordsets still holding the connection see
    // it closed and refuse further work.
    if (conn_) conn_->closeNow();
    db_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Recordset

struct Recordset::Impl {
    std::shared_ptr<Connection> conn;
    std::string schema;  // "main" or the alias of the attached database the table is in
    std::vector<ColumnInfo> cols;
    std::string rowidName;        // a name for the rowid that no column shadows
    std::vector<int64_t> rowids;  // stored order
    long pos = 0;                 // -1 before the first, rowids.size() after the last
    bool deleted = false;         // the current record was deleted; no current record until a move

    // The current record's values, read once per record and kept while this connection
    // writes nothing (cacheMark); any move, Edit, AddNew, Update or Delete drops them.
    std::optional<std::vector<Value>> cache;
    uint64_t cacheMark = 0;
    // The read statement, prepared on the first read and reused with the next rowid bound.
    // Always reset after a read, so it holds no lock between operations and other processes
    // may write the file. Finalized here, or by the connection when it closes first.
    sqlite3_stmt* readStmt = nullptr;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (readStmt && conn && conn->db) sqlite3_finalize(readStmt);
    }

    enum class Mode { None, Edit, Add } mode = Mode::None;
    std::vector<Value> buffer;  // values of the record being edited or added
    std::vector<bool> changed;  // fields set since Edit/AddNew

    sqlite3* handle() const { return liveHandle(conn); }
    long count() const { return static_cast<long>(rowids.size()); }
    bool hasCurrent() const { return !deleted && pos >= 0 && pos < count(); }
    void moveTo(long p) {
        mode = Mode::None;
        deleted = false;
        cache.reset();
        pos = std::clamp(p, -1L, count());
    }
    std::string columnList() const {
        std::string s;
        for (size_t i = 0; i < cols.size(); ++i) s += (i ? ", " : "") + quoteName(cols[i].def.name);
        return s;
    }
    // `table`: the table's quoted name with its database.
    const std::vector<Value>& current(const std::string& table) {
        sqlite3* h = handle();
        if (!hasCurrent()) fail("no current record");
        if (cache && cacheMark == conn->writeMark()) return *cache;
        cache.reset();
        if (!readStmt) {
            std::string sql = "SELECT " + columnList() + " FROM " + table + " WHERE " + rowidName + " = ?1";
            if (sqlite3_prepare_v3(h, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &readStmt, nullptr) != SQLITE_OK) {
                sqlite3_finalize(readStmt);
                readStmt = nullptr;
                failSql(h, "cannot prepare statement");
            }
        }
        struct ResetAfter {
            sqlite3_stmt* st;
            ~ResetAfter() { sqlite3_reset(st); }
        } resetAfter{readStmt};
        if (sqlite3_bind_int64(readStmt, 1, rowids[static_cast<size_t>(pos)]) != SQLITE_OK)
            failSql(h, "cannot bind value");
        int rc = sqlite3_step(readStmt);
        if (rc == SQLITE_DONE) throw DbError("the record has been deleted", kDbErrRecordDeleted);
        if (rc != SQLITE_ROW) failSql(h, "database operation failed");
        std::vector<Value> v;
        v.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            v.push_back(readColumn(readStmt, static_cast<int>(i), cols[i].def.type));
        cache = std::move(v);
        cacheMark = conn->writeMark();
        return *cache;
    }
    void bindValue(Stmt& st, int index, const ColumnInfo& c, const Value& v) {
        if (v.isNull()) return st.bindNull(index);
        switch (c.def.type) {
            case FieldType::Text:
            case FieldType::Memo:
                if (c.textAffinity) return st.bindText(index, v.toText());
                return st.bindBlob(index, v.toText());
            case FieldType::DateTime:
                if (v.isNumber()) return st.bindDouble(index, v.toDouble());
                return st.bindText(index, v.toText());
            case FieldType::Integer:
            case FieldType::Long:
            case FieldType::YesNo:
            case FieldType::Counter:
                return st.bindInt(index, static_cast<int64_t>(v.toDouble()));
            default:
                return st.bindDouble(index, v.toDouble());
        }
    }
};

Recordset::Recordset(Database* db, std::string schema, std::string table, std::vector<FieldDef> fields)
    : d_(std::make_unique<Impl>()),
      table_(std::move(table)),
      sqlName_(quoteName(schema) + "." + quoteName(table_)),
      fields_(std::move(fields)) {
    d_->conn = db->conn_;
    d_->schema = schema;
    sqlite3* h = d_->handle();
    d_->cols = columnsOf(h, schema, table_);
    if (fields_.empty())
        for (const auto& c : d_->cols) fields_.push_back(c.def);
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        bool shadowed = std::any_of(fields_.begin(), fields_.end(),
                                    [&](const FieldDef& f) { return equalsNoCase(f.name, candidate); });
        if (!shadowed) {
            d_->rowidName = candidate;
            break;
        }
    }
    if (d_->rowidName.empty()) fail("table has no usable record order: " + table_);
    Stmt st(h, "SELECT " + d_->rowidName + " FROM " + sqlName_ + " ORDER BY " + d_->rowidName);
    while (st.step()) d_->rowids.push_back(st.integer(0));
    d_->pos = 0;
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset::Impl& Recordset::impl() const {
    if (!d_) fail("recordset is closed");
    return *d_;
}

namespace {
// Index of a field: the exact name, or else the name that differs only in letter case.
size_t fieldIndex(const std::vector<FieldDef>& fields, const std::string& name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return i;
    for (size_t i = 0; i < fields.size(); ++i)
        if (equalsNoCase(fields[i].name, name)) return i;
    fail("no such field: " + name);
}
}  // namespace

bool Recordset::hasField(const std::string& name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const FieldDef& f) { return equalsNoCase(f.name, name); });
}

long Recordset::RecordCount() const {
    return impl().count();
}

bool Recordset::BOF() const {
    auto& d = impl();
    return d.count() == 0 || d.pos < 0;
}

bool Recordset::EOF_() const {
    auto& d = impl();
    return d.count() == 0 || d.pos >= d.count();
}

void Recordset::MoveFirst() {
    auto& d = impl();
    if (d.count() == 0) fail("no current record");
    d.moveTo(0);
}

void Recordset::MoveLast() {
    auto& d = impl();
    if (d.count() == 0) fail("no current record");
    d.moveTo(d.count() - 1);
}

void Recordset::MoveNext() {
    Move(1);
}
void Recordset::MovePrevious() {
    Move(-1);
}

void Recordset::Move(long rows) {
    auto& d = impl();
    if (d.deleted) {
        // The records after a deleted one have moved up into its place.
        d.moveTo(rows > 0 ? d.pos + rows - 1 : d.pos + rows);
        return;
    }
    if (!d.hasCurrent() && rows != 0) {
        if (d.count() == 0 || (d.pos < 0 && rows < 0) || (d.pos >= d.count() && rows > 0))
            fail("no current record");
    }
    if (rows == 0 && !d.hasCurrent()) fail("no current record");
    d.moveTo(d.pos + rows);
}

Value Recordset::get(const std::string& field) const {
    auto& d = impl();
    size_t i = fieldIndex(fields_, field);
    if (d.mode != Impl::Mode::None) return d.buffer[i];
    return d.current(sqlName_)[i];
}

void Recordset::set(const std::string& field, const Value& v) {
    auto& d = impl();
    if (d.mode == Impl::Mode::None) fail("update without AddNew or Edit");
    size_t i = fieldIndex(fields_, field);
    const FieldDef& f = fields_[i];
    Value stored;
    if (v.isNull()) {
        stored = Value();
    } else if (f.type == FieldType::Counter) {
        fail("field cannot be updated: " + f.name);
    } else if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        std::string s = v.toText();
        if (f.type == FieldType::Text && f.size > 0 && charCount(s) > static_cast<size_t>(f.size))
            fail("text too long for field " + f.name);
        stored = Value(std::move(s));
    } else if (f.type == FieldType::DateTime) {
        if (v.isNumber()) {
            stored = v;
        } else {
            auto n = parseNumber(v.toText());
            stored = n ? Value(*n) : v;
        }
    } else {
        double x = 0;
        try {
            x = v.toDouble();
        } catch (const DbError&) {
            fail("data type conversion error in field " + f.name);
        }
        if (!std::isfinite(x)) fail("value out of range for field " + f.name);
        switch (f.type) {
            case FieldType::Single:
                if (std::fabs(x) > std::numeric_limits<float>::max())
                    fail("value out of range for field " + f.name);
                stored = Value::single(static_cast<double>(static_cast<float>(x)));
                break;
            case FieldType::Integer:
                stored = Value(wholeInRange(x, -32768.0, 32767.0, f.name));
                break;
            case FieldType::Long:
                stored = Value(wholeInRange(x, -2147483648.0, 2147483647.0, f.name));
                break;
            case FieldType::YesNo:
                stored = Value(x != 0 ? -1 : 0);
                break;
            case FieldType::Currency:
                if (!fitsCurrencyField(x)) fail("value out of range for field " + f.name);
                stored = Value(std::nearbyint(x * 10000.0) / 10000.0);
                break;
            default:
                stored = Value(x);
                break;
        }
    }
    // In an edit, a field given the value it holds (as its type reads it) stays as it is stored:
    // an edit writes only what it changes, so a record saved again unchanged keeps its bytes.
    if (d.mode == Impl::Mode::Edit && !d.changed[i] && stored == d.buffer[i]) return;
    d.buffer[i] = std::move(stored);
    d.changed[i] = true;
}

int64_t Recordset::bookmark() const {
    auto& d = impl();
    d.handle();
    if (!d.hasCurrent()) fail("no current record");
    return d.rowids[static_cast<size_t>(d.pos)];
}

void Recordset::Edit() {
    auto& d = impl();
    d.mode = Impl::Mode::None;
    d.cache.reset();  // the edit starts from the record as it is stored now
    d.buffer = d.current(sqlName_);
    d.changed.assign(fields_.size(), false);
    d.mode = Impl::Mode::Edit;
}

void Recordset::AddNew() {
    auto& d = impl();
    d.handle();  // a closed database refuses here, not at Update
    d.cache.reset();
    d.buffer.assign(fields_.size(), Value());
    d.changed.assign(fields_.size(), false);
    d.mode = Impl::Mode::Add;
}

void Recordset::Update() {
    auto& d = impl();
    sqlite3* h = d.handle();
    if (d.mode == Impl::Mode::None) fail("update without AddNew or Edit");
    std::vector<size_t> set;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (d.changed[i]) set.push_back(i);
    if (d.mode == Impl::Mode::Edit) {
        if (!set.empty()) {
            std::string sql = "UPDATE " + sqlName_ + " SET ";
            for (size_t k = 0; k < set.size(); ++k)
                sql += (k ? ", " : "") + quoteName(fields_[set[k]].name) + " = ?" + std::to_string(k + 1);
            sql += " WHERE " + d.rowidName + " = ?" + std::to_string(set.size() + 1);
            Stmt st(h, sql);
            for (size_t k = 0; k < set.size(); ++k)
                d.bindValue(st, static_cast<int>(k + 1), d.cols[set[k]], d.buffer[set[k]]);
            st.bindInt(static_cast<int>(set.size() + 1), d.rowids[static_cast<size_t>(d.pos)]);
            requireWritable(*d.conn, d.schema);
            ++d.conn->writes;
            st.run();
            if (sqlite3_changes(h) == 0) throw DbError("the record has been deleted", kDbErrRecordDeleted);
        }
    } else {
        // Counter fields take the next number of the table.
        std::string names, values;
        int index = 0;
        auto addColumn = [&](const std::string& name, const std::string& value) {
            names += (names.empty() ? "" : ", ") + quoteName(name);
            values += (values.empty() ? "" : ", ") + value;
        };
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].type == FieldType::Counter)
                addColumn(fields_[i].name, "(SELECT COALESCE(MAX(" + quoteName(fields_[i].name) +
                                               "), 0) + 1 FROM " + sqlName_ + ")");
            else if (d.changed[i])
                addColumn(fields_[i].name, "?" + std::to_string(++index));
        }
        std::string sql = "INSERT INTO " + sqlName_ +
                          (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + values + ")");
        Stmt st(h, sql);
        index = 0;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].type != FieldType::Counter && d.changed[i])
                d.bindValue(st, ++index, d.cols[i], d.buffer[i]);
        requireWritable(*d.conn, d.schema);
        ++d.conn->writes;
        st.run();
        int64_t id = sqlite3_last_insert_rowid(h);
        // A new record goes to the end of the stored order; the current record stays.
        bool wasAtEnd = !d.deleted && d.pos >= d.count();
        d.rowids.push_back(id);
        if (wasAtEnd && d.pos >= 0) d.pos = d.count();  // still after the last record
    }
    d.mode = Impl::Mode::None;
    d.cache.reset();
}

void Recordset::CancelUpdate() {
    auto& d = impl();
    d.mode = Impl::Mode::None;
}

void Recordset::Delete() {
    auto& d = impl();
    sqlite3* h = d.handle();
    d.mode = Impl::Mode::None;
    if (!d.hasCurrent()) fail("no current record");
    Stmt st(h, "DELETE FROM " + sqlName_ + " WHERE " + d.rowidName + " = ?1");
    st.bindInt(1, d.rowids[static_cast<size_t>(d.pos)]);
    requireWritable(*d.conn, d.schema);
    ++d.conn->writes;
    st.run();
    d.rowids.erase(d.rowids.begin() + d.pos);
    d.deleted = true;
    d.cache.reset();
}

void Recordset::Close() {
    d_.reset();
}

}  // namespace kolvar::db
