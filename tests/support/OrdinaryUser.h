// Running a check as an ordinary user: as the administrator, whom permissions keep from nothing,
// the check runs in a child process as the user "nobody"; as any other user, in a child as that
// user. The child's answer is its exit status: 0 when every expectation held.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

}  // namespace kolvar::test
