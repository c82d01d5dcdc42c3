// The Posnet driver against the simulated library: the commands it composes and
// their order, the reply fields it reads, the mechanism-status loop, the error
// paths of a receipt and both forms of the confirmation.
#include "DriverFixture.h"

#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "lib/fiscal/posnet/TPosnetPrinter.h"
#include "platform/fiscal/SimulatedPosnetLib.h"

using namespace wx;
using namespace wx::fiscal;
using namespace wx::fiscal::test;

namespace {

using Reply = SimulatedPosnetLib::Reply;

class PosnetDriverTest : public DriverTest {
protected:
    // Each test starts from a ready printer. sprn answers pr 0, which the mechanism loop accepts.
    // scomm answers a number but no ts field, so no open transaction is cancelled first.
    PosnetDriverTest()
    {
        auto device = std::make_unique<SimulatedPosnetLib>();
        // The raw pointer is taken before ownership moves into the driver, so tests can script
        // replies and read recorded commands for as long as the driver lives.
        lib = device.get();
        driver = std::make_unique<TPosnetPrinter>(program, std::move(device));
        driver->SetConnection(options);
        lib->script(QStringLiteral("sprn"), {SimulatedPosnetLib::success({{"pr", "0"}})});
        lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::success({{"nu", "ABC12345678"}})});
    }

    // The values 27.50 and 425.00 add up to the 452.50 that trend sends as to45250 in grosz.
    static TReceipt twoLineReceipt()
    {
        TReceipt receipt;
        receipt.AddLine(line("HUF", "1000", 0.0275, "27.50"));
        receipt.AddLine(line("EUR", "100", 4.25, "425.00"));
        return receipt;
    }

    // 1000 HUF at 0.0275 goes out in lots of 100: il10 lots at pr275, which is 2.75 per lot in
    // grosz. That is worth wa2750, since 10 × 2.75 = 27.50.
    static QString hufLine()
    {
        return QStringLiteral("trline naHUF sprzedaż cena za 100szt\tvt6\twa2750\tjmszt\til10\tpr275");
    }
    // EUR is sold per unit: 100 units at pr425 are worth wa42500, which is 425.00.
    static QString eurLine()
    {
        return QStringLiteral("trline naEUR sprzedaż\tvt6\twa42500\tjmszt\til100\tpr425");
    }

    // Non-owning; the driver owns the simulated library.
    SimulatedPosnetLib *lib = nullptr;
    std::unique_ptr<TPosnetPrinter> driver;
};

// The happy path: status reads before trinit, both lines in grosz, the total, one Connect and a
// closing Disconnect, the serial receive timeout of 5, and the request and reply log lines.
TEST_F(PosnetDriverTest, ReceiptCommandsInOrderWithScaledLinesAndTheTotalInGrosz)
{
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(lib->commands, (QStringList{"sprn", "scomm", "scnt", "trinit bm0", hufLine(), eurLine(), "trend to45250"}));
    EXPECT_EQ(lib->lastReceiptNumber(), 1);
    EXPECT_EQ(lib->calls.first(), "Connect /dev/ttyS3|9600|1");
    EXPECT_EQ(lib->calls.last(), "Disconnect");
    EXPECT_EQ(lib->lastReceiveTimeout, 5);
    EXPECT_TRUE(loggedLine("Execute trinit > bm0"));
    EXPECT_TRUE(loggedLine("Posnet-rcv: trinit\t?-30"));
}

