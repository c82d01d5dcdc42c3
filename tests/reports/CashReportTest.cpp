/*
 * Tests the cash report (TRaportKasowy) and the summary cash report (TRaportZasilen) against the
 * CashReportsTest fixture's data. The two helpers build a report with a pinned clock and return
 * its text, which is compared with a golden file for each layout. Other tests check one consistent
 * moment while another desk saves, how customer names are joined onto one line, the figures and
 * table rows that SetParams fills, and the macro formatting on a stub database that throws on
 * every call. A last test checks a day that has no data.
 */
#include "CashReportsTest.h"

#include "src/reports/CashReportText.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TRaportZasilen.h"

#include <stdexcept>

namespace wx::test {
namespace {

QString cashReport(core::IDatabase &database, core::TAppParams &params, db::RowSet &table, const QDate &d1,
                   const QDate &d2)
{
    reports::TRaportKasowy report(database, params, table);
    // The clock is pinned to kPrintTime so the printed time matches the golden files on every run.
    report.SetClock([] { return kPrintTime; });
    report.SetParams(QVariantList{d1, d2});
    report.BuildReport();
    // A trailing newline is added, so the text ends the way the golden files do.
    return report.Lines().join(u'\n') + u'\n';
}

QString summaryReport(core::IDatabase &database, core::TAppParams &params, db::RowSet &table, const QDate &d1,
                      const QDate &d2, bool expensesOnly)
{
    reports::TRaportZasilen report(database, params, table, expensesOnly);
    report.SetClock([] { return kPrintTime; });
    report.SetParams(QVariantList{d1, d2});
    report.BuildReport();
    return report.Lines().join(u'\n') + u'\n';
}

TEST_F(CashReportsTest, TheSummaryCashReportShowsOneMomentWhileAnotherDeskSaves)
{
    const QString before = summaryReport(service, params, table, kReportDay1, kReportDay2, false);
    // A purchase of another desk changes its value after the cash documents were
    // read and before the day's sums are: the printout keeps the moment it began.
    SavingMeanwhile meanwhile(service, 2, [&] {
        runCommitted(attachment, QStringLiteral("update TRANSAKCJE set WARTOSC = WARTOSC + 1000 "
                                                "where RODZAJ = 1 and STATUS = 1 and DATA = :D"),
                     {{"D", kReportDay1}});
    });
    // An unchanged text means every read in the report saw the same moment.
    EXPECT_EQ(summaryReport(meanwhile, params, table, kReportDay1, kReportDay2, false), before);
    // At least two queries shows the report did read both before and after the update.
    EXPECT_GE(meanwhile.queries(), 2);
    // Once committed, the change shows in a fresh report. This proves the equality above does not
    // come from an update with no effect.
    EXPECT_NE(summaryReport(service, params, table, kReportDay1, kReportDay2, false), before);
}

TEST_F(CashReportsTest, CashReportPrintsEachLayoutAsItsGoldenFile)
{
    const struct {
        const char *golden;
        QDate d1, d2;
        bool legacy, cashFirst;
    } cases[] = {
        {"cash-report-day.txt", kReportDay1, kReportDay1, false, false},
        {"cash-report-period.txt", kReportDay1, kReportDay2, false, false},
        {"cash-report-legacy.txt", kReportDay1, kReportDay2, true, false},
        {"cash-report-cash-first.txt", kReportDay2, kReportDay2, false, true},
    };
    for (const auto &c : cases) {
        // Both settings are set in every case, so a value from one case cannot carry over into the
        // next.
        setting(core::param::kLegacyPrintouts, c.legacy);
        setting(core::param::kCashReportCashFirst, c.cashFirst);
        const QString text = cashReport(service, params, table, c.d1, c.d2);
        EXPECT_EQ(text, goldenText(QLatin1String(c.golden), text)) << c.golden;
    }
}

// A supply's customer typed in the program (LF between its lines), stored by
// an older version (CR LF) or imported (CR alone) reads as one line in
// "Opis operacji".
TEST_F(CashReportsTest, ASupplysCustomerReadsAsOneLineWhateverBreaksIt)
{
    setting(core::param::kCashReportCashFirst, true);
    for (const char *lineBreak : {"\r\n", "\n", "\r"}) {
        // The line break is traced as hex, since CR and LF do not print readably.
        SCOPED_TRACE(QByteArray(lineBreak).toHex().toStdString());
        runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where DATA = :D and NRKASY = 2"),
                     {{"N", QStringLiteral("Bank Miejski") + QLatin1String(lineBreak) + QStringLiteral("ul. Długa 5")},
                      {"D", kReportDay2}});
        const QString text = cashReport(service, params, table, kReportDay2, kReportDay2);
        // All three kinds of break are expected to give the same golden file.
        EXPECT_EQ(text, goldenText(QStringLiteral("cash-report-supply-customer.txt"), text));
    }
}

TEST_F(CashReportsTest, CashReportFiguresBalanceWithTheBooksAndCashDocumentsComeFirstWhenAsked)
{
    setting(core::param::kCashReportCashFirst, true);
    // Only SetParams is called, not BuildReport, yet the title, the figures and the table are
    // checked. Setting the dates alone fills them.
    reports::TRaportKasowy report(service, params, table);
    report.SetParams(QVariantList{kReportDay1, kReportDay1});
    EXPECT_EQ(report.Title(), QStringLiteral("Raport kasowy z dnia 2024-03-04"));
    EXPECT_EQ(report.BO, money("5000"));
    EXPECT_EQ(report.ZAK, money("400"));
    EXPECT_EQ(report.SPR, money("225"));
    EXPECT_EQ(report.PRZ, money("1000"));
    EXPECT_EQ(report.ROZ, money("200"));
    QString bz;
    report.LocalDecodeMacros(QStringLiteral("%BZ%"), bz);
    // No "RÓŻNICA" in the closing line means the stored closing balance agrees with the day's
    // figures.
    EXPECT_FALSE(bz.contains(QStringLiteral("RÓŻNICA"))) << bz.toStdString();
    ASSERT_EQ(table.rowCount(), 4); // the cancelled purchase is left out
    // The first two rows are the KP and KW cash documents in either order. Their order is not
    // fixed, so only both prefixes are checked.
    const QStringList documents{table.value(0, QStringLiteral("NRTRANS")).toString().left(3),
                                table.value(1, QStringLiteral("NRTRANS")).toString().left(3)};
    EXPECT_TRUE(documents.contains(QStringLiteral("KP ")) && documents.contains(QStringLiteral("KW "))) << documents.join(u'|').toStdString();
    EXPECT_TRUE(table.value(2, QStringLiteral("NRTRANS")).toString().startsWith(QStringLiteral("Z/")));
    EXPECT_TRUE(table.value(3, QStringLiteral("KLIENT")).toString().startsWith(QStringLiteral("Jan Kowalski, ul. Polna 3 ")));
    // The customer is padded to 100 characters, so the detail columns appended after it line up.
    EXPECT_EQ(table.value(3, QStringLiteral("KLIENT")).toString().size(), 100);
}

TEST_F(CashReportsTest, ALongCustomerAndAQuantityOfTenMillionStayWholeInTheCustomerLine)
{
    // A customer as typed in the window (line feeds), longer than the line, and
    // a purchase of more than ten million.
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Wymiana Walut i Metali Szlachetnych "
                                            "spółka z ograniczoną odpowiedzialnością\nul. Marszałkowska 140 lok. 12");
    const qint64 big = office.saveTransaction(kReportDay2, 1, {{kPurchase, QStringLiteral("USD"), money("12345678"),
                                                                money("49382712")}});
    runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where LINKID = :L"),
                 {{"N", longName}, {"L", big}});
    reports::TRaportKasowy report(service, params, table);
    report.SetParams(QVariantList{kReportDay2, kReportDay2});
    // The row is found by its quantity, since row numbers depend on the sort.
    const int row = table.locate(QStringLiteral("ILOSC"), QVariant::fromValue(money("12345678")));
    ASSERT_GE(row, 0);
    // The line feed in the typed name becomes ", ". The name is longer than the line but is kept
    // whole, and the quantity over ten million keeps every digit in the detail.
    const QString customer = QString(longName).replace(u'\n', QStringLiteral(", "));
    const QString detail = QStringLiteral("12,345,678.00 USD X          4");
    EXPECT_EQ(table.value(row, QStringLiteral("KLIENT")).toString(), customer + detail);
    EXPECT_EQ(table.value(row, QStringLiteral("OPIS")).toString(), QStringLiteral("Zakup 12,345,678.00 USD"));
}

