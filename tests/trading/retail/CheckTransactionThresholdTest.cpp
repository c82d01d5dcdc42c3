// The value-threshold rule against a fresh database holding NBP fixings: the
// four results by mode, threshold, fixing and the cashier's answers, and what
// the cashier is told when a download asked for brings no rate.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/trading/rates/nbp/INbpDownloads.h"
#include "support/DatabaseTest.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// The messages are compared as whole texts, so any change to what the rule says must be made here
// too.
const QString kLimitText = QStringLiteral("Limit wartości transakcji został przekroczony o ");
const QString kRegisterText =
    QStringLiteral("Transakcja ponad progowa - wymagana rejestracja dla GIIF !\r\nCzy kontynuować ?");
const QString kNoTableText = QStringLiteral("Brak tabeli kursów NBP. Czy pobrać ją teraz ?");
// Starts with two CRLF pairs and is appended to each download-failure text. The loop below uses
// endsWith on it to recognise the warning.
const QString kNotCheckedText = QStringLiteral(
    "\r\n\r\nPróg wartości transakcji nie został sprawdzony. Jeśli transakcja go osiąga, zaznacz „Rejestracja dla "
    "Giif” i wprowadź dane klienta.");
// The error text the failing download returns, which the rule must pass on after a colon and CRLF.
const QString kNoConnection = QStringLiteral("Nie można połączyć się z serwerem api.nbp.pl");

// None returns false and adds nothing. FailsSaying returns false with kNoConnection. BringsUsd
// adds a USD row for 4 June and BringsOtherCurrency adds only EUR for that day, and both of these
// return true.
enum class Download { None, FailsSaying, BringsUsd, BringsOtherCurrency };

// The answers are queued in order for the scripted dialogs, and every one of them must be used.
struct ThresholdCase {
    const char *name;
    int mode;
    const char *threshold; // setting 84
    const char *currency;  // setting 85
    const char *value;
    std::vector<int> answers;
    Download download;
    // One of the kThreshold result constants that CheckTransactionThreshold returns.
    quint8 expected;
    std::vector<QString> messages; // texts asked or shown, in order
};

class CheckTransactionThresholdTest : public DatabaseTest, public ::testing::WithParamInterface<ThresholdCase> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The one fixing source, id 1, which every CURRENCYFIXING row below refers to.
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')");
        // The newest table is of 3 June; USD has only an older row.
        fixing("EUR", "2024-06-03", "4.3", "1");
        // HUF is quoted per 100 units, so a 100000 HUF threshold at 1.1 is 1100 PLN. A value of
        // 1100 is refused with an excess of 0, while 1099.99 passes.
        fixing("HUF", "2024-06-03", "1.1", "100");
        // A PRICEDIV of 0 gives the ZeroUnitsCountAsNoRate case: XDR is treated like a missing
        // rate, so the cashier is asked about a download.
        fixing("XDR", "2024-06-03", "5.2", "0");
        // Since USD has no row on the newest date, every USD case reaches the no-table question.
        // After BringsUsd, 1000 USD at 4.0 makes 4000 PLN, so a value of 4000 is refused with an
        // excess of 0.
        fixing("USD", "2024-05-31", "4.0", "1");
    }
    void fixing(const char *currency, const char *date, const char *rate, const char *priceDiv)
    {
        // The arguments are pasted straight into the SQL. The rate and divisor go in unquoted as
        // numbers, so callers pass numeric text.
        exec(QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
                            " values (1, '%1', '%2', %3, %4)")
                 .arg(QLatin1StringView(currency), QLatin1StringView(date), QLatin1StringView(priceDiv),
                      QLatin1StringView(rate)));
    }

    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    ScriptedMessages scripted;
    PinnedRegionalSettings regional;
};

