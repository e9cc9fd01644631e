#include "base/Record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The folder a path's last name stands in ("." for a bare name, "/" for a name in the root).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Whether the system lets this user follow the link `st` (its lstat) that stands in `folder`: a
// link in a folder anyone may write that keeps its names to their makers (sticky, like the
// system's temporary folder) is followed only when it belongs to the user or to the folder's
// owner. Anyone could have put it there, pointing at a file or a folder of the user's own; the
// administrator is no exception.
bool mayFollowLink(const std::string& folder, const struct stat& st) {
    if (st.st_uid == ::geteuid()) return true;
    struct stat f {};
    if (::stat(folder.c_str(), &f) != 0) return false;
    if ((f.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return f.st_uid == st.st_uid;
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

// What a path leads to: the path with every symbolic link on it replaced by what it names, as
// the system would walk it for this user. Empty when the walk cannot end (a loop, a link that
// names nothing at all) or when a link on the way is one the system would not follow for the user
// (refused).
struct PathEnd {
    std::string path;
    bool refused = false;
};

// The system's walk, name by name: each name is looked at where the walk stands (lstat), and a
// link is judged in the folder it stands in before its text takes its place, whether it is the
// last name or a folder on the way. What cannot be looked at (a name not there, a folder that
// may not be searched) ends the walk: the rest of the path is kept as it stands, for the open or
// the save to fail on as it would. ".." after a folder reached is that folder's parent.
PathEnd followPath(const std::string& named) {
    if (named.empty()) return {};
    bool absolute = named.front() == '/';
    const bool folderMeant = named.back() == '/';
    std::vector<std::string> walked;  // folders and names reached, none of them a link
    std::vector<std::string> rest = namesOf(named);
    std::reverse(rest.begin(), rest.end());  // the next name last
    const auto joined = [&] {
        std::string p = absolute ? "/" : "";
        for (size_t i = 0; i < walked.size(); ++i) p += (i ? "/" : "") + walked[i];
        return p.empty() ? std::string(".") : p;
    };
    int links = 0;
    while (!rest.empty()) {
        std::string name = std::move(rest.back());
        rest.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            if (!walked.empty() && walked.back() != "..")
                walked.pop_back();
            else if (!absolute)
                walked.push_back(name);
            continue;
        }
        const std::string folder = joined();
        walked.push_back(std::move(name));
        struct stat st {};
        if (::lstat(joined().c_str(), &st) != 0 || (!S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode))) {
            // Nothing more to look at: the rest is as it stands.
            while (!rest.empty()) {
                walked.push_back(std::move(rest.back()));
                rest.pop_back();
            }
            break;
        }
        if (!S_ISLNK(st.st_mode)) continue;
        if (!mayFollowLink(folder, st)) return {{}, true};
        if (++links > 40) return {};  // the system's bound: a loop of links
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(joined().c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return {};
        target.resize(static_cast<size_t>(n));
        walked.pop_back();
        if (target.front() == '/') {
            absolute = true;
            walked.clear();
        }
        std::vector<std::string> names = namesOf(target);
        rest.insert(rest.end(), names.rbegin(), names.rend());
    }
    std::string end = joined();
    if (folderMeant && end.back() != '/') end += '/';
    return {end};
}

// Opens the path for reading when it names a regular file, its links followed as the system would
// follow them for the user; -1 otherwise. The size goes to `size`. Not blocking: opening a named
// pipe returns at once, and fstat then refuses it.
int openRegular(const std::string& named, uint64_t& size) {
    const std::string path = followPath(named).path;
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool mayWriteInPlace(const std::string& named) {
    const std::string path = followPath(named).path;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A file without any write permission was made read-only on purpose: it is kept also from
    // the administrator, whom the system's check lets write anything.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folderOf(path).c_str(), W_OK, AT_EACCESS) == 0;
}

PathKind pathKind(const std::string& named) {
    const std::string path = followPath(named).path;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::Missing;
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

// The temporary file a save writes, beside the file it replaces: made with a name of the
// program's own, so that it is never a file of the user's, and removed when the save ends in
// any way but the rename that makes it the file.
class SaveTemporary {
public:
    SaveTemporary(const std::string& dir, const std::string& base) {
        // A name of at most 255 bytes, whatever the length of the file's own.
        name_ = dir + "/." + base.substr(0, 200) + ".kolvar-save-XXXXXX";
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            name_.clear();
        }
    }
    ~SaveTemporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& name() const { return name_; }
    bool write(std::string_view bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += static_cast<size_t>(w);
        }
        return true;
    }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // The temporary became the file: it is no longer removed.
    void keep() { name_.clear(); }

private:
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
};

bool refusedByPermission(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

FileSave saveFile(const std::string& named, std::string_view bytes) {
    if (named.empty()) return FileSave::Failed;
    // A link stays a link: the file it names is replaced, in that file's own folder. The path's
    // links, on the way and at its end, are followed here once, as the system would follow them
    // for this user; what the walk ends at is what the save checks and replaces.
    const PathEnd end = followPath(named);
    if (end.refused) return FileSave::ReadOnly;
    const std::string& path = end.path;
    if (path.empty()) return FileSave::NotAFile;  // a loop of links
    const size_t slash = path.rfind('/');
    const std::string dir = folderOf(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

    // Only a regular file is replaced; a new file is rw-r--r--.
    struct stat old {};
    bool replacing = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return FileSave::NotAFile;
        // The rename needs only the folder's permission; the file's own is asked here.
        if (!mayWriteInPlace(path)) return FileSave::ReadOnly;
        replacing = true;
    } else if (errno != ENOENT) {
        return refusedByPermission(errno) ? FileSave::ReadOnly : FileSave::Failed;
    }
    if (base.empty()) return FileSave::Failed;  // a name that ends in "/" names no file

    SaveTemporary tmp(dir, base);
    if (tmp.fd() < 0) return refusedByPermission(tmp.error()) ? FileSave::ReadOnly : FileSave::Failed;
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
    if (!tmp.write(bytes) || ::fchmod(tmp.fd(), mode) != 0 || ::fsync(tmp.fd()) != 0 || !tmp.close())
        return FileSave::Failed;
    if (::rename(tmp.name().c_str(), path.c_str()) != 0) return FileSave::Failed;
    tmp.keep();
    // Make the rename itself durable; a failure here no longer affects the file's content.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return FileSave::Written;
}

const char* fileSaveCause(FileSave result) {
    switch (result) {
        case FileSave::Written:
            return "written";
        case FileSave::NotAFile:
            return "not a regular file";
        case FileSave::ReadOnly:
            return "may not be written";
        case FileSave::Failed:
            break;
    }
    return "the write failed";
}

}  // namespace kolvar
