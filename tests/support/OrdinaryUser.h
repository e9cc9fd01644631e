// Running a check as an ordinary user: as the administrator, whom permissions keep from nothing,
// the check runs in a child process as the user "nobody"; as any other user, in a child as that
// user. The child's answer is its exit status: 0 when every expectation held.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>

namespace kolvar::test {

inline constexpr uid_t kNobody = 65534;

// True when the tests run as the administrator.
inline bool asAdministrator() {
    return ::geteuid() == 0;
}

inline int asOrdinaryUser(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (asAdministrator() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Opens `folders` and every entry in them to every user and, run as the administrator, gives
// them to "nobody", so that the ordinary user of asOrdinaryUser may change their permissions.
// Returns false when the system refused.
inline bool giveToOrdinaryUser(std::initializer_list<std::filesystem::path> folders) {
    namespace fs = std::filesystem;
    auto give = [](const fs::path& p) {
        std::error_code ec;
        fs::permissions(p, fs::perms::all, ec);
        return !ec && (!asAdministrator() || ::chown(p.c_str(), kNobody, kNobody) == 0);
    };
    for (const fs::path& folder : folders) {
        if (!give(folder)) return false;
        for (const auto& e : fs::directory_iterator(folder))
            if (!give(e.path())) return false;
    }
    return true;
}

}  // namespace kolvar::test
