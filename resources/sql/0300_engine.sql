/*
 * The stock and cash engine.
 *
 * How the office keeps its books
 * ------------------------------
 * STANY holds, per working day and foreign currency, the office's stock as a
 * quantity and a PLN value, kept by the weighted average cost of the day:
 *
 *   available   = opening + purchases + supplies          (quantity and value)
 *   average     = available value / available quantity
 *   closing qty = available quantity - sales - outflows
 *   closing val = closing qty x available value / available quantity,
 *                 rounded half away from zero to 4 places (0 when nothing or
 *                 less than nothing is left; the available value when
 *                 nothing went out)
 *   cost        = available value - closing value, shared between sales and
 *                 outflows in proportion to their quantities
 *   commission  = sales value - cost of sales   (likewise for outflows)
 *   KURS_SREDNI = closing value / closing quantity (0 for an empty stock)
 *
 * So closing = opening + purchases + supplies - sales - outflows holds
 * exactly, for the quantity and for the value (costs being the value taken
 * out). Everything a sale or an outflow takes out of the stock is valued at
 * the average of its day; the order of the operations within a day does not
 * matter, which keeps concurrent desks, back-dated bookings and cancellations
 * exact.
 *
 * SRODKI holds the office's PLN funds per day:
 *   BZ = BO - purchases paid + sales received + KP documents - KW documents.
 *
 * A day's opening is the closing of the previous day that has a row, except
 * on the first day of a year for which the stocktaking table REMAN holds rows:
 * there REMAN gives the opening (0 for a currency it does not list).
 *
 * The movement columns (ZAK, SPR, PRZ, ROZ and their values) are the sums of
 * the active transactions and documents of the day. The booking procedures add
 * to them (or take away, when reversing) and then carry the new closing into
 * every later day, stopping at the first day whose opening is unchanged. The
 * recalculation procedures rebuild the same sums from the stored rows for a
 * period and carry them on the same way, so both roads give the same state and
 * the work grows with the days touched, never with the whole history.
 * The triggers on STANY and SRODKI derive the closing columns from the opening
 * and the movements on every insert and update, so a row can never hold
 * figures that disagree with each other.
 *
 * STANY_KASY holds each desk's state per day and currency; its closing (BZ)
 * and difference (ROZNICA) are computed columns. The turnovers are the sums of
 * the desk's active transactions (counted by NRKASY2, the desk whose stock
 * they move), cash documents and transfers; a row the engine creates starts
 * from those sums, bookings add to them, and a fix of a booking (cancel,
 * correction, switch-off, removal) rebuilds them from the stored rows.
 *
 * The count. STAN_FAKT is null until the cashier counts the row. A count
 * stores what was counted (STAN_POLICZONY) and its moment (CHWILA_POLICZENIA,
 * from GEN_CHWILA); every transaction line, cash document and transfer takes
 * its own moment from the same sequence when it is stored (CHWILA). From then
 * on
 *
 *   STAN_FAKT = STAN_POLICZONY + what the day's active bookings stored after
 *               the count move the row,
 *
 * derived again by the row's trigger whenever the row changes. So a booking
 * made after the count moves the count as it moves the books (the drawer moved
 * too); when such a booking is cancelled, switched off or removed its move
 * leaves the count again, and when it is corrected the count follows the
 * correction. A fix of a booking made before the count leaves the count, and
 * the difference shows it. The difference is always what the drawer and the
 * books disagree on. The engine alone moves the count: the program writes
 * only the count itself. The moments keep this exact however desks interleave:
 * every change of the row derives the count again from what is stored.
 *
 * The opening (BO). A drawer belongs to its workstation: its desk days run
 * under the workstation's desk number, and a renumbering (ZMIANY_KAS, one row
 * per change, in the order of its ID) takes the drawer on to the new number.
 * The source of a desk day is the desk day the same drawer worked before it,
 * possibly under its old number, and its successor the one the drawer works
 * next (N_KASA_ZRODLO, N_KASA_NASTEPNY, the one definition the engine and the
 * program share). A day the desk booked on without a desk day has no
 * successor, and a number's days before it changed hands are no source of the
 * new holder's days, which start from what the new holder's own drawer held
 * (nothing for a workstation new to the desks); N_KASA_PRZEKAZANA tells the
 * program which days of a number were another drawer's. When a
 * desk's day is opened from its source (a closed day, or always with
 * UTWORZ_DZIEN_KASY's ZAWSZE = 1) the day is marked carried
 * (DNI_KASY.BO_PRZENIESIONY) and each opening is what the source hands on: its
 * count where counted, else its books. The day opening, the carry forward and
 * every recalculation take it from there, so a fix of any earlier day of the
 * drawer reaches its later days whatever their number. A carried opening
 * follows its source: whenever what it hands on changes, the change is
 * carried into the successor if that was carried and on, stopping at a day
 * that was not carried, an opening the cashier typed (STANY_KASY.BO_WPISANY)
 * or an opening already right, as the office's days carry their closing. An
 * opening that was not carried (0) or was typed stays as it is, and so does a
 * carried one whose day has no source (never silently 0); the recalculations
 * keep the same rule.
 *
 * Products and quotients of money (closing values, the share of the cost,
 * average rates) are computed from whole ten-thousandths as doubles and
 * rounded half away from zero (N_PROPORCJA, N_KURS), so that any other
 * computation of the same rule reaches the same figures to the last place.
 */

create exception DAY_NOT_EMPTY 'Ostatni dzień roboczy zawiera transakcje, dokumenty kasowe lub transfery - nie można go usunąć.';
create exception NO_WORKING_DAY 'Brak dnia roboczego do usunięcia.';
create exception LINK_ACTIVE 'Transakcja nie jest anulowana - usunąć można tylko anulowaną transakcję.';

set term ^ ;

/* The local currency: the currency flagged as local, PLN when there is none. */
create function N_LOKALNA returns char(3)
as
begin
  return coalesce((select first 1 WALUTA from WALUTY where LOKALNA = 1 order by WALUTA), 'PLN');
end^

/* X x LICZNIK / MIANOWNIK rounded half away from zero to four places. The
   figures are taken as whole ten-thousandths and multiplied and divided as
   doubles, so the result is the same wherever the same rule is computed. */
create function N_PROPORCJA (
  X D_MONEY,
  LICZNIK D_MONEY,
  MIANOWNIK D_MONEY)
returns D_MONEY
as
declare variable R double precision;
begin
  R = round(cast(X as double precision) * 10000, 0)
      * round(cast(LICZNIK as double precision) * 10000, 0)
      / round(cast(MIANOWNIK as double precision) * 10000, 0);
  if (R >= 0) then
    R = floor(R + 0.5);
  else
    R = -floor(-R + 0.5);
  return cast(R as bigint) * 0.0001;
end^

/* A value per unit: WARTOSC / ILOSC, computed the same way. */
create function N_KURS (
  WARTOSC D_MONEY,
  ILOSC D_MONEY)
returns double precision
as
begin
  return round(cast(WARTOSC as double precision) * 10000, 0)
         / round(cast(ILOSC as double precision) * 10000, 0);
end^

/* The opening of a day for one currency (or the local currency), given the
   closing of the previous day that has a row (POPRZ_DZIEN null: none). */
create procedure N_STAN_OTWARCIA (
  WALUTA char(3),
  DZIEN date,
  POPRZ_DZIEN date,
  POPRZ_ILOSC D_MONEY,
  POPRZ_WARTOSC D_MONEY)
returns (
  ILOSC D_MONEY,
  WARTOSC D_MONEY)
as
declare variable R smallint;
begin
  R = extract(year from DZIEN);
  ILOSC = 0;
  WARTOSC = 0;
  if ((POPRZ_DZIEN is null or extract(year from POPRZ_DZIEN) < R)
      and exists(select 1 from REMAN where ROK = :R)) then
  begin
    -- first day of a year with a stocktaking: the stocktaking decides
    select ILOSC, WARTOSC from REMAN where ROK = :R and WALUTA = :WALUTA
      into ILOSC, WARTOSC;
  end
  else if (POPRZ_DZIEN is not null) then
  begin
    ILOSC = coalesce(POPRZ_ILOSC, 0);
    WARTOSC = coalesce(POPRZ_WARTOSC, 0);
  end
end^

/* ---- office stock (STANY) ---------------------------------------------- */

/* Carries the closing of day OD into the following days of one currency,
   until a day's opening is already right. */
create procedure N_STANY_DALEJ (
  WALUTA char(3),
  OD date)
