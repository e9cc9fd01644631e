#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "base/Gbk.h"
#include "base/Record.h"
#include "support/OrdinaryUser.h"
#include "support/SharedFolder.h"
#include "support/TestSupport.h"

using namespace kolvar;
namespace fs = std::filesystem;

namespace {

constexpr size_t kGB = size_t{1} << 30;

// A file of `bytes` that takes no room on the disk.
void sparseFile(const fs::path& path, uintmax_t bytes) {
    test::writeBytes(path, "head");
    fs::resize_file(path, bytes);
}

TEST(Record, LittleEndianPlacement) {
    RecordWriter w;
    w.writeInt16(0x1234);
    w.writeInt32(0x01020304);
    w.writeSingle(1.0f);
    w.writeDouble(1.0);
    w.writeCurrency(Currency{0x0102030405060708});
    w.writeInt16(-2);
    EXPECT_EQ(w.bytes(), std::string("\x34\x12"
                                     "\x04\x03\x02\x01"
                                     "\x00\x00\x80\x3F"
                                     "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                     "\x08\x07\x06\x05\x04\x03\x02\x01"
                                     "\xFE\xFF",
                                     28));
}

TEST(Record, CountedAndFixedTextBytes) {
    RecordWriter w;
    w.writeCountedText("变压器");
    w.writeCountedText("");
    w.writeFixedText("AB", 6);
    w.writeFixedText("一二三四五", 8);
    EXPECT_EQ(w.bytes(), std::string("\x06\x00\xB1\xE4\xD1\xB9\xC6\xF7"
                                     "\x00\x00"
                                     "AB    "
                                     "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4",
                                     24));
}

TEST(Record, RoundTripOfEveryType) {
    RecordWriter w;
    w.writeInt16(-32768);
    w.writeInt32(-123456789);
    w.writeSingle(-0.35f);
    w.writeSingle(FLT_MIN);
    w.writeDouble(3.141592653589793);
    w.writeCurrency(Currency::fromDouble(-1234.5678));
    w.writeDate(45000.75);
    w.writeCountedText("EI型单相变压器(常用)");
    w.writeFixedText("静电屏蔽", 10);
    w.writeBytes(std::string("\x00\xFF\x7F", 3));

    RecordReader r(w.bytes());
    int16_t i16 = 0;
    int32_t i32 = 0;
    float f1 = 0, f2 = 0;
    double d = 0, date = 0;
    Currency c;
    std::string counted, fixed, raw;
    ASSERT_TRUE(r.readInt16(i16));
    ASSERT_TRUE(r.readInt32(i32));
    ASSERT_TRUE(r.readSingle(f1));
    ASSERT_TRUE(r.readSingle(f2));
    ASSERT_TRUE(r.readDouble(d));
    ASSERT_TRUE(r.readCurrency(c));
    ASSERT_TRUE(r.readDate(date));
    ASSERT_TRUE(r.readCountedText(counted));
    ASSERT_TRUE(r.readFixedText(fixed, 10));
    ASSERT_TRUE(r.readBytes(raw, 3));
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(i32, -123456789);
    EXPECT_EQ(f1, -0.35f);
    EXPECT_EQ(f2, FLT_MIN);
    EXPECT_EQ(d, 3.141592653589793);
    EXPECT_EQ(c.scaled, -12345678);
    EXPECT_EQ(date, 45000.75);
    EXPECT_EQ(counted, "EI型单相变压器(常用)");
    EXPECT_EQ(fixed, "静电屏蔽  ");
    EXPECT_EQ(raw, std::string("\x00\xFF\x7F", 3));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.readInt16(i16));
    EXPECT_FALSE(r.ok());
}

