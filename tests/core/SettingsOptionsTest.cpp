/*
 * Tests the pieces behind the settings windows. These include each window's list of setting codes,
 * and drafts that hold a window's edits until a save applies them. They also include the save
 * functions, with their database writes, lock conflicts and desk-number changes, and the pure
 * checks for desk numbers, footer text, Pzkan currency lists and program options. The database
 * tests open each workstation through start, which attaches to the test database and loads a
 * TAppParams for a given desk, so a second start reads back only what a save actually stored. A
 * SettingsDraft is built from a TAppParams and a window's codes, edited with Set, then passed with
 * a SettingsServices wrapping the same parameters to SaveSettings, SaveProgramOptions or
 * SaveLocalSettings. The GDPR clause and VAT rate tests work on files in temporary folders.
 */
#include "src/core/options/DeskNumberCheck.h"
#include "src/core/options/FooterText.h"
#include "src/core/options/GdprRtfClause.h"
#include "src/core/options/PzkanCurrencyList.h"
#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/VatRateList.h"

#include "lib/base/InputFile.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include "core/SettingsServiceFakes.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// A value of the setting's kind that differs from `current`.
QVariant otherValue(const TAppParam &param, const QVariant &current)
{
    // Each kind yields a value that cannot equal current. An integer of 1 becomes 2 and any other
    // integer becomes 1, a float gains 1.25, and a string carries the setting's own code. A kind
    // outside these four falls through to an invalid QVariant.
    switch (param.Kind()) {
    case ParamKind::Boolean:
        return !current.toBool();
    case ParamKind::Integer:
        return current.toInt() == 1 ? 2 : 1;
    case ParamKind::Float:
        return current.toDouble() + 1.25;
    case ParamKind::String:
        return QStringLiteral("Wartość %1").arg(param.Code());
    }
    return {};
}

// Every database test shares one test database, a temporary application folder for the parameters'
// files, and scripted message boxes whose requests the tests inspect afterwards.
class SettingsWindowsDatabaseTest : public test::DatabaseTest {
protected:
    struct Workstation {
        std::unique_ptr<AttachedDatabase> connection;
        std::unique_ptr<TAppParams> params;
    };
    // The desk number is set before LoadAll because local settings are kept per desk; a later test
    // reads font size 11 under desk 4 but 16 under desk 1. Each call makes its own attachment, so
    // a fresh Workstation sees only what was stored in the database.
    Workstation start(int deskNo)
    {
        Workstation station{std::make_unique<AttachedDatabase>(database.attach()),
                            std::make_unique<TAppParams>(appDir.path())};
        station.params->Login().SetDeskNo(deskNo);
        station.params->LoadAll(*station.connection);
        return station;
    }

    QTemporaryDir appDir;
    // Records every message the code under test shows; tests check its count and its last text.
    ScriptedMessages messages;
};

} // namespace

// Walks every window's code list. No list may be empty, each code must name a known setting, and
// no code may appear in two windows.
TEST(SettingsWindowCodes, EveryCodeIsASettingAndBelongsToOneWindow)
{
    QTemporaryDir appDir;
    TAppParams params(appDir.path());
    QSet<int> seen;
    for (const SettingsWindow window : kSettingsWindows) {
        ASSERT_FALSE(SettingsWindowCodes(window).empty());
        for (const int code : SettingsWindowCodes(window)) {
            EXPECT_NE(params.ParamByCode(code), nullptr) << code;
            EXPECT_FALSE(seen.contains(code)) << code << " in two windows";
            seen.insert(code);
        }
    }
    // The expected total is the sum of the windows' list sizes, so adding or moving a code means
    // changing this sum.
    EXPECT_EQ(seen.size(), 4 + 12 + 1 + 39 + 6);
}

