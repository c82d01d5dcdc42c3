// The KP/KW entry window: its look per kind, a save that closes it, a refused
// check that names the field, and the description editor.
#include "CashWindowTest.h"
#include "core/AnotherDeskOpensDay.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"

#include "src/cash/TKPKWTextRepository.h"
#include "src/cash/ui/TOpisKWKPForm.h"
#include "src/cash/ui/TPRForm.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::TPRForm;

namespace {

class TPRFormTest : public CashWindowTest {};

TEST_F(TPRFormTest, EachKindHasItsHeadingAndOnlyAKwShowsTheAvailableFunds)
{
    addDocument(kCashDay1, data::kKpKind, money("1000"));
    TPRForm form(context());
    form.Prepare(data::kKpKind, kCashDay2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowa transakcja"));
    EXPECT_EQ(form.Panel1()->text(), QStringLiteral("Wpłata do kasy"));
    EXPECT_EQ(form.cbNaKonto()->text(), QStringLiteral("Pobierz z konta"));
    EXPECT_FALSE(form.lbMax1()->isVisibleTo(&form));
    EXPECT_EQ(form.edOperationDate()->date(), kCashDay2);

    form.Prepare(data::kKwKind, kCashDay2);
    EXPECT_EQ(form.Panel1()->text(), QStringLiteral("Wypłata z kasy"));
    EXPECT_EQ(form.cbNaKonto()->text(), QStringLiteral("Przelej na konto"));
    EXPECT_TRUE(form.lbMax1()->isVisibleTo(&form));
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(QStringLiteral("###,###,##0.00"), money("1000")));
    form.CopyAvailable();
    EXPECT_EQ(Money::parse(form.edAmount()->text()), money("1000"));

    // Without the accounts' booking installed and before the reports: shown, disabled, saying so.
    EXPECT_FALSE(form.cbNaKonto()->isEnabled());
    EXPECT_FALSE(form.cbNaKonto()->toolTip().isEmpty());
    EXPECT_FALSE(form.edKonto()->isEnabled());
    EXPECT_FALSE(form.btnSavePrint()->isEnabled());
    EXPECT_EQ(form.btnSavePrint()->toolTip(), cash::kPrintComesWithReports);
}

TEST_F(TPRFormTest, SaveAndPrintStoresTheDocumentThenPrintsItByItsId)
{
    QList<std::pair<qint64, bool>> printed;
    printouts.kpKwDocument = [&](qint64 id, bool preview) { printed.append({id, preview}); };
    TPRForm form(context());
    form.Prepare(data::kKpKind, kCashDay2);
    ASSERT_TRUE(form.btnSavePrint()->isEnabled());
    form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
    form.edAmount()->setText(QStringLiteral("20"));
    form.btnSavePrint()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first(), std::make_pair(qint64(form.Document().Id), false));
    EXPECT_EQ(kasaColumn("KWOTA", form.Document().Id).value<Money>(), money("20"));
}

TEST_F(TPRFormTest, AFailedPrintStillClosesTheWindowOverTheStoredDocument)
{
    printouts.kpKwDocument = [](qint64, bool) { throw std::runtime_error("brak papieru"); };
    TPRForm form(context());
    form.Prepare(data::kKpKind, kCashDay2);
    form.edOperationText()->setText(QStringLiteral("Wpłata"));
    form.edAmount()->setText(QStringLiteral("5"));
    messages.answer(1);
    form.btnSavePrint()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(documentCount(), 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.last().text, QStringLiteral("Dokument został zapisany, ale nie został wydrukowany:\r\nbrak papieru\r\n"
                                                   "Wydrukuj go ponownie poleceniem \"KP/KW\" w oknie \"Stan kasy\".\r\n"));
}

TEST_F(TPRFormTest, ASavedDocumentClosesTheWindowAndItsDescriptionIsRemembered)
{
    {
        TPRForm form(context());
        form.Prepare(data::kKpKind, kCashDay2);
        form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
        form.edAmount()->setText(QStringLiteral("150.255"));
        form.cbSaveDescription()->setChecked(true);
        form.btnOKClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(kasaColumn("KWOTA", form.Document().Id).value<Money>(), money("150.26"));
        EXPECT_EQ(cashDisplayRefreshes, 1);
    }
    EXPECT_TRUE(cash::TKPKWTextRepository(supportFolder.path()).Texts().contains(QStringLiteral("Wpłata własna")));
}

