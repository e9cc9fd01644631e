// A team's shared folder with another user's link in it, for the tests of what a save follows,
// and another user who swaps a folder of theirs there with a link, for the tests of what a save
// writes while the path changes under it.
//
// Inside a test's folder: `share`, the administrator's, sticky and open to every user (1777, as
// the system's temporary folder); `home`, a folder of the saver's; `open`, open to every user but
// not sticky. In `share`, `team` is another user's (uid 4242) link to `home`, and `ok` a link of
// the folder's owner to `home`; in `open`, `team` is again the other user's link to `home`. Only
// the administrator can give a link to another user, so the fixture needs the tests to run as
// the administrator (ok() tells).
#pragma once

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Another user (kOtherUser) swapping a folder of theirs with their link to `to`, over and over, in
// a child process: the folder is renamed aside, the link put at its name, then the link removed
// and the folder put back. Bounded: at most a fixed number of swaps, and none after stop(), which
// leaves the folder at its name. Needs the tests to run as the administrator.
class FolderSwapper {
public:
    FolderSwapper(const std::filesystem::path& folder, const std::filesystem::path& to) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[1]);
            const std::string aside = folder.string() + ".aside";
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                ::_exit(100);
            pollfd done{ends[0], POLLIN, 0};
            for (int i = 0; i < 1000000 && ::poll(&done, 1, 0) == 0; ++i)
                if (::rename(folder.c_str(), aside.c_str()) != 0 ||
                    ::symlink(to.c_str(), folder.c_str()) != 0 || ::unlink(folder.c_str()) != 0 ||
                    ::rename(aside.c_str(), folder.c_str()) != 0)
                    ::_exit(101);
            ::_exit(0);
        }
        ::close(ends[0]);
        stop_ = ends[1];
    }
    FolderSwapper(const FolderSwapper&) = delete;
    FolderSwapper& operator=(const FolderSwapper&) = delete;
    ~FolderSwapper() { (void)stop(); }

    // Ends the swaps; true when every swap was made and the folder is back at its name.
    bool stop() {
        if (stop_ >= 0) ::close(stop_);
        stop_ = -1;
        if (pid_ <= 0) return false;
        int status = 0;
        const bool ended =
            ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return ended;
    }

private:
    pid_t pid_ = -1;
    int stop_ = -1;
};

}  // namespace kolvar::test
