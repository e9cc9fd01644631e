// Helpers for tests: temporary folders and a private copy of the staged program folder,
// so that no test writes into the build.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kolvar::test {

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Path of a file or folder inside, as text.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The staged program folder of the build (read only for tests).
std::filesystem::path stagedProgramDir();

// A temporary copy of the staged program folder (Kolvar, Lib/, Data/, Image/, Help/, User/).
class ProgramCopy {
public:
    ProgramCopy();
    const std::filesystem::path& dir() const { return tmp_.path(); }
    std::string path(const std::string& rel) const { return (tmp_.path() / rel).string(); }

private:
    TempDir tmp_;
};

// While it lives, no file this process writes can grow beyond `bytes`: a write past that point
// fails part way through (EFBIG), as on a disk that fills up during a save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long before_ = 0;
    void (*signalBefore_)(int) = nullptr;
};

// Writes bytes to a file, creating folders as needed.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file; empty when missing.
std::string readBytes(const std::filesystem::path& file);

// A PNG file (8-bit RGB) whose header states `width` x `height` pixels and whose data holds
// none of them: a picture that can be measured from its header and never decoded.
std::string pngHeader(uint32_t width, uint32_t height);

// A bound for the test's own whole-file reads, far above any file a test reads.
inline constexpr size_t kReadBound = size_t{1} << 30;

// How long a test waits for what should come at once (a window, a process, a line in a file)
// before it gives up: a guard against a hang, never a measure of speed, so it leaves room for a
// machine busy with other work.
inline constexpr unsigned kHangGuardSeconds = 60;
inline constexpr int kHangGuardMs = static_cast<int>(kHangGuardSeconds) * 1000;

// Ends the test program (SIGALRM) when the scope is not left within `seconds`: a call that
// would block for good fails the run instead of stalling it.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = kHangGuardSeconds) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// The bytes this process has read (from files, pipes and sockets): what a test of "at once" or
// "only once" counts instead of a time, since the machine's load does not change it.
uint64_t bytesReadByProcess();

}  // namespace kolvar::test
