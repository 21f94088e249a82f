// Windows only: the lock in the data folder and the request that brings the running copy forward.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "support/temp_dir.h"
#include "ui/common/single_instance.h"

namespace velmo::ui {
namespace {

using State = SingleInstanceLock::State;

TEST(WindowsSingleInstanceTest, OneHolderAtATimeAndFreeOnceReleased)
{
    velmo::testing::TempDir folder;
    const auto dir = LockDirectory(folder.Path());
    // An existing folder comes back unchanged. Were it another path, the assertion ends the test,
    // since the locks below would no longer lie in the temporary folder.
    ASSERT_EQ(dir, folder.Path());
    SingleInstanceLock first(dir, "EX_Velmo");
    EXPECT_EQ(first.GetState(), State::Acquired);
    {
        // A lock on another handle is another copy's, in this process as in another.
        SingleInstanceLock second(dir, "EX_Velmo");
        EXPECT_EQ(second.GetState(), State::HeldByAnother);
    }
    // `first` lives on to the end of the test, so it is this call, not its destructor, that has to
    // free the lock for `third`.
    first.Release();
    SingleInstanceLock third(dir, "EX_Velmo");
    EXPECT_EQ(third.GetState(), State::Acquired);
}

TEST(WindowsSingleInstanceTest, LocksInOtherFoldersAreIndependent)
{
    velmo::testing::TempDir one, other;
    SingleInstanceLock first(one.Path(), "EX_Velmo");
    SingleInstanceLock second(other.Path(), "EX_Velmo");
    EXPECT_EQ(first.GetState(), State::Acquired);
    EXPECT_EQ(second.GetState(), State::Acquired);
}

TEST(WindowsSingleInstanceTest, AMissingFolderRunsUnguarded)
{
    velmo::testing::TempDir folder;
    EXPECT_TRUE(LockDirectory(folder.Path() / "missing").empty());
    // The empty path is what LockDirectory gave for the missing folder above. Its state differs
    // from HeldByAnother, so a caller can tell a missing guard from a second copy.
    EXPECT_EQ(SingleInstanceLock({}, "EX_Velmo").GetState(), State::Unavailable);
}

TEST(WindowsSingleInstanceTest, ASecondStartReachesTheCopyOfItsFolderOnly)
{
    // QCoreApplication keeps references to argc and argv, so both are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    velmo::testing::TempDir folder, elsewhere;
    EXPECT_FALSE(AskRunningCopyToShow(folder.Path(), "EX_Velmo"));  // nobody listens yet
    int requests = 0;
    {
        ShowRequests listening(folder.Path(), "EX_Velmo");
        ASSERT_TRUE(listening.IsListening());
        QObject::connect(&listening, &ShowRequests::Requested, [&] { ++requests; });
        EXPECT_FALSE(AskRunningCopyToShow(elsewhere.Path(), "EX_Velmo"));
        EXPECT_TRUE(AskRunningCopyToShow(folder.Path(), "EX_Velmo"));
        QElapsedTimer clock;
        clock.start();
        // No event loop runs here, so events are handled by hand until the request is in. After 5
        // s the loop gives up, and a lost request fails the count below instead of hanging the
        // test.
        while (requests == 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(requests, 1);
    }
    EXPECT_FALSE(AskRunningCopyToShow(folder.Path(), "EX_Velmo"));  // gone with the copy
}

}  // namespace
}  // namespace velmo::ui
