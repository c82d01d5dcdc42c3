/*
 * Drives the report selection window, the daily reports window and the average rates window the
 * way a user would, by clicking their widgets, and reads what a RecordingLaunchers records. Each
 * recorded call is one string with the report, preview or print, the period and any choice, and
 * the tests compare whole lists, so both the order and the wording of the calls matter.
 * ScriptedMessages answers the message boxes, and a FakeWorkDayCalendar supplies the working days
 * to the rates window.
 */
#include "reports/RecordingLaunchers.h"

#include "core/FakeWorkDayCalendar.h"
#include "src/core/workdays/ui/TWorkDaysForm.h"

#include "src/reports/ui/TDzienneRaportyForm.h"
#include "src/reports/ui/TKursySrForm.h"
#include "src/reports/ui/TRaportyForm.h"
#include "support/ScreenFit.h"
#include "platform/db/RowSetModel.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "lib/widgets/WindowStateStore.h"

#include <QTemporaryDir>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace wx::reports;
using wx::test::RecordingLaunchers;

namespace {

// A fixed working date, Friday 15 March 2024, from which the windows take their default days,
// quarter and month.
const QDate kToday(2024, 3, 15);

// Builds the selection window's inputs: two years, desks 1 and 2 with 2 as this desk, a fixed
// today and a currency list that is the same for every date; tests copy it and change it for the
// one-desk case.
ReportSelectionContext context(RecordingLaunchers &launchers)
{
    ReportSelectionContext c;
    c.launchers = &launchers;
    c.years = {2024, 2023};
    c.desks = {1, 2};
    c.singleDesk = false;
    // The register test later expects this desk, "2", as the desk text.
    c.thisDesk = 2;
    c.today = kToday;
    c.currencies = [](const QDate &) { return QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}; };
    return c;
}

TEST(ReportSelectionWindow, OpensOnTheStocktakingWithThePzkanQuarterBeforeToday)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Raporty"));
    // Ten kinds in the list, and the window opens on the stocktaking.
    EXPECT_EQ(form.cbxRodzajRaportu->count(), 10);
    EXPECT_EQ(form.cbxRodzajRaportu->currentIndex(), int(ReportKind::Remanent));
    // The PZ-KAN quarter of a March day: the fourth of the year before.
    EXPECT_EQ(form.cbxRok->currentText(), QStringLiteral("2023"));
    // The quarter list counts from 0, so index 3 is the fourth quarter.
    EXPECT_EQ(form.cbxQuarter->currentIndex(), 3);
}

TEST(ReportSelectionWindow, TheChosenReportRunsForTheDayOrThePeriod)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    form.SetKind(int(ReportKind::CashReport));
    // Day mode: both dates of the call become today, 2024-03-15.
    form.rbDay->setChecked(true);
    form.btnPreview->click();
    form.SetKind(int(ReportKind::SummaryCashReport));
    EXPECT_TRUE(form.cbWydatki->isVisibleTo(&form));
    form.cbWydatki->setChecked(true);
    // Setting a start date switches to the period and moves the end to the last day of that month;
    // February 2024 has 29 days.
    form.edD1->setDate(QDate(2024, 2, 10));
    EXPECT_TRUE(form.rbPeriod->isChecked());
    EXPECT_EQ(form.edD2->date(), QDate(2024, 2, 29));
    // After btnNO the print runs for 1–31 March, the month after the February period set above, as
    // the expected calls show.
    form.btnNO->click();
    form.btnPrint->click();
    // The ticked cbWydatki adds KP/KW to the summary's call.
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("kasowy podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("skrócony wydruk 2024-03-01 2024-03-31 KP/KW")}));
}

TEST(ReportSelectionWindow, EveryReportKindShowsCaptionsWithAltKeysOfTheirOwn)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    // Shows every kind in turn; CaptionsSharingAnAltKey is called a second time only to print the
    // clashing captions when the check fails.
    for (int kind = 0; kind < form.cbxRodzajRaportu->count(); ++kind) {
        form.SetKind(kind);
        EXPECT_TRUE(CaptionsSharingAnAltKey(form).isEmpty()) << kind << ' ' << qPrintable(CaptionsSharingAnAltKey(form).join('\n'));
    }
}