as
declare variable PD date;
declare variable PQ D_MONEY = 0;
declare variable PV D_MONEY = 0;
declare variable D date;
declare variable BO D_MONEY;
declare variable BOW D_MONEY;
declare variable NQ D_MONEY;
declare variable NV D_MONEY;
begin
  select first 1 DATA, BZ_CALC, BZW_CALC from STANY
    where WALUTA = :WALUTA and DATA <= :OD
    order by DATA desc
    into PD, PQ, PV;
  for select DATA, BO, BOW from STANY
      where WALUTA = :WALUTA and DATA > :OD
      order by DATA
      into D, BO, BOW do
  begin
    execute procedure N_STAN_OTWARCIA(WALUTA, D, PD, PQ, PV) returning_values NQ, NV;
    if (NQ = BO and NV = BOW) then
      exit;
    update STANY set BO = :NQ, BOW = :NV
      where DATA = :D and WALUTA = :WALUTA
      returning BZ_CALC, BZW_CALC into PQ, PV;
    PD = D;
  end
end^

/* Derives the closing columns of a stock row; a new row also takes its
   opening from the previous day. See the method at the top. */
create trigger STANY_WYLICZ for STANY
active before insert or update position 0
as
declare variable PD date;
declare variable PQ D_MONEY = 0;
declare variable PV D_MONEY = 0;
declare variable DOSTEPNE_Q D_MONEY;
declare variable DOSTEPNE_V D_MONEY;
declare variable WYDANE_Q D_MONEY;
declare variable KOSZT D_MONEY;
begin
  if (inserting) then
  begin
    select first 1 DATA, BZ_CALC, BZW_CALC from STANY
      where WALUTA = new.WALUTA and DATA < new.DATA
      order by DATA desc
      into PD, PQ, PV;
    execute procedure N_STAN_OTWARCIA(new.WALUTA, new.DATA, PD, PQ, PV)
      returning_values new.BO, new.BOW;
  end
  new.BO = coalesce(new.BO, 0);
  new.BOW = coalesce(new.BOW, 0);
  new.ZAK = coalesce(new.ZAK, 0);
  new.ZAKW = coalesce(new.ZAKW, 0);
  new.SPR = coalesce(new.SPR, 0);
  new.SPRW = coalesce(new.SPRW, 0);
  new.PRZ = coalesce(new.PRZ, 0);
  new.PRZW = coalesce(new.PRZW, 0);
  new.ROZ = coalesce(new.ROZ, 0);
  new.ROZW = coalesce(new.ROZW, 0);

  DOSTEPNE_Q = new.BO + new.ZAK + new.PRZ;
  DOSTEPNE_V = new.BOW + new.ZAKW + new.PRZW;
  WYDANE_Q = new.SPR + new.ROZ;
  new.BZ_CALC = DOSTEPNE_Q - WYDANE_Q;

  if (WYDANE_Q = 0) then
  begin
    KOSZT = 0;
    new.BZW_CALC = DOSTEPNE_V;
  end
  else
  begin
    if (new.BZ_CALC > 0 and DOSTEPNE_Q > 0) then
      new.BZW_CALC = N_PROPORCJA(new.BZ_CALC, DOSTEPNE_V, DOSTEPNE_Q);
    else
      new.BZW_CALC = 0;
    KOSZT = DOSTEPNE_V - new.BZW_CALC;
  end

  if (new.ROZ = 0) then
    new.KOSZT_SPRZEDAZ = KOSZT;
  else if (new.SPR = 0) then
    new.KOSZT_SPRZEDAZ = 0;
  else
    new.KOSZT_SPRZEDAZ = N_PROPORCJA(KOSZT, new.SPR, WYDANE_Q);
  new.KOSZT_INNE = KOSZT - new.KOSZT_SPRZEDAZ;
  new.PROWIZJA_SPRZEDAZ = new.SPRW - new.KOSZT_SPRZEDAZ;
  new.PROWIZJA_INNE = new.ROZW - new.KOSZT_INNE;

  if (new.BZ_CALC > 0) then
    new.KURS_SREDNI = N_KURS(new.BZW_CALC, new.BZ_CALC);
  else
    new.KURS_SREDNI = 0;
end^

/* A row put in between existing days passes its closing on. */
create trigger STANY_DALEJ for STANY
active after insert position 0
as
begin
  execute procedure N_STANY_DALEJ(new.WALUTA, new.DATA);
end^

create procedure N_STANY_ZAPEWNIJ (
  DZIEN date,
  WALUTA char(3))
as
begin
  if (not exists(select 1 from STANY where DATA = :DZIEN and WALUTA = :WALUTA)) then
    insert into STANY (DATA, WALUTA) values (:DZIEN, :WALUTA);
end^

/* Adds one movement of a transaction kind (1 purchase, 2 sale, 5 supply,
   6 outflow) to a day's stock and carries it into the later days.
   Negative figures take a movement back. */
create procedure N_STANY_RUCH (
  DZIEN date,
  WALUTA char(3),
  RODZAJ smallint,
  ILOSC D_MONEY,
  WARTOSC D_MONEY)
as
begin
  if (RODZAJ not in (1, 2, 5, 6)) then
    exit;
  execute procedure N_STANY_ZAPEWNIJ(DZIEN, WALUTA);
  if (RODZAJ = 1) then
    update STANY set ZAK = ZAK + :ILOSC, ZAKW = ZAKW + :WARTOSC
      where DATA = :DZIEN and WALUTA = :WALUTA;
  else if (RODZAJ = 2) then
    update STANY set SPR = SPR + :ILOSC, SPRW = SPRW + :WARTOSC
      where DATA = :DZIEN and WALUTA = :WALUTA;
  else if (RODZAJ = 5) then
    update STANY set PRZ = PRZ + :ILOSC, PRZW = PRZW + :WARTOSC
      where DATA = :DZIEN and WALUTA = :WALUTA;
  else
    update STANY set ROZ = ROZ + :ILOSC, ROZW = ROZW + :WARTOSC
      where DATA = :DZIEN and WALUTA = :WALUTA;
  execute procedure N_STANY_DALEJ(WALUTA, DZIEN);
end^

/* ---- office PLN funds (SRODKI) ------------------------------------------ */

create procedure N_SRODKI_DALEJ (
  OD date)
as
declare variable PD date;
declare variable PB D_MONEY = 0;
declare variable D date;
declare variable W char(3);
declare variable BO D_MONEY;
declare variable NB D_MONEY;
declare variable NV D_MONEY;
begin
  select first 1 DATA, BZ from SRODKI
    where DATA <= :OD
    order by DATA desc
    into PD, PB;
  for select DATA, WALUTA, BO from SRODKI
      where DATA > :OD
      order by DATA
      into D, W, BO do
  begin
    execute procedure N_STAN_OTWARCIA(W, D, PD, PB, PB) returning_values NB, NV;
    if (NB = BO) then
      exit;
    update SRODKI set BO = :NB where DATA = :D
      returning BZ into PB;
    PD = D;
  end
end^

create trigger SRODKI_WYLICZ for SRODKI
active before insert or update position 0
as
declare variable PD date;
declare variable PB D_MONEY = 0;
declare variable NV D_MONEY;
begin
  if (inserting) then
  begin
    select first 1 DATA, BZ from SRODKI
      where DATA < new.DATA
      order by DATA desc
      into PD, PB;
    execute procedure N_STAN_OTWARCIA(new.WALUTA, new.DATA, PD, PB, PB)
      returning_values new.BO, NV;
  end
  new.BO = coalesce(new.BO, 0);
  new.ZAK = coalesce(new.ZAK, 0);
  new.SPR = coalesce(new.SPR, 0);
  new.PRZ = coalesce(new.PRZ, 0);
  new.ROZ = coalesce(new.ROZ, 0);
  new.BZ = new.BO - new.ZAK + new.SPR + new.PRZ - new.ROZ;
end^

create trigger SRODKI_DALEJ for SRODKI
active after insert position 0
as
begin
  execute procedure N_SRODKI_DALEJ(new.DATA);
end^

create procedure N_SRODKI_ZAPEWNIJ (
  DZIEN date,
  LOKALNA char(3))
as
begin
  if (not exists(select 1 from SRODKI where DATA = :DZIEN)) then
    insert into SRODKI (DATA, WALUTA) values (:DZIEN, coalesce(:LOKALNA, N_LOKALNA()));
end^

/* Adds PLN movements to a day's funds and carries them into the later days:
   ZAK paid for purchases, SPR taken for sales, PRZ KP documents, ROZ KW
   documents. Negative figures take a movement back. */
