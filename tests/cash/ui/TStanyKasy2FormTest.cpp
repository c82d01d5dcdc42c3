// The cash state window: the document actions follow the cash book's page and
// rows, a delete asks first and refuses a document that belongs elsewhere,
// the KP/KW actions keep the main window's checks, the export lands in the
// export folder, and a narrow turnover grid swaps its columns.
#include "CashWindowTest.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"

#include "lib/widgets/GridViewSetup.h"
#include "platform/db/RowSetModel.h"
#include "src/cash/ui/TPRForm.h"
#include "src/cash/ui/TStanyKasy2Form.h"
#include "src/core/connection/IDatabase.h"
#include "support/ModalScript.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::TStanyKasy2Form;

namespace {

class TStanyKasy2FormTest : public CashWindowTest {
protected:
    // Initialize must run before any page or action is inspected. Each call builds a fresh window
    // on the fixture's shared context, owned by the caller and destroyed when the test ends.
    std::unique_ptr<TStanyKasy2Form> open()
    {
        auto form = std::make_unique<TStanyKasy2Form>(context());
        form->Initialize();
        return form;
    }
};

// On a day without documents, the title carries the short date and the cash book grid shows its
// empty text. Text, delete and document-print actions are disabled while KP stays enabled. No
// printout is assigned here, and all three print actions carry kPrintComesWithReports as their
// tooltip.
TEST_F(TStanyKasy2FormTest, ADayWithoutDocumentsLeavesTheDocumentActionsDisabled)
{
    const auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Stan kasy z dnia %1").arg(formatShortDate(kCashDay2)));
    EXPECT_TRUE(form->actRaportStanKasy()->isVisible());
    // Index 2 is the cash book page, where the cash state report action is hidden.
    form->Pages()->setCurrentIndex(2);
    EXPECT_FALSE(form->actRaportStanKasy()->isVisible());
    EXPECT_EQ(form->Kasa()->rowCount(), 0);
    EXPECT_EQ(GridEmptyText(*form->gridKasa()), QStringLiteral("<brak operacji kasowych>"));
    EXPECT_FALSE(form->acChangeText()->isEnabled());
    EXPECT_FALSE(form->acUndoPLN()->isEnabled());
    EXPECT_FALSE(form->acKPKWWydruk()->isEnabled());
    EXPECT_TRUE(form->acKP()->isEnabled());
    for (QAction *print : {form->acKPKWWydruk(), form->acRemanent(), form->actRaportStanKasy()})
        EXPECT_EQ(print->toolTip(), cash::kPrintComesWithReports);
}

TEST_F(TStanyKasy2FormTest, ThePrintoutsPreviewTheFocusedDocumentTheStocktakingAndTheCashStateOfTheDay)
{
    // A single KW document on kCashDay2 gives the cash book one row to focus and print.
    const auto document = addDocument(kCashDay2, data::kKwKind, money("10"));
    QStringList calls;
    // Each printout callback appends one line, so the final list checks both the order of the
    // calls and their arguments.
    printouts.kpKwDocument = [&](qint64 id, bool preview) {
        calls << QStringLiteral("KP/KW %1 %2").arg(id).arg(preview ? u"podgląd" : u"wydruk");
    };
    printouts.stocktaking = [&](const QDate &date) { calls << QStringLiteral("remanent ") + date.toString(Qt::ISODate); };
    printouts.cashState = [&](const QDate &date) { calls << QStringLiteral("stan ") + date.toString(Qt::ISODate); };
    const auto form = open();
    // A document exists, yet the KP/KW print stays disabled on the opening page and is enabled
    // only after switching to page 2.
    EXPECT_FALSE(form->acKPKWWydruk()->isEnabled()); // page 1
    ASSERT_TRUE(form->actRaportStanKasy()->isEnabled());
    form->actRaportStanKasy()->trigger();
    form->acRemanent()->trigger();
    form->Pages()->setCurrentIndex(2);
    ASSERT_TRUE(form->acKPKWWydruk()->isEnabled());
    // The printed id comes from the focused row. The action previews rather than prints, so the
    // recorded line ends in "podgląd".
    form->gridKasa()->setCurrentIndex(form->Kasa()->index(0, 1));
    form->acKPKWWydruk()->trigger();
    // The expected order matches the order of the triggers: cash state, then stocktaking, then the
    // document preview.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("stan ") + kCashDay2.toString(Qt::ISODate),
                                  QStringLiteral("remanent ") + kCashDay2.toString(Qt::ISODate),
                                  QStringLiteral("KP/KW %1 podgląd").arg(document.Id)}));
    for (QAction *print : {form->acKPKWWydruk(), form->acRemanent(), form->actRaportStanKasy()})
        EXPECT_NE(print->toolTip(), cash::kPrintComesWithReports);
}

