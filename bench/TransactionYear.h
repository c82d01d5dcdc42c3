#pragma once
// A year of trading on desk 1 for the benchmarks of the year's recomputations:
// every day from 2 January to 31 December 2024 a desk day with 275 transaction
// lines of 100 at 4.1 (USD every third line, EUR otherwise), and the year's
// opening stock of PLN, USD and EUR.

#include "support/OfficeDriver.h"

namespace wx::bench {

// `kind` and `bank` are the SQL expressions of the line's RODZAJ and BANK over
// its number :i.
inline void addTransactionYear(const db::Attachment &attachment, const QString &kind, const QString &bank)
{
    wx::test::runCommitted(attachment, QStringLiteral(R"(
execute block as
declare d date;
declare i integer;
begin
  d = '2024-01-02';
  while (d <= '2024-12-31') do
  begin
    insert into DNI (DATA, NRKASY, STAN) values (:d, 1, 2);
    i = 1;
    while (i <= 275) do
    begin
      insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, STATUS,
                              NRKASJERA, TRID, BANK, NRKASY2)
        values (:d, 1, :i, 1, %1, iif(mod(:i, 3) = 0, 'USD', 'EUR'), 4.1, 100, 410, 1, 1,
                next value for GEN_TRID, %2, 1);
      i = i + 1;
    end
    d = dateadd(1 day to d);
  end
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'PLN', 0, 1000000, 1000000);
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'USD', 0, 100000, 410000);
  insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'EUR', 0, 100000, 430000);
end)")
                                           .arg(kind, bank));
}

} // namespace wx::bench