create procedure N_SRODKI_RUCH (
  DZIEN date,
  LOKALNA char(3),
  ZAK D_MONEY,
  SPR D_MONEY,
  PRZ D_MONEY,
  ROZ D_MONEY)
as
begin
  execute procedure N_SRODKI_ZAPEWNIJ(DZIEN, LOKALNA);
  update SRODKI set
      ZAK = ZAK + :ZAK,
      SPR = SPR + :SPR,
      PRZ = PRZ + :PRZ,
      ROZ = ROZ + :ROZ
    where DATA = :DZIEN;
  execute procedure N_SRODKI_DALEJ(DZIEN);
end^

/* ---- desks (STANY_KASY) ------------------------------------------------- */

/* Every booking a desk's row counts takes its moment when it is stored, so
   that a count knows which bookings came after it. */
create trigger TRANSAKCJE_CHWILA for TRANSAKCJE
active before insert position 0
as
begin
  new.CHWILA = gen_id(GEN_CHWILA, 1);
end^

create trigger KASA_CHWILA for KASA
active before insert position 0
as
begin
  new.CHWILA = gen_id(GEN_CHWILA, 1);
end^

create trigger TRANSFERY_CHWILA for TRANSFERY
active before insert position 0
as
begin
  new.CHWILA = gen_id(GEN_CHWILA, 1);
end^

/* What a desk's day hands on in one currency: its count where the row was
   counted, else its books (BZ); 0 without a row. */
create procedure N_KASA_NA_KONIEC (
  NRKASY integer,
  DZIEN date,
  WALUTA char(3))
returns (
  STAN D_MONEY)
as
begin
  STAN = null;
  select coalesce(STAN_FAKT, BZ) from STANY_KASY
    where NRKASY = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA
    into STAN;
  STAN = coalesce(STAN, 0);
end^

/* How far the active bookings of a desk's day stored after the moment CHWILA
   move its row of one currency: transactions by the desk whose stock they move
   (NRKASY2), cash documents by their desk (the local currency's row),
   transfers by both desks. The same sums as N_KASA_PRZELICZ_WIERSZ. */
create procedure N_KASA_RUCH_OD (
  NRKASY integer,
  DZIEN date,
  WALUTA char(3),
  LOKALNA char(3),
  CHWILA bigint)
returns (
  RUCH D_MONEY)
as
declare variable T D_MONEY = 0;
declare variable K D_MONEY = 0;
declare variable P D_MONEY = 0;
begin
  if (WALUTA = LOKALNA) then
  begin
    select coalesce(sum(iif(RODZAJ = 2, WARTOSC, -WARTOSC)), 0)
      from TRANSAKCJE
      where NRKASY2 = :NRKASY and DATA = :DZIEN and STATUS = 1 and RODZAJ in (1, 2) and CHWILA > :CHWILA
      into T;
    -- every document that is not a KP is a KW, as when it was booked
    select coalesce(sum(iif(RODZAJ = 1, KWOTA, -KWOTA)), 0)
      from KASA
      where NRKASY = :NRKASY and DATA = :DZIEN and STATUS = 1 and CHWILA > :CHWILA
      into K;
  end
  else
    select coalesce(sum(iif(RODZAJ in (1, 5), ILOSC, -ILOSC)), 0)
      from TRANSAKCJE
      where NRKASY2 = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA and STATUS = 1 and RODZAJ in (1, 2, 5, 6)
        and CHWILA > :CHWILA
      into T;
  select coalesce(sum(iif(NRKASY2 = :NRKASY, KWOTA, 0) - iif(NRKASY1 = :NRKASY, KWOTA, 0)), 0)
    from TRANSFERY
    where DATA = :DZIEN and WALUTA = :WALUTA and (NRKASY1 = :NRKASY or NRKASY2 = :NRKASY) and CHWILA > :CHWILA
    into P;
  RUCH = T + K + P;
end^

/* A desk row's count. STAN_FAKT is what the cashier counted (STAN_POLICZONY)
   at the moment CHWILA_POLICZENIA plus what the day's active bookings stored
   since move the row. A statement that writes STAN_FAKT or a new moment is a
   count: what it writes is what the till holds now (a count written without
   its moment gets one here). Any other change of the row derives STAN_FAKT
   again: a booking made after the count moves it, and moves it back when it
   is cancelled, switched off or removed (a corrected one moves it by its new
   figures); a booking made before the count never moves it. An uncounted row
   (null) stays uncounted. */
create trigger STANY_KASY_POLICZONY for STANY_KASY
active before insert or update position 0
as
declare variable LICZENIE smallint = 0;
declare variable RUCH D_MONEY;
begin
  if (inserting) then
  begin
    if (new.STAN_FAKT is not null or new.CHWILA_POLICZENIA is not null) then
      LICZENIE = 1;
  end
  else
  begin
    -- a row moved to another desk or day keeps its figures
    if (new.NRKASY <> old.NRKASY or new.DATA <> old.DATA or new.WALUTA <> old.WALUTA) then
      exit;
    if (new.STAN_FAKT is distinct from old.STAN_FAKT
        or new.CHWILA_POLICZENIA is distinct from old.CHWILA_POLICZENIA) then
      LICZENIE = 1;
  end
  if (LICZENIE = 1) then
  begin
    new.STAN_POLICZONY = new.STAN_FAKT;
    if (new.CHWILA_POLICZENIA is null
        or (updating and new.CHWILA_POLICZENIA = old.CHWILA_POLICZENIA)) then
      new.CHWILA_POLICZENIA = gen_id(GEN_CHWILA, 1);
  end
  if (new.STAN_POLICZONY is null) then
    new.STAN_FAKT = null;
  else
  begin
    execute procedure N_KASA_RUCH_OD(new.NRKASY, new.DATA, new.WALUTA, N_LOKALNA(), new.CHWILA_POLICZENIA)
      returning_values RUCH;
    new.STAN_FAKT = new.STAN_POLICZONY + RUCH;
  end
end^

/* ---- the drawers: desk days and renumberings ----------------------------

   A drawer belongs to its workstation. Its desk days run under the desk
   number the workstation has, and a renumbering (ZMIANY_KAS) takes the drawer
   from its old number to its new one. In time, a renumbering of date E sorts
   at (E, ID) and a desk day of date d at (d, after every renumbering of d):
   a renumbering takes effect after the desk days dated before it and before
   those dated on or after it. The two walks below are the one definition of
   which desk day the drawer worked before and after a desk day; everything
   that carries an opening, holds a desk's money or names where it went asks
   them. */

/* The source of desk day (NRKASY, DZIEN): the desk day the same drawer worked
   before it, possibly under another number (ZR_NRKASY, ZR_DATA; null when
   there is none). Walking back from the day with n = NRKASY: the latest of n's
   earlier desk days and of the renumberings touching n is taken. A desk day is
   the source. A renumbering that brought the drawer to n from p goes on with
   p before that renumbering. A renumbering that took a drawer away from n
   means the number changed hands after its last desk day: no source (the new
   holder starts from nothing), and ODDANA_NRKASY, ODDANA_NA and ODDANA_DNIA
   say which number's earlier days went to which number on which day. */
create procedure N_KASA_ZRODLO (
  NRKASY integer,
  DZIEN date)
returns (
  ZR_NRKASY integer,
  ZR_DATA date,
  ODDANA_NRKASY integer,
  ODDANA_NA integer,
  ODDANA_DNIA date)
as
declare variable N integer;
declare variable TD date;
declare variable TI bigint;
declare variable PD date;
declare variable ZI bigint;
declare variable ZD date;
declare variable ZS integer;
declare variable ZN integer;
begin
  ZR_NRKASY = null;
  ZR_DATA = null;
  ODDANA_NRKASY = null;
  ODDANA_NA = null;
  ODDANA_DNIA = null;
  N = NRKASY;
  TD = DZIEN;
  TI = null; -- after every renumbering of TD
  while (1 = 1) do
  begin
    PD = null;
    select first 1 DATA from DNI_KASY
      where NRKASY = :N and DATA < :TD
      order by DATA desc
      into PD;
    ZD = null;
    select first 1 ID, DATA, NRKASY_STARY, NRKASY_NOWY from ZMIANY_KAS
      where (NRKASY_STARY = :N or NRKASY_NOWY = :N)
        and (DATA < :TD or (DATA = :TD and (:TI is null or ID < :TI)))
      order by DATA desc, ID desc
      into ZI, ZD, ZS, ZN;
    if (PD is not null and (ZD is null or PD >= ZD)) then
    begin
      ZR_NRKASY = N;
      ZR_DATA = PD;
      leave;
    end
    if (ZD is null) then
      leave;
    if (ZN = N) then
    begin
      N = ZS;
      TD = ZD;
      TI = ZI;
    end
    else
    begin
      ODDANA_NRKASY = N;
      ODDANA_NA = ZN;
      ODDANA_DNIA = ZD;
      leave;
    end
  end
  suspend;
