// Long random runs of the office's work over several days, currencies, desks
// and a year change: purchases, sales, supplies, outflows, KP and KW documents,
// transfers, cancels, removals, deleted documents and back-dated operations.
// After every step the engine's incrementally kept rows must equal the
// reference model's recomputation of everything committed so far; at the end
// the engine's own recalculation must leave every row as it was.
//
// Each seed runs as a test of its own; WX_ENGINE_SEED=<n> adds one more.
#include "support/LedgerModel.h"
#include "support/OfficeDriver.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace wx;
using namespace wx::test;

namespace {

const QString kPln = QStringLiteral("PLN");
const QStringList kCurrencies = {QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("XAU")};
constexpr int kDesks = 2;
constexpr int kSteps = 300;

class EngineRandomTest : public DatabaseTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        rng.seed(GetParam());
        office.addCurrency(kPln, 0);
        for (int i = 0; i < kCurrencies.size(); ++i)
            office.addCurrency(kCurrencies[i], i + 1, kCurrencies[i] == QStringLiteral("XAU"));
        newDay();
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <typename T>
    const T &pick(const std::vector<T> &items) { return items[size_t(uniform(0, int(items.size()) - 1))]; }

    QDate workingDay() const { return days.back(); }
    // Mostly the working day, sometimes one before it.
    QDate someDay() { return chance(0.2) ? pick(days) : workingDay(); }
    int someDesk() { return uniform(1, kDesks); }
    QString someCurrency() { return kCurrencies[uniform(0, int(kCurrencies.size()) - 1)]; }
    // Mostly whole grosze, now and then the full four places.
    Money someQuantity() { return Money::fromScaled(qint64(uniform(1, 300000)) * (chance(0.8) ? 100 : 1)); }
    LineInput someLine(int kind)
    {
        const Money quantity = someQuantity();
        const double rate = uniform(5000, 500000) / 10000.0;
        return {kind, someCurrency(), quantity, Money::multiply(quantity, rate, 2)};
    }

    // Opens the next working day with its desks; crossing into a new year the
    // year change may first write the last day's stocks as the stocktaking.
    void newDay()
    {
        const QDate next = days.empty() ? QDate(2023, 12, 27) : days.back().addDays(uniform(1, 3));
        if (!days.empty() && next.year() > days.back().year() && chance(0.5))
            writeStocktaking(next.year());
        office.openDay(next);
        days.push_back(next);
        for (int desk = 1; desk <= kDesks; ++desk)
            office.openDeskDay(next, desk);
    }

    void writeStocktaking(int year)
    {
        const Books books = readBooks(attachment);
        const QDate last = days.back();
        for (const auto &[currency, rows] : books.stock) {
            std::vector<QDate> stockDays;
            for (const auto &[day, figures] : rows)
                stockDays.push_back(day);
            const StockFigures closing = model.stock(currency, stockDays).at(last);
            office.setStocktaking(year, currency, closing.bz, closing.bzw);
        }
        std::vector<QDate> fundDays;
        for (const auto &[day, figures] : books.funds)
            fundDays.push_back(day);
        const Money cash = model.funds(fundDays).at(last).bz;
        office.setStocktaking(year, kPln, cash, cash);
    }