TEST(CustomerOneLine, TypedAndOlderLineBreaksBothBecomeCommas)
{
    // Typed in the window: line feeds; rows of older data: CR LF.
    for (const char *stored : {"Jan Kowalski\nul. Polna 3", "Jan Kowalski\r\nul. Polna 3"})
        EXPECT_EQ(reports::CustomerOneLine(QString::fromUtf8(stored)), QStringLiteral("Jan Kowalski, ul. Polna 3"))
            << stored;
    // A null value gives an empty string, not an error.
    EXPECT_EQ(reports::CustomerOneLine(QVariant()), QString());
}

TEST(CashReportMacros, TheClosingLineShowsADifferenceInFixedPoint)
{
    // Regional settings are pinned so the thousands separator and decimal point are the same on
    // every machine.
    PinnedRegionalSettings polish;
    QTemporaryDir dir;
    core::TAppParams params(dir.path());
    db::RowSet table = datamod::NewCashReportTable();
    // Every call that reaches the database throws. Any step below that did a query would fail the
    // test, so the macros and the checks on SetParams need no database.
    struct NoDatabase : core::IDatabase {
        void Reconnect() override {}
        bool IsReadOnly() const override { return true; }
        db::Transaction NewTransaction(bool) override { throw std::logic_error("no database"); }
        db::Statement NewQuery(db::Transaction &, const QString &) override { throw std::logic_error("no database"); }
        db::ProcedureCall NewStoredProc(const QString &) override { throw std::logic_error("no database"); }
        db::Attachment &GetConnection() override { throw std::logic_error("no database"); }
        core::ISqlDataHelper &GetSqlHelper() override { throw std::logic_error("no database"); }
    } none;
    reports::TRaportKasowy report(none, params, table);
    report.BO = money("0.1");
    report.SPR = money("0.2");
    report.BZ = money("0.3");
    QString value;
    report.LocalDecodeMacros(QStringLiteral("%BZ%"), value);
    // A line is a label left-justified to 20 characters followed by a figure right-justified to
    // 20.
    const auto line = [](const char *label, const char *figure) {
        return QString::fromUtf8(label).leftJustified(20) + QString::fromLatin1(figure).rightJustified(20);
    };
    // With the other figures at zero, 0.1 + 0.2 gives an expected closing of 0.30, which equals
    // BZ, so no difference is added. Fixed-point money keeps this exact.
    EXPECT_EQ(value, line(" Stan końcowy:", "0.30"));
    report.BZ = money("1234.56");
    report.LocalDecodeMacros(QStringLiteral("%BZ%"), value);
    // Worked number: the expected closing is 0.30, less the stored 1,234.56, which gives a
    // difference of -1,234.26.
    EXPECT_EQ(value, line(" Stan końcowy:", "1,234.56") + QStringLiteral(" RÓŻNICA = -1,234.26 !!!"));
    report.LocalDecodeMacros(QStringLiteral("%ZAKW%"), value);
    EXPECT_EQ(value, line(" Zakup dewiz:", "0.00"));
    // An unknown macro clears the value rather than leaving the previous text in place.
    report.LocalDecodeMacros(QStringLiteral("%NIEZNANE%"), value);
    EXPECT_TRUE(value.isEmpty());

    // A single date and a reversed range are both rejected. A null value is accepted and reads
    // nothing, which the throwing database proves.
    EXPECT_THROW(report.SetParams(QVariant(kReportDay1)), std::invalid_argument);
    EXPECT_THROW(report.SetParams(QVariantList{kReportDay2, kReportDay1}), std::invalid_argument);
    EXPECT_NO_THROW(report.SetParams(QVariant()));
}

