// The cashier settlement window: it opens on the desk's day, asks before it
// recomputes or takes the opening states again, counts money into the counted
// state, saves an edited row, sends a transfer and sums up the desks.
#include "CashWindowTest.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"

#include "src/cash/ui/DeskStockModel.h"
#include "src/cash/ui/TNominalyForm.h"
#include "src/cash/ui/TRozliczeniaKasjeraForm.h"
#include "src/cash/ui/TTransferForm.h"
#include "src/core/sql/LockRetry.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::TRozliczeniaKasjeraForm;

namespace {

constexpr int kRightCorrections = 4;

class TRozliczeniaKasjeraFormTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (1, 'Anna', 'ANNA')"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 2', 2)"));
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    }

    // The row of a currency in the stock grid, focused.
    int focus(TRozliczeniaKasjeraForm &form, const char *currency)
    {
        for (int row = 0; row < form.Stock()->rowCount(); ++row)
            if (form.Stock()->rowSet().value(row, QStringLiteral("WALUTA")).toString().trimmed()
                == QLatin1String(currency)) {
                form.gridStany()->setCurrentIndex(form.Stock()->index(row, 1));
                return row;
            }
        ADD_FAILURE() << currency;
        return -1;
    }
};

TEST_F(TRozliczeniaKasjeraFormTest, OpensOnTheDesksWorkingDayWithItsCashier)
{
    TRozliczeniaKasjeraForm form(context());
    EXPECT_EQ(form.Date(), kCashDay2);
    EXPECT_EQ(form.Desk(), 1);
    EXPECT_EQ(form.lcxKasjer()->currentText(), QStringLiteral("Anna"));
    EXPECT_GT(form.Stock()->rowCount(), 0);
    EXPECT_TRUE(form.acLicznikNominalow()->isEnabled());

    form.SetDesk(7); // a desk that never worked
    EXPECT_EQ(form.Stock()->rowCount(), 0);
    EXPECT_FALSE(form.acLicznikNominalow()->isEnabled());
}

TEST_F(TRozliczeniaKasjeraFormTest, RecalculatingAskedForPlnPutsTheDaysDocumentsIntoTheRow)
{
    exec(QStringLiteral("update STANY_KASY set KP = 0 where NRKASY = 1 and WALUTA = 'PLN'"));
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    messages.answer(kMrNo);
    form.acAktualizacja()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz poprawić obroty w PLN ?"));
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), Money());
    messages.answer(kMrYes);
    form.acAktualizacja()->trigger();
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("1000"));

    focus(form, "USD");
    form.acAktualizacja()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz poprawić obroty w USD ?"));
}

TEST_F(TRozliczeniaKasjeraFormTest, TakingTheOpeningStatesAgainNeedsTheRightAndAnAnswer)
{
    exec(QStringLiteral("update STANY_KASY set BO = 77 where NRKASY = 1 and DATA = '2024-03-05'"));
    TRozliczeniaKasjeraForm form(context());
    form.acBO()->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak uprawnień do wykonania operacji !"));
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("77"));

    rights.insert(kRightCorrections);
    messages.answer(kMrNo);
    form.acBO()->trigger();
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("77"));
    messages.answer(kMrYes);
    form.acBO()->trigger();
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), Money()); // the closing of the desk's empty first day
}

TEST_F(TRozliczeniaKasjeraFormTest, CountingPlnByDenominationsStoresTheCountedState)
{
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    ModalScript script;
    script.on<cash::TNominalyForm>([](QWidget *window) {
        auto *count = qobject_cast<cash::TNominalyForm *>(window);
        const QList<cash::Denomination> pln = cash::PlnDenominations();
        for (int row = 0; row < pln.size(); ++row) {
            if (pln[row].nominal == money("200"))
                count->SetCount(row, 2);
            if (pln[row].nominal == money("0.5"))
                count->SetCount(row, 3);
        }
        count->SaveClick();
    });
    script.run([&] {
        form.acLicznikNominalow()->trigger();
        return 0;
    });
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("401.50"));
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-598.50"));
}

