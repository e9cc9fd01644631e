// A save ended at each of its steps in turn, as a crash or a power cut ends a program (kill -9):
// the save runs in a forked child that ends itself at once, just before its n-th step, for
// n = 1, 2, ... until a run reaches the save's end. A step is a flush of a file's bytes to the
// disk (fsync, fdatasync) or a removal of a file (unlink, unlinkat), whoever in the child makes
// it, the database engine included: a test program that links this stands in for those calls of
// the system, and passes them on unchanged outside such a child.
//
// The child first takes a number of descriptors, so that what it opens is numbered apart from
// what this process opens after it: the files are read back as by the next program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kolvar::test {

// Runs `lay` (the files as before the save) here, `save` in a child ended at its n-th step, then
// `check(n)` here, for n = 1, 2, ...; the run that reaches its end is checked last, as
// `check(0)`. Returns the number of steps that run made; -1, with a test failure, when a child
// ended otherwise (the save threw, or the child crashed), or no run reached the end in `maxSteps`.
int endAtEachStep(const std::function<void()>& lay, const std::function<void()>& save,
                  const std::function<void(int endedAt)>& check, int maxSteps = 64);

// Runs `save` in a forked child, to its end; true when it got there.
bool runInChild(const std::function<void()>& save);

// The files the database engine keeps beside the files it writes in `folder` while a save is
// under way, by name: rollback journals ("<file>-journal") and super-journals ("<file>-mj…").
std::vector<std::string> engineJournals(const std::filesystem::path& folder);
// The rollback journals of `folder` that the engine acts on when it next reads their file: those
// whose header it completed (they begin with the journal's mark); it plays such a journal back,
// or lets it go, at that read. A journal it never completed it leaves, with the super-journal it
// may name, until the next save writes that file.
std::vector<std::string> completedJournals(const std::filesystem::path& folder);

}  // namespace kolvar::test