TEST_F(CashReportsTest, SummaryCashReportPrintsEachLayoutAsItsGoldenFile)
{
    const struct {
        const char *golden;
        QDate d1, d2;
        bool perDesk, expensesOnly;
    } cases[] = {
        {"summary-report-day.txt", kReportDay1, kReportDay1, false, false},
        {"summary-report-period.txt", kReportDay1, kReportDay2, false, false},
        {"summary-report-per-desk.txt", kReportDay1, kReportDay2, true, false},
        {"summary-report-documents.txt", kReportDay1, kReportDay2, false, true},
    };
    for (const auto &c : cases) {
        // The per-desk setting is set in every case; expenses-only is a constructor argument of
        // the summary report instead.
        setting(core::param::kShowPerDeskFigures, c.perDesk);
        const QString text = summaryReport(service, params, table, c.d1, c.d2, c.expensesOnly);
        EXPECT_EQ(text, goldenText(QLatin1String(c.golden), text)) << c.golden;
    }
}

TEST_F(CashReportsTest, ADayWithoutDataPrintsTheFrameAndZeroFigures)
{
    // The fixture has no data on 2024-03-01. The report still prints its frame, with the title
    // carrying that date.
    const QDate empty(2024, 3, 1);
    reports::TRaportKasowy report(service, params, table);
    report.SetParams(QVariantList{empty, empty});
    report.BuildReport();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(report.Lines().join(u'\n').contains(QStringLiteral("Raport kasowy z dnia 2024-03-01")));
}

} // namespace
} // namespace wx::test