TEST(ReportSelectionWindow, ThePzkanQuarterPrintsAndExportsFromItsStartDateOnceItLiesInTheQuarter)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    form.SetKind(int(ReportKind::Pzkan));
    EXPECT_TRUE(form.grpPzkan->isVisibleTo(&form));
    EXPECT_FALSE(form.grpOkres->isVisibleTo(&form));
    // Index 0 is 2024, the first of the context's years, and quarter index 1 is the second
    // quarter, April to June, hence 2024/2.
    form.cbxRok->setCurrentIndex(0);
    form.cbxQuarter->setCurrentIndex(1);
    form.cbD3->setChecked(true);
    // 1 July lies after the second quarter, so the export is refused with a message and no
    // launcher runs.
    form.edD3->setDate(QDate(2024, 7, 1));
    ScriptedMessages messages;
    form.btnExport->click();
    EXPECT_TRUE(launchers.calls.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("Początek obliczania danych dla PZKAN musi być w wybranym kwartale !"));
    // 15 May lies in the quarter; the preview and the export then both run from it, the export
    // recorded as a pzkan-xml print.
    form.edD3->setDate(QDate(2024, 5, 15));
    form.btnPreview->click();
    form.btnExport->click();
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("pzkan podgląd 2024-05-15 2024-05-15 2024/2"),
                                            QStringLiteral("pzkan-xml wydruk 2024-05-15 2024-05-15 2024/2")}));
}

TEST(ReportSelectionWindow, TheStocktakingSettlementAndStatisticsReportsRunWithTheirChoices)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    // Day mode is set once and holds across the kind changes, so every call runs for 15 March
    // only.
    form.rbDay->setChecked(true);
    form.SetKind(int(ReportKind::Remanent));
    form.btnPreview->click();
    // With cbRemanV2 ticked, the same stocktaking prints as remanent2.
    form.cbRemanV2->setChecked(true);
    form.btnPrint->click();
    form.SetKind(int(ReportKind::BankSettlements));
    // cbNoCommission adds ilości to the settlements call.
    form.cbNoCommission->setChecked(true);
    form.btnPreview->click();
    form.SetKind(int(ReportKind::Statistics));
    // The statistics call carries the chosen type's index, 1.
    form.cbxStatsType->setCurrentIndex(1);
    form.btnPreview->click();
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("remanent podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("remanent2 wydruk 2024-03-15 2024-03-15"),
                                            QStringLiteral("rozliczenia podgląd 2024-03-15 2024-03-15 ilości"),
                                            QStringLiteral("statystyka podgląd 2024-03-15 2024-03-15 1")}));
}

TEST(ReportSelectionWindow, APeriodEndingBeforeItsStartIsRefusedAndTheWindowStays)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    // An end date before the start: the print must stop with a message instead of running.
    form.edD1->setDate(QDate(2024, 3, 20));
    form.edD2->setDate(QDate(2024, 3, 1));
    ScriptedMessages messages;
    // Answers the message box the print raises; the window must still be visible afterwards.
    messages.answer(1);
    form.btnPrint->click();
    EXPECT_TRUE(launchers.calls.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Niepoprawny koniec okresu dla raportu !"));
    EXPECT_TRUE(form.isVisible());
}

TEST(ReportSelectionWindow, TheRegisterKindShowsItsGroupsWithTheCurrenciesOfTheDay)
{
    RecordingLaunchers launchers;
    TRaportyForm form(context(launchers));
    form.show();
    form.SetKind(int(ReportKind::TransactionRegister));
    EXPECT_TRUE(form.grpTrans->isVisibleTo(&form));
    EXPECT_TRUE(form.grpKasy->isVisibleTo(&form));
    // Filled from the context's currency callback: EUR and USD.
    EXPECT_EQ(form.cbxWaluty->count(), 2);
    form.rbKWY->setChecked(true);
    EXPECT_TRUE(form.edKasa->isEnabled());
    EXPECT_EQ(form.Choices().deskText, QStringLiteral("2"));
    // Back to PZ-KAN, the period group hides again and the quarter group shows.
    form.SetKind(int(ReportKind::Pzkan));
    EXPECT_FALSE(form.grpOkres->isVisibleTo(&form));
    EXPECT_TRUE(form.grpPzkan->isVisibleTo(&form));
}

TEST(ReportSelectionWindow, WithOneDeskTheRegisterIsPreviewedForAllDesksWithoutADeskChoice)
{
    RecordingLaunchers launchers;
    ReportSelectionContext oneDesk = context(launchers);
    // With one desk the desk group stays hidden and the register is called for all desks.
    oneDesk.desks = {1};
    oneDesk.singleDesk = true;
    oneDesk.thisDesk = 1;
    TRaportyForm form(oneDesk);
    form.show();
    // The kind chosen from the list with the keyboard, the day and the preview
    // clicked: what the cashier sees and no more.
    form.cbxRodzajRaportu->setFocus();
    // Each Down press moves the list one kind; the loop stops on the register, and the next line
    // checks that it got there.
    while (form.cbxRodzajRaportu->currentIndex() < int(ReportKind::TransactionRegister))
        pressKey(form.cbxRodzajRaportu, Qt::Key_Down);
    ASSERT_EQ(form.cbxRodzajRaportu->currentIndex(), int(ReportKind::TransactionRegister));
    EXPECT_FALSE(form.grpKasy->isVisible());
    ASSERT_TRUE(form.rbDay->isVisible() && form.btnPreview->isVisible());
    form.rbDay->click();
    // No message may appear: the count must still be 0 after the preview.
    ScriptedMessages messages;
    form.btnPreview->click();
    EXPECT_EQ(launchers.calls, QStringList{QStringLiteral("rejestr podgląd 2024-03-15 2024-03-15 wszystkie")});
    EXPECT_EQ(messages.count(), 0);
}

