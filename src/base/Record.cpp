#include "base/Record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "base/Gbk.h"

namespace kolvar {

namespace {

void putLE(std::string& buf, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) buf += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t getLE(const char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

constexpr size_t kMaxCountedBytes = 65535;

}  // namespace

void RecordWriter::writeInt16(int16_t v) {
    putLE(buf_, static_cast<uint16_t>(v), 2);
}
void RecordWriter::writeInt32(int32_t v) {
    putLE(buf_, static_cast<uint32_t>(v), 4);
}

void RecordWriter::writeSingle(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    putLE(buf_, bits, 4);
}

void RecordWriter::writeDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    putLE(buf_, bits, 8);
}

void RecordWriter::writeCurrency(Currency v) {
    putLE(buf_, static_cast<uint64_t>(v.scaled), 8);
}
void RecordWriter::writeDate(double oleDate) {
    writeDouble(oleDate);
}

void RecordWriter::writeCountedText(std::string_view utf8) {
    std::string image = toGbk(utf8);
    if (image.size() > kMaxCountedBytes) image = toGbk(cutToGbkBytes(utf8, kMaxCountedBytes));
    putLE(buf_, image.size(), 2);
    buf_ += image;
}

void RecordWriter::writeFixedText(std::string_view utf8, size_t n) {
    buf_ += fixedGbkField(utf8, n);
}
void RecordWriter::writeBytes(std::string_view raw) {
    buf_.append(raw.data(), raw.size());
}

bool RecordReader::take(size_t n, const char*& p) {
    if (!ok_ || n > remaining()) {
        ok_ = false;
        return false;
    }
    p = data_.data() + pos_;
    pos_ += n;
    return true;
}

bool RecordReader::readInt16(int16_t& v) {
    const char* p;
    if (!take(2, p)) return false;
    v = static_cast<int16_t>(static_cast<uint16_t>(getLE(p, 2)));
    return true;
}

bool RecordReader::readInt32(int32_t& v) {
    const char* p;
    if (!take(4, p)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(getLE(p, 4)));
    return true;
}

bool RecordReader::readSingle(float& v) {
    const char* p;
    if (!take(4, p)) return false;
    const auto bits = static_cast<uint32_t>(getLE(p, 4));
    std::memcpy(&v, &bits, 4);
    return true;
}

bool RecordReader::readDouble(double& v) {
    const char* p;
    if (!take(8, p)) return false;
    const uint64_t bits = getLE(p, 8);
    std::memcpy(&v, &bits, 8);
    return true;
}

bool RecordReader::readCurrency(Currency& v) {
    const char* p;
    if (!take(8, p)) return false;
    v.scaled = static_cast<int64_t>(getLE(p, 8));
    return true;
}

bool RecordReader::readDate(double& v) {
    return readDouble(v);
}

bool RecordReader::readCountedText(std::string& utf8) {
    if (!ok_ || remaining() < 2) {
        ok_ = false;
        return false;
    }
    const auto count = static_cast<size_t>(getLE(data_.data() + pos_, 2));
    if (count > remaining() - 2) {
        // A count that runs past the end: nothing is taken, the reader fails.
        ok_ = false;
        return false;
    }
    pos_ += 2;
    const char* p;
    take(count, p);
    utf8 = fromGbk(std::string_view(p, count));
    return true;
}

bool RecordReader::readFixedText(std::string& utf8, size_t n) {
    const char* p;
    if (!take(n, p)) return false;
    utf8 = fromGbk(std::string_view(p, n));
    return true;
}

bool RecordReader::readBytes(std::string& raw, size_t n) {
    const char* p;
    if (!take(n, p)) return false;
    raw.assign(p, n);
    return true;
}

namespace {

PathKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return PathKind::Regular;
    if (S_ISDIR(mode)) return PathKind::Folder;
    return PathKind::Other;
}

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Whether the system lets this user follow the link `link` (its lstat) that stands in the folder
// `folder`: a link in a folder anyone may write that keeps its names to their makers (sticky,
// like the system's temporary folder) is followed only when it belongs to the user or to the
// folder's owner. Anyone could have put it there, pointing at a file or a folder of the user's
// own; the administrator is no exception.
bool mayFollowLink(int folder, const struct stat& link) {
    if (link.st_uid == ::geteuid()) return true;
    struct stat f {};
    if (::fstat(folder, &f) != 0) return false;
    if ((f.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return f.st_uid == link.st_uid;
}

// The names of a path, without the empty ones its slashes leave.
std::vector<std::string> namesOf(std::string_view path) {
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from) names.emplace_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return names;
}

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The names still to walk, the next one last. A path that ends in "/" means the folder itself:
// "." is its last name.
void pushNames(std::vector<std::string>& rest, std::string_view path) {
    if (path.back() == '/') rest.emplace_back(".");
    const std::vector<std::string> names = namesOf(path);
    rest.insert(rest.end(), names.rbegin(), names.rend());
}

}  // namespace

WalkedPath::WalkedPath(WalkedPath&& o) noexcept
    : folder_(std::exchange(o.folder_, -1)),
      name_(std::move(o.name_)),
      refused_(o.refused_),
      error_(o.error_) {}

WalkedPath& WalkedPath::operator=(WalkedPath&& o) noexcept {
    if (this != &o) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(o.folder_, -1);
        name_ = std::move(o.name_);
        refused_ = o.refused_;
        error_ = o.error_;
    }
    return *this;
}

