// The transaction history, its options dialog and the last-transaction window
// on the offscreen platform over a fresh database: what the list shows, which
// actions a row allows, cancelling with the Delete key, the options dialog's
// choices by kind, and which links of the last-transaction page reprint.
#include "trading/retail/TransTest.h"

#include "core/FakeWorkDayCalendar.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/hub/IReceiptManager.h"
#include "src/printing/PrintErrors.h"
#include "src/trading/lastview/ui/TLastTransForm.h"
#include "src/trading/history/ui/TOpcjeTransForm.h"
#include "src/trading/history/ui/TTransListaForm.h"
#include "src/trading/history/ui/TransHistoryGridModel.h"
#include "support/ModalWindows.h"
#include "lib/widgets/WindowStateStore.h"
#include "support/PinnedRegionalSettings.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>
#include <QTextBrowser>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// One receipt-manager call as the test records it. The defaulted comparison lets whole vectors of
// calls be checked with one EXPECT_EQ.
struct PrintedCopy {
    bool copy;
    qint64 linkId;
    bool operator==(const PrintedCopy &) const = default;
};

// A receipt manager that prints nothing and only appends each PrintTransaction call to a vector
// the fixture owns. That vector must outlive every instance, because the forms create a fresh
// instance through a factory for each print.
class RecordingReceipts : public core::IReceiptManager {
public:
    explicit RecordingReceipts(std::vector<PrintedCopy> &printed) : m_printed(printed) {}
    void PrintTransaction(bool copy, qint64 linkId) override { m_printed.push_back({copy, linkId}); }

private:
    std::vector<PrintedCopy> &m_printed;
};

class TransHistoryWindowsTest : public TransTest {
protected:
    // Opens the list over the fixture's own database. Tests that need another connection use the
    // overload below.
    TTransListaForm &open() { return open(service); }
    // Builds a new form and drops any earlier one with it. hasRight reads `rights` on every check,
    // so a test may change the rights after opening and the form sees the change at its next
    // check. Initialize must run before the form's model or actions are used.
    TTransListaForm &open(core::IDatabase &listed)
    {
        TransHistoryActions::Services services;
        services.hasRight = [this](int right) { return rights.contains(right); };
        services.receiptManager = [this] { return std::make_unique<RecordingReceipts>(printed); };
        form = std::make_unique<TTransListaForm>(TTransListaForm::Context{listed, params, calendar, services});
        form->Initialize();
        return *form;
    }
    // Focuses the first listed line of a link number.
    void focus(qint64 linkId)
    {
        // Makes the link's first listed line current. The form sets its row actions from that
        // current line.
        const db::RowSet &rows = form->Model()->rowSet();
        const int row = rows.locate(QStringLiteral("LINKID"), linkId);
        // locate gives a negative row when the link is not listed. This assertion ends only this
        // helper, not the test.
        ASSERT_GE(row, 0);
        form->Grid()->setCurrentIndex(form->Model()->index(row, 0));
    }
    // The displayed text of one column on the link's first line. The row is not checked here, so
    // an unlisted link gives an invalid index and empty text.
    QString cell(qint64 linkId, int column)
    {
        const int row = form->Model()->rowSet().locate(QStringLiteral("LINKID"), linkId);
        return form->Model()->index(row, column).data().toString();
    }

    // The calendar knows three work days: five and four days back and the transaction day, which
    // is also its current day. The test of a day too far back uses the day five days back.
    FakeWorkDayCalendar calendar{{kTransDay.addDays(-5), kTransDay.addDays(-4), kTransDay}, kTransDay};
    // The cashier starts with the right to delete. Tests remove it to see the delete action switch
    // off.
    QSet<int> rights{kRightDeleteTransaction};
    std::vector<PrintedCopy> printed;
    std::unique_ptr<TTransListaForm> form;
};

