/*
 * Sets up and undoes process and file-system conditions for tests, each undone in a destructor: a
 * lowered file size limit with SIGXFSZ ignored, and a private temporary folder that a copy of the
 * staged program folder can fill. It also reads the process's byte count from /proc/self/io,
 * writes and reads whole files, and builds a PNG header with big-endian fields and CRC-32 chunks.
 */
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kolvar::test {

// Only the soft limit changes. If `bytes` exceeds the hard limit, setrlimit fails and the
// constructor throws.
FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
    // The write is to fail and report it, not to end the process.
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0) throw std::runtime_error("cannot read the file size limit");
    before_ = lim.rlim_cur;
    lim.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) throw std::runtime_error("cannot set the file size limit");
}

FileSizeLimit::~FileSizeLimit() {
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(before_);
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, signalBefore_);
}

uint64_t bytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    // Lines read as "key: value" pairs; the loop reads pairs until the `rchar:` key.
    while (io >> key >> value)
        if (key == "rchar:") return value;
    throw std::runtime_error("cannot read the bytes read from /proc/self/io");
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kolvar-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot create a temporary folder");
    path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner permissions go back on the folder itself first, so a test that took its write
    // permission away still lets remove_all empty it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path stagedProgramDir() {
    return fs::path(KOLVAR_STAGE_DIR);
}

ProgramCopy::ProgramCopy() {
    fs::copy(stagedProgramDir(), tmp_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the reflected
        // polynomial is applied only then.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::string& out, uint32_t v) {
    // For example, 300 gives the bytes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

std::string pngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const std::string& type, const std::string& data) {
        putBigEndian(png, static_cast<uint32_t>(data.size()));
        png += type + data;
        // The CRC covers the type and data but not the length, as PNG requires.
        putBigEndian(png, crc32(type + data));
    };
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    chunk("IHDR", header);
    // The start of a compressed stream and no more: a reader learns the size before the pixels.
    chunk("IDAT", std::string("\x78\x9c", 2));
    chunk("IEND", "");
    return png;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    // A missing file leaves the stream unopened, so nothing is inserted and the result is empty.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kolvar::test
