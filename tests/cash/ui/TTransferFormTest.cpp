// The transfer window when another workstation holds the sending desk's row
// through every try: nothing is stored, the cashier is told so and the window
// keeps what was typed for another press.
#include "CashWindowTest.h"

#include "src/cash/ui/TTransferForm.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

class TTransferFormTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 2', 2)"));
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    }
};

TEST_F(TTransferFormTest, ARowHeldThroughEveryTryStoresNothingAndSaysSo)
{
    cash::TTransferForm transfer(service, kCashDay2, 1);
    transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
    transfer.SetCurrency(QStringLiteral("PLN"));
    transfer.edKwota()->setText(QStringLiteral("100"));
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    transfer.btnSaveClick();
    core::SetDeadlockWaitHandler(previous);
    other.rollback();
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(messages.last().text, core::kSaveMetAnotherDesk);
    EXPECT_NE(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(transfer.edKwota()->text(), QStringLiteral("100"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 0);

    transfer.btnSaveClick();
    EXPECT_EQ(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("100"));
}

} // namespace