TEST(Record, DamagedCountFailsWithoutOverReading) {
    // Count 0xFFFF but only three bytes follow.
    const std::string bytes(
        "\x01\x00\xFF\xFF"
        "abc",
        7);
    RecordReader r(bytes);
    int16_t lead = 0;
    ASSERT_TRUE(r.readInt16(lead));
    std::string text = "untouched";
    EXPECT_FALSE(r.readCountedText(text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(r.position(), 2u);
    EXPECT_FALSE(r.ok());
    // Once failed, every later read fails, even one that would fit.
    std::string raw;
    EXPECT_FALSE(r.readBytes(raw, 1));
    EXPECT_EQ(r.position(), 2u);
}

TEST(Record, ShortReadsFailAndLeaveOutputs) {
    for (size_t n = 0; n < 8; ++n) {
        const std::string bytes(n, '\x11');
        double d = 7.0;
        RecordReader r(bytes);
        EXPECT_FALSE(r.readDouble(d)) << n;
        EXPECT_EQ(d, 7.0);
        EXPECT_EQ(r.position(), 0u);
    }
    RecordReader one(std::string_view("\x05", 1));
    std::string t = "x";
    EXPECT_FALSE(one.readCountedText(t));  // not even the count fits
    RecordReader fixed(std::string_view("abc"));
    EXPECT_FALSE(fixed.readFixedText(t, 4));
    EXPECT_EQ(t, "x");
    RecordReader huge(std::string_view("abc"));
    EXPECT_FALSE(huge.readBytes(t, static_cast<size_t>(-1)));  // no allocation, no wrap-around
}

TEST(Record, LongCountedTextIsCutAtACharacterBoundary) {
    // 32,768 Chinese characters = 65,536 bytes: one too many, so the last character goes
    // whole and the count is 65,534.
    std::string text;
    for (int i = 0; i < 32768; ++i) text += "变";
    RecordWriter w;
    w.writeCountedText(text);
    ASSERT_EQ(w.size(), 2u + 65534u);
    EXPECT_EQ(w.bytes().substr(0, 2), "\xFE\xFF");
    RecordReader r(w.bytes());
    std::string back;
    ASSERT_TRUE(r.readCountedText(back));
    EXPECT_EQ(back, text.substr(0, text.size() - 3));

    RecordWriter a;
    a.writeCountedText(std::string(65536, 'a'));
    EXPECT_EQ(a.size(), 2u + 65535u);
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, SaveReplacesAndReadsBack) {
    test::TempDir dir;
    const std::string path = dir / "Kolvar.dat";
    ASSERT_EQ(saveFile(path, "old"), FileSave::Written);
    ASSERT_EQ(saveFile(path, std::string("new\0data", 8)), FileSave::Written);
    std::string bytes;
    ASSERT_TRUE(readFile(path, bytes, test::kReadBound));
    EXPECT_EQ(bytes, std::string("new\0data", 8));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Kolvar.dat"});  // no temporary left behind
    EXPECT_FALSE(readFile(dir / "missing.dat", bytes, test::kReadBound));
    EXPECT_FALSE(readFile(dir.str(), bytes, test::kReadBound));  // a folder is no file
}

// A save touches no file but its own: the user's files beside it, whatever their names (a
// backup, a version, a name like a temporary's, the temporary a killed save left), are there
// with their bytes after a save that writes and after one that is refused.
TEST(Files, SaveLeavesEveryOtherFileBesideIt) {
    test::TempDir dir;
    const std::vector<std::string> neighbours = {
        ".name.Vqd.backup", ".name.Vqd.2026v1", ".name.Vqd.a1B2c3",  ".name.Vqd.ZZZZZZ",
        "name.Vqd.a1B2c3",  ".name.Vqd.abc",    ".other.Vqd.a1B2c3", ".name.Vqd.kolvar-save-Q7xk2P"};
    for (const std::string& f : neighbours) test::writeBytes(dir.path() / f, "mine: " + f);
    fs::create_directory(dir.path() / ".name.Vqd.dir123");
    const std::string path = dir / "name.Vqd";
    std::vector<std::string> expected = neighbours;
    expected.push_back(".name.Vqd.dir123");
    expected.push_back("name.Vqd");
    std::sort(expected.begin(), expected.end());
    const struct {
        const char* what;
        mode_t mode;
        const char* bytes;
        FileSave result;
        const char* after;  // what the file then holds
    } saves[] = {{"a new file", 0, "one", FileSave::Written, "one"},
                 {"over the file", 0644, "two", FileSave::Written, "two"},
                 {"refused: read-only", 0444, "three", FileSave::ReadOnly, "two"}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        if (save.mode) {
            ASSERT_EQ(::chmod(path.c_str(), save.mode), 0);
        }
        EXPECT_EQ(saveFile(path, save.bytes), save.result);
        EXPECT_EQ(test::readBytes(path), save.after);
        EXPECT_EQ(namesIn(dir.path()), expected);
        for (const std::string& f : neighbours) EXPECT_EQ(test::readBytes(dir.path() / f), "mine: " + f) << f;
    }
}

TEST(Files, SaveKeepsFileMode) {
    test::TempDir dir;
    const std::string path = dir / "a.Vqd";
    ASSERT_EQ(saveFile(path, "1"), FileSave::Written);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(saveFile(path, "2"), FileSave::Written);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Only a regular file is replaced. Anything else at the name, itself or at the end of a link (a
// folder, a named pipe, a socket, a device, a loop of links), is refused as no file and left as
// it is, with nothing written beside it. The device is one made in the test's folder (as root),
// never the system's own.
TEST(Files, SaveRefusesWhatIsNoRegularFile) {
    test::TempDir dir;
    const fs::path d = dir.path();
    fs::create_directory(d / "folder.Vqd");
    test::writeBytes(d / "folder.Vqd" / "inside", "keep");
    ASSERT_EQ(::mkfifo((d / "pipe.Vqd").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = d / "socket.Vqd";
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    const bool device = ::mknod((d / "null.Vqd").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_symlink("pipe.Vqd", d / "pipelink.Vqd");
    fs::create_symlink("folder.Vqd", d / "folderlink.Vqd");
    fs::create_symlink("loop2.Vqd", d / "loop1.Vqd");
    fs::create_symlink("loop1.Vqd", d / "loop2.Vqd");
    if (device) fs::create_symlink(d / "null.Vqd", d / "nulllink.Vqd");
    const std::vector<std::string> before = namesIn(d);
    const struct {
        const char* name;
        fs::file_type type;  // what stands there afterwards, its link followed
    } cases[] = {{"folder.Vqd", fs::file_type::directory}, {"folderlink.Vqd", fs::file_type::directory},
                 {"pipe.Vqd", fs::file_type::fifo},        {"pipelink.Vqd", fs::file_type::fifo},
                 {"socket.Vqd", fs::file_type::socket},    {"loop1.Vqd", fs::file_type::unknown},
                 {"null.Vqd", fs::file_type::character},   {"nulllink.Vqd", fs::file_type::character}};
    const test::Watchdog watchdog;
    for (const auto& c : cases) {
        if (!device && c.type == fs::file_type::character) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveFile(d / c.name, "new"), FileSave::NotAFile);
        std::error_code ec;
        if (c.type != fs::file_type::unknown) {
            EXPECT_EQ(fs::status(d / c.name, ec).type(), c.type);
        }
        EXPECT_EQ(namesIn(d), before);
    }
    ::close(sock);
    EXPECT_EQ(test::readBytes(d / "folder.Vqd" / "inside"), "keep");
    if (device) {
        struct stat st {};
        ASSERT_EQ(::stat((d / "null.Vqd").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, makedev(1, 3));
    }
    // The system's null device is still one.
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// A save that cannot write says why: a missing folder (Failed), a name of a folder (NotAFile), a
// folder the user may not write, for a file there and a new one (ReadOnly, run as an ordinary
// user, whom the folder's permissions bind), a disk that fills up during the write (NoSpace).
// Nothing is left in the folder but what was there.
TEST(Files, SaveFailsInMissingOrReadOnlyFolder) {
    test::TempDir dir;
    EXPECT_EQ(saveFile(dir / "no/such/file.dat", "x"), FileSave::Failed);
    EXPECT_EQ(saveFile("", "x"), FileSave::Failed);
    EXPECT_EQ(saveFile(dir.str() + "/", "x"), FileSave::NotAFile);  // names the folder
    {
        const test::FileSizeLimit fullDisk(64);
        EXPECT_EQ(saveFile(dir / "full.dat", std::string(4096, 'x')), FileSave::NoSpace);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
    ASSERT_TRUE(test::giveToOrdinaryUser({dir.path()}));
    const std::string sub = dir / "ro";
    const std::string path = sub + "/Kolvar.dat";
    const int fails = test::asOrdinaryUser([&] {
        int failed = 0;
        if (::mkdir(sub.c_str(), 0755) != 0 || saveFile(path, "old") != FileSave::Written ||
            ::chmod(sub.c_str(), 0555) != 0)
            return 100;
        if (saveFile(path, "new") != FileSave::ReadOnly) failed |= 1;
        if (saveFile(sub + "/new.dat", "new") != FileSave::ReadOnly) failed |= 2;
        return failed;
    });
    EXPECT_EQ(fails, 0) << "1: the file in a read-only folder, 2: a new file there, not refused as read-only";
    EXPECT_EQ(test::readBytes(path), "old");
    EXPECT_EQ(namesIn(sub), std::vector<std::string>{"Kolvar.dat"});
}

// A file the user may not write is never replaced, although its folder would let the rename
// through: the save fails and leaves the file's bytes and mode, and no temporary. A file without
// any write permission is kept from every user (the administrator too); one with a write
// permission is written by whom it lets write, also through a link.
TEST(Files, SaveLeavesAFileTheUserMayNotWrite) {
    test::TempDir dir;
    const struct {
        mode_t mode;
        bool written;
    } cases[] = {{0444, false}, {0400, false}, {0555, false}, {0000, false},
                 {0644, true},  {0600, true},  {0200, true}};
    for (const bool throughLink : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.mode) + (throughLink ? " through a link" : ""));
            const std::string path = dir / "design.Vqd";
            fs::remove(path);
            test::writeBytes(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            const std::string link = dir / "link.Vqd";
            fs::remove(link);
            if (throughLink) fs::create_symlink("design.Vqd", link);
            EXPECT_EQ(saveFile(throughLink ? link : path, "new"),
                      c.written ? FileSave::Written : FileSave::ReadOnly);
            ::chmod(path.c_str(), 0600);
            EXPECT_EQ(test::readBytes(path), c.written ? "new" : "old");
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            EXPECT_EQ(fs::is_symlink(link), throughLink);
            size_t entries = 0;
            for (const auto& e : fs::directory_iterator(dir.path()))
                entries += e.path().filename().string()[0] == '.';
            EXPECT_EQ(entries, 0u);  // no temporary left behind
        }
    }
}

// The same as an ordinary user (run as root, the test becomes the user "nobody" in a child, a
// member of one more group): in a folder anyone may write, another user's file with a write
// permission for its owner only is not replaced, while the user's own files are, new or old. A
// file of another owner that the user may write through its group keeps its group; the owner
// the system does not let the user give, and the file becomes the user's.
TEST(Files, SaveAsAnOrdinaryUserLeavesAnotherUsersFileAndKeepsItsGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    test::TempDir dir;
    const uid_t nobody = 65534;
    const gid_t team = 4242;
    ASSERT_EQ(::chmod(dir.str().c_str(), 0777), 0);
    const std::string theirs = dir / "theirs.Vqd";
    const std::string mine = dir / "mine.Vqd";
    const std::string shared = dir / "shared.Vqd";
    test::writeBytes(theirs, "root's");
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    test::writeBytes(mine, "nobody's");
    ASSERT_EQ(::chown(mine.c_str(), nobody, nobody), 0);
    test::writeBytes(shared, "the team's");
    ASSERT_EQ(::chown(shared.c_str(), 0, team), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgroups(1, &team) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(10);
        int fails = 0;
        if (saveFile(theirs, "new") != FileSave::ReadOnly) fails |= 1;
        if (saveFile(mine, "new") != FileSave::Written) fails |= 2;
        if (saveFile(dir / "fresh.Vqd", "new") != FileSave::Written) fails |= 4;
        if (saveFile(shared, "new") != FileSave::Written) fails |= 8;
        ::_exit(fails);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another user's file replaced, 2, 4 and 8: the user's own not";
    EXPECT_EQ(test::readBytes(theirs), "root's");
    EXPECT_EQ(test::readBytes(mine), "new");
    EXPECT_EQ(test::readBytes(dir / "fresh.Vqd"), "new");
    EXPECT_EQ(test::readBytes(shared), "new");
    struct stat st {};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, team);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// The administrator's save keeps the owner and group of the file it replaces: a user's file
// stays the user's, mode and all, through a link too.
TEST(Files, SaveAsTheAdministratorKeepsTheOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator may give a file to another user";
    test::TempDir dir;
    const std::string path = dir / "users.Vqd";
    test::writeBytes(path, "the user's");
    ASSERT_EQ(::chown(path.c_str(), 65534, 4242), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    fs::create_symlink("users.Vqd", dir.path() / "link.Vqd");
    for (const std::string& name : {path, dir / "link.Vqd"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(saveFile(name, "root's save"), FileSave::Written);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 4242u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(test::readBytes(path), "root's save");
    }
}

// A link is followed only where the system would follow it for the user: in a sticky folder
// anyone may write (a drop folder, the system's temporary folder), a link another user made is not
// followed, so that no one can point a name there at a file of the saver's and have the save
// replace it, or make a file where the link points. Refused, the file it names keeps its bytes (or
// is not made) and the link stays. A link of the user's own, or of the folder's owner, is followed
// there, and so is any link in a folder without that guard. As an ordinary user ("nobody", in a
// child) and as the administrator, whom the guard binds as well.
TEST(Files, SaveFollowsALinkOnlyWhereTheSystemWould) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make links of other users";
    test::TempDir dir;
    const uid_t nobody = 65534, other = 4243;
    const fs::path d = dir.path();
    ASSERT_EQ(::chmod(dir.str().c_str(), 0755), 0);
    const std::pair<const char*, mode_t> folders[] = {{"drop", 01777}, {"open", 0777}, {"home", 0755}};
    for (const auto& [sub, mode] : folders) {
        fs::create_directory(d / sub);
        ASSERT_EQ(::chmod((d / sub).c_str(), mode), 0);
    }
    ASSERT_EQ(::chown((d / "home").c_str(), nobody, nobody), 0);
    const struct Case {
        const char* link;  // made by `owner`, naming `to`
        uid_t owner;
        const char* to;
        bool asRoot;       // the saver: the administrator, or else "nobody"
        const char* file;  // what the save would write, owned by the saver; "" when it is not there
        bool followed;
    } cases[] = {
        {"drop/theirs.Vqd", other, "../home/notes.txt", false, "home/notes.txt", false},
        {"drop/absolute.Vqd", other, "", false, "home/notes2.txt", false},  // `to` is the file's full path
        {"drop/new.Vqd", other, "../home/new.txt", false, "", false},
        {"drop/chain.Vqd", nobody, "theirs.Vqd", false, "home/notes.txt", false},
        {"drop/mine.Vqd", nobody, "../home/mine.txt", false, "home/mine.txt", true},
        {"drop/folders.Vqd", 0, "../home/folders.txt", false, "home/folders.txt", true},
        {"open/theirs.Vqd", other, "../home/open.txt", false, "home/open.txt", true},
        {"home/theirs.Vqd", other, "own.txt", false, "home/own.txt", true},
        {"drop/bait.Vqd", nobody, "../system.conf", true, "system.conf", false},
    };
    const auto before = [](const Case& c) { return std::string("the file of ") + c.file; };
    for (const Case& c : cases) {
        const fs::path link = d / c.link;
        fs::create_symlink(*c.to ? fs::path(c.to) : d / c.file, link);
        ASSERT_EQ(::lchown(link.c_str(), c.owner, c.owner), 0) << c.link;
        if (!*c.file) continue;
        test::writeBytes(d / c.file, before(c));
        if (!c.asRoot) {
            ASSERT_EQ(::chown((d / c.file).c_str(), nobody, nobody), 0);
        }
    }
    // The administrator's saves here, the ordinary user's in a child; each case its own bit.
    int rootFails = 0;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].asRoot && saveFile(d / cases[i].link, "saved") !=
                                   (cases[i].followed ? FileSave::Written : FileSave::NotFollowed))
            rootFails |= 1 << i;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(255);
        int fails = 0;
        for (size_t i = 0; i < std::size(cases); ++i)
            if (!cases[i].asRoot && saveFile(d / cases[i].link, "saved") !=
                                        (cases[i].followed ? FileSave::Written : FileSave::NotFollowed))
                fails |= 1 << i;
        ::_exit(fails);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int fails = WEXITSTATUS(status) | rootFails;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.link);
        EXPECT_EQ(fails & (1 << i), 0) << (c.followed ? "not written" : "not refused");
        EXPECT_TRUE(fs::is_symlink(d / c.link));
        if (*c.file) {
            EXPECT_EQ(test::readBytes(d / c.file), c.followed ? "saved" : before(c));
        }
    }
    EXPECT_FALSE(fs::exists(d / "home" / "new.txt"));
    // Nothing but the links is left in the shared folder: no temporary of a refused save.
    EXPECT_EQ(namesIn(d / "drop"),
              (std::vector<std::string>{"absolute.Vqd", "bait.Vqd", "chain.Vqd", "folders.Vqd", "mine.Vqd",
                                        "new.Vqd", "theirs.Vqd"}));
}

// Every link on a path is judged, not only its last name: a folder on the way that is another
// user's link in a sticky folder anyone may write (share/team, to a folder of the saver's) is not
// followed, so that a save there neither replaces the saver's file nor makes a new one beside it,
// and nothing asks to replace a file there or reads it: the path names nothing. So also when the
// link is reached through a chain, an absolute link, a link of another folder, or a "..". Through
// a link the system follows (the folder owner's, or any in a folder that is not sticky) the file
// is written, read and asked about as usual. As the administrator and as an ordinary user.
TEST(Files, EveryLinkOnAPathIsJudgedWhereItStands) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    test::TempDir dir;
    const test::SharedFolder shared(dir.path(), test::kNobody);
    ASSERT_TRUE(shared.ok());
    ASSERT_TRUE(test::makeLinkOf(0, shared.share / "chain", "team"));
    ASSERT_TRUE(test::makeLinkOf(test::kOtherUser, shared.share / "abs", shared.home));
    ASSERT_TRUE(test::makeLinkOf(test::kOtherUser, shared.home / "back", "../share/team"));
    const struct Case {
        const char* folder;  // the path up to the file's name
        const char* name;    // the file in home: "old" is there, any other name is not
        bool followed;
    } cases[] = {
        {"share/team", "old", false},  {"share/team", "plan2", false},
        {"share/chain", "old", false}, {"share/abs", "old", false},
        {"home/back", "old", false},   {"share/ok/../share/team", "old", false},
        {"share/ok", "old", true},     {"share/ok", "plan3", true},
        {"open/team", "old", true},
    };
    // Each saver has files of its own: "old.root.Vqd", "old.user.Vqd".
    const auto file = [](const char* name, const char* saver) {
        return std::string(name) + "." + saver + ".Vqd";
    };
    const auto own = [&](const char* saver) { return shared.home / file("old", saver); };
    for (const char* saver : {"root", "user"}) {
        test::writeBytes(own(saver), "the saver's own");
        ASSERT_EQ(::chown(own(saver).c_str(), test::kNobody, test::kNobody), 0);
    }
    // 0 when every case held; each one that did not is written out.
    const auto run = [&](const char* saver) {
        int fails = 0;
        for (const Case& c : cases) {
            const std::string path = (dir.path() / c.folder / file(c.name, saver)).string();
            const bool there = std::string(c.name) == "old";
            const bool reached = c.followed && there;
            std::string bytes;
            const bool held =
                pathKind(path) == (reached ? PathKind::Regular : PathKind::Missing) &&
                replacesAFile(path) == reached && mayWriteInPlace(path) == reached &&
                readFile(path, bytes, 100) == reached &&
                saveFile(path, "saved") == (c.followed ? FileSave::Written : FileSave::NotFollowed) &&
                // The refused cases come first: the saver's file is as it was until a followed one.
                (c.followed || test::readBytes(own(saver)) == "the saver's own");
            if (!held) {
                std::cerr << saver << ": " << path << " not judged as "
                          << (c.followed ? "followed" : "refused") << "\n";
                ++fails;
            }
        }
        return fails;
    };
    EXPECT_EQ(run("root"), 0);
    EXPECT_EQ(test::asOrdinaryUser([&] { return run("user"); }), 0);
    for (const char* saver : {"root", "user"}) {
        SCOPED_TRACE(saver);
        EXPECT_EQ(test::readBytes(own(saver)), "saved");
        EXPECT_EQ(test::readBytes(shared.home / file("plan3", saver)), "saved");
        EXPECT_FALSE(fs::exists(shared.home / file("plan2", saver)));
    }
    // The links stay, and nothing was left in the folders: no temporary of a refused save.
    EXPECT_EQ(namesIn(shared.share), (std::vector<std::string>{"abs", "chain", "ok", "team"}));
    EXPECT_EQ(namesIn(shared.home), (std::vector<std::string>{"back", "old.root.Vqd", "old.user.Vqd",
                                                              "plan3.root.Vqd", "plan3.user.Vqd"}));
}

// What the walk judged is where the save writes: while another user swaps a folder of theirs in
// a shared folder with their link to the saver's folder, over and over, every save into that
// folder writes into the folder its walk held, or is refused; none replaces or makes a file in the
// saver's folder, and no temporary is left in either folder, however the swaps fall between the
// steps of a save. Bounded: the other user swaps at most a fixed number of times, and stops when
// the saver's fixed number of saves is done.
TEST(Files, ASaveWritesInTheFolderItsWalkJudged) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    test::TempDir dir;
    const test::SharedFolder shared(dir.path(), 0);
    ASSERT_TRUE(shared.ok());
    const fs::path team = shared.share / "team";
    fs::remove(team);
    fs::create_directory(team);
    ASSERT_EQ(::chmod(team.c_str(), 0777), 0);
    ASSERT_EQ(::chown(team.c_str(), test::kOtherUser, test::kOtherUser), 0);
    test::writeBytes(shared.home / "plan.Vqd", "the saver's own");
    const std::string path = (team / "plan.Vqd").string();
    int written = 0;
    {
        test::FolderSwapper swaps(team, shared.home);
        for (int i = 0; i < 400; ++i)
            written += saveFile(path, "saved " + std::to_string(i)) == FileSave::Written;
        ASSERT_TRUE(swaps.stop()) << "the other user's swaps";
    }
    EXPECT_EQ(namesIn(shared.home), std::vector<std::string>{"plan.Vqd"});
    EXPECT_EQ(test::readBytes(shared.home / "plan.Vqd"), "the saver's own");
    EXPECT_EQ(namesIn(team), written ? std::vector<std::string>{"plan.Vqd"} : std::vector<std::string>{});
    EXPECT_EQ(namesIn(shared.share), (std::vector<std::string>{"ok", "team"}));
}

}  // namespace

// Only a regular file (or a link to one) is opened. A named pipe in a file's place is refused at
// once, whether found by the check or only by the read (which never waits for a writer).
TEST(Files, OnlyRegularFilesAreReadAndANamedPipeNeverBlocks) {
    test::TempDir dir;
    test::writeBytes(dir.path() / "plain.Vqd", "bytes");
    ASSERT_EQ(::mkfifo((dir / "pipe.Vqd").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.Vqd");
    std::filesystem::create_symlink(dir.path() / "plain.Vqd", dir.path() / "link.Vqd");
    std::filesystem::create_symlink(dir.path() / "pipe.Vqd", dir.path() / "pipelink.Vqd");
    const struct {
        const char* name;
        PathKind kind;
    } cases[] = {{"plain.Vqd", PathKind::Regular}, {"link.Vqd", PathKind::Regular},
                 {"pipe.Vqd", PathKind::Other},    {"pipelink.Vqd", PathKind::Other},
                 {"folder.Vqd", PathKind::Folder}, {"missing.Vqd", PathKind::Missing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Watchdog watchdog;
        EXPECT_EQ(pathKind(dir / c.name), c.kind);
        // A save asks before replacing anything but a folder (and nothing, at a missing name).
        EXPECT_EQ(replacesAFile(dir / c.name), c.kind == PathKind::Regular || c.kind == PathKind::Other);
        std::string bytes = "kept";
        const bool read = readFile(dir / c.name, bytes, test::kReadBound);
        EXPECT_EQ(read, c.kind == PathKind::Regular);
        EXPECT_EQ(bytes, read ? "bytes" : "kept");
    }
    EXPECT_EQ(pathKind(""), PathKind::Missing);
}

namespace {

// Every read is bounded: a file larger than the bound is refused before a byte is read, and a
// head read takes the bound's bytes only, however large the file. A 3 GB file is made sparse;
// reading it whole would take its gigabytes of memory and the watchdog's time.
TEST(Files, ReadsAreBoundedWhateverTheFileSize) {
    test::TempDir dir;
    const fs::path big = dir.path() / "big.Vqd";
    sparseFile(big, 3 * kGB);
    const test::Watchdog watchdog;
    std::string bytes = "kept";
    EXPECT_EQ(readFileWithin(big, bytes, 5 * 1024 * 1024), FileRead::TooLarge);
    EXPECT_FALSE(readFile(big, bytes, 5 * 1024 * 1024));
    EXPECT_EQ(bytes, "kept");
    ASSERT_TRUE(readFileHead(big, bytes, 6));
    EXPECT_EQ(bytes, std::string("head\0\0", 6));

    const fs::path small = dir.path() / "small.Dsc";
    test::writeBytes(small, "12345");
    const struct {
        size_t bound;
        FileRead whole;
        const char* head;
    } cases[] = {{5, FileRead::Ok, "12345"}, {4, FileRead::TooLarge, "1234"}, {100, FileRead::Ok, "12345"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        bytes = "kept";
        EXPECT_EQ(readFileWithin(small, bytes, c.bound), c.whole);
        EXPECT_EQ(bytes, c.whole == FileRead::Ok ? "12345" : "kept");
        ASSERT_TRUE(readFileHead(small, bytes, c.bound));
        EXPECT_EQ(bytes, c.head);
    }
    EXPECT_EQ(readFileWithin(dir / "missing", bytes, 100), FileRead::Unreadable);
}

// A save through a symbolic link keeps the link and writes the file it names, through a temporary
// file in that file's folder: an absolute link, a relative one into another folder, a chain of
// two, and a link to a file that does not exist yet (which is made).
TEST(Files, SaveThroughALinkWritesTheFileItNames) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::create_directory(dir.path() / "links");
    const fs::path target = dir.path() / "real" / "ACME_2.Vqd";
    const struct {
        const char* link;
        fs::path to;
        fs::path written;
    } cases[] = {{"absolute.Vqd", target, target},
                 {"relative.Vqd", fs::path("..") / "real" / "ACME_2.Vqd", target},
                 {"chain.Vqd", "absolute.Vqd", target},
                 {"dangling.Vqd", fs::path("..") / "real" / "new.Vqd", dir.path() / "real" / "new.Vqd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        test::writeBytes(target, "old");
        const fs::path link = dir.path() / "links" / c.link;
        fs::create_symlink(c.to, link);
        const std::string bytes = std::string("new ") + c.link;
        ASSERT_EQ(saveFile(link, bytes), FileSave::Written);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.to);
        EXPECT_EQ(test::readBytes(c.written), bytes);
    }
    // Nothing but the files and links is left: no temporary beside the link or the file.
    std::vector<std::string> names;
    for (const char* sub : {"real", "links"})
        for (const auto& e : fs::directory_iterator(dir.path() / sub)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ACME_2.Vqd", "absolute.Vqd", "chain.Vqd", "dangling.Vqd",
                                               "new.Vqd", "relative.Vqd"}));
}

}  // namespace