    // One random step of the office's work; returns what it did.
    QString step()
    {
        const int choice = uniform(0, 99);
        if (choice < 6) {
            newDay();
            return QStringLiteral("new day %1").arg(workingDay().toString(Qt::ISODate));
        }
        if (choice < 40) {
            std::vector<LineInput> lines;
            for (int i = uniform(1, 3); i > 0; --i)
                lines.push_back(someLine(chance(0.5) ? kPurchase : kSale));
            const QDate day = someDay();
            links.push_back(office.saveTransaction(day, someDesk(), lines));
            return QStringLiteral("transaction of %1 lines on %2").arg(lines.size()).arg(day.toString(Qt::ISODate));
        }
        if (choice < 50) {
            const LineInput line = someLine(chance(0.5) ? kSupply : kOutflow);
            const QDate day = someDay();
            links.push_back(office.saveTransaction(day, someDesk(), {line}));
            return QStringLiteral("%1 on %2").arg(line.kind == kSupply ? "supply" : "outflow", day.toString(Qt::ISODate));
        }
        if (choice < 65) {
            const QDate day = someDay();
            const int kind = uniform(1, 2);
            docs.push_back(office.saveCashDocument(day, someDesk(), kind, someQuantity(), workingDay()));
            return QStringLiteral("%1 on %2").arg(kind == 1 ? "KP" : "KW", day.toString(Qt::ISODate));
        }
        if (choice < 77 && !links.empty()) {
            const qint64 link = pick(links);
            std::erase(links, link);
            cancelled.push_back(link);
            const int lines = office.cancel(link);
            return QStringLiteral("cancel of link %1 (%2 lines)").arg(link).arg(lines);
        }
        if (choice < 83 && !cancelled.empty()) {
            const qint64 link = pick(cancelled);
            std::erase(cancelled, link);
            office.remove(link);
            return QStringLiteral("removal of link %1").arg(link);
        }
        if (choice < 88 && !docs.empty()) {
            const qint64 id = pick(docs);
            std::erase(docs, id);
            office.deleteCashDocument(id);
            return QStringLiteral("deletion of document %1").arg(id);
        }
        const int from = someDesk();
        const QString currency = chance(0.5) ? kPln : someCurrency();
        office.transfer(workingDay(), from, kDesks + 1 - from, currency, someQuantity());
        return QStringLiteral("transfer of %1 from desk %2").arg(currency).arg(from);
    }

    ::testing::AssertionResult everythingCountedOnce()
    {
        auto count = [&](const char *sql) { return queryValue(attachment, QLatin1StringView(sql)).toLongLong(); };
        const qint64 active = std::count_if(model.lines.begin(), model.lines.end(), [](const LedgerLine &l) { return l.active; });
        const qint64 activeDocs = std::count_if(model.docs.begin(), model.docs.end(), [](const LedgerCashDoc &d) { return d.active; });
        if (count("select count(*) from TRANSAKCJE") != qint64(model.lines.size())
            || count("select count(*) from TRANSAKCJE where STATUS = 1") != active
            || count("select count(*) from KASA where STATUS = 1") != activeDocs
            || count("select count(*) from TRANSFERY") != qint64(model.transfers.size())
            || count("select count(distinct LINKID) from TRANSAKCJE") != count("select count(*) from TRANSAKCJA_KLIENT"))
            return ::testing::AssertionFailure() << "stored rows and committed operations differ";
        return ::testing::AssertionSuccess();
    }

    std::mt19937 rng;
    LedgerModel model;
    OfficeDriver office{attachment, model};
    std::vector<QDate> days;
    std::vector<qint64> links;
    std::vector<qint64> cancelled;
    std::vector<qint64> docs;
};

TEST_P(EngineRandomTest, IncrementalBooksEqualARecomputationAfterEveryStep)
{
    SCOPED_TRACE(::testing::Message() << "seed " << GetParam() << " (repeat with WX_ENGINE_SEED=" << GetParam() << ")");
    for (int i = 0; i < kSteps; ++i) {
        const QString done = step();
        SCOPED_TRACE(::testing::Message() << "step " << i << ": " << done.toStdString());
        ASSERT_TRUE(booksMatchModel(readBooks(attachment), model));
        ASSERT_TRUE(everythingCountedOnce());
    }
    // the engine's own recalculation of the whole history changes nothing
    const Books incremental = readBooks(attachment);
    runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:D1, '2100-01-01', 'PLN')"),
                 {{"D1", days.front()}});
    EXPECT_TRUE(booksEqual(readBooks(attachment), incremental));
}

std::vector<unsigned> seeds()
{
    std::vector<unsigned> list = {1, 2, 3, 4, 5, 6, 7, 8};
    bool ok = false;
    const unsigned extra = qEnvironmentVariable("WX_ENGINE_SEED").toUInt(&ok);
    if (ok)
        list.push_back(extra);
    return list;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineRandomTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned> &info) { return "seed" + std::to_string(info.param); });

} // namespace