TEST_F(PosnetDriverTest, ACurrencyQuotedPer100SellsInLotsOfItsUnitAndIsConfirmedAsTheCustomerBoughtIt)
{
    // The name says once what the price is for.
    const TReceipt receipt = perHundredSale();
    EXPECT_TRUE(driver->PrintReceipt(receipt));
    // 123.45 lots of 100 at 1.52 make 187.644, sent as wa18764. 0.12345 lots of 100000 at 1123.45
    // make 138.69, sent as wa13869.
    const QStringList trlines = lib->commands.filter(QStringLiteral("trline"));
    EXPECT_EQ(trlines, (QStringList{"trline naHUF sprzedaż cena za 100szt\tvt6\twa18764\tjm100szt\til123,45\tpr152",
                                    "trline naHUF sprzedaż cena za 100000szt\tvt6\twa13869\tjm100000szt\til0,12345\tpr112345"}));

    // The confirmation is checked on its own, so the receipt's commands are cleared first.
    lib->commands.clear();
    EXPECT_TRUE(driver->PrintConfirmation(receipt));
    // Builds one row of the narrow form: the label is padded to 10 and the value right-aligned in
    // 26 after the fixed formline prefix.
    const auto pair = [](const char *label, const char *value) {
        return QStringLiteral("formline fn200\tfl711\ts1 ") + QString::fromUtf8(label).leftJustified(10)
               + QString::fromUtf8(value).rightJustified(26);
    };
    const QStringList lines = lib->commands;
    const qsizetype first = lines.indexOf(pair("Waluta:", "HUF"));
    ASSERT_GE(first, 0) << qPrintable(lines.join('\n'));
    // The confirmation restates the quantity in units, so 123.45 lots of 100 become 12 345.00, and
    // gives the price per 100 units.
    EXPECT_EQ(lines.mid(first + 1, 2), (QStringList{pair("Ilość:", "12 345.00"), pair("Cena:", "1.52 za 100szt")}));
    // The line sold in lots of 100000 is still priced per 100 here: 1123.45 per 100000 is 1.12345
    // per 100.
    EXPECT_TRUE(lines.contains(pair("Cena:", "1.12345 za 100szt")));
}

TEST_F(PosnetDriverTest, AnOpenTransactionIsCancelledBeforeTheNewOneBegins)
{
    // A status with ts 1 reports an open transaction, so trcancel is sent before scnt and trinit.
    lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::success({{"ts", "1"}})});
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(lib->commands.mid(0, 5), (QStringList{"sprn", "scomm", "trcancel", "scnt", "trinit bm0"}));
}

TEST_F(PosnetDriverTest, ReceiptFailuresCancelTheTransactionAndGiveFalse)
{
    // Each case makes one command fail with code 1001 and lists every command sent up to the end,
    // including any cancel.
    struct Case {
        const char *name;
        const char *failing;
        QStringList commands;
    };
    // A refused scomm or trinit ends without trcancel. A failure after trinit ends with one, and a
    // refused trend needs another scomm first.
    const Case cases[] = {
        {"line", "trline", {"sprn", "scomm", "scnt", "trinit bm0", hufLine(), "trcancel"}},
        // The printer refused the end: its transaction is still open.
        {"end", "trend", {"sprn", "scomm", "scnt", "trinit bm0", hufLine(), eurLine(), "trend to45250", "scomm", "trcancel"}},
        {"begin", "trinit", {"sprn", "scomm", "scnt", "trinit bm0"}},
        {"status", "scomm", {"sprn", "scomm"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lib->commands.clear();
        lib->calls.clear();
        lib->script(QString::fromLatin1(c.failing), {SimulatedPosnetLib::failure(1001)});
        EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
        EXPECT_EQ(lib->commands, c.commands);
        EXPECT_EQ(lib->calls.last(), "Disconnect");
        EXPECT_TRUE(loggedLine(QString::fromLatin1(c.failing) + QStringLiteral(" error 1001 nieznany kod błędu")));
        // Whatever failed, the simulated printer is left with no open transaction and no receipt
        // counted.
        EXPECT_FALSE(lib->transactionOpen());
        EXPECT_EQ(lib->lastReceiptNumber(), 0);
        // The failure is scripted back to success so it does not carry into the next case.
        lib->script(QString::fromLatin1(c.failing), {SimulatedPosnetLib::success()});
    }
}

TEST_F(PosnetDriverTest, AnEndWhoseReplyIsLostIsSettledByAskingThePrinter)
{
    // The printer printed the receipt and only its reply was lost: the
    // transaction is closed and the receipt number moved on.
    lib->loseReply(QStringLiteral("trend"));
    // The printer acts on trend but its answer is dropped. The driver then asks scomm for the
    // transaction state and scnt for the receipt number. A number that moved on counts as printed.
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(lib->commands.mid(lib->commands.indexOf(QStringLiteral("trend to45250"))),
              (QStringList{"trend to45250", "scomm", "scnt"}));
    EXPECT_EQ(lib->lastReceiptNumber(), 1);
    EXPECT_TRUE(loggedLine("trend - brak potwierdzenia, ale drukarka wydrukowała paragon nr 1"));

    // The transaction closed without a receipt (the number stayed): not printed.
    lib->commands.clear();
    // A timed-out trend, a closed transaction and an unchanged number mean not printed, so the
    // call returns false instead of throwing.
    lib->script(QStringLiteral("trend"), {SimulatedPosnetLib::timeout()});
    lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::success({{"ts", "0"}}), SimulatedPosnetLib::success({{"ts", "0"}})});
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(lib->commands.last(), "scnt");

    // No answer after the end, or no receipt number: nobody can say, and nothing
    // is cancelled on a guess.
    for (const Reply &counter : {SimulatedPosnetLib::success(), SimulatedPosnetLib::failure(1001)}) {
        // When the status after the lost end also times out, the outcome cannot be settled
        // whatever scnt answers. The driver throws FiscalOutcomeUnknown and sends no trcancel.
        lib->commands.clear();
        lib->script(QStringLiteral("scnt"), {counter});
        lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::success({{"ts", "0"}}), SimulatedPosnetLib::timeout()});
        EXPECT_THROW(driver->PrintReceipt(twoLineReceipt()), FiscalOutcomeUnknown);
        EXPECT_FALSE(lib->commands.contains("trcancel"));
        // The driver disconnects even when it throws.
        EXPECT_EQ(lib->calls.last(), "Disconnect");
    }
    lib->commands.clear();
    // A closed transaction with a refused scnt still cannot tell whether the receipt printed. This
    // is logged and thrown, and the operator is shown no message.
    lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::success({{"ts", "0"}})});
    lib->script(QStringLiteral("scnt"), {SimulatedPosnetLib::failure(1001)});
    EXPECT_THROW(driver->PrintReceipt(twoLineReceipt()), FiscalOutcomeUnknown);
    EXPECT_TRUE(loggedLine("trend - brak potwierdzenia; nie wiadomo, czy drukarka wydrukowała paragon."));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(PosnetDriverTest, AReplyThatDoesNotComeIsAFailureWithItsOwnCode)
{
    // A trline with no reply is logged with its own code, -1. The driver still cancels, and
    // LastError then reflects that successful trcancel.
    lib->script(QStringLiteral("trline"), {SimulatedPosnetLib::timeout()});
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(driver->LastError(), 0); // the trcancel after it succeeded
    EXPECT_TRUE(loggedLine("trline error -1 Brak odpowiedzi drukarki"));
    EXPECT_EQ(lib->commands.last(), "trcancel");
}

