// Test entry point: every test executable runs inside the program's guarded
// application on the offscreen platform, so widgets and Qt's event machinery are
// available and exceptions meet the same guard as in the program.
#include "lib/widgets/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    wx::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