end^

/* The successor of desk day (NRKASY, DZIEN): the desk day the same drawer
   works next, possibly under another number (null when there is none). Walking
   forward from the day with n = NRKASY: the earliest of n's later desk days and
   of the renumberings touching n is taken. A desk day is the successor. A
   renumbering that took the drawer from n to q goes on with q after that
   renumbering; one that brought another drawer to n ends the walk. A day that
   is not a desk day hands nothing on: it has no successor. The successor of X
   is Y exactly when the source of Y is X. */
create procedure N_KASA_NASTEPNY (
  NRKASY integer,
  DZIEN date)
returns (
  NAST_NRKASY integer,
  NAST_DATA date)
as
declare variable N integer;
declare variable TD date;
declare variable TI bigint;
declare variable ND date;
declare variable ZI bigint;
declare variable ZD date;
declare variable ZS integer;
declare variable ZN integer;
begin
  NAST_NRKASY = null;
  NAST_DATA = null;
  if (exists(select 1 from DNI_KASY where NRKASY = :NRKASY and DATA = :DZIEN)) then
  begin
    N = NRKASY;
    TD = DZIEN;
    TI = null; -- after every renumbering of TD
    while (1 = 1) do
    begin
      ND = null;
      select first 1 DATA from DNI_KASY
        where NRKASY = :N and (DATA > :TD or (DATA = :TD and :TI is not null))
        order by DATA
        into ND;
      ZD = null;
      select first 1 ID, DATA, NRKASY_STARY, NRKASY_NOWY from ZMIANY_KAS
        where (NRKASY_STARY = :N or NRKASY_NOWY = :N)
          and (DATA > :TD or (DATA = :TD and :TI is not null and ID > :TI))
        order by DATA, ID
        into ZI, ZD, ZS, ZN;
      if (ZD is not null and (ND is null or ZD <= ND)) then
      begin
        if (ZN = N) then
          leave;
        N = ZN;
        TD = ZD;
        TI = ZI;
      end
      else
      begin
        if (ND is not null) then
        begin
          NAST_NRKASY = N;
          NAST_DATA = ND;
        end
        leave;
      end
    end
  end
  suspend;
end^

/* The desk days a change of desk day (NRKASY, DZIEN) reaches through carried
   openings, in order: its successor, that day's successor and so on, while
   each was carried (DNI_KASY.BO_PRZENIESIONY). */
create procedure N_KASA_PRZENIESIONE (
  NRKASY integer,
  DZIEN date)
returns (
  DNIA_NRKASY integer,
  DNIA_DATA date)
as
declare variable N integer;
declare variable D date;
declare variable NN integer;
declare variable ND date;
declare variable PRZ smallint;
begin
  N = NRKASY;
  D = DZIEN;
  while (1 = 1) do
  begin
    NN = null;
    ND = null;
    select NAST_NRKASY, NAST_DATA from N_KASA_NASTEPNY(:N, :D) into NN, ND;
    if (ND is null) then
      leave;
    PRZ = 0;
    select BO_PRZENIESIONY from DNI_KASY where NRKASY = :NN and DATA = :ND into PRZ;
    if (PRZ <> 1) then
      leave;
    DNIA_NRKASY = NN;
    DNIA_DATA = ND;
    suspend;
    N = NN;
    D = ND;
  end
end^

/* Whether number NRKASY on day DZIEN was the desk of another drawer than the
   one holding the number now: the renumberings touching the number are
   followed from after that day's desk day. One that takes the drawer away
   follows it to its new number; one that brings a drawer to the number means
   another drawer. INNA = 1 unless the walk ends at NRKASY without meeting
   another drawer; ZMIANA_DNIA is then the date of the first renumbering met.
   A number's days before it changed hands are not its new holder's money. */
create procedure N_KASA_PRZEKAZANA (
  NRKASY integer,
  DZIEN date)
returns (
  INNA smallint,
  ZMIANA_DNIA date)
as
declare variable N integer;
declare variable TD date;
declare variable TI bigint;
declare variable ZI bigint;
declare variable ZD date;
declare variable ZS integer;
declare variable ZN integer;
begin
  INNA = 0;
  ZMIANA_DNIA = null;
  N = NRKASY;
  TD = DZIEN;
  TI = null; -- after every renumbering of TD
  while (1 = 1) do
  begin
    ZD = null;
    select first 1 ID, DATA, NRKASY_STARY, NRKASY_NOWY from ZMIANY_KAS
      where (NRKASY_STARY = :N or NRKASY_NOWY = :N)
        and (DATA > :TD or (DATA = :TD and :TI is not null and ID > :TI))
      order by DATA, ID
      into ZI, ZD, ZS, ZN;
    if (ZD is null) then
      leave;
    if (ZMIANA_DNIA is null) then
      ZMIANA_DNIA = ZD;
    if (ZN = N) then
    begin
      INNA = 1;
      leave;
    end
    N = ZN;
    TD = ZD;
    TI = ZI;
  end
  if (N <> NRKASY) then
    INNA = 1;
  if (INNA = 0) then
    ZMIANA_DNIA = null;
  suspend;
end^

/* The opening of a desk row: on a desk day whose openings were carried
   (DNI_KASY.BO_PRZENIESIONY) and a row whose opening the cashier did not type,
   what the day's source (N_KASA_ZRODLO) hands on; otherwise the row's own BO,
   and so too when the day has no source (a carried opening whose day cannot
   be found stays as it is). Null for a row that does not exist. */
create function N_KASA_OTWARCIE (
  NRKASY integer,
  DZIEN date,
  WALUTA char(3))
returns D_MONEY
as
declare variable BO D_MONEY;
declare variable PRZ smallint = 0;
declare variable WPIS smallint = 1;
declare variable PK integer;
declare variable PD date;
declare variable S D_MONEY;
begin
  BO = null;
  select BO, BO_WPISANY from STANY_KASY
    where NRKASY = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA
    into BO, WPIS;
  select BO_PRZENIESIONY from DNI_KASY where DATA = :DZIEN and NRKASY = :NRKASY into PRZ;
  if (BO is not null and PRZ = 1 and WPIS = 0) then
  begin
    select ZR_NRKASY, ZR_DATA from N_KASA_ZRODLO(:NRKASY, :DZIEN) into PK, PD;
    if (PD is not null) then
    begin
      execute procedure N_KASA_NA_KONIEC(PK, PD, WALUTA) returning_values S;
      BO = S;
    end
  end
  return BO;
end^

/* Rebuilds one desk row from the stored rows: the turnovers from the active
   transactions (by NRKASY2, the desk whose stock they move), cash documents
   and transfers, and a carried opening from the day's source
   (N_KASA_OTWARCIE). The count follows by its own rule (STANY_KASY_POLICZONY). */
create procedure N_KASA_PRZELICZ_WIERSZ (
  NRKASY integer,
  DZIEN date,
  WALUTA char(3),
  LOKALNA char(3))
as
declare variable BO D_MONEY;
declare variable ZAK D_MONEY;
declare variable SPR D_MONEY;
declare variable KP D_MONEY;
declare variable KW D_MONEY;
declare variable TRP D_MONEY;
declare variable TRW D_MONEY;
begin
  if (WALUTA = LOKALNA) then
  begin
    select coalesce(sum(iif(RODZAJ = 1, WARTOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 2, WARTOSC, 0)), 0)
      from TRANSAKCJE
      where NRKASY2 = :NRKASY and DATA = :DZIEN and STATUS = 1 and RODZAJ in (1, 2)
      into ZAK, SPR;
    -- every document that is not a KP is a KW, as when it was booked
    select coalesce(sum(iif(RODZAJ = 1, KWOTA, 0)), 0),
           coalesce(sum(iif(RODZAJ = 1, 0, KWOTA)), 0)
      from KASA
      where NRKASY = :NRKASY and DATA = :DZIEN and STATUS = 1
      into KP, KW;
  end
  else
    select coalesce(sum(iif(RODZAJ = 1, ILOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 2, ILOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 5, ILOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 6, ILOSC, 0)), 0)
      from TRANSAKCJE
      where NRKASY2 = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA and STATUS = 1
      into ZAK, SPR, KP, KW;
  select coalesce(sum(iif(NRKASY2 = :NRKASY, KWOTA, 0)), 0),
         coalesce(sum(iif(NRKASY1 = :NRKASY, KWOTA, 0)), 0)
    from TRANSFERY
    where DATA = :DZIEN and WALUTA = :WALUTA
    into TRP, TRW;
  BO = N_KASA_OTWARCIE(NRKASY, DZIEN, WALUTA);
  update STANY_KASY set BO = :BO, ZAK = :ZAK, SPR = :SPR, KP = :KP, KW = :KW, TRP = :TRP, TRW = :TRW
    where NRKASY = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA;
