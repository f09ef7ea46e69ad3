/*
 * Checks that one holder at a time can lock a folder, and that the lock ends when its holder is
 * destroyed or its process dies. Failures are told apart by outcome: held by someone else, or
 * impossible to create.
 */
#include "engine/platform/folder_lock.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/engine_fixture.hpp"

namespace {

using engine::platform::FolderLock;
using Outcome = engine::platform::FolderLock::Outcome;

class FolderLockTest : public testing_support::EngineTest {};

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const auto folder = dataDir_ / "saves";
    // Kept in an optional so that reset() can destroy the holder mid-test.
    std::optional<FolderLock> first(std::in_place);
    ASSERT_EQ(first->Acquire(folder), Outcome::Locked) << "a missing folder is made";

    FolderLock second;
    std::string error;
    // Both holders are in the same process, so the refusal goes by holder.
    EXPECT_EQ(second.Acquire(folder, &error), Outcome::HeldElsewhere);
    EXPECT_NE(error.find("locked by another process"), std::string::npos) << error;
    EXPECT_FALSE(second.locked());

    first.reset();
    EXPECT_EQ(second.Acquire(folder), Outcome::Locked);
}

TEST_F(FolderLockTest, AHolderThatDiesLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FolderLock held;
        // The byte carries the outcome to the parent, whose read blocks until the child has tried
        // the lock.
        const char locked = held.Acquire(dataDir_) == Outcome::Locked ? 'y' : 'n';
        (void)!write(ready[1], &locked, 1);
        pause();
        _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(dataDir_), Outcome::HeldElsewhere);

    kill(pid, SIGKILL);
    // No destructor runs after SIGKILL; waiting makes sure the process is gone before the retry.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(mine.Acquire(dataDir_), Outcome::Locked);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(FolderLockTest, AFolderThatCantBeMadeIsUnwritable) {
    std::ofstream(dataDir_ / "file") << "x";
    FolderLock lock;
    std::string error;
    // A plain file stands where a parent folder is needed.
    EXPECT_EQ(lock.Acquire(dataDir_ / "file" / "saves", &error), Outcome::Unwritable);
    EXPECT_NE(error.find("can't create"), std::string::npos) << error;
}

}  // namespace