TEST_P(CheckTransactionThresholdTest, GivesTheResultOfTheCase)
{
    const ThresholdCase &c = GetParam();
    // Mode 0 switches the rule off, and mode 1 refuses a value at or above the threshold. Other
    // modes (2 and 7 here) ask the cashier whether to go on with registration.
    params.Param(core::param::kValueAlertMode).SetAsInteger(c.mode);
    params.Param(core::param::kValueAlertThreshold).SetAsFloat(QString::fromLatin1(c.threshold).toDouble());
    params.Param(core::param::kValueAlertCurrency).SetAsString(QString::fromLatin1(c.currency));
    // The answers must be queued before the call, which uses them in order for each question it
    // asks.
    for (int answer : c.answers)
        scripted.answer(answer);
    int downloads = 0;
    // A fake NBP download that counts its calls. The rows it adds are dated 4 June, newer than the
    // 3 June table, and it returns either a failure with text or a plain bool.
    const NbpTableDownload download = [&]() -> NbpTableFetch {
        ++downloads;
        if (c.download == Download::BringsUsd)
            fixing("USD", "2024-06-04", "4.0", "1");
        else if (c.download == Download::BringsOtherCurrency)
            fixing("EUR", "2024-06-04", "4.3", "1");
        if (c.download == Download::FailsSaying)
            return {false, kNoConnection};
        return c.download != Download::None;
    };

    const quint8 result = CheckTransactionThreshold(*Money::parse(QString::fromLatin1(c.value)), service.GetSqlHelper(),
                                                    params, download);

    // For ExcessInShortestDecimalForm the excess is 4350.5 − 4300 = 50.5, shown as "50,5" with no
    // trailing zeros.
    EXPECT_EQ(result, c.expected);
    std::vector<QString> texts;
    for (const MessageRequest &request : scripted.requests()) {
        texts.push_back(request.text);
        // The limit is an error to dismiss, the rule not checked a warning to
        // acknowledge; the other two are yes/no questions.
        const bool limit = request.text.startsWith(kLimitText);
        // The warning is recognised by its ending, because it follows a text that changes with the
        // download's outcome.
        const bool notChecked = request.text.endsWith(kNotCheckedText);
        EXPECT_EQ(request.type, limit ? MsgDlgType::Error
                                : notChecked ? MsgDlgType::Warning
                                             : MsgDlgType::Confirmation)
            << qPrintable(request.text);
        EXPECT_EQ(request.buttons, limit ? MsgDlgButtons(MsgDlgBtn::Cancel)
                                   : notChecked ? MsgDlgButtons(MsgDlgBtn::OK)
                                                : (MsgDlgBtn::Yes | MsgDlgBtn::No))
            << qPrintable(request.text);
    }
    // Checks both the exact texts and the order in which the rule asked or showed them.
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(scripted.unanswered(), 0);
    // The download must run exactly when the first message was the no-table question and the
    // cashier's first answer was Yes. Declining, or never being asked, must fetch nothing.
    EXPECT_EQ(downloads > 0, c.messages.size() > 0 && c.messages.front() == kNoTableText && !c.answers.empty()
                                 && c.answers.front() == kMrYes);
}

