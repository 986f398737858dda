/*
 * Checks that a data folder has one lock holder at a time, both between processes and within one,
 * and that dropping the lock object frees it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/DataFolderLock.h"
#include "support/TestWorld.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    TestWorld tw;
    DataFolderLock::Attempt first = DataFolderLock::Acquire(tw.DataDirectory());
    ASSERT_EQ(first.outcome, DataFolderLock::Outcome::Locked) << first.error;

    // Another process finds the folder in use at once.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto attempt = DataFolderLock::Acquire(tw.DataDirectory());
        // The verdict travels back as the exit status. _exit skips destructors and exit handlers,
        // so the child does not tear down the world it shares by copy with its parent.
        _exit(attempt.outcome == DataFolderLock::Outcome::InUse ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(DataFolderLock::Acquire(tw.DataDirectory()).outcome, DataFolderLock::Outcome::InUse);

    first.lock.reset();
    EXPECT_EQ(DataFolderLock::Acquire(tw.DataDirectory()).outcome, DataFolderLock::Outcome::Locked);
    // A folder that does not exist is reported as Failed, distinct from InUse.
    EXPECT_EQ(DataFolderLock::Acquire(tw.DataDirectory() / "missing").outcome,
              DataFolderLock::Outcome::Failed);
}

}  // namespace