TEST_F(PosnetDriverTest, TheMechanismLoopAsksWithTheDescriptionAndEscEndsTheReceipt)
{
    // pr 5 on the first sprn shows a message with that status's description. After OK the driver
    // asks sprn again, and the pr 0 that follows lets the receipt continue.
    lib->script(QStringLiteral("sprn"), {SimulatedPosnetLib::success({{"pr", "5"}}),
                                         SimulatedPosnetLib::success({{"pr", "0"}})});
    messages.answer(kMrOk);
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Problem z drukarką fiskalną.\r\nOpis błędu: Brak papieru - oryginał\r\nUsuń błąd "
                                    "i naciśnij ENTER aby ponowić próbę lub Esc aby przerwać");
    EXPECT_TRUE(loggedLine("PobierzStatusSprzetu - scomm = 5"));

    // A status without a description keeps the one before; Esc ends with false.
    lib->commands.clear();
    // The timed-out second status carries no description, so the message for it repeats the one
    // from pr 3. Cancel then ends the receipt with false before any scomm is sent.
    lib->script(QStringLiteral("sprn"), {SimulatedPosnetLib::success({{"pr", "3"}}),
                                         SimulatedPosnetLib::timeout()});
    messages.answer(kMrOk).answer(kMrCancel);
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_TRUE(messages.last().text.contains("Opis błędu: Podniesiona pokrywa.\r\n"));
    EXPECT_TRUE(loggedLine("PobierzStatusSprzetu - scomm = -1"));
    EXPECT_TRUE(loggedLine("Status mechanizmu = 0"));
    EXPECT_EQ(lib->commands, (QStringList{"sprn", "sprn"}));
    EXPECT_EQ(lib->calls.last(), "Disconnect");
}

TEST_F(PosnetDriverTest, AConnectionThatFailsIsLoggedAndNothingIsSent)
{
    // Connect fails with code 7, nothing is sent, and both info calls fall back to "?".
    lib->connectError = 7;
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_TRUE(lib->commands.isEmpty());
    EXPECT_TRUE(loggedLine("Posnet-req: Connect = 7"));
    EXPECT_EQ(driver->GetPrinterInfo(), "?");
    EXPECT_EQ(driver->GetPrinterName(), "?");
}