// 1000 EUR at 4.3 is a threshold of 4300 PLN.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTransactionThresholdTest,
    ::testing::Values(
        ThresholdCase{"RuleOffNeedsNoFixing", 0, "1000", "USD", "99999", {}, Download::None, kThresholdPassed, {}},
        ThresholdCase{"BelowTheThreshold", 1, "1000", "EUR", "4299.99", {}, Download::None, kThresholdPassed, {}},
        ThresholdCase{"EqualIsRefusedInMode1", 1, "1000", "EUR", "4300", {}, Download::None, kThresholdRefused,
                      {kLimitText + "0"}},
        ThresholdCase{"ExcessInShortestDecimalForm", 1, "1000", "EUR", "4350.5", {}, Download::None, kThresholdRefused,
                      {kLimitText + "50,5"}},
        ThresholdCase{"OtherModeGoesOnWithRegistration", 2, "1000", "EUR", "4300", {kMrYes}, Download::None,
                      kThresholdRegister, {kRegisterText}},
        ThresholdCase{"OtherModeStoppedByTheCashier", 7, "1000", "EUR", "5000", {kMrNo}, Download::None,
                      kThresholdRefused, {kRegisterText}},
        ThresholdCase{"ZeroThresholdCatchesEveryValue", 2, "0", "EUR", "0.01", {kMrYes}, Download::None,
                      kThresholdRegister, {kRegisterText}},
        ThresholdCase{"RatePerHundredUnitsReached", 1, "100000", "HUF", "1100", {}, Download::None, kThresholdRefused,
                      {kLimitText + "0"}},
        ThresholdCase{"RatePerHundredUnitsBelow", 1, "100000", "HUF", "1099.99", {}, Download::None, kThresholdPassed, {}},
        ThresholdCase{"NoRowOnTheNewestDateDownloadDeclined", 1, "1000", "USD", "9000", {kMrNo}, Download::None,
                      kThresholdNoRate, {kNoTableText}},
        // The rule is skipped, but the cashier hears why and that nothing was checked.
        ThresholdCase{"NothingCouldBeFetched", 1, "1000", "USD", "9000", {kMrYes}, Download::None, kThresholdNoRate,
                      {kNoTableText, "Nie pobrano tabeli kursów NBP." + kNotCheckedText}},
        ThresholdCase{"TheDownloadsErrorIsShown", 2, "1000", "USD", "17000", {kMrYes}, Download::FailsSaying,
                      kThresholdNoRate, {kNoTableText, "Nie pobrano tabeli kursów NBP:\r\n" + kNoConnection + kNotCheckedText}},
        ThresholdCase{"FetchedTableWithoutTheCurrency", 1, "1000", "USD", "9000", {kMrYes},
                      Download::BringsOtherCurrency, kThresholdNoRate,
                      {kNoTableText, "Pobrana tabela NBP nie zawiera kursu USD." + kNotCheckedText}},
        ThresholdCase{"FetchedTableIsUsed", 1, "1000", "USD", "4000", {kMrYes}, Download::BringsUsd, kThresholdRefused,
                      {kNoTableText, kLimitText + "0"}},
        ThresholdCase{"ZeroUnitsCountAsNoRate", 1, "1000", "XDR", "9000", {kMrNo}, Download::None, kThresholdNoRate,
                      {kNoTableText}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Downloads whose every run fails as the downloader reports it.
class FailingDownloads : public INbpDownloads {
public:
    // Each entry point only counts a run and never adds rows, so every use looks like a failed
    // download.
    void DownloadNbpTables(const QDate &, const QDate &) override { ++runs; }
    void DownloadTodaysNbpTable(const QDate &) override { ++runs; }
    void DownloadCurrentNbpTable() override { ++runs; }
    const TNBPDownloadResult &LastNbpDownloadResult() const override { return m_last; }
    int runs = 0;

private:
    // The stored result reports failure and carries a timeout text, which the rule is expected to
    // show to the cashier.
    TNBPDownloadResult m_last{false, {}, QStringLiteral("Przekroczono czas oczekiwania na odpowiedź NBP")};
};

TEST_F(CheckTransactionThresholdTest, TheProgramsDownloadPassesTheDownloadersErrorOn)
{
    params.Param(core::param::kValueAlertMode).SetAsInteger(2);
    params.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("USD"));
    scripted.answer(kMrYes);
    FailingDownloads downloads;
    // CurrentNbpTableFetch adapts the downloads object into the fetch callback the rule takes.
    // Running it once and finding no rate gives kThresholdNoRate.
    EXPECT_EQ(CheckTransactionThreshold(*Money::parse(QStringLiteral("17000")), service.GetSqlHelper(), params,
                                        CurrentNbpTableFetch(&downloads)),
              kThresholdNoRate);
    EXPECT_EQ(downloads.runs, 1);
    // Two messages: the no-table question answered Yes, then the warning that carries the
    // downloader's own error.
    ASSERT_EQ(scripted.count(), 2);
    EXPECT_EQ(scripted.last().text, "Nie pobrano tabeli kursów NBP:\r\nPrzekroczono czas oczekiwania na odpowiedź NBP"
                                        + kNotCheckedText);
}

} // namespace
