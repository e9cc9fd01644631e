// Remark files: the whole file is the text in code page 936; a path that is no regular file (a
// named pipe, a folder) is refused at once, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "shell/RemarkFile.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

TEST(RemarkFile, ReadsOnlyRegularFilesAndNeverWaitsOnANamedPipe) {
    test::TempDir dir;
    ASSERT_EQ(writeRemarkFile(dir / "Record1.Dsc", "耐压 3750V"), FileSave::Written);
    ASSERT_EQ(::mkfifo((dir / "pipe.Dsc").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.Dsc");
    const test::Watchdog watchdog;
    EXPECT_EQ(readRemarkFile(dir / "Record1.Dsc"), std::optional<std::string>("耐压 3750V"));
    for (const char* other : {"pipe.Dsc", "folder.Dsc", "missing.Dsc"})
        EXPECT_EQ(readRemarkFile(dir / other), std::nullopt) << other;
}

}  // namespace
}  // namespace kolvar