end^

/* Makes sure a desk has a row for the day and currency. A row created here
   starts from what the stored rows already say (UTWORZONY = 1), so a caller
   that would add an operation already stored must not add it again. */
create procedure N_KASA_ZAPEWNIJ (
  NRKASY integer,
  DZIEN date,
  WALUTA char(3),
  LOKALNA char(3))
returns (
  UTWORZONY smallint)
as
begin
  UTWORZONY = 0;
  if (not exists(select 1 from STANY_KASY
                 where NRKASY = :NRKASY and DATA = :DZIEN and WALUTA = :WALUTA)) then
  begin
    insert into STANY_KASY (NRKASY, DATA, WALUTA) values (:NRKASY, :DZIEN, :WALUTA);
    execute procedure N_KASA_PRZELICZ_WIERSZ(NRKASY, DZIEN, WALUTA, LOKALNA);
    UTWORZONY = 1;
  end
end^

/* Carries what a desk row hands on (N_KASA_NA_KONIEC) into the drawer's
   following desk days whose openings were carried, successor after successor
   (N_KASA_NASTEPNY, under whatever number the drawer then has), as the
   office's days carry their closing: it stops at a day that was not carried,
   a row whose opening the cashier typed, or an opening that is already right.
   A row of a day that is not a desk day of the desk has no successor and
   carries nothing. A carried day without a row of the currency gets one when
   there is something to carry. The carry's own updates of the later rows
   start no carries of their own. */
create procedure N_KASA_DALEJ (
  NRKASY integer,
  OD date,
  WALUTA char(3))
as
declare variable LOK char(3);
declare variable K integer;
declare variable D date;
declare variable NK integer;
declare variable ND date;
declare variable PRZ smallint;
declare variable S D_MONEY;
declare variable BO D_MONEY;
declare variable WPIS smallint;
declare variable NOWY smallint;
declare variable X integer;
begin
  if (rdb$get_context('USER_TRANSACTION', 'N_KASA_DALEJ') is not null) then
    exit;
  X = rdb$set_context('USER_TRANSACTION', 'N_KASA_DALEJ', '1');
  begin
    LOK = N_LOKALNA();
    K = NRKASY;
    D = OD;
    execute procedure N_KASA_NA_KONIEC(K, D, WALUTA) returning_values S;
    while (1 = 1) do
    begin
      NK = null;
      ND = null;
      select NAST_NRKASY, NAST_DATA from N_KASA_NASTEPNY(:K, :D) into NK, ND;
      if (ND is null) then
        leave;
      PRZ = 0;
      select BO_PRZENIESIONY from DNI_KASY where NRKASY = :NK and DATA = :ND into PRZ;
      if (PRZ <> 1) then
        leave;
      BO = null;
      WPIS = 0;
      select BO, BO_WPISANY from STANY_KASY
        where NRKASY = :NK and DATA = :ND and WALUTA = :WALUTA
        into BO, WPIS;
      if (BO is null) then
      begin
        if (S = 0) then
          leave;
        -- made from the stored rows, its opening taken from its source
        execute procedure N_KASA_ZAPEWNIJ(NK, ND, WALUTA, LOK) returning_values NOWY;
      end
      else
      begin
        if (WPIS = 1 or BO = S) then
          leave;
        update STANY_KASY set BO = :S
          where NRKASY = :NK and DATA = :ND and WALUTA = :WALUTA;
      end
      execute procedure N_KASA_NA_KONIEC(NK, ND, WALUTA) returning_values S;
      K = NK;
      D = ND;
    end
    X = rdb$set_context('USER_TRANSACTION', 'N_KASA_DALEJ', null);
    when any do
    begin
      X = rdb$set_context('USER_TRANSACTION', 'N_KASA_DALEJ', null);
      exception;
    end
  end
end^

/* What a desk row hands on reaches its later carried days whenever it changes. */
create trigger STANY_KASY_DALEJ for STANY_KASY
active after insert or update position 0
as
begin
  if (inserting) then
    execute procedure N_KASA_DALEJ(new.NRKASY, new.DATA, new.WALUTA);
  else if (new.NRKASY = old.NRKASY and new.DATA = old.DATA and new.WALUTA = old.WALUTA
           and (new.BO <> old.BO or new.ZAK <> old.ZAK or new.SPR <> old.SPR or new.KP <> old.KP
                or new.KW <> old.KW or new.TRP <> old.TRP or new.TRW <> old.TRW
                or new.STAN_FAKT is distinct from old.STAN_FAKT)) then
    execute procedure N_KASA_DALEJ(new.NRKASY, new.DATA, new.WALUTA);
end^

/* Rebuilds every desk row of a period, of one currency or (WALUTA null) of
   all, day by day. */
create procedure N_KASY_PRZELICZ_OKRES (
  DATA1 date,
  DATA2 date,
  WALUTA char(3),
  LOKALNA char(3))
as
declare variable K integer;
declare variable D date;
declare variable W char(3);
begin
  for select NRKASY, DATA, WALUTA from STANY_KASY
      where DATA between :DATA1 and :DATA2 and (:WALUTA is null or WALUTA = :WALUTA)
      order by DATA
      into K, D, W do
    execute procedure N_KASA_PRZELICZ_WIERSZ(K, D, W, LOKALNA);
end^

/* Books one line into a desk's day: the currency row and, for purchases and
   sales, the PLN row. OK = 1 books, any other value takes the booking back.
   A row the desk's day does not have yet is made from the stored rows, which
   already hold this line. */
create procedure TRANSAKCJA_KASJERA (
  OK smallint,
  DATA date,
  NRKASY integer,
  RODZAJ smallint,
  WALUTA char(3),
  ILOSC numeric(18,6),
  WARTOSC numeric(18,6),
  DEPOZYT smallint = 0)
as
declare variable Q D_MONEY;
declare variable V D_MONEY;
declare variable LOK char(3);
declare variable NOWY smallint;
begin
  if (RODZAJ not in (1, 2, 5, 6)) then
    exit;
  LOK = N_LOKALNA();
  Q = coalesce(ILOSC, 0);
  V = coalesce(WARTOSC, 0);
  if (OK is distinct from 1) then
  begin
    Q = -Q;
    V = -V;
  end
  execute procedure N_KASA_ZAPEWNIJ(NRKASY, DATA, WALUTA, LOK) returning_values NOWY;
  if (NOWY = 0) then
  begin
    if (RODZAJ = 1) then
      update STANY_KASY set ZAK = ZAK + :Q
        where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA;
    else if (RODZAJ = 2) then
      update STANY_KASY set SPR = SPR + :Q
        where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA;
    else if (RODZAJ = 5) then
      update STANY_KASY set KP = KP + :Q
        where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA;
    else
      update STANY_KASY set KW = KW + :Q
        where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :WALUTA;
  end

  if (RODZAJ in (1, 2)) then
  begin
    execute procedure N_KASA_ZAPEWNIJ(NRKASY, DATA, LOK, LOK) returning_values NOWY;
    if (NOWY = 0) then
    begin
      if (RODZAJ = 1) then
        update STANY_KASY set ZAK = ZAK + :V
          where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :LOK;
      else
        update STANY_KASY set SPR = SPR + :V
          where NRKASY = :NRKASY and DATA = :DATA and WALUTA = :LOK;
    end
  end
end^

/* Transfers between desks move the desks' states at once, so that what a
   desk may still send is always right. */
create trigger TRANSFERY_KASY for TRANSFERY
active after insert or update or delete position 0
as
declare variable LOK char(3);
declare variable NOWY smallint;
begin
  if (updating or deleting) then
  begin
    update STANY_KASY set TRW = TRW - old.KWOTA
      where NRKASY = old.NRKASY1 and DATA = old.DATA and WALUTA = old.WALUTA;
    update STANY_KASY set TRP = TRP - old.KWOTA
      where NRKASY = old.NRKASY2 and DATA = old.DATA and WALUTA = old.WALUTA;
  end
  if (inserting or updating) then
  begin
    LOK = N_LOKALNA();
    execute procedure N_KASA_ZAPEWNIJ(new.NRKASY1, new.DATA, new.WALUTA, LOK) returning_values NOWY;
    if (NOWY = 0) then
      update STANY_KASY set TRW = TRW + new.KWOTA
        where NRKASY = new.NRKASY1 and DATA = new.DATA and WALUTA = new.WALUTA;
    execute procedure N_KASA_ZAPEWNIJ(new.NRKASY2, new.DATA, new.WALUTA, LOK) returning_values NOWY;
    if (NOWY = 0) then
      update STANY_KASY set TRP = TRP + new.KWOTA
        where NRKASY = new.NRKASY2 and DATA = new.DATA and WALUTA = new.WALUTA;
  end