TEST_F(PosnetDriverTest, ConnectionBySettings)
{
    struct Case {
        int connection;
        const char *flow;
        const char *call;
        int timeout;
    };
    // Serial flow maps Xon / Xoff and the unknown "X" to 1, RTS / CTS to 2 and None to 0, with a
    // receive timeout of 5. Connection 2 uses ConnectTcp with IP and port and takes its timeout
    // from NetworkTimeout.
    for (const Case &c : {Case{1, "X", "Connect /dev/ttyS3|9600|1", 5}, Case{1, "Xon / Xoff", "Connect /dev/ttyS3|9600|1", 5},
                          Case{1, "RTS / CTS", "Connect /dev/ttyS3|9600|2", 5}, Case{1, "None", "Connect /dev/ttyS3|9600|0", 5},
                          Case{2, "X", "ConnectTcp 10.1.1.9|6666", 8}}) {
        SCOPED_TRACE(c.call);
        options.Connection = c.connection;
        options.Flow = QString::fromLatin1(c.flow);
        options.IP = QStringLiteral("10.1.1.9");
        options.NetworkPort = 6666;
        options.NetworkTimeout = 8;
        lib->calls.clear();
        // Any call that connects will do; GetPrinterInfo is used only to trigger the Connect.
        driver->GetPrinterInfo();
        EXPECT_EQ(lib->calls.first(), QString::fromLatin1(c.call));
        EXPECT_EQ(lib->lastReceiveTimeout, c.timeout);
    }
}

TEST_F(PosnetDriverTest, StandardConfirmationFormLineByLine)
{
    EXPECT_TRUE(driver->PrintConfirmation(mixedConfirmation(program)));
    // The golden file holds one command per line with a final newline, hence the newline added
    // after the join.
    EXPECT_EQ(lib->commands.join(QLatin1Char('\n')) + QLatin1Char('\n'), golden("posnet-confirmation-standard.txt"));
}

TEST_F(PosnetDriverTest, ConfirmationOn80mmPaperLineByLine)
{
    // Wide paper and a footer both change the form; the golden file records the expected commands.
    program.paper80mm = true;
    program.footer = QStringLiteral("Dziękujemy");
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    receipt.AddLine(line("GBP", "10", 5.25, "52.50"));
    EXPECT_TRUE(driver->PrintConfirmation(receipt));
    EXPECT_EQ(lib->commands.join(QLatin1Char('\n')) + QLatin1Char('\n'), golden("posnet-confirmation-80mm.txt"));
}

TEST_F(PosnetDriverTest, ConfirmationTitleAndPaymentFollowTheTransaction)
{
    struct Case {
        quint8 kind;
        bool purchase2;
        const char *title;
        const char *payment;
    };
    // Kind 0 is a purchase, 1 a sale and 2 an exchange. Only the exchange shows a WARTOŚĆ of 0.00;
    // the others sum 45.00 + 45.00 = 90.00.
    for (const Case &c : {Case{0, true, "Potwierdzenie zakupu dewiz", "ZAPŁACONO GOTÓWKĄ"},
                          Case{1, false, "Potwierdzenie sprzedaży dewiz", "ZAPŁACONO GOTÓWKĄ"},
                          Case{2, true, "Potwierdzenie wymiany dewiz", "SPOSÓB ZAPŁATY: KOMPENSATA"}}) {
        SCOPED_TRACE(c.title);
        lib->commands.clear();
        TReceipt receipt;
        fillHeader(receipt, c.kind);
        receipt.AddLine(line("EUR", "10", 4.5, "45.00", c.kind == 0));
        receipt.AddLine(line("USD", "10", 4.5, "45.00", c.purchase2));
        EXPECT_TRUE(driver->PrintConfirmation(receipt));
        // The title travels in the first command, formstart.
        EXPECT_EQ(lib->commands.first(), QStringLiteral("formstart fn200\tfh84\tal") + QString::fromUtf8(c.title));
        EXPECT_TRUE(lib->commands.join('\n').contains(QString::fromUtf8(c.payment)));
        const QString total = c.kind == 2 ? QStringLiteral("0.00") : QStringLiteral("90.00");
        EXPECT_TRUE(lib->commands.contains(QStringLiteral("formline fn200\tfl711\ts1 WARTOŚĆ:  ")
                                           + total.rightJustified(26)));
    }
}