TEST_F(SettingsWindowsDatabaseTest, EveryWindowsSettingSurvivesASaveAndALoad)
{
    Workstation desk = start(3);
    SettingsServices services(*desk.params);
    for (const SettingsWindow window : kSettingsWindows) {
        // A fresh draft per window, so each save carries only that window's codes.
        SettingsDraft draft(*desk.params, SettingsWindowCodes(window));
        for (const int code : SettingsWindowCodes(window))
            draft.Set(code, otherValue(desk.params->Param(code), draft.Value(code)));
        // The automatic login's cashier and restriction are written only while it is on.
        if (window == SettingsWindow::Program)
            draft.Set(param::kAutoLogin, true);
        // Every code got a value different from the loaded one, so a setting the save skipped
        // would show up below as a mismatch.
        ASSERT_TRUE(SaveSettings(services, draft, false)) << int(window);

        // A second workstation on the same desk reloads from the database, so the check is on
        // stored values rather than on the in-memory ones.
        Workstation again = start(3);
        for (const int code : SettingsWindowCodes(window))
            EXPECT_EQ(again.params->Param(code).Value(), draft.Value(code)) << code;
    }
    // No save along the way may have asked the user anything.
    EXPECT_TRUE(messages.requests().empty());
}

TEST_F(SettingsWindowsDatabaseTest, ADraftChangesNothingUntilItIsApplied)
{
    Workstation desk = start(1);
    SettingsDraft draft(*desk.params, SettingsWindowCodes(SettingsWindow::Behavior));
    draft.Set(param::kConfirmAbandonEmptyTransaction, false);
    draft.Set(param::kRateDisplayFormat, QStringLiteral("0.0000"));
    // The draft's change is not yet visible in the parameters it was made from.
    EXPECT_TRUE(desk.params->Param(param::kConfirmAbandonEmptyTransaction).GetAsBoolean());
    // Automatic login belongs to the Program window, not Behavior, so this draft refuses it with
    // out_of_range.
    EXPECT_THROW(draft.Set(param::kAutoLogin, true), std::out_of_range);

    SettingsServices services(*desk.params);
    ASSERT_TRUE(SaveSettings(services, draft, false));
    // Only after SaveSettings do both changes reach the database.
    Workstation again = start(1);
    EXPECT_FALSE(again.params->Param(param::kConfirmAbandonEmptyTransaction).GetAsBoolean());
    EXPECT_EQ(again.params->Param(param::kRateDisplayFormat).GetAsString(), QStringLiteral("0.0000"));
}

TEST_F(SettingsWindowsDatabaseTest, WithoutAutomaticLoginTheCashierAndRestrictionKeepTheirStoredValues)
{
    Workstation desk = start(1);
    // Stores cashier 5 and the restricted flag directly, outside any window, as the values a later
    // save must leave alone.
    desk.params->Param(param::kAutoLoginCashierId).SetAsInteger(5);
    desk.params->Param(param::kAutoLoginRestricted).SetAsBoolean(true);
    ASSERT_TRUE(desk.params->Save({param::kAutoLoginCashierId, param::kAutoLoginRestricted}));

    SettingsDraft draft(*desk.params, SettingsWindowCodes(SettingsWindow::Program));
    draft.Set(param::kAutoLogin, false);
    draft.Set(param::kAutoLoginCashierId, 2);
    draft.Set(param::kAutoLoginRestricted, false);
    SettingsServices services(*desk.params);
    // With automatic login switched off, the cashier 2 and the false flag set in the draft are not
    // written, so a reload still finds 5 and true.
    ASSERT_TRUE(SaveProgramOptions(services, draft));

    Workstation again = start(1);
    EXPECT_EQ(again.params->Param(param::kAutoLoginCashierId).GetAsInteger(), 5);
    EXPECT_TRUE(again.params->Param(param::kAutoLoginRestricted).GetAsBoolean());
}

