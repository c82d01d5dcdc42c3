/*
 * Views over the settlements of currency outflows with banks.
 */

/* Settled PLN value per transaction line (one row per settled TRID). */
create view V_ROZLICZENIE3 (TRID, WARTOSC) as
  select r.TRID, sum(r.WARTOSC)
  from ROZLICZENIA r
  group by r.TRID;

/* Active currency outflows (kind 6) that are not yet settled in full, with
   the quantity settled so far; the choice of unsettled outflows reads it. */
create view V_SETTLED (TRID, DATA, DOCNO, WALUTA, ILOSC, CENA1, WARTOSC, SETTLED) as
  select t.TRID, t.DATA,
         'D- ' || t.DATA || '/' || t.NRKASY || '/' || t.NRTRANS,
         t.WALUTA, t.ILOSC, t.CENA1, t.WARTOSC,
         coalesce((select sum(r.ILOSC) from ROZLICZENIA r where r.TRID = t.TRID), 0)
  from TRANSAKCJE t
  where t.RODZAJ = 6 and t.STATUS = 1
    and coalesce((select sum(r.ILOSC) from ROZLICZENIA r where r.TRID = t.TRID), 0) < t.ILOSC;

commit;
