#include "src/core/helpers/OperationChecks.h"

#include "printing/ScopedPrinterList.h"
#include "lib/Exceptions.h"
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

TEST(OperationChecks, RequirePrinterAcceptsAnInstalledPrinterInAnyLetterCase)
{
    ScopedPrinterList printers({QStringLiteral("Kasa-Epson"), QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP"));
    ScriptedMessages messages;

    EXPECT_EQ(RequirePrinter(QStringLiteral("biuro hp")), QStringLiteral("Biuro HP"));
    EXPECT_EQ(RequirePrinter(QStringLiteral("Kasa-Epson")), QStringLiteral("Kasa-Epson"));
    EXPECT_EQ(messages.count(), 0);

    EXPECT_THROW(RequirePrinter(QStringLiteral("Kasa <2>")), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorWindow);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie Kasa &lt;2&gt;"));

    EXPECT_THROW(RequirePrinter(QString()), SilentAbort);
}

} // namespace
