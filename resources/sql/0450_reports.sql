/*
 * Selectable procedures the reports read.
 */

set term ^ ;

/* The office's PLN funds over a period DATA1..DATA2: the opening of its first
   day, the closing of its last day and the sums between. A period without
   working days shows the closing of the day before it. */
create procedure N_RAP_REMANENT_SRODKI (
  DATA1 date,
  DATA2 date)
returns (
  BO D_MONEY,
  BZ D_MONEY,
  ZAK D_MONEY,
  SPR D_MONEY,
  PRZ D_MONEY,
  ROZ D_MONEY)
as
declare variable N integer;
begin
  BO = 0;
  select count(*), coalesce(sum(ZAK), 0), coalesce(sum(SPR), 0),
         coalesce(sum(PRZ), 0), coalesce(sum(ROZ), 0)
    from SRODKI
    where DATA between :DATA1 and :DATA2
    into N, ZAK, SPR, PRZ, ROZ;
  if (N = 0) then
  begin
    select first 1 BZ from SRODKI where DATA < :DATA1 order by DATA desc into BO;
    BZ = BO;
  end
  else
  begin
    select first 1 BO from SRODKI where DATA between :DATA1 and :DATA2 order by DATA into BO;
    select first 1 BZ from SRODKI where DATA between :DATA1 and :DATA2 order by DATA desc into BZ;
  end
  suspend;
end^

/* Per currency the quantities supplied from banks (WPLATY, kind 5) and sent to
   banks (WYPLATY, kind 6) in a period: active operations made with a bank. */
create procedure N_OPERACJE_BANKOWE (
  DATA1 date,
  DATA2 date)
returns (
  WALUTA char(3),
  WPLATY D_MONEY,
  WYPLATY D_MONEY)
as
begin
  for select WALUTA,
             coalesce(sum(iif(RODZAJ = 5, ILOSC, 0)), 0),
             coalesce(sum(iif(RODZAJ = 6, ILOSC, 0)), 0)
      from TRANSAKCJE
      where DATA between :DATA1 and :DATA2 and STATUS = 1 and BANK = 1 and RODZAJ in (5, 6)
      group by WALUTA
      order by WALUTA
      into WALUTA, WPLATY, WYPLATY do
    suspend;
end^


/* Stocktaking figures of a period DATA1..DATA2: one row per foreign currency
   that has stock rows in the period (gold items left out when NOGOLD = 1) and
   one row of the local currency (LOKALNA = 1) first. Opening figures are those
   of the period's first day, closing figures those of its last day, the rest
   are the period's sums. For the local currency the quantities are the PLN
   funds (purchases paid, sales taken, KP as PRZ, KW as ROZ), each worth its
   own amount. SALDO_KONT and SALDO_KONT_WART are the currency's bank
   accounts at the end of the period.
   PROWIZJA_INNE, the commission on other operations, also holds the gain of
   the outflows' settlements made in the period (by the settlement's date, so
   a month already printed stays as it was): the exchange value less the
   outflow's price of the settled quantity, as the settlement report shows it. */
create procedure N_RAP_REMANENT (
  DATA1 date,
  DATA2 date,
  NOGOLD smallint = 0)
returns (
  WALUTA char(3),
  GOLD char(1),
  LOKALNA smallint,
  BO D_MONEY,
  BOW D_MONEY,
  ZAK D_MONEY,
  ZAKW D_MONEY,
  SPR D_MONEY,
  SPRW D_MONEY,
  ROZ D_MONEY,
  ROZW D_MONEY,
  PRZ D_MONEY,
  PRZW D_MONEY,
  KOSZT_SPRZEDAZ D_MONEY,
  KOSZT_INNE D_MONEY,
  PROWIZJA_SPRZEDAZ D_MONEY,
  PROWIZJA_INNE D_MONEY,
  BZ D_MONEY,
  BZW D_MONEY,
  KSR D_RATE,
  SALDO_KONT D_MONEY,
  SALDO_KONT_WART D_MONEY)
as
declare variable D_OD date;
declare variable D_DO date;
declare variable LOK char(3);
declare variable ZYSK D_MONEY;
begin
  LOK = N_LOKALNA();

  -- the local currency's funds
  WALUTA = LOK;
  GOLD = 'N';
  LOKALNA = 1;
  select BO, ZAK, SPR, PRZ, ROZ, BZ from N_RAP_REMANENT_SRODKI(:DATA1, :DATA2)
    into BO, ZAK, SPR, PRZ, ROZ, BZ;
  BOW = BO; ZAKW = ZAK; SPRW = SPR; PRZW = PRZ; ROZW = ROZ; BZW = BZ;
  KOSZT_SPRZEDAZ = 0; KOSZT_INNE = 0; PROWIZJA_SPRZEDAZ = 0; PROWIZJA_INNE = 0;
  KSR = 1;
  select SALDO, SALDO_WART from N_WALUTY_NA_KONTACH(:LOK, :DATA2)
    into SALDO_KONT, SALDO_KONT_WART;
  suspend;

  LOKALNA = 0;
  for select s.WALUTA, coalesce(max(w.GOLD), 'N'), min(s.DATA), max(s.DATA),
             sum(s.ZAK), sum(s.ZAKW), sum(s.SPR), sum(s.SPRW),
             sum(s.ROZ), sum(s.ROZW), sum(s.PRZ), sum(s.PRZW),
             sum(s.KOSZT_SPRZEDAZ), sum(s.KOSZT_INNE),
             sum(s.PROWIZJA_SPRZEDAZ), sum(s.PROWIZJA_INNE)
      from STANY s
      left join WALUTY w on w.WALUTA = s.WALUTA
      where s.DATA between :DATA1 and :DATA2 and s.WALUTA <> :LOK
      group by s.WALUTA
      order by min(coalesce(w.TABELA, 32767)), s.WALUTA
      into WALUTA, GOLD, D_OD, D_DO,
           ZAK, ZAKW, SPR, SPRW, ROZ, ROZW, PRZ, PRZW,
           KOSZT_SPRZEDAZ, KOSZT_INNE, PROWIZJA_SPRZEDAZ, PROWIZJA_INNE do
  begin
    if (NOGOLD = 1 and GOLD = 'T') then
      continue;
    select BO, BOW from STANY where DATA = :D_OD and WALUTA = :WALUTA
      into BO, BOW;
    select BZ_CALC, BZW_CALC, KURS_SREDNI from STANY where DATA = :D_DO and WALUTA = :WALUTA
      into BZ, BZW, KSR;
    select SALDO, SALDO_WART from N_WALUTY_NA_KONTACH(:WALUTA, :DATA2)
      into SALDO_KONT, SALDO_KONT_WART;
    select coalesce(sum(r.WARTOSC - round(r.ILOSC * coalesce(t.CENA1, 0), 2)), 0)
      from ROZLICZENIA r
      join TRANSAKCJE t on t.TRID = r.TRID
      where r.DATA between :DATA1 and :DATA2 and t.WALUTA = :WALUTA
        and t.RODZAJ = 6 and t.STATUS = 1
      into ZYSK;
    PROWIZJA_INNE = PROWIZJA_INNE + ZYSK;
    suspend;
  end
end^

set term ; ^

commit;
