// The causes a library read or write can fail for, each made on a library file by a small fixture
// while its guard lives, for the tests that run every cause at every library read and write site of
// both programs. Each works for the administrator too, whom the tests may run as.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "support/ReadOnlyLibrary.h"
#include "support/TestSupport.h"

namespace kolvar::test {

enum class Cause {
    HeldExclusively,  // another program has the library open for itself alone
    InAnotherWrite,   // another program is in a write of its own (its write lock held)
    CannotOpen,       // the database engine cannot open the file (/proc hidden from this thread)
    ReadOnly,         // a file format the engine may read but not write
    DiskFull,         // no write can grow a file past 64 bytes
    NotADatabase,     // the database header stands, every byte after it is damaged
};

// While it lives, /proc is hidden from the calling thread behind an empty folder, as on a system
// where it is not mounted: the database engine, which reaches a library through /proc/self/fd,
// cannot open one. Only in a mount namespace of the thread's own whose mounts are private, so
// that nothing of it reaches the rest of the system; hidden() false when that cannot be had (an
// ordinary user, a container without the right).
class ProcHidden {
public:
    ProcHidden() {
        hidden_ = privateMounts() && ::mount("none", "/proc", "tmpfs", MS_RDONLY, "size=4k") == 0;
    }
    ~ProcHidden() {
        if (hidden_) ::umount2("/proc", MNT_DETACH);
    }
    ProcHidden(const ProcHidden&) = delete;
    ProcHidden& operator=(const ProcHidden&) = delete;
    bool hidden() const { return hidden_; }
    // Whether /proc can be hidden here.
    static bool possible() { return privateMounts(); }

private:
    static bool privateMounts() {
        static const bool ok =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return ok;
    }
    bool hidden_ = false;
};

// One cause, made on the library file `path` by `make` and undone when the guard it returns goes.
struct LibraryCause {
    Cause cause;
    std::string what;
    bool readsToo;  // a read meets it too; else only a write does (a read goes through it)
    std::function<std::shared_ptr<void>(const std::string& path)> make;
};

// Every cause that can be made here (the file the engine cannot open only where /proc can be
// hidden).
inline std::vector<LibraryCause> libraryCauses() {
    std::vector<LibraryCause> causes = {
        {Cause::HeldExclusively, "held exclusively by another program", true,
         [](const std::string& p) { return std::make_shared<db::Database>(db::Database::openExclusive(p)); }},
        {Cause::InAnotherWrite, "in a write of another program", false,
         [](const std::string& p) {
             auto other = std::make_shared<db::Database>(db::Database::open(p));
             other->execScript("BEGIN IMMEDIATE;");
             return other;
         }},
        {Cause::ReadOnly, "kept read-only by the database engine", false,
         [](const std::string& p) {
             setLibraryWriteVersion(p, 3);
             return std::shared_ptr<void>(nullptr, [p](void*) { setLibraryWriteVersion(p, 1); });
         }},
        {Cause::DiskFull, "on a full disk", false,
         [](const std::string&) { return std::make_shared<FileSizeLimit>(64); }},
        {Cause::NotADatabase, "damaged past its header", true,
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             const std::string kept((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
             f.seekp(16);  // "SQLite format 3\0" stands; the page size and everything after do not
             f << std::string(kept.size() - 16, 'x');
             return std::shared_ptr<void>(nullptr, [p, kept](void*) {
                 std::fstream back(p, std::ios::in | std::ios::out | std::ios::binary);
                 back << kept;
             });
         }},
    };
    if (ProcHidden::possible())
        causes.push_back({Cause::CannotOpen, "that the database engine cannot open (/proc not mounted)", true,
                          [](const std::string&) { return std::make_shared<ProcHidden>(); }});
    return causes;
}

}  // namespace kolvar::test