TEST_F(PosnetDriverTest, ACopySaysSoUnderTheTitle)
{
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    receipt.Header().Copy = true;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        program.paper80mm = wide;
        lib->commands.clear();
        EXPECT_TRUE(driver->PrintConfirmation(receipt));
        ASSERT_GE(lib->commands.size(), 2);
        const QString prefix = wide ? QStringLiteral("formline fn201\tfl0\ts1") : QStringLiteral("formline fn200\tfl711\ts1");
        const int width = wide ? 54 : 38;
        // KOPIA is centred by padding. On the 38-wide form, (38 − 5) / 2 = 16 spaces go before it
        // and the rest after; on the 54-wide form it is 24 before.
        EXPECT_EQ(lib->commands[1], prefix + (QString((width - 5) / 2, u' ') + QStringLiteral("KOPIA")).leftJustified(width));
        // No trinit is sent: the confirmation is printed as a form only.
        EXPECT_TRUE(lib->commands.filter(QStringLiteral("trinit")).isEmpty());
    }
}

TEST_F(PosnetDriverTest, AFormLeftOpenIsEndedAndStartedOnceMore)
{
    // Code 2506 on formstart is logged as a form left unfinished. The driver sends formend and
    // starts once more, and the second formstart succeeds.
    lib->script(QStringLiteral("formstart"), {SimulatedPosnetLib::failure(2506), SimulatedPosnetLib::success()});
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    EXPECT_TRUE(driver->PrintConfirmation(receipt));
    EXPECT_EQ(lib->commands.mid(0, 3),
              (QStringList{"formstart fn200\tfh84\talPotwierdzenie sprzedaży dewiz", "formend fn200",
                           "formstart fn200\tfh84\talPotwierdzenie sprzedaży dewiz"}));
    EXPECT_TRUE(loggedLine("formstart error 2506 Formatka niezakończona"));

    // Refused a second time, or refused for another reason: nothing is printed.
    for (const auto &replies : {std::vector{2506, 2506}, std::vector{1001, 1001}}) {
        // A second 2506, or any other code, gets no further retry and no formline is sent.
        lib->commands.clear();
        lib->script(QStringLiteral("formstart"),
                    {SimulatedPosnetLib::failure(replies[0]), SimulatedPosnetLib::failure(replies[1])});
        EXPECT_FALSE(driver->PrintConfirmation(receipt));
        EXPECT_FALSE(lib->commands.join('\n').contains("formline"));
    }
}

TEST_F(PosnetDriverTest, AConfirmationIsPrintedOnlyWhenEveryCommandToItsEndSucceeded)
{
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    for (const char *failing : {"formline", "formend"}) {
        SCOPED_TRACE(failing);
        lib->commands.clear();
        lib->script(QString::fromLatin1(failing), {SimulatedPosnetLib::failure(1001)});
        EXPECT_FALSE(driver->PrintConfirmation(receipt));
        // formend is sent even after a failed formline, and a failed formend alone makes the
        // result false.
        EXPECT_EQ(lib->commands.last(), "formend fn200"); // the form is closed all the same
        lib->script(QString::fromLatin1(failing), {SimulatedPosnetLib::success()});
    }
}

TEST_F(PosnetDriverTest, VatRatesFromTheSevenFields)
{
    // The seven fields va to vg become rates with Index 1 to 7 in that order.
    lib->script(QStringLiteral("vatget"),
                {SimulatedPosnetLib::success({{"va", "23,00"}, {"vb", "8,00"}, {"vc", "5,00"}, {"vd", "0,00"},
                                              {"ve", "100,00"}, {"vf", "101,00"}, {"vg", "101,00"}})});
    QList<TStawkaVat> rates;
    ASSERT_TRUE(driver->VatTaxes(rates));
    ASSERT_EQ(rates.size(), 7);
    const struct {
        double value;
        const char *text;
        bool active;
    } expected[] = {{23, "23,00", true},    {8, "8,00", true},         {5, "5,00", true},        {0, "0,00", true},
                    {0, "Zwolniona", true}, {0, "Nie aktywna", false}, {0, "Nie aktywna", false}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rates[i].Index, i + 1);
        EXPECT_EQ(rates[i].Value, expected[i].value);
        EXPECT_EQ(rates[i].Text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(rates[i].Active, expected[i].active);
    }
    // sprn comes first: the mechanism must be ready before vatget is sent.
    EXPECT_EQ(lib->commands, (QStringList{"sprn", "vatget"}));

    // A busy mechanism or a refused command reads nothing.
    lib->script(QStringLiteral("sprn"), {SimulatedPosnetLib::success({{"pr", "1"}})});
    EXPECT_FALSE(driver->VatTaxes(rates));
    EXPECT_TRUE(rates.isEmpty());
    lib->script(QStringLiteral("sprn"), {SimulatedPosnetLib::success({{"pr", "0"}})});
    lib->script(QStringLiteral("vatget"), {SimulatedPosnetLib::failure(1001)});
    EXPECT_FALSE(driver->VatTaxes(rates));
}

