// The shared shell helpers: path splitting with either separator, the first word of a fixed
// field, the width clip, the help document path.

#include <gtest/gtest.h>

#include "shell/Helpers.h"
#include "support/TestSupport.h"

using namespace kolvar::KolvarModule;
using kolvar::test::TempDir;

namespace {

TEST(Helpers, FileNameOfAndFolderOf) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/u/User/T1.Vqd", "T1.Vqd", "/home/u/User/"},
        {"C:\\Kolvar\\User\\T1.Vqd", "T1.Vqd", "C:\\Kolvar\\User\\"},  // a stored old-style path
        {"/home/u\\mixed/a\\b.Vqd", "b.Vqd", "/home/u\\mixed/a\\"},
        {"T1.Vqd", "T1.Vqd", "T1.Vqd"},
        {"/home/u/User/", "", "/home/u/User/"},
        {"", "1", ""},
        {"设计/变压器.Vqd", "变压器.Vqd", "设计/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    }
}

TEST(Helpers, FirstToken) {
    const std::pair<const char*, const char*> cases[] = {
        {"12    ", "12"}, {"ABCDEF", "ABCDEF"}, {"", ""}, {"红色    ", "红色"}, {"      ", ""}, {"a b", "a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FirstToken(in), out) << '"' << in << '"';
}

TEST(Helpers, ClipToWidth) {
    auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    const std::string letters = repeat("a", 40);
    const std::string chinese = repeat("中", 40);
    struct Case {
        std::string in;
        int32_t width;
        std::string out;
    };
    const Case cases[] = {
        {letters, 2700, repeat("a", 30)},
        {chinese, 2700, repeat("中", 15)},
        {letters, 1700, repeat("a", 18)},
        {chinese, 1700, repeat("中", 9)},
        {repeat("a", 17) + "中b", 1700, repeat("a", 17) + "b"},  // the wide one is skipped, the narrow kept
        {"abc", 0, ""},
        {"", 2700, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipToWidth(c.in, c.width), c.out) << c.in << " " << c.width;
}

TEST(Helpers, HelpDocumentPath) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/opt/Kolvar/", "KolvarHelp.chm", "/opt/Kolvar/Help/KolvarHelp.html"},
        {"/opt/Kolvar", "IronSize.chm", "/opt/Kolvar/Help/IronSize.html"},
        {"/opt/Kolvar", "LineTension.CHM", "/opt/Kolvar/Help/LineTension.html"},
        {"/opt/Kolvar/", "LineSpComp.chm", "/opt/Kolvar/Help/LineSpComp.html"},
    };
    for (const auto& [dir, doc, path] : cases) EXPECT_EQ(helpDocumentPath(dir, doc), path);
}

}  // namespace