TEST_F(TransHistoryWindowsTest, TheListShowsTheDayAndCancelsWithTheDeleteKey)
{
    const qint64 sale = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40),
                                                               Money::fromUnits(170)}});
    // Pinned before the form opens, so the amounts and footer below are formatted with a decimal
    // comma.
    const PinnedRegionalSettings polish;
    TTransListaForm &list = open();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Transakcje z dnia 2024-06-03"));
    // Three lines for the day, one of them the single line of this sale.
    EXPECT_EQ(list.Model()->rowCount(), 3);
    EXPECT_EQ(cell(sale, TransHistoryGridModel::colSprzedaz), QStringLiteral(" 40,00 "));
    EXPECT_TRUE(list.lbFooter()->text().contains(QStringLiteral("WS = 170,00")));

    // Without a register printer "Rejestr" says why it is disabled; with one it
    // prints the list's day.
    EXPECT_FALSE(list.acRejestr()->isEnabled());
    EXPECT_FALSE(list.acRejestr()->toolTip().isEmpty());
    QList<QDate> registers;
    // Installing a register printer is what enables "Rejestr". Each trigger passes the list's day
    // to the callback.
    list.SetRegisterPrinter([&registers](const QDate &date) { registers << date; });
    ASSERT_TRUE(list.acRejestr()->isEnabled());
    list.acRejestr()->trigger();
    EXPECT_EQ(registers, QList<QDate>{kTransDay});
    // No fiscalizer is given in the services, so the fiscalising action stays hidden.
    EXPECT_FALSE(list.acFiskalizacja()->isVisible());

    focus(sale);
    // Not registered for GIIF: no person to attach.
    EXPECT_FALSE(list.acDodajKlientaGiif()->isEnabled());
    EXPECT_TRUE(list.acZmienKlienta()->isEnabled());
    EXPECT_TRUE(list.acAnuluj()->isEnabled());
    EXPECT_FALSE(list.acUsun()->isEnabled());
    // "Duplikat" prints the focused transaction as a copy, recorded here as {true, sale}.
    list.acDuplikat()->trigger();
    EXPECT_EQ(printed, (std::vector<PrintedCopy>{{true, sale}}));

    EXPECT_EQ(list.acAnuluj()->shortcut(), QKeySequence(Qt::Key_Delete));
    // Answers the cancel confirmation. Without a "yes" queued, the trigger would cancel nothing.
    scripted.answer(kMrYes);
    list.acAnuluj()->trigger();
    // A cancelled header has status 0.
    EXPECT_EQ(headerColumn("STATUS", sale).toInt(), 0);
    // Struck through, out of the sums, and now deletable.
    const int row = list.Model()->rowSet().locate(QStringLiteral("LINKID"), sale);
    EXPECT_TRUE(list.Model()->index(row, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_TRUE(list.lbFooter()->text().contains(QStringLiteral("WS = 0,00")));
    focus(sale);
    EXPECT_FALSE(list.acAnuluj()->isEnabled());
    EXPECT_TRUE(list.acUsun()->isEnabled());
    // Without right 2 it is not.
    rights.remove(kRightDeleteTransaction);
    list.Grid()->setCurrentIndex(list.Model()->index(row == 0 ? 1 : 0, 0));
    focus(sale);
    EXPECT_FALSE(list.acUsun()->isEnabled());
}

TEST_F(TransHistoryWindowsTest, AReadOnlyDatabaseOffersNoChange)
{
    const qint64 sale = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40),
                                                               Money::fromUnits(170)}});
    // A second attachment to the same database, opened read-only through the second argument. The
    // form is opened over it.
    core::AttachedDatabase readOnly(database.attach(), true);
    TTransListaForm &list = open(readOnly);
    focus(sale);
    EXPECT_TRUE(list.acDuplikat()->isEnabled());
    for (QAction *action : {list.acAnuluj(), list.acOpcje(), list.acZmienKlienta(), list.acDodajKlientaGiif()})
        EXPECT_FALSE(action->isEnabled()) << qPrintable(action->objectName());
    // Cancelled outside the form, then refreshed. Delete still stays off, because the database
    // itself is read-only.
    office.cancel(sale);
    list.acOdswiez()->trigger();
    focus(sale);
    EXPECT_FALSE(list.acUsun()->isEnabled());
}