TEST_F(TStanyKasy2FormTest, AnyCashierWithdrawsButADocumentOfATransactionIsRefused)
{
    addDocument(kCashDay2, data::kKpKind, money("1000"));
    const auto tied = addDocument(kCashDay2, data::kKwKind, money("100"));
    // Setting TRID by direct SQL ties the KW to transaction 9. The delete must then refuse it.
    exec(QStringLiteral("update KASA set TRID = 9 where ID = %1").arg(tied.Id));
    const auto form = open();
    form->Pages()->setCurrentIndex(2);
    ASSERT_EQ(form->Kasa()->rowCount(), 2);
    EXPECT_TRUE(form->acUndoPLN()->isEnabled());

    // After the second row is focused and the delete triggered, the message names a transaction
    // and the count stays at 2, so nothing was removed.
    form->gridKasa()->setCurrentIndex(form->Kasa()->index(1, 0));
    form->acUndoPLN()->trigger();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("transakcji"))) << qPrintable(messages.last().text);
    EXPECT_EQ(documentCount(), 2);
}

TEST_F(TStanyKasy2FormTest, ADeletedDocumentLeavesTheCashBookAndTheFundsAfterTheQuestion)
{
    // Pinned regional settings fix the date and number formats. This is why the question matches
    // exactly, including the non-breaking space in "1 000,00".
    const PinnedRegionalSettings polish;
    // No right is asked for: the question guards the delete.
    addDocument(kCashDay2, data::kKpKind, money("1000"));
    const auto form = open();
    form->Pages()->setCurrentIndex(2);
    // The preset answer kMrNo declines the question, so the first trigger only asks and the
    // document remains.
    messages.answer(kMrNo);
    form->acUndoPLN()->trigger();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Czy chcesz usunąć wskazana operację ?\nKP nr 1 kasy nr 1 z dnia 2024-03-05, 1\u00a0000,00 zł"));
    EXPECT_EQ(documentCount(), 1);

    // Answering yes removes the document, empties the grid and returns the day's funds to an empty
    // Money. It also disables the delete, since no row is left to focus.
    messages.answer(kMrYes);
    form->acUndoPLN()->trigger();
    EXPECT_EQ(documentCount(), 0);
    EXPECT_EQ(form->Kasa()->rowCount(), 0);
    EXPECT_EQ(funds(kCashDay2), Money());
    EXPECT_FALSE(form->acUndoPLN()->isEnabled());
}

// Every desk numbers its documents from 1: the window opens on this desk's
// first document, and the question names whose document it removes and how much.
TEST_F(TStanyKasy2FormTest, WithdrawingNamesTheDeskAndAmountOfTheDocumentItRemoves)
{
    const PinnedRegionalSettings polish;
    addDocument(kCashDay2, data::kKpKind, money("300"), 1);
    const auto ours = addDocument(kCashDay2, data::kKpKind, money("200"), 2);
    // Logging in at desk 2 makes the window focus desk 2's document at open, although both desks'
    // rows are listed.
    params.Login().SetDeskNo(2);
    const auto form = open();
    form->Pages()->setCurrentIndex(2);
    ASSERT_EQ(form->Kasa()->rowCount(), 2);
    messages.answer(kMrNo);
    form->acUndoPLN()->trigger();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Czy chcesz usunąć wskazana operację ?\nKP nr 1 kasy nr 2 z dnia 2024-03-05, 200,00 zł"));
    EXPECT_EQ(documentCount(), 2);

    // Desk 1's document chosen on purpose is named as desk 1's.
    form->gridKasa()->setCurrentIndex(form->Kasa()->index(0, 0));
    messages.answer(kMrNo);
    form->acUndoPLN()->trigger();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Czy chcesz usunąć wskazana operację ?\nKP nr 1 kasy nr 1 z dnia 2024-03-05, 300,00 zł"));

    // Desk 2's row is focused again and the delete confirmed. Only desk 1's document remains, and
    // looking up ours.Id in KASA yields null.
    form->gridKasa()->setCurrentIndex(form->Kasa()->index(1, 0));
    messages.answer(kMrYes);
    form->acUndoPLN()->trigger();
    EXPECT_EQ(documentCount(), 1);
    EXPECT_TRUE(kasaColumn("ID", ours.Id).isNull());
}

TEST_F(TStanyKasy2FormTest, TheAdministratorIssuesNoDocumentsHere)
{
    // A cashier id of 0 is refused as the administrator. The KP action shows the message and the
    // window stays on page 0.
    params.Login().SetCashierId(0);
    const auto form = open();
    form->acKP()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Administrator nie może wykonywać transakcji !"));
    EXPECT_EQ(form->Pages()->currentIndex(), 0);
}