TEST(TNominalyFormTest, ACurrencyWithoutDenominationsAsksForThePlainAmount)
{
    ScriptedMessages messages;
    cash::TNominalyForm form({});
    EXPECT_FALSE(form.Grid()->isVisibleTo(&form));
    EXPECT_TRUE(form.edKwota()->isVisibleTo(&form));
    form.edKwota()->setText(QStringLiteral("abc"));
    form.SaveClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.edKwota()->setText(QStringLiteral("123.45"));
    form.SaveClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Total(), money("123.45"));
}

TEST_F(TRozliczeniaKasjeraFormTest, AnEditedRowIsPostedWithF8OrCancelled)
{
    TRozliczeniaKasjeraForm form(context());
    const int row = focus(form, "PLN");
    ASSERT_TRUE(form.Stock()->setData(form.Stock()->index(row, cash::DeskStockModel::kCountedColumn),
                                      QStringLiteral("990")));
    EXPECT_TRUE(form.EditPanel()->isVisibleTo(&form));
    form.CancelEditExecute();
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull());
    EXPECT_FALSE(form.EditPanel()->isVisibleTo(&form));

    EXPECT_FALSE(form.Stock()->setData(form.Stock()->index(row, 2), QStringLiteral("5"))); // ZAK is not edited
    ASSERT_TRUE(form.Stock()->setData(form.Stock()->index(row, cash::DeskStockModel::kCountedColumn),
                                      QStringLiteral("990")));
    form.SaveRowExecute();
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("990"));
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
}

TEST_F(TRozliczeniaKasjeraFormTest, F6SendsMoneyToAnotherDeskAndTheTransferIsListed)
{
    TRozliczeniaKasjeraForm form(context());
    focus(form, "PLN");
    ModalScript script;
    script.on<cash::TTransferForm>([](QWidget *window) {
        auto *transfer = qobject_cast<cash::TTransferForm *>(window);
        EXPECT_EQ(transfer->lcxWaluta()->currentText(), QStringLiteral("PLN"));
        EXPECT_EQ(transfer->Available(), money("1000"));
        transfer->lcxDestTerm()->setCurrentIndex(transfer->lcxDestTerm()->findData(2));
        transfer->edKwota()->setText(QStringLiteral("250"));
        transfer->btnSaveClick();
    });
    script.run([&] {
        form.acTransfer()->trigger();
        return 0;
    });
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("250"));
    ASSERT_EQ(form.Transfers()->rowCount(), 1);
    EXPECT_EQ(form.Transfers()->rowSet().value(0, QStringLiteral("KWOTA")).value<Money>(), money("-250"));
}

TEST_F(TRozliczeniaKasjeraFormTest, ThreeLockConflictsThenSuccessStoreOneTransferAfterThreeWaits)
{
    cash::TTransferForm transfer(service, kCashDay2, 1);
    transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
    transfer.SetCurrency(QStringLiteral("PLN"));
    transfer.edKwota()->setText(QStringLiteral("100"));
    // Another workstation holds the sending desk's row.
    db::Transaction other = attachment.startTransaction();
    attachment
        .prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] {
        if (++waits == 3)
            other.rollback();
    });
    transfer.btnSaveClick();
    core::SetDeadlockWaitHandler(previous);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 1);
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("100"));
}

TEST_F(TRozliczeniaKasjeraFormTest, ATransferFromADeskWithoutItsDayOffersNoDesk)
{
    cash::TTransferForm transfer(service, kCashDay2, 5);
    EXPECT_EQ(transfer.lcxSourceUser()->count(), 0);
    EXPECT_EQ(transfer.lcxDestTerm()->count(), 1); // the empty choice only
    transfer.edKwota()->setText(QStringLiteral("10"));
    transfer.btnSaveClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie wybrano kasy do które ma odebrać pieniądze."));
}

TEST_F(TRozliczeniaKasjeraFormTest, TheSummaryNamesItsDayAndShowsOnlyDesksWithMoney)
{
    TRozliczeniaKasjeraForm form(context());
    form.PodsumujClick();
    EXPECT_EQ(form.lbSummary()->text(), QStringLiteral("Podsumowanie z ") + formatShortDate(kCashDay2));
    QTableWidget *grid = form.gridSummary();
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Kasa 1"));
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
}

} // namespace