TEST(DailyReportsWindow, RunsTheRegistersAndTheCashReport)
{
    RecordingLaunchers launchers;
    // Desk number 3 shows in the register box's caption and in the register's call.
    TDzienneRaportyForm form(launchers, kToday, 3, nullptr);
    EXPECT_EQ(form.chkTransDay->text(), QStringLiteral("Raport transakcji z kasy nr 3"));
    // Nothing stored yet: the four reports ticked, the KP/KW limit not.
    for (QCheckBox *box : {form.chkRemanDay, form.chkTransDay, form.chkCashDay, form.chkRaporty56})
        EXPECT_TRUE(box->isEnabled() && box->isChecked()) << qPrintable(box->text());
    // The KP/KW limit starts unticked, so the cash report runs in full with the preview below.
    EXPECT_FALSE(form.chkTylkoWydatki->isChecked());
    form.btnPreview->click();
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("remanent podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("rejestr podgląd 2024-03-15 2024-03-15 3"),
                                            QStringLiteral("kasowy podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("zasilenia podgląd 2024-03-15 2024-03-15")}));
    // Cleared so the next check covers only the print.
    launchers.calls.clear();
    form.chkRemanDay->setChecked(false);
    form.chkTransDay->setChecked(false);
    form.chkRaporty56->setChecked(false);
    form.chkTylkoWydatki->setChecked(true);
    form.btnPrint->click();
    // Unticking the cash report disables the KP/KW box; the print has already run, so the list
    // holds only the summary with KP/KW.
    form.chkCashDay->setChecked(false);
    EXPECT_FALSE(form.chkTylkoWydatki->isEnabled());
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("skrócony wydruk 2024-03-15 2024-03-15 KP/KW")}));
}

TEST(DailyReportsWindow, TheDailyStocktakingRunsFirstAndTheSuppliesLast)
{
    RecordingLaunchers launchers;
    TDzienneRaportyForm form(launchers, kToday, 3, nullptr);
    ASSERT_TRUE(form.chkRemanDay->isEnabled());
    // The boxes are set explicitly, so the order is checked whatever choice was stored before.
    form.chkRemanDay->setChecked(true);
    form.chkCashDay->setChecked(true);
    form.chkTylkoWydatki->setChecked(false);
    form.btnPreview->click();
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("remanent podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("rejestr podgląd 2024-03-15 2024-03-15 3"),
                                            QStringLiteral("kasowy podgląd 2024-03-15 2024-03-15"),
                                            QStringLiteral("zasilenia podgląd 2024-03-15 2024-03-15")}));
}