// The description memory that cannot be written (here a folder stands where
// its file goes; a full disk is refused the same way, see CashFilesTest): the
// cashier is told once, with the reason, that the document is saved and the
// description is not remembered; the window closing does not tell it again.
TEST_F(TPRFormTest, ADescriptionThatCannotBeRememberedIsToldOnceWithTheReason)
{
    const QString path = QDir(supportFolder.path()).filePath(QStringLiteral("kpkw-opisy.txt"));
    ASSERT_TRUE(QDir().mkpath(path));
    {
        TPRForm form(context());
        form.Prepare(data::kKpKind, kCashDay2);
        form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
        form.edAmount()->setText(QStringLiteral("150"));
        form.cbSaveDescription()->setChecked(true);
        form.btnOKClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(documentCount(), 1);
    }
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Dokument został zapisany, ale opisu transakcji nie zapamiętano.\n"
                             "Nie można zapisać pliku %1: pod tą nazwą jest folder.")
                  .arg(path));
}

// A desk still on its working day of 31 December after midnight: the
// computer's clock is in the new year, and the KP goes on the working day.
TEST_F(TPRFormTest, AfterMidnightOnNewYearsEveTheWorkingDayStillTakesTheDocument)
{
    const QDate newYearsEve(2024, 12, 31);
    openDay(newYearsEve);
    params.Login().SetWorkDate(newYearsEve);
    cash::CashWindowContext afterMidnight = context();
    afterMidnight.today = [] { return QDate(2025, 1, 1); };
    TPRForm form(afterMidnight);
    form.Prepare(data::kKpKind, newYearsEve);
    EXPECT_EQ(form.edOperationDate()->date(), newYearsEve);
    form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
    form.edAmount()->setText(QStringLiteral("300"));
    form.btnOK()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted) << qPrintable(messages.count() ? messages.last().text : QString());
    EXPECT_EQ(kasaColumn("DATA", form.Document().Id).toDate(), newYearsEve);
}

TEST_F(TPRFormTest, ARefusedCheckShowsItsMessageAndFocusesItsField)
{
    TPRForm form(context());
    form.Prepare(data::kKwKind, kCashDay2);
    form.show();
    form.edOperationText()->setText(QStringLiteral("Wypłata"));
    form.edAmount()->setText(QStringLiteral("10"));
    form.btnOKClick();
    EXPECT_EQ(messages.last().text, cash::kNotEnoughCash);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(form.focusWidget(), form.edAmount());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(documentCount(), 0);

    form.edOperationText()->setText(QStringLiteral("  "));
    form.btnOKClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Musisz podać opis operacji."));
    EXPECT_EQ(form.focusWidget(), form.edOperationText());
    form.hide();
}

TEST_F(TPRFormTest, ASaveOnTheDayAnotherDeskClosedIsRefusedAndTheWindowKeepsTheDocument)
{
    const QDate nextDay = kCashDay2.addDays(1);
    AnotherDeskOpensDay(database.attach(), 2, nextDay);
    TPRForm form(context());
    form.Prepare(data::kKpKind, kCashDay2);
    form.show();
    form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
    form.edAmount()->setText(QStringLiteral("20"));
    form.btnOK()->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text, core::ClosedWorkDayRefusal({kCashDay2, nextDay}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.edOperationText()->text(), QStringLiteral("Wpłata własna"));
    EXPECT_EQ(form.edAmount()->text(), QStringLiteral("20"));
    EXPECT_EQ(documentCount(), 0);
    form.hide();
}

TEST_F(TPRFormTest, AKwShowsTheDesksCashAndBeyondItNamesTheDeskAndItsCash)
{
    settlement(true);
    // The office holds 530, desk 1 only 30 of it.
    addDocument(kCashDay2, data::kKpKind, money("500"), 2);
    addDocument(kCashDay2, data::kKpKind, money("30"), 1);
    exec(QStringLiteral("update STANY_KASY set KP = iif(NRKASY = 1, 30, 500) where DATA = '2024-03-05' and WALUTA = 'PLN'"));
    TPRForm form(context());
    form.Prepare(data::kKwKind, kCashDay2);
    form.show();
    // "Do dyspozycji" shows what the desk may pay out.
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(QStringLiteral("###,###,##0.00"), money("30")));
    form.edOperationText()->setText(QStringLiteral("Wypłata"));
    form.edAmount()->setText(QStringLiteral("50"));
    form.btnOK()->click();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 1: ")
                  + formatNumber(QStringLiteral("###,###,##0.00"), money("30")) + QStringLiteral(" PLN."));
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(QStringLiteral("###,###,##0.00"), money("30")));
    EXPECT_EQ(form.focusWidget(), form.edAmount());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(documentCount(), 2);
    form.hide();
}

