#pragma once
// A fresh database with a rate table on two working days, for the rate table's
// data classes, its window and its printout. PLN is the local currency; USD,
// EUR and HUF are currencies, XAU a gold item; GBP was valid only until the
// working day, so that day's table leaves it out although it has a row. The
// working day carries the previous day's rates over, with EUR changed.

#include "support/OfficeDriver.h"
#include "lib/base/TPackedLog.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/settings/TAppParams.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>

namespace wx::test {

inline const QDate kRatesPreviousDay(2024, 3, 4);
inline const QDate kRatesWorkDay(2024, 3, 5);
inline const QDateTime kRatesNow(QDate(2024, 3, 5), QTime(10, 15, 30));
inline constexpr int kRatesCashier = 3;

// Records what reaches the export service; the first ExportRatesJson fails when asked.
class RecordingExports : public core::IExportHandler {
public:
    void ExportRatesJson(const db::RowSet &rates) override
    {
        steps << QStringLiteral("json");
        codes.clear();
        for (int row = 0; row < rates.rowCount(); ++row)
            codes << rates.value(row, QStringLiteral("WALUTA")).toString();
        if (failJson)
            throw std::runtime_error("disk full");
    }
    void ExportDayTransactions(const QDate &) override {}
    void WriteChangeFlag(const QString &path) override { steps << QStringLiteral("flag ") + path; }

    QStringList steps;
    QStringList codes;
    bool failJson = false;
};

class RateTableTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // code, name, units, board position, table order, valid from/to, local, kind, screen decimals
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('PLN', 'Złoty', 'Polska', 1, 0, 0, '2000-01-01', null, 1, 'N', 2)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('USD', 'Dolar amerykański', 'USA', 1, 2, 1, '2000-01-01', null, 0, 'N', 2)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('EUR', 'Euro', 'Unia Europejska', 1, 1, 2, '2000-01-01', null, 0, 'N', 4)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('HUF', 'Forint', 'Węgry', 100, 0, 3, '2000-01-01', null, 0, 'N', null)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('GBP', 'Funt szterling', 'Wielka Brytania', 1, 3, 4, '2000-01-01', '2024-03-05', 0, 'N', 2)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, DODNIA, LOKALNA, GOLD, DPE) "
             "values ('XAU', 'Krugerrand 1 oz', 'RPA', 1, 1, 1, '2000-01-01', null, 0, 'T', 2)");
        exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (3, 'Anna Nowak', 'ANNA')");

        exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-04', 1, 2)");
        setRates("2024-03-04", "USD", "3.95", "4.05");
        setRates("2024-03-04", "EUR", "4.25", "4.29");
        setRates("2024-03-04", "HUF", "1.0875", "0");
        setRates("2024-03-04", "GBP", "5.01", "5.11");
        setRates("2024-03-04", "XAU", "8500", "9100");
        exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-05', 1, 1)");
        setRates("2024-03-05", "EUR", "4.3", "4.35");

        params.Login().SetWorkDate(kRatesWorkDay);
        params.Login().SetCashierId(kRatesCashier);
    }

    void setRates(const char *day, const char *code, const char *buy, const char *sell)
    {
        exec(QStringLiteral("update KURSY set KURSZ = %3, KURSS = %4 where DATA = '%1' and WALUTA = '%2'")
                 .arg(QLatin1StringView(day), QLatin1StringView(code), QLatin1StringView(buy),
                      QLatin1StringView(sell)));
    }

    // A committed value as the database writes it as text ("4.300000").
    QString stored(const char *column, const QDate &day, const char *code)
    {
        return queryValue(attachment,
                          QStringLiteral("select cast(%1 as varchar(40)) from KURSY where DATA = :D and WALUTA = :W")
                              .arg(QLatin1StringView(column)),
                          {{"D", day}, {"W", QString::fromLatin1(code)}})
            .toString();
    }

    static QStringList codes(const db::RowSet &rows)
    {
        QStringList result;
        for (int row = 0; row < rows.rowCount(); ++row)
            result << rows.value(row, QStringLiteral("WALUTA")).toString();
        return result;
    }

    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    RecordingExports exports;
    TemporaryAppLog log;
};

} // namespace wx::test
