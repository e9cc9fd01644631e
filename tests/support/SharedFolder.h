// A team's shared folder with another user's link in it, for the tests of what a save follows.
//
// Inside a test's folder: `share`, the administrator's, sticky and open to every user (1777, as
// the system's temporary folder); `home`, a folder of the saver's; `open`, open to every user but
// not sticky. In `share`, `team` is another user's (uid 4242) link to `home`, and `ok` a link of
// the folder's owner to `home`; in `open`, `team` is again the other user's link to `home`. Only
// the administrator can give a link to another user, so the fixture needs the tests to run as
// the administrator (ok() tells).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kolvar::test {

inline constexpr uid_t kOtherUser = 4242;

// A symbolic link at `at` naming `to`, owned by `owner`; false when the system refused.
inline bool makeLinkOf(uid_t owner, const std::filesystem::path& at, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::create_symlink(to, at, ec);
    return !ec && ::lchown(at.c_str(), owner, owner) == 0;
}

class SharedFolder {
public:
    // `saver`: the user who owns `home` (the administrator, or the ordinary user who saves).
    SharedFolder(const std::filesystem::path& root, uid_t saver)
        : share(root / "share"), home(root / "home"), open(root / "open") {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const fs::path& f : {share, home, open}) fs::create_directory(f, ec);
        made_ = !ec && ::getuid() == 0 && ::chmod(root.c_str(), 0755) == 0 &&
                ::chmod(share.c_str(), 01777) == 0 && ::chmod(open.c_str(), 0777) == 0 &&
                ::chmod(home.c_str(), 0755) == 0 && ::chown(home.c_str(), saver, saver) == 0 &&
                makeLinkOf(kOtherUser, share / "team", "../home") && makeLinkOf(0, share / "ok", "../home") &&
                makeLinkOf(kOtherUser, open / "team", "../home");
    }
    bool ok() const { return made_; }

    const std::filesystem::path share, home, open;

private:
    bool made_ = false;
};

}  // namespace kolvar::test
