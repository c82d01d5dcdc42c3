#include "src/core/helpers/OperationChecks.h"

#include "lib/base/Exceptions.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <set>

using namespace wx;
using namespace wx::core;

namespace {

TEST(OperationChecks, RequireRightLetsTheHolderThroughAndStopsOthersAfterTheNotice)
{
    const std::set<int> held{1, 3};
    QList<int> asked;
    const HasRightFunction hasRight = [&](int rightId) {
        asked << rightId;
        return held.count(rightId) > 0;
    };
    ScriptedMessages messages;

    EXPECT_NO_THROW(RequireRight(hasRight, 3));
    EXPECT_EQ(messages.count(), 0);

    EXPECT_THROW(RequireRight(hasRight, 5), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak uprawnień do wykonania operacji !"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
    EXPECT_EQ(asked, QList<int>({3, 5}));

    // Without a rights service nobody holds a right.
    EXPECT_THROW(RequireRight(HasRightFunction(), 1), SilentAbort);
}

} // namespace