// A desk whose clock is behind the open working day (a wrong clock, or a day
// opened ahead of the calendar): the window opens on the working date and the
// document is stored on it, never on the closed day before.
TEST_F(TPRFormTest, AClockBehindTheWorkingDayStillOpensOnItAndStoresTheDocumentThere)
{
    cash::CashWindowContext behind = context();
    behind.today = [] { return kCashDay1; };
    TPRForm form(behind);
    form.Prepare(data::kKwKind, kCashDay2);
    EXPECT_EQ(form.edOperationDate()->date(), kCashDay2);
    EXPECT_EQ(form.edOperationDate()->maximumDate(), kCashDay2);
    form.Prepare(data::kKpKind, kCashDay2);
    form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
    form.edAmount()->setText(QStringLiteral("300"));
    form.btnOK()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted) << qPrintable(messages.count() ? messages.last().text : QString());
    EXPECT_EQ(kasaColumn("DATA", form.Document().Id).toDate(), kCashDay2);

    // A day the field cannot hold is not moved to the nearest one it can: the
    // window opens on the working date instead.
    TPRForm lastYear(context());
    lastYear.Prepare(data::kKwKind, QDate(2023, 12, 29));
    EXPECT_EQ(lastYear.edOperationDate()->date(), kCashDay2);
}

// With cashier settlement on "Do dyspozycji" follows the chosen "Data
// operacji": the least the desk holds from that day on, its later carried
// days included. With the setting off it stays the office's funds of the
// working date.
TEST_F(TPRFormTest, TheAvailableCashFollowsTheChosenDayAndTheDaysCarriedOnFromIt)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("1000"), kCashDay2);
    office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("600"), kCashDay2);
    settlement(true);
    TPRForm form(context());
    form.Prepare(data::kKwKind, kCashDay2);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(mask, money("400")));
    // The first day holds 1000, but 600 of it left on the second.
    form.edOperationDate()->setDate(kCashDay1);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(mask, money("400")));

    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("900"), kCashDay2);
    form.edOperationDate()->setDate(kCashDay2);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(mask, money("1300")));
    form.edOperationDate()->setDate(kCashDay1);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(mask, money("1000")));

    settlement(false);
    form.edOperationDate()->setDate(kCashDay2);
    form.edOperationDate()->setDate(kCashDay1);
    EXPECT_EQ(form.lbMax1()->text(), formatNumber(mask, money("1300")));
}

TEST_F(TPRFormTest, ALockConflictSaysNothingWasSavedAndKeepsWhatWasTyped)
{
    TPRForm form(context());
    form.Prepare(data::kKpKind, kCashDay2);
    form.edOperationText()->setText(QStringLiteral("Wpłata własna"));
    form.edAmount()->setText(QStringLiteral("20"));
    // Another workstation is booking into the same day's funds right now.
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update SRODKI set PRZ = PRZ where DATA = :D"))
        .set(QStringLiteral("D"), kCashDay2)
        .execute(other);
    const auto previous = core::SetDeadlockWaitHandler([] {});
    form.btnOKClick();
    core::SetDeadlockWaitHandler(previous);
    other.rollback();
    EXPECT_EQ(messages.last().text, core::kSaveMetAnotherDesk);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.edOperationText()->text(), QStringLiteral("Wpłata własna"));
    EXPECT_EQ(form.edAmount()->text(), QStringLiteral("20"));
    EXPECT_EQ(documentCount(), 0);

    form.btnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(documentCount(), 1);
}

TEST(TOpisKWKPFormTest, ABlankDescriptionIsRefusedAndTheWindowStaysOpen)
{
    ScriptedMessages messages;
    cash::TOpisKWKPForm form;
    form.SetText(QStringLiteral("   "));
    form.GotoweClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Opis transakcji nie może być pusty !"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.SetText(QStringLiteral("Nowy opis"));
    form.GotoweClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetText(), QStringLiteral("Nowy opis"));
}

} // namespace
