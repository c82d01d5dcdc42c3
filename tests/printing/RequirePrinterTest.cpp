#include "src/printing/RequirePrinter.h"

#include "ScopedPrinterList.h"
#include "lib/base/Exceptions.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <optional>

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

// After a save the caller tells everything in one message: the missing
// printer comes to it as the reason, and a print service that cannot be asked
// is never told as a missing printer.
TEST(RequirePrinter, AfterASaveAMissingPrinterOrADownServiceGoesToTheCaller)
{
    ScopedPrinterList printers({QStringLiteral("Kasa-Epson")}, QStringLiteral("Kasa-Epson"));
    ScriptedMessages messages;
    {
        const PrintFailuresToCaller afterSave;
        try {
            RequirePrinter(QStringLiteral("Kasa <2>"));
            ADD_FAILURE() << "a missing printer passed";
        } catch (const PrinterNotFoundError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Brak drukarki o nazwie Kasa <2>"));
        }
    }
    EXPECT_FALSE(PrintFailuresGoToCaller());

    printers.serviceDown = QStringLiteral("system drukowania (127.0.0.1:1) nie działa");
    for (const bool afterSave : {false, true}) {
        SCOPED_TRACE(afterSave);
        std::optional<PrintFailuresToCaller> scope;
        if (afterSave)
            scope.emplace();
        EXPECT_THROW(RequirePrinter(QStringLiteral("Kasa-Epson")), PrintServiceError);
    }
    EXPECT_EQ(messages.count(), 0);
}

// A graphic printout writes a ".pdf" name as its file: no printer is looked for,
// so neither a list without it nor a print service that is down holds it up. A
// text printout has no such printer.
TEST(RequirePrinter, AGraphicPrintoutTakesAPdfNameAsItIsAndATextPrintoutDoesNot)
{
    ScopedPrinterList printers({QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP"));
    ScriptedMessages messages;
    for (const char *name : {"/home/kasa/raport.pdf", "/home/kasa/Raport.PDF", "raport.pdf"}) {
        SCOPED_TRACE(name);
        for (const bool serviceDown : {false, true}) {
            printers.serviceDown = serviceDown ? QStringLiteral("system drukowania nie działa") : QString();
            EXPECT_EQ(RequireGraphicPrinter(QString::fromUtf8(name)), QString::fromUtf8(name));
        }
    }
    EXPECT_EQ(messages.count(), 0);

    printers.serviceDown.clear();
    EXPECT_EQ(RequireGraphicPrinter(QStringLiteral("biuro hp")), QStringLiteral("Biuro HP"));
    EXPECT_THROW(RequireGraphicPrinter(QStringLiteral("/home/kasa/raport.pdf.txt")), SilentAbort);
    EXPECT_THROW(RequirePrinter(QStringLiteral("/home/kasa/raport.pdf")), SilentAbort);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie /home/kasa/raport.pdf"));
}

} // namespace