TEST(PosnetVatRate, TheRateIsReadWithTheRegionalDecimalSeparator)
{
    // Rates are parsed with the pinned decimal separator. Under a comma "8,5" is 8.5; under a dot,
    // a comma text reads as 0.
    PinnedRegionalSettings polish;
    EXPECT_EQ(TPosnetPrinter::MakeVatRate(1, QStringLiteral("23,00")).Value, 23);
    EXPECT_EQ(TPosnetPrinter::MakeVatRate(1, QStringLiteral("8,5")).Value, 8.5);
    // Text that does not parse still gives an active rate of 0 that keeps the raw text.
    const TStawkaVat unreadable = TPosnetPrinter::MakeVatRate(2, QStringLiteral("x%"));
    EXPECT_EQ(unreadable.Value, 0);
    EXPECT_EQ(unreadable.Text, "x%");
    EXPECT_TRUE(unreadable.Active);

    RegionalSettings dot = RegionalSettings::polish();
    dot.decimalSeparator = QLatin1Char('.');
    PinnedRegionalSettings withDot(dot);
    EXPECT_EQ(TPosnetPrinter::MakeVatRate(1, QStringLiteral("23.00")).Value, 23);
    EXPECT_EQ(TPosnetPrinter::MakeVatRate(1, QStringLiteral("23,00")).Value, 0);
}

TEST_F(PosnetDriverTest, PrinterInfoNameAndDailyReport)
{
    lib->script(QStringLiteral("sid"), {SimulatedPosnetLib::success({{"nm", "Thermal XL"}, {"vr", "3.01"}})});
    // The info joins nm and vr with " ver ". The name is the nu field of scomm, and "?" when scomm
    // is refused.
    EXPECT_EQ(driver->GetPrinterInfo(), "Thermal XL ver 3.01");
    EXPECT_EQ(driver->GetPrinterName(), "ABC12345678");
    lib->script(QStringLiteral("scomm"), {SimulatedPosnetLib::failure(1001)});
    EXPECT_EQ(driver->GetPrinterName(), "?");

    lib->commands.clear();
    driver->PrintDailyReport();
    EXPECT_EQ(lib->commands,
              QStringList{QStringLiteral("dailyrep da") + TPosnetPrinter::FormatPosnetDate(QDate::currentDate())});
    // The report date is year, month and day, zero-padded and joined by dashes, with a trailing
    // dash.
    EXPECT_EQ(TPosnetPrinter::FormatPosnetDate(QDate(2026, 3, 5)), "2026-03-05-");
    // Sending dailyrep itself fails with code 12; this is logged and the connection is still
    // closed.
    lib->failSend(QStringLiteral("dailyrep"), 12);
    driver->PrintDailyReport();
    EXPECT_TRUE(loggedLine("Posnet-req: dailyrep = 12"));
    EXPECT_EQ(lib->calls.last(), "Disconnect");
}

TEST_F(PosnetDriverTest, ClockAndPeriodicReportAreNotOfferedAndLeaveThePrinterAlone)
{
    lib->calls.clear();
    // Neither call touches the library, not even Connect.
    driver->SyncClock();
    driver->PrintPeriodicReport(1, QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_TRUE(lib->calls.isEmpty());
    EXPECT_TRUE(driver->SupportsFreePrintouts());
}

TEST_F(PosnetDriverTest, TheDebugFlagStartsTheLibrarysLogOnce)
{
    // LogStart is sent only when Debug turns on and LogStop only when it turns off; repeating a
    // setting sends nothing.
    options.Debug = true;
    driver->SetConnection(options);
    driver->SetConnection(options);
    options.Debug = false;
    driver->SetConnection(options);
    driver->SetConnection(options);
    EXPECT_EQ(lib->calls, (QStringList{"LogStart 1|1", "LogStop"}));
}

} // namespace
