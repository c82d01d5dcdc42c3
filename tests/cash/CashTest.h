#pragma once
// The cash data fixture (a fresh database with PLN, USD and EUR, the program's
// service at desk 1 and the office driver) with two working days open for
// desks 1 and 2, the working date on the later one, and the readings the cash
// tests compare.

#include "data/CashDataTest.h"

#include "src/core/settings/AppParamCodes.h"

namespace wx::test {

inline const QDate kCashDay1(2024, 3, 4);
inline const QDate kCashDay2(2024, 3, 5);

class CashTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        openDay(kCashDay1);
        openDay(kCashDay2);
        params.Login().SetWorkDate(kCashDay2);
        params.Login().SetCashierId(3);
    }

    void settlement(bool on) { params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(on); }

    bool isWorkDay(const QDate &date)
    {
        return queryValue(attachment, QStringLiteral("select count(*) from DNI where DATA = :D"), {{"D", date}})
                   .toLongLong()
            > 0;
    }
    std::function<bool(const QDate &)> workDays()
    {
        return [this](const QDate &date) { return isWorkDay(date); };
    }

    // A column of a desk's row, read over the driver's connection.
    QVariant deskColumn(const char *column, int desk, const QDate &day, const char *currency = "PLN")
    {
        return queryValue(attachment,
                          QStringLiteral("select %1 from STANY_KASY where NRKASY = :K and DATA = :D and WALUTA = :W")
                              .arg(QLatin1StringView(column)),
                          {{"K", desk}, {"D", day}, {"W", QString::fromLatin1(currency)}});
    }
    Money deskMoney(const char *column, int desk, const QDate &day, const char *currency = "PLN")
    {
        const QVariant value = deskColumn(column, desk, day, currency);
        return value.isNull() ? Money() : value.value<Money>();
    }
};

} // namespace wx::test
