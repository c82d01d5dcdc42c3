// The last-transaction page: which rows the desk's last transaction gives, and
// the page made of the shipped templates, checked against a golden file.
#include "trading/retail/TransTest.h"

#include "lib/base/Exceptions.h"
#include "src/trading/lastview/LastTransactionQuery.h"
#include "src/trading/lastview/TDataContainer.h"
#include "src/trading/lastview/TPodgladHtml.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

const QString kSupport = QStringLiteral(WX_SOURCE_DIR "/resources/support");

QString golden(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/trading/golden/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class LastTransactionViewTest : public TransTest {
protected:
    QString page(int desk = 1)
    {
        TLastTransContainer rows(LastTransactionQuery(service).Read(kTransDay, desk));
        return TPodgladHtml(kSupport).Render(rows);
    }

    const PinnedRegionalSettings polish;
};

TEST_F(LastTransactionViewTest, TheDesksHighestNumberIsShownWithItsTotal)
{
    // A purchase and a sale of 400.00 each: nothing changes hands.
    office.saveTransaction(kTransDay, 1, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(100), Money::fromUnits(400)},
                                          {kSale, QStringLiteral("EUR"), Money::fromScaled(925000), Money::fromUnits(400)}});
    EXPECT_EQ(page(), golden("last-receipt-view-compensation.html"));

    // Desk 2 has nothing of its own.
    EXPECT_EQ(page(2), golden("last-receipt-view-empty.html"));
}

TEST_F(LastTransactionViewTest, ACancelledTransactionStillShowsItsValues)
{
    const qint64 link = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(10),
                                                               Money::fromScaled(412345)}});
    office.cancel(link);
    TLastTransContainer rows(LastTransactionQuery(service).Read(kTransDay, 1));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.GetValue(QStringLiteral("LINKID")).toLongLong(), link);
    EXPECT_EQ(rows.GetValue(QStringLiteral("saldo")).toString().toDouble(), 0.0);
    EXPECT_TRUE(rows.GetValue(QStringLiteral("unknown")).isNull());
    EXPECT_FALSE(rows.SetRow(1));
    const QString html = TPodgladHtml(kSupport).Render(rows);
    EXPECT_TRUE(html.contains(QStringLiteral("Przyjęto: 41,23 PLN"))) << html.toStdString();
}

TEST_F(LastTransactionViewTest, ALaterCashDocumentHidesEarlierPurchases)
{
    // The fixture's purchase is followed by nothing else of kind 1 or 2 ...
    EXPECT_NE(page(), golden("last-receipt-view-empty.html"));
    // ... but a later row of another kind takes the day's highest number.
    office.saveTransaction(kTransDay, 1, {{kOutflow, QStringLiteral("EUR"), Money::fromUnits(1), Money::fromUnits(4)}});
    EXPECT_EQ(page(), golden("last-receipt-view-empty.html"));
}

TEST_F(LastTransactionViewTest, AMissingTemplateIsAFileError)
{
    EXPECT_THROW(TPodgladHtml(appDir.path()), InOutError);
}

} // namespace