TEST(AverageRatesWindow, ShowsTheRatesOfTheShownWorkingDayAndPrintsThatDay)
{
    // Polish regional settings make the rates print with a decimal comma, as in 4,1500.
    PinnedRegionalSettings polish;
    const QDate kMonday(2024, 3, 11), kTuesday(2024, 3, 12);
    // The working days are 11, 12 and 15 March, with the 15th as the working date; 13 and 14 March
    // are not among them.
    FakeWorkDayCalendar calendar({kMonday, kTuesday, kToday}, kToday);
    QList<QDate> asked;
    RecordingLaunchers launchers;
    TKursySrForm form(calendar, [&](const QDate &date) {
        asked << date;
        // A day's rate is 4 plus its day number in hundredths, so 15 March gives 4.15, shown as "
        // 4,1500 "; the margin is null.
        wx::db::RowSet rows(wx::db::FieldList({{QStringLiteral("WALUTA"), wx::db::FieldType::String, 3},
                                               {QStringLiteral("KURSBO"), wx::db::FieldType::Double},
                                               {QStringLiteral("MARZA"), wx::db::FieldType::Double}}));
        rows.appendRow({QStringLiteral("EUR"), 4.0 + date.day() / 100.0, QVariant()});
        return rows;
    }, [&launchers](const QDate &date) { launchers.PrintAverageRatesReport(true, date); });
    form.show();
    // Opens on the working date.
    EXPECT_EQ(asked, QList<QDate>{kToday});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kursy średnie z dnia 2024-03-15"));
    EXPECT_TRUE(form.btnGotoPriorDay()->isVisible() && form.btnGotoToday()->isVisible());
    ASSERT_EQ(form.Model().rowCount(), 1);
    EXPECT_EQ(form.Model().data(form.Model().index(0, 0)).toString(), QStringLiteral(" EUR "));
    EXPECT_EQ(form.Model().data(form.Model().index(0, 1)).toString(), QStringLiteral(" 4,1500 "));
    EXPECT_EQ(form.Model().data(form.Model().index(0, 5)).toString(), QString());

    // "<<" twice reaches Monday, read anew; ">>" comes back a day; the print takes the shown day.
    form.btnGotoPriorDay()->click();
    // The two steps back skip the 13th and 14th: 15 → 12 → 11, each day read anew.
    form.btnGotoPriorDay()->click();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kursy średnie z dnia 2024-03-11"));
    EXPECT_EQ(form.Model().data(form.Model().index(0, 1)).toString(), QStringLiteral(" 4,1100 "));
    // Forward goes to the 12th, the next working day, and the print takes that day, as the
    // recorded call shows.
    form.btnGotoNextDay()->click();
    ASSERT_TRUE(form.btnDrukuj->isEnabled());
    form.btnDrukuj->click();
    // Today's button goes back to the working date; pressed there, it reads the day again.
    form.btnGotoToday()->click();
    // Pressed on the working date, the button still reads the day again: hence the two last kToday
    // entries in asked.
    form.btnGotoToday()->click();
    EXPECT_EQ(asked, (QList<QDate>{kToday, kTuesday, kMonday, kTuesday, kToday, kToday}));
    EXPECT_EQ(launchers.calls, QStringList{QStringLiteral("średnie podgląd 2024-03-12 2024-03-12")});

    // A day picked in the picker.
    withModalWindow(
        [&](QWidget *window) {
            // The window that opens must be the working-day picker.
            auto *picker = qobject_cast<wx::core::TWorkDaysForm *>(window);
            ASSERT_NE(picker, nullptr);
            // The picker's month is set and its first day cell chosen; the rates window then reads
            // Monday the 11th.
            picker->MonthClick(3);
            picker->gdDni()->setCurrentIndex(picker->gdDni()->model()->index(0, 0));
            picker->btnOK()->click();
        },
        [&] {
            // This click opens the picker as a modal window, which the first lambda handles.
            form.btnGotoDate()->click();
            return 0;
        });
    EXPECT_EQ(asked.last(), kMonday);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kursy średnie z dnia 2024-03-11"));
}

} // namespace

namespace {

TEST(DailyReportsWindow, KeepsTheUsersChoiceForTheNextOpening)
{
    QTemporaryDir folder;
    // The desktop store lives in a temporary folder, so the saved choice stays out of other tests;
    // it is closed at the end.
    wx::OpenDesktopStore(folder.filePath(QStringLiteral("desktop.xml")));
    RecordingLaunchers launchers;
    {
        TDzienneRaportyForm form(launchers, kToday, 1, nullptr);
        EXPECT_TRUE(form.chkCashDay->isChecked());
        form.chkTylkoWydatki->setChecked(true);
        // Even a rejected window keeps the ticked KP/KW box, as the second window shows when it
        // opens.
        form.done(QDialog::Rejected);
    }
    TDzienneRaportyForm again(launchers, kToday, 1, nullptr);
    EXPECT_TRUE(again.chkTylkoWydatki->isChecked());
    wx::CloseDesktopStore();
}

} // namespace

namespace {

TEST(ReportSelectionWindow, AReportThatFailsIsToldAndTheWindowStaysOpen)
{
    // Only the cash report throws, so the print takes the window's error path.
    struct FailingLaunchers : RecordingLaunchers {
        void PrintCashReport(bool, const QDate &, const QDate &) override
        {
            throw std::runtime_error("connection lost");
        }
    } launchers;
    ReportSelectionContext c = context(launchers);
    TRaportyForm form(c);
    form.show();
    form.SetKind(int(ReportKind::CashReport));
    form.rbDay->setChecked(true);
    ScriptedMessages messages;
    messages.answer(1);
    form.btnPrint->click();
    ASSERT_EQ(messages.count(), 1);
    // The message shows the exception's text after its fixed opening.
    EXPECT_EQ(messages.last().text, QStringLiteral("Raport nie został wydrukowany: connection lost"));
    EXPECT_TRUE(form.isVisible());
}

} // namespace