// The alarm threshold of "Inne ustawienia" saved while another desk holds it:
// refused, and nothing of it in force at this desk or stored by a later save of
// one setting or of another window; the window's copy keeps it for another try.
TEST_F(SettingsWindowsDatabaseTest, ARefusedSaveLeavesNothingInForceAndLaterSavesStoreOnlyTheirOwn)
{
    Workstation desk = start(1);
    TAppParams &params = *desk.params;
    params.Param(param::kValueAlertThreshold).SetAsFloat(15000);
    ASSERT_TRUE(params.Save({param::kValueAlertThreshold}));
    // The mode's stored value, to compare against after the draft changes it to 2 and the save is
    // refused.
    const int storedMode = params.Param(param::kValueAlertMode).GetAsInteger();
    int applied = 0;
    // Counts OnApply signals, so the test can show that a refused save applies nothing.
    QObject::connect(&params, &TAppParams::OnApply, [&] { ++applied; });
    SettingsServices services(params);

    // A second attachment updates one shared (LOCAL = 0) row inside a read-write transaction and
    // leaves it uncommitted. A save touching that row therefore meets another desk's pending write
    // until the rollback below.
    db::Attachment other = database.attach();
    db::Transaction writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    other.prepare(writing, "update PARAMS set PARVALUE = '15000.000000' where PARID = 84 and LOCAL = 0").execute(writing);
    SettingsDraft window(params, SettingsWindowCodes(SettingsWindow::Program));
    window.Set(param::kValueAlertMode, 2);
    window.Set(param::kValueAlertThreshold, 16000.0);
    // The save is refused with exactly one message: the conflict text, a blank line, then the note
    // that the window keeps the changes.
    EXPECT_FALSE(SaveProgramOptions(services, window));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, kSettingsMetAnotherDesk + QStringLiteral("\r\n\r\n") + kSettingsKeptInWindow);
    // Neither setting changed in memory, and OnApply never fired, while the draft still holds
    // 16000 for a second try.
    EXPECT_EQ(params.Param(param::kValueAlertThreshold).GetAsFloat(), 15000.0);
    EXPECT_EQ(params.Param(param::kValueAlertMode).GetAsInteger(), storedMode);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(window.Float(param::kValueAlertThreshold), 16000.0);
    // Releasing the other desk's row lets the later saves go through.
    writing.rollback();

    // The export folder, then another window.
    params.Param(param::kLastExportFolder).SetAsString(QStringLiteral("/srv/eksport"));
    // Saves one unrelated setting; it must not also store the refused threshold or mode.
    ASSERT_TRUE(params.Save({param::kLastExportFolder}));
    SettingsDraft behavior(params, SettingsWindowCodes(SettingsWindow::Behavior));
    behavior.Set(param::kConfirmTransactionSave, false);
    // Likewise, a save of the Behavior window must store only its own change.
    ASSERT_TRUE(SaveSettings(services, behavior, true));
    {
        // Desk 2 reads the database fresh. It sees the export folder and the behavior change, but
        // not the refused threshold or mode.
        Workstation again = start(2);
        EXPECT_EQ(again.params->Param(param::kValueAlertThreshold).GetAsFloat(), 15000.0);
        EXPECT_EQ(again.params->Param(param::kValueAlertMode).GetAsInteger(), storedMode);
        EXPECT_EQ(again.params->Param(param::kLastExportFolder).GetAsString(), QStringLiteral("/srv/eksport"));
        EXPECT_FALSE(again.params->Param(param::kConfirmTransactionSave).GetAsBoolean());
    }

    // The window's second try, with nobody in the way.
    EXPECT_TRUE(SaveProgramOptions(services, window));
    // The same draft, saved again once the lock is gone, now takes effect in memory and in the
    // database, without another message.
    EXPECT_EQ(params.Param(param::kValueAlertThreshold).GetAsFloat(), 16000.0);
    EXPECT_EQ(start(2).params->Param(param::kValueAlertThreshold).GetAsFloat(), 16000.0);
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(SettingsWindowsDatabaseTest, ANewDeskNumberStoresTheLocalSettingsUnderItAndMovesTheWorkstation)
{
    Workstation desk = start(1);
    // Records each desk number handed to the system tools, and can be made to refuse them.
    test::RecordingSystemTools tools;
    QList<bool> cashWindow;
    // Collects each CashWindowApplied signal, so the test can check that the cash value window was
    // turned on.
    QObject::connect(desk.params.get(), &TAppParams::CashWindowApplied, [&](bool visible) { cashWindow << visible; });
    SettingsServices services(*desk.params);
    services.systemTools = &tools;
    int refreshed = 0;
    services.refreshCashDisplay = [&] { ++refreshed; };

    SettingsDraft draft(*desk.params, SettingsWindowCodes(SettingsWindow::Local));
    draft.Set(param::kEditFontSize, 11);
    draft.Set(param::kShowCashValueWindow, true);
    // Saving under desk 4 asks the tools for 4 once, moves this workstation's login to desk 4,
    // applies the cash window and refreshes the cash display once.
    ASSERT_TRUE(SaveLocalSettings(services, draft, 4));
    EXPECT_EQ(tools.numbers, QList<int>{4});
    EXPECT_EQ(desk.params->Login().DeskNo(), 4);
    ASSERT_FALSE(cashWindow.isEmpty());
    EXPECT_TRUE(cashWindow.last());
    EXPECT_EQ(refreshed, 1);
    // The local font size is stored under desk 4 only; desk 1 still reads 16.
    EXPECT_EQ(start(4).params->EditFontSize(), 11);
    EXPECT_EQ(start(1).params->EditFontSize(), 16) << "the old desk keeps its own";

    // The same number again: the tools are asked (and leave the row as it is).
    ASSERT_TRUE(SaveLocalSettings(services, draft, 4));
    // The tools are asked again even though the number did not change.
    EXPECT_EQ(tools.numbers, QList<int>({4, 4}));

    // A number the tools refuse: nothing is written, neither here nor under it.
    tools.refuses = true;
    draft.Set(param::kEditFontSize, 13);
    // The refused save returns false. The desk stays 4 and the font size stays 11 in memory,
    // nothing is stored under 6 and nothing changes under 4. The cash display is still refreshed,
    // bringing the count to 2.
    EXPECT_FALSE(SaveLocalSettings(services, draft, 6));
    EXPECT_EQ(desk.params->Login().DeskNo(), 4);
    EXPECT_EQ(desk.params->EditFontSize(), 11);
    EXPECT_EQ(start(6).params->EditFontSize(), 16);
    EXPECT_EQ(start(4).params->EditFontSize(), 11);
    EXPECT_EQ(refreshed, 2);
    tools.refuses = false;

    // Without the system tools the desk number stays.
    services.systemTools = nullptr;
    // With no system tools the save still succeeds, but the login stays on desk 4, not 7.
    ASSERT_TRUE(SaveLocalSettings(services, draft, 7));
    EXPECT_EQ(desk.params->Login().DeskNo(), 4);
}

