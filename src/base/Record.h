// Little-endian binary records: the settings file, design files and core reference files.
// Texts are code page 936 on disk and UTF-8 in memory. Every read is bounded by the bytes
// left: a damaged count never allocates or reads past the end; the reader fails instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Numbers.h"

namespace kolvar {

class RecordWriter {
public:
    void writeInt16(int16_t v);
    void writeInt32(int32_t v);
    void writeSingle(float v);
    void writeDouble(double v);
    void writeCurrency(Currency v);
    void writeDate(double oleDate);  // days since 1899-12-30
    // u16 byte count + GBK bytes; an image over 65,535 bytes is cut at a character boundary.
    void writeCountedText(std::string_view utf8);
    // Exactly n bytes of GBK, cut at a character boundary and padded with blanks.
    void writeFixedText(std::string_view utf8, size_t n);
    void writeBytes(std::string_view raw);

    const std::string& bytes() const { return buf_; }
    size_t size() const { return buf_.size(); }

private:
    std::string buf_;
};

class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : data_(bytes) {}

    // Each read returns false and leaves the output untouched when too few bytes remain;
    // after the first failure ok() is false and every later read fails too.
    bool readInt16(int16_t& v);
    bool readInt32(int32_t& v);
    bool readSingle(float& v);
    bool readDouble(double& v);
    bool readCurrency(Currency& v);
    bool readDate(double& v);
    bool readCountedText(std::string& utf8);          // fails when the count runs past the end
    bool readFixedText(std::string& utf8, size_t n);  // decoded as is, blanks kept
    bool readBytes(std::string& raw, size_t n);

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }

private:
    bool take(size_t n, const char*& p);
    std::string_view data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// The one walk of a path, for every check, read and save of a file and every open of a library:
// name by name, as the system walks it for the user, each name opened in the folder the walk
// holds (never by a path the system would walk again). Every symbolic link on it, a folder's on
// the way as much as the last name's, is judged in the folder it stands in and replaced by what
// it names, where the system would follow it for the user: a link in a sticky folder that anyone
// may write (a shared drop folder, the system's temporary folder) only when it belongs to the
// user or to the folder's owner; the administrator is no exception. A link the walk does not
// follow ends it, and the path then names nothing (as a link to nothing does).
//
// What the walk ends at is the folder the last name stands in, held open, and that name: what is
// then looked at, read, made, written, renamed and removed is looked up by that name in that
// folder, so that a folder or a link swapped on the path after the walk changes nothing.
class WalkedPath {
public:
    WalkedPath() = default;
    WalkedPath(WalkedPath&& other) noexcept;
    WalkedPath& operator=(WalkedPath&& other) noexcept;
    WalkedPath(const WalkedPath&) = delete;
    WalkedPath& operator=(const WalkedPath&) = delete;
    ~WalkedPath();

    // The walk reached the folder the last name stands in; whether anything stands at the name
    // is for the caller to look at.
    bool reached() const { return folder_ >= 0; }
    // It ended at a link the system would not follow for the user.
    bool refused() const { return refused_; }
    // Why it ended short, as the system tells it (ENOENT, ENOTDIR, EACCES, ELOOP); 0 when reached.
    int error() const { return error_; }
    // The folder held (a descriptor that names the folder alone), and the last name ("." or ".."
    // for a path that names a folder itself).
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }

private:
    friend WalkedPath walkPath(int from, const std::string& path);
    int folder_ = -1;
    std::string name_;
    bool refused_ = false;
    int error_ = 0;
};

// The walk of `path`, from the working folder (or the root for a full path).
WalkedPath walkPath(const std::string& path);
// The walk of `path` from the folder `from` holds (a descriptor of a folder, such as a walk's).
WalkedPath walkPath(int from, const std::string& path);