TEST_F(TransHistoryWindowsTest, ADayTooFarBackCannotBeCancelled)
{
    // The day and the desk's day must be open before a transaction can be saved on that day.
    office.openDay(kTransDay.addDays(-5));
    office.openDeskDay(kTransDay.addDays(-5), 1);
    const qint64 old = office.saveTransaction(kTransDay.addDays(-5), 1, {{kPurchase, QStringLiteral("USD"),
                                                                           Money::fromUnits(1), Money::fromUnits(4)}});
    TTransListaForm &list = open();
    list.SetDate(kTransDay.addDays(-5));
    focus(old);
    EXPECT_FALSE(list.acAnuluj()->isEnabled());
    EXPECT_TRUE(list.acDuplikat()->isEnabled());
}

TEST_F(TransHistoryWindowsTest, TheOptionsDialogOffersTheChoicesOfTheKind)
{
    // The dialog is never shown. isHidden reads each widget's own hidden flag, so the visibility
    // set by SetKind can be checked without showing it.
    TOpcjeTransForm dialog;
    dialog.SetKind(1);
    EXPECT_FALSE(dialog.rbGiif()->isHidden());
    EXPECT_TRUE(dialog.bankChoice(1)->isHidden());
    EXPECT_FALSE(dialog.bankChoice(3)->isHidden());
    dialog.SetKind(5);
    EXPECT_TRUE(dialog.rbGiif()->isHidden());
    EXPECT_FALSE(dialog.bankChoice(1)->isHidden());
    EXPECT_TRUE(dialog.bankChoice(2)->isHidden());

    // A bank customer on an exchange needs a "&Tak" first.
    dialog.SetKind(2);
    dialog.SetCustomerKind(1);
    // Refuses the warning about a bank customer on an exchange. ZmienClick then does not accept,
    // so the result stays 0.
    scripted.answer(kMrNo);
    dialog.ZmienClick();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Preferowaną metodą")));
}

TEST_F(TransHistoryWindowsTest, TheOptionsOpenWithTheTransactionsCustomerKindNotTheLines)
{
    const qint64 sale = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40),
                                                               Money::fromUnits(170)}});
    // All lines get BANK 0, so any other choice seen in the dialog must come from the header.
    runCommitted(attachment, QStringLiteral("update TRANSAKCJE set BANK = 0 where LINKID = :L"), {{"L", sale}});
    // A non-resident on the transaction; Null reads as an ordinary customer.
    for (const auto &[stored, shown] : {std::pair{QVariant(2), 2}, std::pair{QVariant(), 0}}) {
        runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set BANK = :B where LINKID = :L"),
                     {{"B", stored}, {"L", sale}});
        TTransListaForm &list = open();
        focus(sale);
        ASSERT_TRUE(list.acOpcje()->isEnabled());
        // The first lambda handles the modal options dialog once it appears. The second triggers
        // the action that opens it. Rejecting the dialog lets the trigger return.
        withModalWindow(
            [shown = shown](QWidget *window) {
                auto *options = qobject_cast<TOpcjeTransForm *>(window);
                ASSERT_NE(options, nullptr);
                EXPECT_TRUE(options->bankChoice(shown)->isChecked()) << shown;
                options->done(QDialog::Rejected);
            },
            [&] {
                list.acOpcje()->trigger();
                return 0;
            });
    }
}

TEST_F(TransHistoryWindowsTest, OnlyThePagesOwnLinksReprint)
{
    const qint64 sale = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40),
                                                               Money::fromUnits(170)}});
    // The view reads the login's work date and desk number when it refreshes. The factory gives
    // each reprint a recorder over `printed`.
    TLastTransForm window(
        service,
        {[this] { return params.Login().WorkDate(); }, [this] { return params.Login().DeskNo(); },
         QStringLiteral(WX_SOURCE_DIR "/resources/support")},
        [this] { return std::make_unique<RecordingReceipts>(printed); });
    window.Refresh();
    EXPECT_EQ(window.View().LinkId(), sale);
    EXPECT_TRUE(window.Viewer()->toPlainText().contains(QStringLiteral("Przyjęto")));
    // Foreign URLs, other fragments, a bare "kopia" without "#" and a file URL all print nothing.
    for (const char *link : {"http://example.com/", "#other", "kopia", "file:///etc/passwd"})
        window.LinkClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_TRUE(printed.empty());
    // Only "#kopia" and an empty fragment reprint, and both as originals: copy is false.
    window.LinkClicked(QUrl(QStringLiteral("#kopia")));
    window.LinkClicked(QUrl(QStringLiteral("#")));
    EXPECT_EQ(printed, (std::vector<PrintedCopy>{{false, sale}, {false, sale}}));

    window.SetVisible(true);
    EXPECT_TRUE(window.isVisible());
    window.SetVisible(false);
    EXPECT_FALSE(window.isVisible());
}

