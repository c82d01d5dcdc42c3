#pragma once
// A disk that fills up, for a test run as root: a file system of its own
// (tmpfs) of a given size, mounted on a folder of the test's in a mount
// namespace of a child process (unshare), never seen by the rest of the
// machine and gone with the child. The child is the test executable itself,
// running only the current test; there the test's body acts on the small
// disk:
//
//     if (!test::SmallDisk::inChild()) {
//         const test::SmallDisk::Run run = test::SmallDisk::runThisTest(4096);
//         if (!run.skipped.isEmpty())
//             GTEST_SKIP() << qPrintable(run.skipped);
//         EXPECT_TRUE(run.passed) << qPrintable(run.output);
//         return;
//     }
//     ... the body, on test::SmallDisk::folder()

#include <QString>

namespace wx::test {

class SmallDisk {
public:
    struct Run {
        QString skipped; // why no small disk can be made here; empty when the child ran
        bool passed = false;
        QString output; // the child's
    };

    // Runs the current test again in a child process, on a small disk of
    // `kilobytes`.
    static Run runThisTest(int kilobytes);
    // True in that child.
    static bool inChild();
    // The small disk's folder, in the child.
    static QString folder();
    // Fills the disk with a file of zeros until it takes nothing more; false
    // when the disk still took everything written (it is no small disk).
    static bool fillUp();
};

} // namespace wx::test
