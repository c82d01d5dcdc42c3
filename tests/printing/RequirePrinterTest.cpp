#include "src/printing/RequirePrinter.h"

#include "ScopedPrinterList.h"
#include "lib/base/Exceptions.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(RequirePrinter, RequirePrinterAcceptsAnInstalledPrinterInAnyLetterCase)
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