end^

/* Creates and opens a desk's day: a row per currency the office holds that
   day and one for PLN, each starting from the stored rows (nothing on a new
   day). A day the desk booked on before it was a desk day (worked without
   cashier settlement) has rows already: they are rebuilt from the stored
   rows, so the day hands on what the drawer holds. Running it again is
   harmless: rows that exist are kept, an open day is left as it is unless
   AKTUALIZACJA = 1, which takes the openings again from the day's source
   (N_KASA_ZRODLO: the drawer's previous desk day, possibly under another
   number). A day whose openings are taken from its source (that day closed,
   or ZAWSZE = 1) is marked carried, and its openings then follow that day
   (N_KASA_DALEJ); every opening taken again is what that day hands on and no
   longer one the cashier typed. Without a source the openings stay as they
   are. A day made between two of the drawer's desk days becomes the source of
   the next one, so the next one follows it. */
create procedure UTWORZ_DZIEN_KASY (
  DZIEN date,
  NRKASY integer,
  IDKASJERA integer,
  ZAWSZE smallint = 0,
  AKTUALIZACJA smallint = 0)
as
declare variable LOK char(3);
declare variable W char(3);
declare variable STAN smallint;
declare variable PK integer;
declare variable PD date;
declare variable PS smallint;
declare variable NK integer;
declare variable ND date;
declare variable B D_MONEY;
declare variable NOWY smallint;
declare variable NOWY_DZIEN smallint = 0;
begin
  LOK = N_LOKALNA();
  if (not exists(select 1 from DNI_KASY where DATA = :DZIEN and NRKASY = :NRKASY)) then
  begin
    insert into DNI_KASY (DATA, NRKASY, IDKASJERA, STAN, OTWARCIE)
      values (:DZIEN, :NRKASY, :IDKASJERA, 0, current_timestamp);
    NOWY_DZIEN = 1;
    -- rows booked while the day was no desk day: rebuilt from the stored rows
    for select WALUTA from STANY_KASY where NRKASY = :NRKASY and DATA = :DZIEN into W do
      execute procedure N_KASA_PRZELICZ_WIERSZ(NRKASY, DZIEN, W, LOK);
    for select WALUTA from STANY where DATA = :DZIEN into W do
      execute procedure N_KASA_ZAPEWNIJ(NRKASY, DZIEN, W, LOK) returning_values NOWY;
    execute procedure N_KASA_ZAPEWNIJ(NRKASY, DZIEN, LOK, LOK) returning_values NOWY;
  end

  select STAN from DNI_KASY where DATA = :DZIEN and NRKASY = :NRKASY into STAN;
  if (STAN = 0 or AKTUALIZACJA = 1) then
  begin
    PK = null;
    PD = null;
    select ZR_NRKASY, ZR_DATA from N_KASA_ZRODLO(:NRKASY, :DZIEN) into PK, PD;
    PS = null;
    select STAN from DNI_KASY where DATA = :PD and NRKASY = :PK into PS;
    if (PD is not null and (PS = 2 or ZAWSZE = 1)) then
    begin
      update DNI_KASY set BO_PRZENIESIONY = 1 where DATA = :DZIEN and NRKASY = :NRKASY;
      for select WALUTA from STANY_KASY where NRKASY = :PK and DATA = :PD into W do
        execute procedure N_KASA_ZAPEWNIJ(NRKASY, DZIEN, W, LOK) returning_values NOWY;
      -- a currency the source has no row of hands on 0
      for select WALUTA from STANY_KASY where NRKASY = :NRKASY and DATA = :DZIEN into W do
      begin
        execute procedure N_KASA_NA_KONIEC(PK, PD, W) returning_values B;
        update STANY_KASY set BO = :B, BO_WPISANY = 0
          where NRKASY = :NRKASY and DATA = :DZIEN and WALUTA = :W;
      end
    end
    -- without a cashier given the day keeps the one it has
    update DNI_KASY set STAN = 1, OTWARCIE = current_timestamp, IDKASJERA = coalesce(:IDKASJERA, IDKASJERA)
      where DATA = :DZIEN and NRKASY = :NRKASY;
  end

  if (NOWY_DZIEN = 1) then
  begin
    NK = null;
    ND = null;
    select NAST_NRKASY, NAST_DATA from N_KASA_NASTEPNY(:NRKASY, :DZIEN) into NK, ND;
    if (ND is not null) then
      for select WALUTA from STANY_KASY where NRKASY = :NK and DATA = :ND
          union
          select WALUTA from STANY_KASY where NRKASY = :NRKASY and DATA = :DZIEN
          into W do
        execute procedure N_KASA_DALEJ(NRKASY, DZIEN, W);
  end
end^

/* A desk's day opened by another desk's start has no cashier (nor has one
   that got cashier 0); the first transaction or cash document the desk's own
   program books in it gives the day the cashier who booked it. */
create procedure N_KASJER_DNIA_KASY (
  DZIEN date,
  NRKASY integer,
  IDKASJERA integer)
as
begin
  if (IDKASJERA is not null and IDKASJERA <> 0) then
    update DNI_KASY set IDKASJERA = :IDKASJERA
      where DATA = :DZIEN and NRKASY = :NRKASY and (IDKASJERA is null or IDKASJERA = 0);
end^

create trigger TRANSAKCJE_KASJER_DNIA for TRANSAKCJE
active after insert position 10
as
begin
  execute procedure N_KASJER_DNIA_KASY(new.DATA, new.NRKASY, new.NRKASJERA);
end^

create trigger KASA_KASJER_DNIA for KASA
active after insert position 10
as
begin
  execute procedure N_KASJER_DNIA_KASY(new.DATA, new.NRKASY, new.NRKASJERA);
end^

/* ---- bookings called by the program ------------------------------------- */

/* Figures come with up to six decimals; they are rounded half away from zero
   to the four places of money on assignment. */

create procedure N_ZAKUP_DEWIZ (
  DATA date,
  WALUTA char(3),
  ILOSC numeric(18,6),
  WARTOSC numeric(18,6),
  TRID bigint = null)
as
declare variable Q D_MONEY;
declare variable V D_MONEY;
begin
  Q = coalesce(ILOSC, 0);
  V = coalesce(WARTOSC, 0);
  execute procedure N_STANY_RUCH(DATA, WALUTA, 1, Q, V);
  execute procedure N_SRODKI_RUCH(DATA, N_LOKALNA(), V, 0, 0, 0);
end^

create procedure N_SPRZEDAZ_DEWIZ (
  TRID bigint,
  DATA date,
  WALUTA char(3),
  ILOSC numeric(18,6),
  WARTOSC numeric(18,6))
as
declare variable Q D_MONEY;
declare variable V D_MONEY;
begin
  Q = coalesce(ILOSC, 0);
  V = coalesce(WARTOSC, 0);
  execute procedure N_STANY_RUCH(DATA, WALUTA, 2, Q, V);
  execute procedure N_SRODKI_RUCH(DATA, N_LOKALNA(), 0, V, 0, 0);
end^

/* A supply of currency into the office (kind 5); its PLN side, if any, is a
   cash document or a bank operation of its own. */
create procedure N_WPLATA_DEWIZ (
  DATA date,
  WALUTA char(3),
  ILOSC numeric(18,6),
  WARTOSC numeric(18,6))
as
declare variable Q D_MONEY;
declare variable V D_MONEY;
begin
  Q = coalesce(ILOSC, 0);
  V = coalesce(WARTOSC, 0);
  execute procedure N_STANY_RUCH(DATA, WALUTA, 5, Q, V);
end^

/* An outflow of currency from the office (kind 6). */
create procedure N_WYPLATA_DEWIZ (
  TRID bigint,
  DATA date,
  WALUTA char(3),
  ILOSC numeric(18,6),
  WARTOSC numeric(18,6))
as
declare variable Q D_MONEY;
declare variable V D_MONEY;
begin
  Q = coalesce(ILOSC, 0);
  V = coalesce(WARTOSC, 0);
  execute procedure N_STANY_RUCH(DATA, WALUTA, 6, Q, V);
