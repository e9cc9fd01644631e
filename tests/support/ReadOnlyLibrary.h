// Libraries that cannot be written, for the tests of every library write.
//
// A library whose header states a file format the database engine may read but not write (write
// version 3) is refused to every user, with the same answer as a write-protected file
// (SQLITE_READONLY): every read works, every write is refused. A file without any write
// permission is kept by the programs from every user, the administrator too. A folder without
// write permission keeps nothing from the administrator, whom the tests may run as.
// readOnlyLibraries() gives the first two always, and the folder when the tests run as an
// ordinary user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kolvar::test {

// Sets the file format write version of a library's header (byte 18): 3 keeps every write out,
// 1 lets them in again. The file change counter (bytes 24 to 27) moves on, so that a connection
// open on the library reads the header again.
inline void setLibraryWriteVersion(const std::string& path, char version) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(version);
    unsigned char counter[4] = {};
    f.seekg(24);
    f.read(reinterpret_cast<char*>(counter), 4);
    for (int i = 3; i >= 0 && ++counter[i] == 0; --i) {
    }
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(counter), 4);
}

// One way to make a library read-only, and the way to undo it.
struct ReadOnlyLibrary {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& path)> undo;
};

inline std::vector<ReadOnlyLibrary> readOnlyLibraries() {
    std::vector<ReadOnlyLibrary> ways = {
        {"kept read-only by the database engine", [](const std::string& p) { setLibraryWriteVersion(p, 3); },
         [](const std::string& p) { setLibraryWriteVersion(p, 1); }},
        {"without write permission", [](const std::string& p) { ::chmod(p.c_str(), 0444); },
         [](const std::string& p) { ::chmod(p.c_str(), 0644); }},
    };
    if (::geteuid() != 0) {
        ways.push_back(
            {"in a folder without write permission",
             [](const std::string& p) { ::chmod(std::filesystem::path(p).parent_path().c_str(), 0555); },
             [](const std::string& p) { ::chmod(std::filesystem::path(p).parent_path().c_str(), 0755); }});
    }
    return ways;
}

}  // namespace kolvar::test
