// The Novitus driver against the simulated control: the order of its calls, the
// scaling of prices, the status loop's questions, the receipt's error paths and
// the confirmation's lines.
#include "DriverFixture.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "lib/fiscal/novitus/TPosnetNovitusFiscalPrinter.h"
#include "platform/fiscal/SimulatedNovitusControl.h"

using namespace wx;
using namespace wx::fiscal;
using namespace wx::fiscal::test;

namespace {

class NovitusDriverTest : public DriverTest {
protected:
    // The fixture keeps a raw pointer to the simulated control before handing it to the driver, so
    // tests can script and inspect the device the driver owns. The pointer stays valid while
    // driver lives. The call list is cleared after SetConnection, so each test sees only the calls
    // its printout makes.
    NovitusDriverTest()
    {
        auto device = std::make_unique<SimulatedNovitusControl>();
        control = device.get();
        driver = std::make_unique<TPosnetNovitusFiscalPrinter>(program, std::move(device));
        driver->SetConnection(options);
        control->calls.clear();
    }

    // HUF at 0.0275 has two extra decimals and EUR at 4.25 needs no scaling; the total is 452.50.
    TReceipt twoLineReceipt() const
    {
        TReceipt receipt;
        receipt.AddLine(line("HUF", "1000", 0.0275, "27.50"));
        receipt.AddLine(line("EUR", "100", 4.25, "425.00"));
        return receipt;
    }

    // The calls from the receipt's beginning on.
    QStringList callsFrom(const QString &first) const
    {
        // Gives the calls from the first match on, or an empty list when first was never called,
        // so a missing step fails the comparison instead of indexing out of range.
        const qsizetype at = control->calls.indexOf(first);
        return at < 0 ? QStringList{} : control->calls.mid(at);
    }