TEST_F(TStanyKasy2FormTest, AKpIssuedFromTheWindowShowsInItsCashBook)
{
    const auto form = open();
    // ModalScript drives the TPRForm when it opens modally: it fills the text and amount, then
    // presses OK. Wrapping the trigger in script.run lets the modal dialog be handled.
    ModalScript script;
    script.on<cash::TPRForm>([](QWidget *window) {
        auto *entry = qobject_cast<cash::TPRForm *>(window);
        entry->edOperationText()->setText(QStringLiteral("Zasilenie"));
        entry->edAmount()->setText(QStringLiteral("40"));
        entry->btnOKClick();
    });
    script.run([&] {
        form->acKP()->trigger();
        return 0;
    });
    // After the save, the window switches to the cash book page, and the new 40 zł row appears
    // both in the grid and in the footer total.
    EXPECT_EQ(form->Pages()->currentIndex(), 2);
    ASSERT_EQ(form->Kasa()->rowCount(), 1);
    EXPECT_EQ(form->Kasa()->rowSet().value(0, QStringLiteral("KWOTA")).value<Money>(), money("40"));
    EXPECT_TRUE(form->lbKasaFooter()->text().contains(formatNumber(QStringLiteral("###,###,##0.00"), money("40"))));
}

TEST_F(TStanyKasy2FormTest, TheJsonExportOfTheFocusedDocumentGoesToTheExportFolder)
{
    // With one document on page 2, the export writes kpkw.json into the folder given in the
    // context.
    addDocument(kCashDay2, data::kKpKind, money("12"));
    const auto form = open();
    form->Pages()->setCurrentIndex(2);
    form->acExportJson()->trigger();
    EXPECT_TRUE(QFile::exists(QDir(exportFolder.path()).filePath(QStringLiteral("kpkw.json"))));
}

TEST_F(TStanyKasy2FormTest, ANarrowTurnoverGridShowsIncomeAndOutgoingsInsteadOfTheFourColumns)
{
    // A saved USD purchase puts a row into the turnover grid on page 1 and gives the holder a
    // currency.
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("10"), money("40")}});
    const auto form = open();
    form->Pages()->setCurrentIndex(1);
    form->resize(1400, 600);
    // The window is shown so that grid resizes take effect. At 1200 px column 3 is shown and
    // column 7 hidden; at 900 px the two swap.
    form->show();
    QTableView *grid = form->gridObroty();
    grid->resize(1200, 300);
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->isColumnHidden(7));
    grid->resize(900, 300);
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_FALSE(grid->isColumnHidden(7));
    EXPECT_FALSE(form->Holder().Waluta.isEmpty());
    form->hide();
}

// The service as a read-only database shows it: every read as before.
class ReadOnlyDatabase : public core::IDatabase {
public:
    // The wrapped database is held by reference and must outlive this wrapper.
    explicit ReadOnlyDatabase(core::IDatabase &database) : m_database(database) {}
    void Reconnect() override { m_database.Reconnect(); }
    // IsReadOnly is the one answer that differs from the wrapped database; every other member
    // forwards unchanged.
    bool IsReadOnly() const override { return true; }
    db::Transaction NewTransaction(bool readOnly) override { return m_database.NewTransaction(readOnly); }
    db::Statement NewQuery(db::Transaction &transaction, const QString &sql) override
    {
        return m_database.NewQuery(transaction, sql);
    }
    db::ProcedureCall NewStoredProc(const QString &name) override { return m_database.NewStoredProc(name); }
    db::Attachment &GetConnection() override { return m_database.GetConnection(); }
    core::ISqlDataHelper &GetSqlHelper() override { return m_database.GetSqlHelper(); }

private:
    core::IDatabase &m_database;
};

TEST_F(TStanyKasy2FormTest, AReadOnlyDatabaseOrTheViewModeIssuesAndChangesNothing)
{
    addDocument(kCashDay2, data::kKpKind, money("10"));
    ReadOnlyDatabase readOnly(service);
    {
        // The context is built field by field so that readOnly replaces the fixture's service. The
        // inner scope destroys this window before the second one is built.
        TStanyKasy2Form form(cash::CashWindowContext{readOnly, params, calendar, workDays(), supportFolder.path(),
                                                     exportFolder.path(), [](int) { return true; }, false, {},
                                                     &QDate::currentDate, {}});
        form.Initialize();
        form.Pages()->setCurrentIndex(2);
        ASSERT_EQ(form.Kasa()->rowCount(), 1);
        // Issuing, deleting and text changes are disabled on a read-only database. The export
        // stays enabled.
        for (QAction *action : {form.acKP(), form.acKW(), form.acUndoPLN(), form.acChangeText()})
            EXPECT_FALSE(action->isEnabled()) << qPrintable(action->objectName());
        EXPECT_TRUE(form.acExportJson()->isEnabled());
    }
    // View mode is set on a copy of the normal, writable context, and KP and KW are still
    // disabled.
    cash::CashWindowContext viewMode = context();
    viewMode.viewMode = true;
    TStanyKasy2Form form(viewMode);
    form.Initialize();
    EXPECT_FALSE(form.acKP()->isEnabled());
    EXPECT_FALSE(form.acKW()->isEnabled());
}

} // namespace