// "Drukuj ponownie" that fails says why and where else the stored
// transaction prints; a missing printer is that reason, not a window of its own.
TEST_F(TransHistoryWindowsTest, AReprintThatFailsSaysWhyAndWhereElseToPrint)
{
    class FailingReceipts : public core::IReceiptManager {
    public:
        void PrintTransaction(bool, qint64) override
        {
            // What the print routines throw while a caller collects the failure.
            EXPECT_TRUE(core::PrintFailuresGoToCaller());
            throw core::PrinterNotFoundError(QStringLiteral("Brak drukarki o nazwie wx-raw-kasa"));
        }
    };
    office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40), Money::fromUnits(170)}});
    TLastTransForm window(
        service,
        {[this] { return params.Login().WorkDate(); }, [this] { return params.Login().DeskNo(); },
         QStringLiteral(WX_SOURCE_DIR "/resources/support")},
        [] { return std::make_unique<FailingReceipts>(); });
    window.Refresh();
    window.LinkClicked(QUrl(QStringLiteral("#kopia")));
    // One message only: the printer-not-found error is folded into this warning rather than shown
    // in a window of its own.
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    EXPECT_EQ(scripted.last().text,
              QStringLiteral("Nie udało się ponownie wydrukować transakcji:\r\nBrak drukarki o nazwie wx-raw-kasa\r\n"
                             "Transakcja jest zapisana. Wydrukuj ją przyciskiem \"Duplikat\" w historii "
                             "kupna/sprzedaży albo spróbuj ponownie później.\r\n"));
    EXPECT_FALSE(core::PrintFailuresGoToCaller());
}

TEST_F(TransHistoryWindowsTest, TheLastTransactionOpensBesideTheMainWindowAndKeepsOnlyAPlaceItWasShownAt)
{
    QTemporaryDir folder;
    // The placement store lives in a temporary file, so placements kept by this test do not reach
    // other tests.
    OpenDesktopStore(folder.filePath(QStringLiteral("desktop.xml")));
    QWidget mainWindow;
    mainWindow.resize(300, 400);
    mainWindow.move(0, 0);
    const auto makeWindow = [&] {
        return std::make_unique<TLastTransForm>(
            service,
            LastTransactionView::Source{[this] { return params.Login().WorkDate(); },
                                        [this] { return params.Login().DeskNo(); },
                                        QStringLiteral(WX_SOURCE_DIR "/resources/support")},
            TLastTransForm::ReceiptManagerFactory{}, &mainWindow);
    };
    // A window that was created and destroyed without ever being shown must leave no stored
    // placement behind.
    makeWindow().reset();
    EXPECT_FALSE(DesktopStore()->StoredFormPlacement(*makeWindow())) << "stored without being shown";

    // Asked for at start-up before the main window is shown: it comes with the main
    // window, beside it and in front of it.
    auto window = makeWindow();
    // Asked to show before its parent is visible, the window stays hidden until the main window
    // appears.
    window->SetVisible(true);
    EXPECT_FALSE(window->isVisible());
    mainWindow.show();
    // Polls until the window shows, to the right of the main window and level with its top.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->isVisible() && window->frameGeometry().left() > mainWindow.frameGeometry().right()
               && window->frameGeometry().top() == mainWindow.frameGeometry().top();
    }));
    // The main window is its transient parent, which keeps it in front of the main window.
    EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow.windowHandle());
    const QPoint shownAt = window->pos();
    // Destroying a window that was shown stores its position, and a newly made window reads that
    // position back.
    window.reset();
    const std::optional<FormPlacement> kept = DesktopStore()->StoredFormPlacement(*makeWindow());
    ASSERT_TRUE(kept);
    EXPECT_EQ(QPoint(kept->left, kept->top), shownAt);
    CloseDesktopStore();
}

} // namespace