TEST(GdprRtfClause, AStoredClauseThatCannotBeReadIsLeftUntilAnotherTakesItsPlace)
{
    QTemporaryDir folder;
    TemporaryAppLog log;
    // The fixed name of the stored clause inside the folder; every step below reads or writes this
    // one file.
    const QString path = GdprRtfPath(folder.path());

    // None stored: saving leaves an empty file, as the window's save always writes it.
    GdprRtfClause none = GdprRtfClause::Stored(folder.path());
    EXPECT_TRUE(none.Unread().isEmpty());
    // Writing a clause with nothing stored produces an empty file and no error text.
    EXPECT_TRUE(none.WriteTo(folder.path()).isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 0);

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over kInputFileLimit makes the stored file unreadable to Stored.
        file.write(QByteArray(int(kInputFileLimit) + 1, 'x'));
    }
    GdprRtfClause unread = GdprRtfClause::Stored(folder.path());
    // Unread holds a non-empty text when the stored file could not be read, and Html is then
    // empty.
    EXPECT_FALSE(unread.Unread().isEmpty());
    EXPECT_TRUE(unread.Html().isEmpty());
    // Writing such a clause back reports no error and leaves the oversized file untouched.
    EXPECT_TRUE(unread.WriteTo(folder.path()).isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), kInputFileLimit + 1) << "not overwritten with nothing";
    // Clear drops the unread state, so the next write replaces the file with an empty one.
    unread.Clear();
    EXPECT_TRUE(unread.WriteTo(folder.path()).isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// The headers window shows a clause saved with a byte-order mark by its words
// and writes its bytes back as they came.
TEST(GdprRtfClause, AClauseWithAByteOrderMarkShowsItsWordsAndKeepsItsBytes)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("z-edytora.rtf"));
    // The clause begins with a byte-order mark ahead of the RTF header.
    const QByteArray bytes = "\xef\xbb\xbf{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Administratorem danych jest kantor.\\par}";
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    GdprRtfClause clause;
    ASSERT_TRUE(clause.LoadFrom(source).isEmpty());
    // Html shows only the paragraph's words, with no mark and no RTF control words.
    EXPECT_EQ(clause.Html(), QStringLiteral("<p>Administratorem danych jest kantor.</p>"));
    ASSERT_TRUE(clause.WriteTo(folder.path()).isEmpty());
    QFile written(GdprRtfPath(folder.path()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The written file matches the source byte for byte, mark included.
    EXPECT_EQ(written.readAll(), bytes);
}

TEST(SettingsChecks, DeskNumbers)
{
    // Desk 2 is held by another workstation and desk 3 by this one. Its holder name differs from
    // the own name passed below only in letter case.
    const auto holderOf = [](int deskNo) {
        return deskNo == 2 ? QStringLiteral("KASA-DRUGA") : deskNo == 3 ? QStringLiteral("TUTAJ") : QString();
    };
    const struct {
        const char *text;
        int deskNo;
        const char *problemStart;
    } cases[] = {
        {"5", 5, ""},
        {" 6 ", 6, ""},
        {"3", 3, ""}, // this workstation's own number, in another letter case
        {"2", 0, "Numer kasy 2 ma już stanowisko KASA-DRUGA."},
        {"0", 0, "Numer kasy \"0\" nie jest"},
        {"-1", 0, "Numer kasy \"-1\" nie jest"},
        {"abc", 0, "Numer kasy \"abc\" nie jest liczbą całkowitą"},
        {"", 0, "Numer kasy \"\" nie jest"},
        {"1.5", 0, "Numer kasy \"1.5\""},
    };
    for (const auto &c : cases) {
        // Each case expects the parsed number, or 0 when refused, and the opening of the problem
        // text. Surrounding spaces are trimmed, so " 6 " gives 6.
        const DeskNumberCheck check = CheckDeskNumber(QString::fromUtf8(c.text), holderOf, QStringLiteral("tutaj"));
        EXPECT_EQ(check.deskNo, c.deskNo) << c.text;
        const QString start = QString::fromUtf8(c.problemStart);
        // Only the problem's opening, left(start.size()), is compared, so text after it is not
        // checked; emptiness is checked separately on the next line.
        EXPECT_EQ(check.problem.left(start.size()), start) << c.text;
        EXPECT_EQ(check.problem.isEmpty(), *c.problemStart == 0) << c.text;
    }
}

TEST(SettingsChecks, FooterCountsItsLineBreaksAgainstTheLimit)
{
    // Each line counts its characters plus two for the CR LF written after it, against a limit of
    // 512. So 509 characters leave 512 - 511 = 1, 510 leave 0 and 600 leave -90, and a footer with
    // 0 left is expected not to fit.
    const struct {
        QString editorText;
        int left;
        bool fits;
    } cases[] = {
        {QString(510, QLatin1Char('x')), 0, false},
        {QString(509, QLatin1Char('x')), 1, true},
        {QString(509, QLatin1Char('x')) + QLatin1Char('\n'), 1, true},
        {QStringLiteral("a\nb"), 512 - 6, true},
        {QString(), 512, true},
        {QString(600, QLatin1Char('x')), -90, false},
    };
    for (const auto &c : cases) {
        // A trailing newline adds no empty line, since 509 characters plus a newline still leave
        // 1. Empty text gives no line at all, leaving the full 512.
        const QStringList lines = EditorLines(c.editorText);
        EXPECT_EQ(FooterCharactersLeft(lines), c.left) << c.editorText.size();
        EXPECT_EQ(FooterFits(lines), c.fits) << c.editorText.size();
    }
    EXPECT_EQ(FooterCounterText(EditorLines(QString(509, QLatin1Char('x')))), QStringLiteral("Pozostało 1 znaków"));
    // FooterSettingText ends every line, the empty one included, with CR LF.
    EXPECT_EQ(FooterSettingText({QStringLiteral("Dziękujemy"), QString()}), QStringLiteral("Dziękujemy\r\n\r\n"));
    // Stored by this window with CR LF after each line; elsewhere with LF or CR.
    for (const char *stored : {"Dziękujemy\r\nZapraszamy\r\n", "Dziękujemy\nZapraszamy", "Dziękujemy\rZapraszamy\r"})
        EXPECT_EQ(FooterLines(QString::fromUtf8(stored)),
                  QStringList({QStringLiteral("Dziękujemy"), QStringLiteral("Zapraszamy")}))
            << stored;
    // An empty stored setting yields no lines.
    EXPECT_TRUE(FooterLines(QString()).isEmpty());
}

TEST(SettingsChecks, PzkanListTakesOnlyTheOfficesCurrenciesOtherThanPln)
{
    // The office's currencies; PLN is among them but may not be chosen.
    const QStringList office = {"PLN", "EUR", "USD", "GBP", "XAU"};
    const struct {
        const char *chosen;
        const char *list;
        bool refused;
    } cases[] = {
        {"EUR;USD;", "EUR;USD", false},
        {"EUR;USD;EUR", "EUR;USD", false},
        {"", "", false},
        {"PLN;EUR;", "", true},
        {"CHF;", "", true}, // not a currency of the office
        {"eur;", "", true},
        {"EU<R>;", "", true},
        {"EURO;", "", true},
    };
    for (const auto &c : cases) {
        // Duplicates are dropped and the trailing semicolon removed, so EUR;USD;EUR becomes
        // EUR;USD. Codes must match the office's entries exactly, so lower case, extra characters
        // and unknown codes are refused, and any refusal yields an empty list with a problem text.
        const PzkanListCheck check = CheckPzkanCurrencyList(QString::fromLatin1(c.chosen), office);
        EXPECT_EQ(check.list, QString::fromLatin1(c.list)) << c.chosen;
        EXPECT_EQ(!check.problem.isEmpty(), c.refused) << c.chosen;
    }
}

TEST(SettingsChecks, ProgramOptionsRefuseWhatCannotWork)
{
    QTemporaryDir appDir;
    TAppParams params(appDir.path());
    // An empty supportsFreePrintouts means no fiscal printer is chosen, and then printing
    // purchases on it raises no problem.
    struct Case {
        const char *name;
        std::function<void(SettingsDraft &)> change;
        std::function<bool()> supportsFreePrintouts;
        const char *problem;
    };
    // Automatic login is refused both with the cashier left as loaded and with cashier 0, while
    // cashier 3 passes. A listener on port 0 and a negative alert threshold are refused too.
    const Case cases[] = {
        {"defaults", [](SettingsDraft &) {}, {}, ""},
        {"purchases on a printer without free printouts",
         [](SettingsDraft &d) { d.Set(param::kPrintPurchasesOnFiscalPrinter, true); }, [] { return false; },
         "Wybrana drukarka nie wspiera wydruków dowolnych!"},
        {"purchases on a printer with free printouts",
         [](SettingsDraft &d) { d.Set(param::kPrintPurchasesOnFiscalPrinter, true); }, [] { return true; }, ""},
        {"purchases without a fiscal printer",
         [](SettingsDraft &d) { d.Set(param::kPrintPurchasesOnFiscalPrinter, true); }, {}, ""},
        {"automatic login without a cashier", [](SettingsDraft &d) { d.Set(param::kAutoLogin, true); }, {},
         "Wybierz kasjera, który będzie zalogowany automatycznie."},
        {"automatic login as the administrator",
         [](SettingsDraft &d) {
             d.Set(param::kAutoLogin, true);
             d.Set(param::kAutoLoginCashierId, 0);
         },
         {}, "Wybierz kasjera, który będzie zalogowany automatycznie."},
        {"automatic login as a cashier",
         [](SettingsDraft &d) {
             d.Set(param::kAutoLogin, true);
             d.Set(param::kAutoLoginCashierId, 3);
         },
         {}, ""},
        {"listener on port 0",
         [](SettingsDraft &d) {
             d.Set(param::kNotifyListenerEnabled, true);
             d.Set(param::kNotifyListenerPort, 0);
         },
         {}, "Numer portu UDP musi leżeć między 1 a 65535."},
        {"negative alert threshold", [](SettingsDraft &d) { d.Set(param::kValueAlertThreshold, -1.0); }, {},
         "Wysokość alarmu nie może być ujemna."},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh Program draft, so no change carries into the next case. A
        // draft that passes gives an empty text.
        SettingsDraft draft(params, SettingsWindowCodes(SettingsWindow::Program));
        c.change(draft);
        EXPECT_EQ(CheckProgramOptions(draft, c.supportsFreePrintouts), QString::fromUtf8(c.problem)) << c.name;
    }
}


TEST(VatRateList, PrintersRatesSurviveTheFile)
{
    QTemporaryDir folder;
    test::VatRatesPrinter printer;
    // The fake printer reports three rates. The first, 23.0 under letter A, becomes a row whose
    // rate text has two decimals, 23.00.
    const std::optional<std::vector<VatRateRow>> rates = FetchVatRates(printer);
    ASSERT_TRUE(rates.has_value());
    ASSERT_EQ(rates->size(), 3u);
    EXPECT_EQ(rates->at(0), (VatRateRow{1, QStringLiteral("A"), QStringLiteral("23.00"), true}));

    // The file is named after the printer name plus .txt, inside the folder.
    const QString path = VatRateFilePath(folder.path(), QStringLiteral("Posnet"));
    EXPECT_EQ(path, folder.filePath(QStringLiteral("Posnet.txt")));
    QString problem;
    // The round trip must keep every row, including the second, whose name holds a tab.
    ASSERT_TRUE(WriteVatRateFile(path, *rates, &problem)) << qPrintable(problem);
    EXPECT_EQ(ReadVatRateFile(path), *rates);

    printer.answers = false;
    // A printer that does not answer gives no list at all, rather than an empty one.
    EXPECT_FALSE(FetchVatRates(printer).has_value());
    // A missing file reads as an empty list.
    EXPECT_TRUE(ReadVatRateFile(folder.filePath(QStringLiteral("missing.txt"))).empty());
    // An empty name, or one with a path separator or a parent step, yields no path.
    for (const char *name : {"", "../Posnet", "a/b"})
        EXPECT_TRUE(VatRateFilePath(folder.path(), QString::fromLatin1(name)).isEmpty()) << name;
    // A write into a folder that does not exist fails and fills problem.
    EXPECT_FALSE(WriteVatRateFile(folder.filePath(QStringLiteral("no/such/folder.txt")), *rates, &problem));
}
