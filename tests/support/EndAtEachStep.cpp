/*
 * Tests a save against being cut short. The save runs in a forked child that counts each call of
 * fsync, fdatasync, unlink and unlinkat as a step and exits at a chosen step; the parent then
 * checks what is left on disk. endAtEachStep lays out the files again for every child and ends the
 * children at step 1, 2 and so on, until one runs the save to its end. The journal helpers list
 * the journal files of a folder by name, and those whose head matches a fixed byte mark.
 */
#include "support/EndAtEachStep.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>

namespace {

// In a child of endAtEachStep: the step at which it ends itself, and the steps made so far. 0
// elsewhere: every call passes on.
int endAt = 0;
int stepsMade = 0;

constexpr int kEndedAtStep = 86;  // the child's status when it ended itself at its step
constexpr int kSaveFailed = 87;   // the save threw
// Descriptors the child takes before the save, so that its own are numbered apart.
constexpr int kDescriptorsTaken = 32;

void step() {
    // Counting happens only when endAt is set, so in the parent and in a runInChild child every
    // call passes through. _exit skips stdio flushing and destructors, as a sudden stop would.
    if (endAt > 0 && ++stepsMade == endAt) ::_exit(kEndedAtStep);
}

// The child's part: the save, ended at step `end` (none: 0). Does not return.
[[noreturn]] void runSave(const std::function<void()>& save, int end) {
    for (int i = 0; i < kDescriptorsTaken; ++i) ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    endAt = end;
    // Every exception becomes kSaveFailed, so the child never returns into the test runner it was
    // forked from.
    try {
        save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the save failed: %s\n", e.what());
        ::_exit(kSaveFailed);
    } catch (...) {
        ::_exit(kSaveFailed);
    }
    ::_exit(0);
}

}  // namespace

// The system's calls, each counted as a step first.
extern "C" {
// These take the C library's names, so the save's calls come here. They reach the kernel through
// syscall so that they do not call themselves.
int fsync(int fd) {
    step();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
int fdatasync(int fd) {
    step();
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}
int unlink(const char* path) noexcept {
    step();
    // unlink is carried out as unlinkat relative to the current folder.
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
int unlinkat(int folder, const char* path, int flags) noexcept {
    step();
    return static_cast<int>(::syscall(SYS_unlinkat, folder, path, flags));
}
}

namespace kolvar::test {

// Each round lays the files anew, then flushes stdio so that buffered output is not written twice
// by parent and child, forks and waits. A child ended at its step gets check(n). The first child
// to exit with 0 made fewer than n steps, so check(0) runs and n - 1 is returned. For example, a
// three-step save ends early in rounds 1 to 3, finishes in round 4 and returns 3. A fork failure,
// crash or failed save returns -1.
int endAtEachStep(const std::function<void()>& lay, const std::function<void()>& save,
                  const std::function<void(int endedAt)>& check, int maxSteps) {
    for (int n = 1; n <= maxSteps; ++n) {
        lay();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "cannot fork";
            return -1;
        }
        if (pid == 0) runSave(save, n);
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
            ADD_FAILURE() << "the child to be ended at step " << n << " crashed";
            return -1;
        }
        if (WEXITSTATUS(status) == kEndedAtStep) {
            SCOPED_TRACE("ended at step " + std::to_string(n));
            check(n);
            continue;
        }
        if (WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the save failed in the child to be ended at step " << n;
            return -1;
        }
        SCOPED_TRACE("run to its end");
        check(0);
        return n - 1;
    }
    ADD_FAILURE() << "no run of the save reached its end within " << maxSteps << " steps";
    return -1;
}

// True only when the child exits with 0. A failed fork gives false without adding a test failure.
bool runInChild(const std::function<void()>& save) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) runSave(save, 0);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names are sorted so that results do not depend on the folder's listing order.
// directory_iterator throws if the folder cannot be read.
std::vector<std::string> engineJournals(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename();
        if (name.find("-journal") != std::string::npos || name.find("-mj") != std::string::npos)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Only "-journal" names are kept, and only those whose first eight bytes equal kMark. A shorter
// file fails the read and is left out. Bytes are compared as unsigned, so the result does not
// depend on the sign of char.
std::vector<std::string> completedJournals(const std::filesystem::path& folder) {
    static constexpr unsigned char kMark[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::vector<std::string> names;
    for (const std::string& name : engineJournals(folder)) {
        if (name.find("-journal") == std::string::npos) continue;
        std::ifstream in(folder / name, std::ios::binary);
        char head[sizeof kMark] = {};
        if (in.read(head, sizeof head) &&
            std::equal(std::begin(kMark), std::end(kMark), head,
                       [](unsigned char m, char h) { return m == static_cast<unsigned char>(h); }))
            names.push_back(name);
    }
    return names;
}

}  // namespace kolvar::test