    SimulatedNovitusControl *control = nullptr;
    std::unique_ptr<TPosnetNovitusFiscalPrinter> driver;
};

TEST(NovitusPortConfig, SerialAndNetworkStringsCharacterForCharacter)
{
    TFiscalIniOptions serial;
    // Default options: COM4 becomes /dev/ttyS3, and timeouts in seconds go out in milliseconds.
    EXPECT_EQ(TPosnetNovitusFiscalPrinter::BuildPortConfigString(serial),
              "PortName=/dev/ttyS3;DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=X;ReadTimeout=5000;"
              "WriteTimeout=5000;UseReadBuffer=1;");

    serial.Port = QStringLiteral("/dev/ttyUSB0");
    serial.Speed = 115200;
    serial.DataBits = 7;
    serial.StopBits = 2;
    serial.Parity = QStringLiteral("Even");
    serial.Flow = QStringLiteral("RTS / CTS");
    serial.Timeout = 3;
    serial.WriteTimeout = 7;
    // Parity and flow control go as their first letter, Even as E and RTS / CTS as R. Timeouts of
    // 3 and 7 seconds become 3000 and 7000.
    EXPECT_EQ(TPosnetNovitusFiscalPrinter::BuildPortConfigString(serial),
              "PortName=/dev/ttyUSB0;DataBits=7;Speed=115200;Parity=E;StopBits=2;FlowControl=R;ReadTimeout=3000;"
              "WriteTimeout=7000;UseReadBuffer=1;");

    TFiscalIniOptions network;
    network.Connection = TFiscalIniOptions::kNetworkConnection;
    network.IP = QStringLiteral("192.168.1.20");
    network.NetworkPort = 6001;
    network.ConnTimeout = 4;
    network.NetworkTimeout = 9;
    EXPECT_EQ(TPosnetNovitusFiscalPrinter::BuildPortConfigString(network),
              "PortName=TCP/IP;Host=192.168.1.20;Port=6001;ConnectionTimeout=4000;Timeout=9000;");

    // A connection kind that is neither serial (1) nor network gives an empty string.
    network.Connection = 3;
    EXPECT_EQ(TPosnetNovitusFiscalPrinter::BuildPortConfigString(network), "");
}

TEST_F(NovitusDriverTest, ReceiptSendsScaledLinesTheTotalAndClosesThePort)
{
    // Index 1 sends rate letter A in place of the default G.
    program.vatIndex = 1;
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    // Every printout opens the port first: the configuration string, the transmission log switched
    // off, the log folder, then activation.
    EXPECT_EQ(control->calls.mid(0, 4),
              (QStringList{QStringLiteral("PortConfigString ") + TPosnetNovitusFiscalPrinter::BuildPortConfigString(options),
                           QStringLiteral("LogTransmission False"),
                           QStringLiteral("LogFolderName ") + folders.support().GetCommonDataFolder(),
                           QStringLiteral("Active True")}));
    // A price of four decimals goes as 2.75 for 10 units of 100; 4.25 goes unchanged.
    EXPECT_EQ(callsFrom(QStringLiteral("QueryStatus")),
              (QStringList{"QueryStatus", "RefreshState", "ReadLastReceiptNumber", "ReceiptBegin",
                           "SaleLine HUF sprzedaż|A|27.50|szt|10|2.75",
                           "SaleLine EUR sprzedaż|A|425.00|szt|100|4.25", "FooterTxtSections",
                           "ReceiptEnd 452.50|452.50|0.00|0.00", "Close"}));
    // FooterTxtSections sends this three-line text although the program's footer is empty.
    EXPECT_EQ(control->footer, "Serdecznie zapraszamy\r\ndo częstego odwiedzania\r\nsieci naszych sklepów");
    // The status loop logs the flags it read from a ready printer.
    EXPECT_TRUE(loggedLine("PobierzStatusSprzetu - DLE = O True P False E False"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(NovitusDriverTest, TheDefaultVatIndexIsLetterGAndAPriceWithTwoDecimalsIsNotScaled)
{
    TReceipt receipt;
    receipt.AddLine(line("USD", "12.5", 3.9, "48.75"));
    EXPECT_TRUE(driver->PrintReceipt(receipt));
    // 12.5 at 3.9 has no extra decimals, so quantity and price go as given.
    EXPECT_TRUE(control->calls.contains("SaleLine USD sprzedaż|G|48.75|szt|12.5|3.9"));
}

// A per-100 line goes in lots of its unit. 12345 units at 1.52 per 100 are 123.45 lots of 100szt
// at 1.52. At 1.12345 the price has three extra decimals, so the lot grows to 100 × 1000 = 100000
// units. The quantity becomes 0.12345 and the price 1123.45, while the value stays 138.69.
TEST_F(NovitusDriverTest, ACurrencyQuotedPer100SellsInLotsOfItsUnitAndIsConfirmedAsTheCustomerBoughtIt)
{
    const TReceipt receipt = perHundredSale();
    EXPECT_TRUE(driver->PrintReceipt(receipt));
    EXPECT_EQ(callsFrom(QStringLiteral("ReceiptBegin")).mid(1, 2),
              (QStringList{"SaleLine HUF sprzedaż|G|187.64|100szt|123.45|1.52",
                           "SaleLine HUF sprzedaż|G|138.69|100000szt|0.12345|1123.45"}));

    EXPECT_TRUE(driver->PrintConfirmation(receipt));
    // The confirmation prints what the customer bought, in whole units and at the per-100 price.
    // Only lines with attribute 64 are compared.
    QStringList lines;
    for (const auto &[attribute, text] : control->printoutLines)
        if (attribute == 64)
            lines << text;
    // Quantities show blanks between thousands and two decimals; the last line is the total's
    // label.
    EXPECT_EQ(lines, (QStringList{"Waluta : HUF", "Ilość  : 12 345.00", "Cena   : 1.52 za 100szt", "Wartość: 187.64",
                                  "Waluta : HUF", "Ilość  : 12 345.00", "Cena   : 1.12345 za 100szt", "Wartość: 138.69",
                                  "WARTOŚĆ:"}));
}

TEST_F(NovitusDriverTest, AReceiptLeftOpenIsCancelledBeforeTheNewOneBegins)
{
    // With a receipt already open, the driver must cancel it after RefreshState and before
    // ReceiptBegin.
    control->receiptOpen = true;
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    const QStringList calls = callsFrom(QStringLiteral("RefreshState"));
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(calls[1], "ReceiptCancel");
    EXPECT_EQ(calls[3], "ReceiptBegin");
    EXPECT_TRUE(loggedLine("Anulowano otwarty paragon."));
}

TEST_F(NovitusDriverTest, AFailingLineCancelsTheReceiptLogsAndTellsTheCashier)
{
    // Line index 1, the second line, fails. The receipt is cancelled and the port closed, the
    // error text is logged with code 5, and one error box reaches the cashier.
    control->failingLine = 1;
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    const QStringList calls = callsFrom(QStringLiteral("ReceiptBegin"));
    EXPECT_EQ(calls.mid(2), (QStringList{"SaleLine EUR sprzedaż|G|425.00|szt|100|4.25", "ReceiptCancel", "Close"}));
    EXPECT_TRUE(loggedLine("Fiscal sale error Błąd symulowanej drukarki(5)"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    EXPECT_EQ(messages.last().text, "Błąd podczas fiskalizacji pozycji Błąd symulowanej drukarki");
}

TEST_F(NovitusDriverTest, AFailingEndIsLoggedAndToldAndTheReceiptIsNotPrinted)
{
    // The printer refused the end: the receipt is still open, nothing was printed.
    control->endSucceeds = false;
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    // The port is closed even after the failure.
    EXPECT_EQ(control->calls.last(), "Close");
    EXPECT_TRUE(loggedLine("Fiscal sale error Błąd symulowanej drukarki(5)"));
    EXPECT_EQ(messages.last().text, "Błąd podczas fiskalizacji paragonu Błąd symulowanej drukarki");
    // Nothing was printed, so the receipt number stays 0.
    EXPECT_EQ(control->lastReceiptNumber, 0);
}

TEST_F(NovitusDriverTest, AnEndWhoseAnswerIsLostIsSettledByAskingThePrinter)
{
    using Status = SimulatedNovitusControl::Status;
    // The printer starts at receipt 41; it prints receipt 42 but the reply to the end is lost.
    control->lastReceiptNumber = 41;
    control->endReplyLost = true;

    // The printer closed receipt 42: printed, whatever the lost answer said.
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_EQ(control->lastReceiptNumber, 42);
    // After the lost reply the driver asks for the status and the last receipt number again, then
    // closes the port, deciding as in the SettleUnconfirmedReceiptEnd cases.
    EXPECT_EQ(callsFrom(QStringLiteral("ReceiptEnd 452.50|452.50|0.00|0.00")),
              (QStringList{"ReceiptEnd 452.50|452.50|0.00|0.00", "QueryStatus", "RefreshState", "ReadLastReceiptNumber",
                           "Close"}));
    EXPECT_TRUE(loggedLine("Zakończenie paragonu bez potwierdzenia, ale drukarka wydrukowała paragon nr 42"));
    EXPECT_EQ(messages.count(), 0);

    // The printer stops answering after the end: nobody can say; the driver
    // neither reports a failure nor a receipt.
    control->statuses = {Status{}, Status{false}};
    EXPECT_THROW(driver->PrintReceipt(twoLineReceipt()), FiscalOutcomeUnknown);
    EXPECT_EQ(control->calls.last(), "Close");
    EXPECT_TRUE(loggedLine("Zakończenie paragonu bez potwierdzenia; nie wiadomo, czy drukarka wydrukowała paragon."));
    EXPECT_EQ(messages.count(), 0);

    // It answers but keeps its receipt number to itself: unknown as well.
    control->statuses = {Status{}};
    // The printer answers but no number can be read, so the outcome is unknown again.
    control->receiptNumberAnswers = false;
    EXPECT_THROW(driver->PrintReceipt(twoLineReceipt()), FiscalOutcomeUnknown);
}

TEST_F(NovitusDriverTest, AReceiptThatDoesNotBeginSendsNothingMore)
{
    control->beginSucceeds = false;
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    // A failed begin sends no sale lines; only Close follows.
    EXPECT_EQ(callsFrom(QStringLiteral("ReceiptBegin")), (QStringList{"ReceiptBegin", "Close"}));
}

TEST_F(NovitusDriverTest, APortThatDoesNotOpenIsLoggedWithTheControlsErrorText)
{
    // When the port does not open, no status is asked, the log carries the control's error text,
    // and info and VAT reading fail as well.
    control->opens = false;
    EXPECT_FALSE(driver->PrintReceipt(twoLineReceipt()));
    EXPECT_FALSE(control->calls.contains("QueryStatus"));
    EXPECT_TRUE(loggedLine("Nie otwarto portu drukarki Błąd symulowanej drukarki"));
    EXPECT_EQ(driver->GetPrinterInfo(), "");
    QList<TStawkaVat> rates;
    EXPECT_FALSE(driver->VatTaxes(rates));
}

TEST_F(NovitusDriverTest, TheStatusLoopAsksUntilThePrinterIsReady)
{
    using Status = SimulatedNovitusControl::Status;
    // Each status serves one query in turn: offline, out of paper, an error, then ready. Each
    // problem shows a message and the loop asks again after OK, so three OK answers are queued.
    control->statuses = {Status{true, false, false, false}, Status{true, true, true, false},
                         Status{true, true, false, true}, Status{}};
    messages.answer(kMrOk).answer(kMrOk).answer(kMrOk);
    EXPECT_TRUE(driver->PrintReceipt(twoLineReceipt()));
    ASSERT_EQ(messages.count(), 3);
    EXPECT_EQ(messages.requests()[0].text, "Drukarka fiskalna w trybie offline !!!\r\nWciśnij przycisk \"Gotowa\" na "
                                           "drukarce fiskalnej i naciśnij ENTER.");
    EXPECT_EQ(messages.requests()[1].text, "Brak papieru w drukarce fiskalnej\r\nwłóż papier i naciśnij ENTER.");
    EXPECT_EQ(messages.requests()[2].text, "Awaria mechanizmu/sterownika drukarki fiskalnej lub urządzenie nie "
                                           "podłączone!. Czy chcesz powtórzyć ?");
    // The offline message is a warning.
    EXPECT_EQ(messages.requests()[0].type, MsgDlgType::Warning);
    // Each status read is logged with its flags.
    for (const char *text : {"PobierzStatusSprzetu - DLE = O False P False E False",
                             "PobierzStatusSprzetu - DLE = O True P True E False",
                             "PobierzStatusSprzetu - DLE = O True P False E True"})
        EXPECT_TRUE(loggedLine(QString::fromUtf8(text))) << text;
}

TEST_F(NovitusDriverTest, CancelInTheStatusLoopAbortsSilentlyAndClosesThePort)
{
    // Cancel at the first message aborts with SilentAbort: no receipt begins and the port still
    // closes.
    control->statuses = {SimulatedNovitusControl::Status{true, false, false, false}};
    messages.answer(kMrCancel);
    EXPECT_THROW(driver->PrintReceipt(twoLineReceipt()), SilentAbort);
    EXPECT_FALSE(control->calls.contains("ReceiptBegin"));
    EXPECT_EQ(control->calls.last(), "Close");
}

TEST_F(NovitusDriverTest, APrinterThatDoesNotAnswerIsToldAndAbortsSilently)
{
    // A printer that gives no answer gets an error box and a silent abort before any report is
    // sent.
    control->statuses = {SimulatedNovitusControl::Status{false}};
    EXPECT_THROW(driver->PrintDailyReport(), SilentAbort);
    EXPECT_TRUE(loggedLine("PobierzStatusSprzetu - brak odpowiedzi z drukarki fiskalnej !!"));
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    EXPECT_EQ(messages.last().text, "Brak odpowiedzi z drukarki fiskalnej !!");
    EXPECT_FALSE(control->calls.join(' ').contains("DailyReport"));
    EXPECT_EQ(control->calls.last(), "Close");
}

TEST_F(NovitusDriverTest, ConfirmationOfAMixedTransactionPrintsTheBalanceAndTheMixedTitle)
{
    EXPECT_TRUE(driver->PrintConfirmation(mixedConfirmation(program)));

    QStringList printed;
    for (const auto &[attribute, text] : control->printoutLines)
        printed << QString::number(attribute) + QLatin1Char('|') + text;
    // The lines, written as attribute|text with a final newline, must match the golden file
    // exactly; a missing file gives a marker text that fails the comparison.
    EXPECT_EQ(printed.join(QLatin1Char('\n')) + QLatin1Char('\n'), golden("novitus-confirmation-mixed.txt"));
    // Right after the four port-opening calls come the raw command, the reading of its reply and
    // the start of new printout lines.
    EXPECT_EQ(control->calls.mid(4, 3),
              (QStringList{"RawCommand 0$e\\r\\r|-1|-1", "TakeReply 0", "NewPrintoutLines"}));
    // The printout carries the document text, the desk number 3 from the program settings and the
    // cashier.
    EXPECT_TRUE(control->calls.contains("NonFiscalPrintout -1|0|2026-03-05/17|Kasa 3|Anna Kasjer|-1"));
    EXPECT_EQ(control->calls.last(), "Close");
}

TEST_F(NovitusDriverTest, ConfirmationTitlesAndACompensationWithoutAnAmount)
{
    // Kind 0 is a purchase and kind 1 a sale. Each prints its title first with attribute 5 and the
    // amount 45.00 with attribute 133.
    for (const auto &[kind, title] : {std::pair{0, "POTWIERDZENIE ZAKUPU DEWIZ"}, std::pair{1, "POTWIERDZENIE SPRZEDAŻY DEWIZ"}}) {
        TReceipt receipt;
        fillHeader(receipt, static_cast<quint8>(kind));
        // The line is a purchase only for kind 0.
        receipt.AddLine(line("EUR", "10", 4.5, "45.00", kind == 0));
        EXPECT_TRUE(driver->PrintConfirmation(receipt));
        EXPECT_EQ(control->printoutLines.front(), std::make_pair(5, QString::fromUtf8(title)));
        EXPECT_NE(std::find(control->printoutLines.begin(), control->printoutLines.end(),
                            std::make_pair(133, QStringLiteral("45.00"))),
                  control->printoutLines.end());
    }

    // A sale and a purchase of 45.00 each balance to zero: no amount line is printed, and the
    // payment shows as compensation with attribute 68.
    TReceipt evened;
    fillHeader(evened, 2);
    evened.AddLine(line("EUR", "10", 4.5, "45.00"));
    evened.AddLine(line("USD", "10", 4.5, "45.00", true));
    EXPECT_TRUE(driver->PrintConfirmation(evened));
    bool amount = false;
    for (const auto &[attribute, text] : control->printoutLines)
        amount = amount || attribute == 133;
    EXPECT_FALSE(amount);
    EXPECT_NE(std::find(control->printoutLines.begin(), control->printoutLines.end(),
                        std::make_pair(68, QStringLiteral("SPOSÓB ZAPŁATY: KOMPENSATA"))),
              control->printoutLines.end());
}

TEST_F(NovitusDriverTest, ACopySaysSoUnderTheTitle)
{
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    // A copy adds KOPIA right under the title, also with attribute 5, and the confirmation begins
    // no fiscal receipt.
    receipt.Header().Copy = true;
    EXPECT_TRUE(driver->PrintConfirmation(receipt));
    ASSERT_GE(control->printoutLines.size(), 2u);
    EXPECT_EQ(control->printoutLines[0], std::make_pair(5, QStringLiteral("POTWIERDZENIE SPRZEDAŻY DEWIZ")));
    EXPECT_EQ(control->printoutLines[1], std::make_pair(5, QStringLiteral("KOPIA")));
    EXPECT_FALSE(control->calls.contains("ReceiptBegin"));
}

TEST_F(NovitusDriverTest, AFailedConfirmationIsLoggedWithItsName)
{
    control->printoutSucceeds = false;
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    EXPECT_FALSE(driver->PrintConfirmation(receipt));
    // The log line starts with the printout call's name and ends with the error code.
    EXPECT_TRUE(loggedLine("NonFiscalPrintout200 > Błąd symulowanej drukarki(5)"));
}

TEST_F(NovitusDriverTest, VatRatesWithUnusedAndExemptRates)
{
    // Per index 1 to 4 the printer reports 23, 8, -2 and -1; the expected results treat -2 as
    // exempt and -1 as unused.
    control->vatRates = {23, 8, -2, -1};
    // The list starts with a stale entry, so the size check shows that VatTaxes replaces the
    // list's content.
    QList<TStawkaVat> rates{TStawkaVat{9, 1, QStringLiteral("stara"), true}};
    ASSERT_TRUE(driver->VatTaxes(rates));
    ASSERT_EQ(rates.size(), 4);
    const struct {
        int index;
        double value;
        const char *text;
        bool active;
    } expected[] = {{1, 23, "23,00", true}, {2, 8, "8,00", true}, {3, 0, "Zwolniona", true}, {4, 0, "Nie używana", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rates[i].Index, expected[i].index);
        EXPECT_EQ(rates[i].Value, expected[i].value);
        EXPECT_EQ(rates[i].Text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(rates[i].Active, expected[i].active);
    }

    // A failed read empties the list, returns false and logs.
    control->vatReadSucceeds = false;
    EXPECT_FALSE(driver->VatTaxes(rates));
    EXPECT_TRUE(rates.isEmpty());
    EXPECT_TRUE(loggedLine("VatTaxex - nie udało się pobrac informacji kasowych."));
}

TEST_F(NovitusDriverTest, TheClockIsSetOnlyWhenTwoOrMoreWholeMinutesOff)
{
    // Offsets of the printer clock from now, in seconds: up to 119 either way is left alone, 121
    // or more gets the clock set.
    for (const auto &[seconds, set] : {std::pair{0, false}, std::pair{119, false}, std::pair{-119, false},
                                       std::pair{121, true}, std::pair{-180, true}}) {
        SCOPED_TRACE(seconds);
        control->calls.clear();
        // The clock is set relative to now, and a little time passes before SyncClock runs; the
        // cases keep at least a second's margin from 120.
        control->clock = QDateTime::currentDateTime().addSecs(seconds);
        const QDateTime before = control->clock;
        driver->SyncClock();
        EXPECT_EQ(control->calls.contains("SetClock"), set);
        if (set) {
            // The log shows the printer's time before the change, as a short date and a long time.
            EXPECT_TRUE(loggedLine(QStringLiteral("Synchronizacja czasu z durkarką fiskalną. Czas przed ")
                                   + formatShortDate(before.date()) + QLatin1Char(' ')
                                   + formatLongTime(before.time())));
        }
    }
    EXPECT_EQ(messages.count(), 0);

    // Ten minutes off with a refused setting shows a message.
    control->clock = QDateTime::currentDateTime().addSecs(600);
    control->clockSetSucceeds = false;
    driver->SyncClock();
    EXPECT_EQ(messages.last().text, "Drukarka fiskalna nie przyjęła ustawienia zegara.");
}

TEST_F(NovitusDriverTest, PrinterInfoNameAndReports)
{
    EXPECT_EQ(driver->GetPrinterName(), "Novitus");
    // The info holds the model and version read from the simulated printer, and is logged as well.
    EXPECT_EQ(driver->GetPrinterInfo(), "Novitus Symulator 1.00");
    EXPECT_TRUE(loggedLine("Drukarka fiskalna Novitus Symulator 1.00"));
    // With the status that drew the offline warning above, the info is empty and, unlike during a
    // receipt, no message is shown.
    control->statuses = {SimulatedNovitusControl::Status{true, false}};
    EXPECT_EQ(driver->GetPrinterInfo(), "");
    EXPECT_EQ(messages.count(), 0);

    control->statuses = {SimulatedNovitusControl::Status{}};
    driver->PrintDailyReport();
    // The daily report goes with today's date in ISO form, and the log shows it as a short date.
    EXPECT_TRUE(control->calls.contains(QStringLiteral("DailyReport ") + QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_TRUE(loggedLine(QStringLiteral("Raport dobowy drukarki z datą ") + formatShortDate(QDate::currentDate())));

    driver->PrintPeriodicReport(2, QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_TRUE(control->calls.contains("PeriodicReport 2|2026-01-01|2026-01-31"));
    // The log gives the end date before the start date.
    EXPECT_TRUE(loggedLine("Raport okresowy z drukarki  2026-01-31 2026-01-01"));
    EXPECT_TRUE(driver->SupportsFreePrintouts());
}

TEST_F(NovitusDriverTest, TheDebugFlagStartsTheTransmissionLogInTheLogFolder)
{
    // Debug turns on the transmission log into the application's log folder. SetConnection applies
    // it at once, and clearing the flag turns the log off.
    options.Debug = true;
    driver->SetConnection(options);
    EXPECT_TRUE(control->logTransmission);
    EXPECT_EQ(control->logFolder, log.log().LogFolder());
    options.Debug = false;
    driver->SetConnection(options);
    EXPECT_FALSE(control->logTransmission);
}

} // namespace