// What a path names: the one check of the program for "is there a file here", used by every
// open and every save, on the one walk (walkPath): a link counts as what it names, and a link to
// nothing, and a path through a link the walk does not follow, name nothing (Missing), as the
// system tells them. Only a regular file is ever opened: a named pipe would block the open for
// good, a device or a folder gives no file's bytes. Only a regular file is ever replaced
// (saveFile): a save asks before it replaces a file (see replacesAFile), and refuses anything
// else it finds there.
enum class PathKind { Missing, Regular, Folder, Other };
PathKind pathKind(const std::string& path);
inline bool isRegularFile(const std::string& path) {
    return pathKind(path) == PathKind::Regular;
}
// Something stands at `path` that a save to it would take the place of, and the save asks first
// (1332): a file, or a named pipe, a device or a socket, which the save then refuses (NotAFile).
// A folder is not asked about: the save refuses it at once.
inline bool replacesAFile(const std::string& path) {
    const PathKind kind = pathKind(path);
    return kind == PathKind::Regular || kind == PathKind::Other;
}

// Whole-file reads, each bounded by what the file can sensibly hold, so that no file of any size
// stalls the program. Both fail (false) when the path is no regular file, reaches it through a
// link the system would not follow for the user (as pathKind walks it) or cannot be read; they
// never wait for a named pipe's writer, even one put in the file's place after a check.
// readFile also fails, at once and without reading, when the file holds more than maxBytes;
// readFileWithin tells that case (TooLarge) from the others, so that the user is told why.
enum class FileRead { Ok, Unreadable, TooLarge };
FileRead readFileWithin(const std::string& path, std::string& bytes, size_t maxBytes);
inline bool readFile(const std::string& path, std::string& bytes, size_t maxBytes) {
    return readFileWithin(path, bytes, maxBytes) == FileRead::Ok;
}
// Reads at most the first maxBytes of the file; what lies beyond them is never read.
bool readFileHead(const std::string& path, std::string& bytes, size_t maxBytes);

// What a save did, so that its caller tells the user why a file was not written:
// - Written: the file holds the bytes;
// - NotAFile: something that is no regular file stands at the path (its links followed): a
//   folder, a named pipe, a device, a socket, a loop of links. It is left as it is;
// - ReadOnly: the file may not be written by the user, or the folder a new file goes into;
// - NotFollowed: the path goes through a link the system does not let the user follow;
// - NoSpace: the disk (or the user's share of it, or the size a file may have) is full;
// - Failed: the write failed otherwise (a missing folder, a write error).
// Anything but Written leaves the file that was there as it was.
enum class FileSave { Written, NotAFile, ReadOnly, NotFollowed, NoSpace, Failed };

// The one writer of the program's files: it replaces the regular file `path` names, or makes it,
// with `bytes`, atomically. The path is walked once (walkPath), before anything is written, and
// everything after is done in the folder the walk holds: a symbolic link stays a link, and the
// file it names is written, in that file's own folder, also when it does not exist yet; through a
// link the walk does not follow, at any place on the path, nothing is written (NotFollowed),
// whoever the user, and pathKind tells nothing there, so that no save asks to replace a file it
// would not write. The bytes go into a temporary file of its own in that folder (named "." + the
// file's name + ".kolvar-save-" + six letters or digits), which is flushed, given the replaced
// file's mode and, where the system lets the user, its owner and group, and renamed over the
// file. The temporary is removed on every other way out, and no other file is touched: a save
// killed before its rename leaves its temporary, under that name, for the user to remove. The
// rename needs only the folder's permission, so the file's own is asked first: a file the user
// may not write (the system's check for the user, and a file without any write permission, which
// is kept from the administrator too) is not replaced (ReadOnly).
FileSave saveFile(const std::string& path, std::string_view bytes);
// Whether this program may write the file a walk ended at, where it stands: a regular file that
// is there and whose folder the user may write too, by the rule saveFile replaces a file by: a
// file without any write permission is kept also from the administrator. The one answer for
// every writer: saveFile asks it of the file it replaces, and the database layer of a library
// file, by the walk it opened the file through, before each write into it.
bool mayWriteInPlace(const WalkedPath& file);
// The same for the file `path` names, walked as pathKind walks it.
bool mayWriteInPlace(const std::string& path);
// What a write that the system refused with the error `error` (an errno) is to a save: ReadOnly
// (no permission, a read-only file system), NoSpace (the disk, the user's share of it or the size
// a file may have is full), NotAFile (a loop of links) or Failed. The one reading of a refused
// write, for saveFile and for the database layer's writes into a library.
FileSave saveRefusal(int error);
const char* fileSaveCause(FileSave result);

}  // namespace kolvar