end^

/* A KP document adds to the PLN funds from its day on; OK <> 1 takes it back. */
create procedure N_PRZYCHOD (
  OK smallint,
  DATA date,
  KWOTA numeric(18,6))
as
declare variable K D_MONEY;
begin
  K = coalesce(KWOTA, 0);
  if (OK is distinct from 1) then
    K = -K;
  execute procedure N_SRODKI_RUCH(DATA, N_LOKALNA(), 0, 0, K, 0);
end^

/* A KW document takes from the PLN funds from its day on; OK <> 1 takes it back. */
create procedure N_ROZCHOD (
  OK smallint,
  DATA date,
  KWOTA numeric(18,6))
as
declare variable K D_MONEY;
begin
  K = coalesce(KWOTA, 0);
  if (OK is distinct from 1) then
    K = -K;
  execute procedure N_SRODKI_RUCH(DATA, N_LOKALNA(), 0, 0, 0, K);
end^

/* ---- recalculation from the stored rows --------------------------------- */

/* Rebuilds the stock of one currency for the days DATA1..DATA2 from the active
   transactions, then carries the result into the later days. */
create procedure N_STANY_PRZELICZ_OKRES (
  DATA1 date,
  DATA2 date,
  WALUTA char(3))
as
declare variable D date;
declare variable PD date;
declare variable PQ D_MONEY = 0;
declare variable PV D_MONEY = 0;
declare variable BO D_MONEY;
declare variable BOW D_MONEY;
declare variable ZAK D_MONEY;
declare variable ZAKW D_MONEY;
declare variable SPR D_MONEY;
declare variable SPRW D_MONEY;
declare variable PRZ D_MONEY;
declare variable PRZW D_MONEY;
declare variable ROZ D_MONEY;
declare variable ROZW D_MONEY;
begin
  -- a day with operations gets its row first
  for select distinct DATA from TRANSAKCJE
      where DATA between :DATA1 and :DATA2 and WALUTA = :WALUTA
        and STATUS = 1 and RODZAJ in (1, 2, 5, 6)
      into D do
    execute procedure N_STANY_ZAPEWNIJ(D, WALUTA);

  select first 1 DATA, BZ_CALC, BZW_CALC from STANY
    where WALUTA = :WALUTA and DATA < :DATA1
    order by DATA desc
    into PD, PQ, PV;

  for select DATA from STANY
      where WALUTA = :WALUTA and DATA between :DATA1 and :DATA2
      order by DATA
      into D do
  begin
    select coalesce(sum(iif(RODZAJ = 1, ILOSC, 0)), 0), coalesce(sum(iif(RODZAJ = 1, WARTOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 2, ILOSC, 0)), 0), coalesce(sum(iif(RODZAJ = 2, WARTOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 5, ILOSC, 0)), 0), coalesce(sum(iif(RODZAJ = 5, WARTOSC, 0)), 0),
           coalesce(sum(iif(RODZAJ = 6, ILOSC, 0)), 0), coalesce(sum(iif(RODZAJ = 6, WARTOSC, 0)), 0)
      from TRANSAKCJE
      where DATA = :D and WALUTA = :WALUTA and STATUS = 1
      into ZAK, ZAKW, SPR, SPRW, PRZ, PRZW, ROZ, ROZW;
    execute procedure N_STAN_OTWARCIA(WALUTA, D, PD, PQ, PV) returning_values BO, BOW;
    update STANY set
        BO = :BO, BOW = :BOW,
        ZAK = :ZAK, ZAKW = :ZAKW, SPR = :SPR, SPRW = :SPRW,
        PRZ = :PRZ, PRZW = :PRZW, ROZ = :ROZ, ROZW = :ROZW
      where DATA = :D and WALUTA = :WALUTA
      returning BZ_CALC, BZW_CALC into PQ, PV;
    PD = D;
  end
  execute procedure N_STANY_DALEJ(WALUTA, DATA2);
end^

/* Rebuilds the PLN funds of the days DATA1..DATA2 from the active purchases,
   sales and cash documents, then carries the result into the later days. */
create procedure N_SRODKI_PRZELICZ_OKRES (
  DATA1 date,
  DATA2 date,
  LOKALNA char(3))
as
declare variable D date;
declare variable PD date;
declare variable PB D_MONEY = 0;
declare variable BO D_MONEY;
declare variable NV D_MONEY;
declare variable ZAK D_MONEY;
declare variable SPR D_MONEY;
declare variable PRZ D_MONEY;
declare variable ROZ D_MONEY;
begin
  for select distinct DATA from TRANSAKCJE
      where DATA between :DATA1 and :DATA2 and STATUS = 1 and RODZAJ in (1, 2)
      into D do
    execute procedure N_SRODKI_ZAPEWNIJ(D, LOKALNA);
  for select distinct DATA from KASA
      where DATA between :DATA1 and :DATA2 and STATUS = 1
      into D do
    execute procedure N_SRODKI_ZAPEWNIJ(D, LOKALNA);

  select first 1 DATA, BZ from SRODKI
    where DATA < :DATA1
    order by DATA desc
    into PD, PB;

  for select DATA from SRODKI
      where DATA between :DATA1 and :DATA2
      order by DATA
      into D do
  begin
    select coalesce(sum(iif(RODZAJ = 1, WARTOSC, 0)), 0), coalesce(sum(iif(RODZAJ = 2, WARTOSC, 0)), 0)
      from TRANSAKCJE
      where DATA = :D and STATUS = 1 and RODZAJ in (1, 2)
      into ZAK, SPR;
    -- every document that is not a KP is a KW, as when it was booked
    select coalesce(sum(iif(RODZAJ = 1, KWOTA, 0)), 0), coalesce(sum(iif(RODZAJ = 1, 0, KWOTA)), 0)
      from KASA
      where DATA = :D and STATUS = 1
      into PRZ, ROZ;
    execute procedure N_STAN_OTWARCIA(LOKALNA, D, PD, PB, PB) returning_values BO, NV;
    update SRODKI set BO = :BO, ZAK = :ZAK, SPR = :SPR, PRZ = :PRZ, ROZ = :ROZ
      where DATA = :D
      returning BZ into PB;
    PD = D;
  end
  execute procedure N_SRODKI_DALEJ(DATA2);
end^

/* The PLN funds and the desks' PLN rows of a period. */
create procedure N_AKTUALIZUJ_KASE_OKRES (
  DATA1 date,
  DATA2 date,
  LOKALNA char(3) = 'PLN')
as
declare variable D1 date;
declare variable D2 date;
declare variable LOK char(3);
begin
  D1 = coalesce(DATA1, date '1900-01-01');
  D2 = coalesce(DATA2, date '9999-12-31');
  LOK = coalesce(LOKALNA, N_LOKALNA());
  execute procedure N_SRODKI_PRZELICZ_OKRES(D1, D2, LOK);
  execute procedure N_KASY_PRZELICZ_OKRES(D1, D2, LOK, LOK);
end^

/* One currency's stock and desk rows of a period (the local currency: its
   funds). The funds and the desks' PLN rows are rebuilt too: correcting a
   line's price or currency also changes the cash document that paid for it. */
create procedure N_AKTUALIZUJ_OKRES_WALUTY (
  DATA1 date,
  DATA2 date,
  WALUTA char(3),
  LOKALNA char(3) = 'PLN')
as
declare variable D1 date;
declare variable D2 date;
declare variable LOK char(3);
begin
  D1 = coalesce(DATA1, date '1900-01-01');
  D2 = coalesce(DATA2, date '9999-12-31');
  LOK = coalesce(LOKALNA, N_LOKALNA());
  if (WALUTA = LOK) then
  begin
    execute procedure N_AKTUALIZUJ_KASE_OKRES(D1, D2, LOK);
    exit;
  end
  execute procedure N_STANY_PRZELICZ_OKRES(D1, D2, WALUTA);
  execute procedure N_KASY_PRZELICZ_OKRES(D1, D2, WALUTA, LOK);
  execute procedure N_AKTUALIZUJ_KASE_OKRES(D1, D2, LOK);
end^

/* Every stock, the funds and every desk row of a period. */
create procedure N_AKTUALIZUJ_OKRES (
  DATA1 date,
  DATA2 date,
  LOKALNA char(3) = 'PLN')
