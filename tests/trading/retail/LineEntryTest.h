#pragma once
// A fresh database for the line dialog: PLN (local), EUR and USD, HUF per 100
// units, JPY with multiplier 0 and CZK with none, and the gold item XAU, all
// with rates on the working day; desk 1 and desk 2 open. Stock and PLN cash
// are booked through the engine tests' office driver. The transaction the line
// goes into is a recording stand-in.

#include "support/OfficeDriver.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/retail/ITransLines.h"
#include "src/trading/retail/PozTransChecks.h"
#include "support/DatabaseTest.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>

#include <map>
#include <vector>

namespace wx::test {

inline const QDate kLineDay(2024, 3, 5);

// The lines already entered, and what the dialog adds.
class RecordingLines : public trading::ITransLines {
public:
    Money PlnOutflowTotal(const QString &) const override { return outflow; }
    Money SaleQuantityTotal(const QString &currency) const override
    {
        const auto it = sales.find(currency);
        return it == sales.end() ? Money() : it->second;
    }
    void AppendLine(const trading::PozTransLine &line) override { appended.push_back(line); }
    void SetGiifRequired() override { giifRequired = true; }

    Money outflow;
    std::map<QString, Money> sales;
    std::vector<trading::PozTransLine> appended;
    bool giifRequired = false;
};

class LineEntryTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCurrency("PLN", "1", 0, 1, "N");
        addCurrency("EUR", "1", 1, 2, "N");
        addCurrency("USD", "1", 2, 1, "N");
        addCurrency("HUF", "100", 3, 3, "N");
        addCurrency("JPY", "0", 4, 4, "N");
        addCurrency("CZK", "null", 5, 5, "N");
        addCurrency("XAU", "1", 6, 6, "T");
        office.openDay(kLineDay);
        office.openDeskDay(kLineDay, 1);
        office.openDeskDay(kLineDay, 2);
        setRates("EUR", "4.30", "4.40");
        setRates("USD", "4.00", "4.10");
        setRates("HUF", "1.0875", "1.12");
        setRates("JPY", "2.60", "2.70");
        setRates("CZK", "0.17", "0.18");
        setRates("XAU", "8500", "9100");

        params.Login().SetWorkDate(kLineDay);
        params.Login().SetDeskNo(1);
        params.SetBuyRateTolerance(10);
        params.SetSellRateTolerance(10);
    }

    void addCurrency(const char *code, const char *multiplier, int board, int table, const char *gold)
    {
        exec(QStringLiteral("insert into WALUTY (WALUTA, NAZWA, MNOZNIK, TABLICA, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD) "
                            "values ('%1', '%1', %2, %3, %4, '2000-01-01', 0, %5, '%6')")
                 .arg(QLatin1StringView(code), QLatin1StringView(multiplier))
                 .arg(board)
                 .arg(table)
                 .arg(QLatin1StringView(code) == QLatin1StringView("PLN") ? 1 : 0)
                 .arg(QLatin1StringView(gold)));
    }

    void setRates(const char *code, const char *buy, const char *sell)
    {
        exec(QStringLiteral("update KURSY set KURSZ = %2, KURSS = %3 where DATA = '2024-03-05' and WALUTA = '%1'")
                 .arg(QLatin1StringView(code), QLatin1StringView(buy), QLatin1StringView(sell)));
    }

    // PLN paid into a desk with a KP document.
    void payIn(int desk, const char *amount)
    {
        office.saveCashDocument(kLineDay, desk, 1, *Money::parse(QString::fromLatin1(amount)), kLineDay);
    }
    // The desk buys the quantity for its value (paid from its cash).
    void buy(int desk, const char *currency, const char *quantity, const char *value)
    {
        office.saveTransaction(kLineDay, desk,
                               {{kPurchase, QString::fromLatin1(currency), *Money::parse(QString::fromLatin1(quantity)),
                                 *Money::parse(QString::fromLatin1(value))}});
    }

    void setDeskMode(bool on) { params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(on); }

    // A checks object for the kind, its date set; the threshold rule answers
    // `threshold` and records the values it was asked about.
    std::unique_ptr<trading::PozTransChecks> makeChecks(trading::LineKind kind)
    {
        auto checks = std::make_unique<trading::PozTransChecks>(service, params, lines, [this](Money value) {
            thresholdValues.push_back(value);
            return threshold;
        });
        checks->SetKind(kind);
        checks->SetDate(kLineDay);
        return checks;
    }

    static int indexOf(const trading::PozTransChecks &checks, const char *code)
    {
        const auto &list = checks.Currencies();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].currency == QLatin1StringView(code))
                return int(i);
        return -1;
    }

    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    TemporaryAppLog log;
    LedgerModel model;
    OfficeDriver office{attachment, model};
    RecordingLines lines;
    quint8 threshold = 1;
    std::vector<Money> thresholdValues;
};

inline Money amount(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace wx::test