WalkedPath::~WalkedPath() {
    if (folder_ >= 0) ::close(folder_);
}

WalkedPath walkPath(const std::string& path) {
    return walkPath(AT_FDCWD, path);
}

// The system's walk, name by name: each name is opened in the folder the walk holds, without
// following it; a folder becomes the folder held, and a link is judged in the folder it stands
// in, its own owner read from the link opened, before its text takes its place, whether it is
// the last name or a folder on the way. ".." is the held folder's parent, as the system has it.
// A last name that is not there ends the walk at its folder (a save makes it there); any other
// name that cannot be opened (not there, no folder, a folder that may not be searched) ends it
// short.
WalkedPath walkPath(int from, const std::string& path) {
    WalkedPath end;
    const auto fail = [&end](int error) {
        end.error_ = error;
        return std::move(end);
    };
    if (path.empty()) return fail(ENOENT);
    Fd folder(path.front() == '/' ? ::open("/", kFolderFlags) : ::openat(from, ".", kFolderFlags));
    if (folder.get() < 0) return fail(errno);
    std::vector<std::string> rest;
    pushNames(rest, path);
    int links = 0;
    while (!rest.empty()) {
        std::string name = std::move(rest.back());
        rest.pop_back();
        const bool last = rest.empty();
        if (last && (name == "." || name == "..")) {
            end.folder_ = folder.release();
            end.name_ = std::move(name);
            return end;
        }
        if (name == ".") continue;
        Fd at(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (at.get() < 0) {
            if (errno == ENOENT && last) {
                end.folder_ = folder.release();
                end.name_ = std::move(name);
                return end;
            }
            return fail(errno);
        }
        struct stat st {};
        if (::fstat(at.get(), &st) != 0) return fail(errno);
        if (S_ISLNK(st.st_mode)) {
            if (!mayFollowLink(folder.get(), st)) {
                end.refused_ = true;
                return fail(EACCES);
            }
            if (++links > 40) return fail(ELOOP);  // the system's bound: a loop of links
            std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
            const ssize_t n = ::readlinkat(at.get(), "", target.data(), target.size());
            if (n < 0) return fail(errno);
            if (n == 0 || static_cast<size_t>(n) >= target.size()) return fail(ENOENT);
            target.resize(static_cast<size_t>(n));
            if (target.front() == '/') {
                folder = Fd(::open("/", kFolderFlags));
                if (folder.get() < 0) return fail(errno);
            }
            // A link on the way leads to a folder whatever its text ends with.
            if (!last && target.back() == '/') target.pop_back();
            if (!target.empty()) pushNames(rest, target);
            continue;
        }
        if (last) {
            end.folder_ = folder.release();
            end.name_ = std::move(name);
            return end;
        }
        if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
        // The folder itself, opened from the descriptor of what was judged.
        folder = Fd(::openat(at.get(), ".", kFolderFlags));
        if (folder.get() < 0) return fail(errno);
    }
    // A path of "." names only, or ".." names: the folder held is meant.
    end.folder_ = folder.release();
    end.name_ = ".";
    return end;
}

namespace {

// What stands at the name the walk ended at, not followed; false when nothing is there.
bool statEnd(const WalkedPath& walked, struct stat& st) {
    return walked.reached() &&
           ::fstatat(walked.folder(), walked.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Opens the path for reading when it names a regular file, on the one walk; -1 otherwise. The
// size goes to `size`. Not blocking: opening a named pipe returns at once, and fstat then refuses
// it. A link put at the name since the walk is not followed.
int openRegular(const std::string& named, uint64_t& size) {
    const WalkedPath walked = walkPath(named);
    if (!walked.reached()) return -1;
    const int fd =
        ::openat(walked.folder(), walked.name().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || kindOf(st.st_mode) != PathKind::Regular) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

// Reads at most `limit` bytes; false on a read error.
bool readUpTo(int fd, std::string& out, size_t limit) {
    char buf[65536];
    while (out.size() < limit) {
        const ssize_t r = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    return true;
}

}  // namespace

bool mayWriteInPlace(const WalkedPath& file) {
    struct stat st {};
    if (!statEnd(file, st) || !S_ISREG(st.st_mode)) return false;
    // A file without any write permission was made read-only on purpose: it is kept also from
    // the administrator, whom the system's check lets write anything.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(file.folder(), file.name().c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(file.folder(), ".", W_OK, AT_EACCESS) == 0;
}

bool mayWriteInPlace(const std::string& named) {
    return mayWriteInPlace(walkPath(named));
}

PathKind pathKind(const std::string& named) {
    struct stat st {};
    if (!statEnd(walkPath(named), st)) return PathKind::Missing;
    return kindOf(st.st_mode);
}

FileRead readFileWithin(const std::string& path, std::string& bytes, size_t maxBytes) {
    uint64_t size = 0;
    const int fd = openRegular(path, size);
    if (fd < 0) return FileRead::Unreadable;
    if (size > maxBytes) {
        ::close(fd);
        return FileRead::TooLarge;
    }
    std::string out;
    // One byte more than the bound tells a file that grew past it since the check.
    const bool good = readUpTo(fd, out, maxBytes + 1);
    ::close(fd);
    if (!good) return FileRead::Unreadable;
    if (out.size() > maxBytes) return FileRead::TooLarge;
    bytes.swap(out);
    return FileRead::Ok;
}

bool readFileHead(const std::string& path, std::string& bytes, size_t maxBytes) {
    uint64_t size = 0;
    const int fd = openRegular(path, size);
    if (fd < 0) return false;
    std::string out;
    const bool good = readUpTo(fd, out, maxBytes);
    ::close(fd);
    if (!good) return false;
    bytes.swap(out);
    return true;
}

namespace {

// The temporary file a save writes, beside the file it replaces, in the folder the walk holds:
// made with a name of the program's own, so that it is never a file of the user's, and removed
// from that folder when the save ends in any way but the rename that makes it the file.
class SaveTemporary {
public:
    SaveTemporary(int folder, const std::string& base) : folder_(folder) {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
        // A name of at most 255 bytes, whatever the length of the file's own.
        const std::string stem = "." + base.substr(0, 200) + ".kolvar-save-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = stem;
            for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
            fd_ = ::openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) break;
        }
        error_ = errno;
    }
    ~SaveTemporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& name() const { return name_; }
    // The bytes, flushed to the disk, the mode given and the file closed; false (with the
    // cause in error()) when any of it failed.
    bool finish(std::string_view bytes, mode_t mode) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                return failed();
            }
            done += static_cast<size_t>(w);
        }
        if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) return failed();
        return ::close(std::exchange(fd_, -1)) == 0 || failed();
    }
    // The temporary became the file: it is no longer removed.
    void keep() { name_.clear(); }

private:
    bool failed() {
        error_ = errno;
        return false;
    }
    int folder_;
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

FileSave saveFile(const std::string& named, std::string_view bytes) {
    if (named.empty()) return FileSave::Failed;
    // A link stays a link: the file it names is replaced, in that file's own folder. The path is
    // walked here once, as the system would walk it for this user; the folder the walk holds is
    // where the save checks, writes, renames and removes, whatever happens to the path meanwhile.
    const WalkedPath walked = walkPath(named);
    if (walked.refused()) return FileSave::NotFollowed;
    if (!walked.reached()) return saveRefusal(walked.error());
    const int folder = walked.folder();
    const std::string& base = walked.name();
    if (base == "." || base == "..") return FileSave::NotAFile;  // the path names a folder

    // Only a regular file is replaced; a new file is rw-r--r--.
    struct stat old {};
    bool replacing = false;
    if (statEnd(walked, old)) {
        if (!S_ISREG(old.st_mode)) return FileSave::NotAFile;
        // The rename needs only the folder's permission; the file's own is asked here.
        if (!mayWriteInPlace(walked)) return FileSave::ReadOnly;
        replacing = true;
    } else if (errno != ENOENT) {
        return saveRefusal(errno);
    }

    SaveTemporary tmp(folder, base);
    if (tmp.fd() < 0) return saveRefusal(tmp.error());
    mode_t mode = 0644;
    if (replacing) {
        mode = old.st_mode & 07777;
        // The replaced file's owner and group, where the system lets the user give them: the
        // administrator always; an ordinary user the group, when a member of it. Otherwise the
        // file becomes the user's, and a set-id bit is not given to it.
        if (::fchown(tmp.fd(), old.st_uid, old.st_gid) != 0) {
            if (::fchown(tmp.fd(), static_cast<uid_t>(-1), old.st_gid) != 0) mode &= ~S_ISGID;
            mode &= ~S_ISUID;
        }
    }
    if (!tmp.finish(bytes, mode)) return saveRefusal(tmp.error());
    if (::renameat(folder, tmp.name().c_str(), folder, base.c_str()) != 0) return saveRefusal(errno);
    tmp.keep();
    // Make the rename itself durable; a failure here no longer affects the file's content.
    const int dfd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return FileSave::Written;
}

FileSave saveRefusal(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return FileSave::ReadOnly;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileSave::NoSpace;
        case ELOOP:
            return FileSave::NotAFile;  // a loop of links
        default:
            return FileSave::Failed;
    }
}

const char* fileSaveCause(FileSave result) {
    switch (result) {
        case FileSave::Written:
            return "written";
        case FileSave::NotAFile:
            return "not a regular file";
        case FileSave::ReadOnly:
            return "may not be written";
        case FileSave::NotFollowed:
            return "reached through a link that may not be followed";
        case FileSave::NoSpace:
            return "the disk is full";
        case FileSave::Failed:
            break;
    }
    return "the write failed";
}

}  // namespace kolvar