as
declare variable D1 date;
declare variable D2 date;
declare variable LOK char(3);
declare variable W char(3);
begin
  D1 = coalesce(DATA1, date '1900-01-01');
  D2 = coalesce(DATA2, date '9999-12-31');
  LOK = coalesce(LOKALNA, N_LOKALNA());
  for select WALUTA from STANY where DATA between :D1 and :D2 and WALUTA <> :LOK
      union
      select WALUTA from TRANSAKCJE
        where DATA between :D1 and :D2 and STATUS = 1 and RODZAJ in (1, 2, 5, 6) and WALUTA <> :LOK
      into W do
    execute procedure N_STANY_PRZELICZ_OKRES(D1, D2, W);
  execute procedure N_SRODKI_PRZELICZ_OKRES(D1, D2, LOK);
  execute procedure N_KASY_PRZELICZ_OKRES(D1, D2, null, LOK);
end^

/* ---- cancelling and removing a transaction ------------------------------ */

/* Cancels every active line of a link number (status 0) and takes back all
   it booked: the stock, the PLN funds, the desk rows and the cash documents
   paid with its lines (those outside a settlement's link group). RESULT is the
   number of lines cancelled; a second call finds none and changes nothing. */
create procedure N_ANULUJ_TRANS (
  LINKID bigint,
  LOKALNA char(3) = 'PLN')
returns (
  RESULT integer)
as
declare variable LOK char(3);
declare variable TRID bigint;
declare variable D date;
declare variable W char(3);
declare variable RODZAJ smallint;
declare variable Q D_MONEY;
declare variable V D_MONEY;
declare variable K integer;
declare variable KID bigint;
declare variable KD date;
declare variable KR smallint;
declare variable KK integer;
declare variable KV D_MONEY;
begin
  RESULT = 0;
  LOK = coalesce(LOKALNA, N_LOKALNA());
  for select TRID, DATA, WALUTA, RODZAJ, ILOSC, WARTOSC, NRKASY2 from TRANSAKCJE
      where LINKID = :LINKID and STATUS = 1
      into TRID, D, W, RODZAJ, Q, V, K do
  begin
    update TRANSAKCJE set STATUS = 0 where TRID = :TRID;
    execute procedure N_STANY_RUCH(D, W, RODZAJ, -Q, -V);
    if (RODZAJ = 1) then
      execute procedure N_SRODKI_RUCH(D, LOK, -V, 0, 0, 0);
    else if (RODZAJ = 2) then
      execute procedure N_SRODKI_RUCH(D, LOK, 0, -V, 0, 0);

    for select k.ID, k.DATA, k.RODZAJ, k.NRKASY, k.KWOTA from KASA k
        where k.TRID = :TRID and k.STATUS = 1
          and not exists(select 1 from POWIAZANE_POZYCJE p
                         where p.TABELA = 'KASA' and p.ITEM_ID = k.ID)
        into KID, KD, KR, KK, KV do
    begin
      update KASA set STATUS = 0 where ID = :KID;
      if (KR = 1) then
        execute procedure N_SRODKI_RUCH(KD, LOK, 0, 0, -KV, 0);
      else
        execute procedure N_SRODKI_RUCH(KD, LOK, 0, 0, 0, -KV);
      execute procedure N_KASA_PRZELICZ_WIERSZ(KK, KD, LOK, LOK);
    end

    -- the desk rows follow what is still active
    execute procedure N_KASA_PRZELICZ_WIERSZ(K, D, W, LOK);
    if (RODZAJ in (1, 2)) then
      execute procedure N_KASA_PRZELICZ_WIERSZ(K, D, LOK, LOK);
    RESULT = RESULT + 1;
  end
  update TRANSAKCJA_KLIENT set STATUS = 0 where LINKID = :LINKID and STATUS is distinct from 0;
end^

/* Removes the rows of a cancelled link number: its lines, header and GIIF
   register rows, the cash documents the cancel switched off and the
   settlements of its lines. An active link is refused. */
create procedure N_USUN_TRANS (
  LINKID bigint)
as
declare variable TRID bigint;
declare variable RID bigint;
begin
  if (exists(select 1 from TRANSAKCJE where LINKID = :LINKID and STATUS = 1)) then
    exception LINK_ACTIVE;
  for select TRID from TRANSAKCJE where LINKID = :LINKID into TRID do
  begin
    delete from KASA k
      where k.TRID = :TRID and k.STATUS <> 1
        and not exists(select 1 from POWIAZANE_POZYCJE p
                       where p.TABELA = 'KASA' and p.ITEM_ID = k.ID);
    for select ID from ROZLICZENIA where TRID = :TRID into RID do
    begin
      delete from POWIAZANE_POZYCJE where TABELA = 'ROZLICZENIA' and ITEM_ID = :RID;
      delete from ROZLICZENIA where ID = :RID;
    end
  end
  delete from TRANSAKCJE where LINKID = :LINKID;
  delete from TRANSAKCJA_KLIENT where LINKID = :LINKID;
  delete from GIIF_REJESTR where LINKID = :LINKID;
end^

/* ---- working days -------------------------------------------------------- */

/* Completes a working day's rows; running it again adds nothing:
   - KURSY: every non-local currency, rates carried from its latest earlier
     day (0 when it has none);
   - STANY: every non-local currency, every currency still held at the
     previous day and every currency of the year's stocktaking;
   - SRODKI: the day's funds. */
create procedure N_UTWORZ_DZIEN (
  DZIEN date)
as
declare variable LOK char(3);
declare variable W char(3);
declare variable KZ numeric(18,6);
declare variable KS numeric(18,6);
declare variable KZB numeric(18,6);
declare variable KSB numeric(18,6);
declare variable KZH numeric(15,6);
declare variable KSH numeric(15,6);
declare variable DZM timestamp;
declare variable NKZ integer;
begin
  LOK = N_LOKALNA();
  for select WALUTA from WALUTY where coalesce(LOKALNA, 0) = 0 into W do
  begin
    if (not exists(select 1 from KURSY where DATA = :DZIEN and WALUTA = :W)) then
    begin
      KZ = 0; KS = 0; KZB = 0; KSB = 0; KZH = 0; KSH = 0;
      DZM = null; NKZ = null;
      select first 1 KURSZ, KURSS, KURSZB, KURSSB, KURSZ_HURT, KURSS_HURT, DATAZM, NRKASJERAZ
        from KURSY
        where WALUTA = :W and DATA < :DZIEN
        order by DATA desc
        into KZ, KS, KZB, KSB, KZH, KSH, DZM, NKZ;
      insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS, KURSZB, KURSSB,
                         KURSZ_HURT, KURSS_HURT, DATAZM, NRKASJERAZ)
        values (:DZIEN, :W, 0, :KZ, :KS, :KZB, :KSB, :KZH, :KSH, :DZM, :NKZ);
    end
  end

  for select WALUTA from WALUTY where coalesce(LOKALNA, 0) = 0
      union
      select s.WALUTA from STANY s
        where s.DATA = (select first 1 p.DATA from STANY p where p.DATA < :DZIEN order by p.DATA desc)
          and (s.BZ_CALC <> 0 or s.BZW_CALC <> 0)
      union
      select r.WALUTA from REMAN r
        where r.ROK = extract(year from cast(:DZIEN as date)) and r.WALUTA <> :LOK
      into W do
    execute procedure N_STANY_ZAPEWNIJ(DZIEN, W);

  execute procedure N_SRODKI_ZAPEWNIJ(DZIEN, LOK);
end^

/* A new working day brings its rows with it. */
create trigger DNI_UTWORZ for DNI
active after insert position 0
as
begin
  execute procedure N_UTWORZ_DZIEN(new.DATA);
end^

/* Removes the last working day with its day rows. Only an empty day goes: a
   day that holds transactions (cancelled ones too), cash documents or
   transfers is refused. A renumbering dated after the new last working day
   is dated the day after it. */
create procedure REMOVE_LASTDAY
as
declare variable D date;
declare variable L date;
begin
  select max(DATA) from DNI into D;
  if (D is null) then
    exception NO_WORKING_DAY;
  if (exists(select 1 from TRANSAKCJE where DATA = :D)
      or exists(select 1 from KASA where DATA = :D)
      or exists(select 1 from TRANSFERY where DATA = :D)) then
    exception DAY_NOT_EMPTY;
  delete from KURSY where DATA = :D;
  delete from STANY where DATA = :D;
  delete from SRODKI where DATA = :D;
  delete from STANY_KASY where DATA = :D;
  delete from DNI_KASY where DATA = :D;
  delete from DNI where DATA = :D;
  -- a renumbering made on or after the removed day stays in force for the
  -- workstation's next working day, whatever its date
  L = null;
  select max(DATA) from DNI into L;
  if (L is not null) then
    update ZMIANY_KAS set DATA = dateadd(1 day to :L) where DATA > dateadd(1 day to :L);
end^

set term ; ^

commit;
