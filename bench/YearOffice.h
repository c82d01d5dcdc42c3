#pragma once
// The office of one year over 100,000 transaction lines (purchases, sales,
// currency supplies and takings on one desk) and 5,000 cash documents, built
// once on first use and kept for the run, for the benchmarks of the reports.

#include "CurrencyOffice.h"

#include <QDate>

namespace wx::bench {

inline const QDate kFirst(2024, 1, 1);
inline const QDate kLast(2024, 12, 31);
constexpr int kLines = 100000;
constexpr int kDocuments = 5000;

struct YearOffice : wx::bench::CurrencyOffice {
    YearOffice()
    {
        const int days = int(kFirst.daysTo(kLast)) + 1;
        wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
declare n integer;
begin
  d = '%1';
  n = 0;
  while (d <= '%2') do
  begin
    insert into DNI (DATA, NRKASY, STAN) values (:d, 1, 2);
    i = 1;
    while (i <= %3) do
    begin
      insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, IDKLIENTA, PRZELEW, LINKID, GIIF)
        values (:d, 1, :i, 'OKAZICIEL', 0, 0, :n, 0);
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2)
        values (:d, 1, :i, 1, decode(mod(:i, 10), 0, 5, 1, 6, 2 - mod(:i, 2)), iif(mod(:i, 3) = 0, 'USD', 'EUR'),
                4.1234, 100, 412.34, 1, 1, next value for GEN_TRID, 0, 1);
      i = i + 1;
      n = n + 1;
    end
    i = 1;
    while (i <= %4) do
    begin
      insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA, DEPOZYT)
        values (next value for GEN_KASA_ID, :d, 1, :i, 1 + mod(:i, 2), 10 + mod(:i, 7), 'Dokument kasowy', 1, 1, 0);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
end)")
                                                   .arg(kFirst.toString(Qt::ISODate), kLast.toString(Qt::ISODate))
                                                   .arg(kLines / days + 1)
                                                   .arg(kDocuments / days + 1));
    }
};

inline YearOffice &office()
{
    static YearOffice made;
    return made;
}

} // namespace wx::bench
