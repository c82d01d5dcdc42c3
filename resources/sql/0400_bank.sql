/*
 * Bank account balances.
 *
 * An account keeps its balance (SALDO) and the weighted average price of its
 * currency (CENA_SR, PLN per unit). A deposit onto a currency account moves
 * the average towards its own price; withdrawals and exchanges leave the
 * average as it is; a PLN account's price is 1; an empty account's price is 0.
 * When a deposit meets a negative balance of the same size the balance becomes
 * 0 and so does the price, instead of a division by zero.
 */

set term ^ ;

/* The price after a deposit of KWOTA at CENA1 onto SALDO at CENA. */
create function N_CENA_PO_WPLACIE (
  SALDO D_MONEY,
  CENA D_RATE,
  KWOTA D_MONEY,
  CENA1 D_RATE)
returns D_RATE
as
begin
  if (SALDO + KWOTA = 0) then
    return 0;
  return (cast(SALDO as double precision) * coalesce(CENA, 0)
          + cast(KWOTA as double precision) * coalesce(CENA1, 0)) / (SALDO + KWOTA);
end^

/* Changes an account's balance by KWOTA (positive onto the account, negative
   off it); a deposit onto a currency account also moves its average price. */
create procedure N_AKTUALIZACJA_SALDA (
  IDKONTA integer,
  KWOTA numeric(18,6),
  CENA1 D_RATE)
as
declare variable W char(3);
declare variable SALDO D_MONEY;
declare variable CENA D_RATE;
declare variable K D_MONEY;
begin
  select WALUTA, SALDO, CENA_SR from KONTO where IDKONTA = :IDKONTA
    into W, SALDO, CENA;
  if (row_count = 0) then
    exit;
  K = coalesce(KWOTA, 0);
  if (W = N_LOKALNA()) then
    CENA = 1;
  else if (K > 0) then
    CENA = N_CENA_PO_WPLACIE(SALDO, CENA, K, CENA1);
  SALDO = SALDO + K;
  if (SALDO = 0) then
    CENA = 0;
  update KONTO set SALDO = :SALDO, CENA_SR = :CENA, AKTUALIZACJA = current_timestamp
    where IDKONTA = :IDKONTA;
end^

/* The balance of a currency on all the office's accounts at the end of a day
   and its PLN value at each account's average price of that moment, rebuilt
   from the opening balances and the valid operations up to that day. */
create procedure N_WALUTY_NA_KONTACH (
  WALUTA char(3),
  DATA date)
returns (
  SALDO D_MONEY,
  SALDO_WART D_MONEY)
as
declare variable LOK char(3);
declare variable ID integer;
declare variable S D_MONEY;
declare variable C D_RATE;
declare variable R smallint;
declare variable K D_MONEY;
declare variable C1 D_RATE;
declare variable V D_MONEY;
begin
  SALDO = 0;
  SALDO_WART = 0;
  LOK = N_LOKALNA();
  for select IDKONTA, SALDOP, CENAP from KONTO where WALUTA = :WALUTA
      into ID, S, C do
  begin
    for select RODZAJ, KWOTA, CENA1 from KONTO_OPERACJE
        where IDKONTA = :ID and STATUS = 1 and DATA <= :DATA
        order by DATA, IDOPERACJI
        into R, K, C1 do
    begin
      if (WALUTA = LOK) then
      begin
        C = 1;
        if (R = 0) then S = S + K; else S = S - K;
      end
      else if (R = 0) then
      begin
        C = N_CENA_PO_WPLACIE(S, C, K, C1);
        S = S + K;
      end
      else
        S = S - K;
    end
    if (S = 0) then
      C = 0;
    V = cast(S as double precision) * coalesce(C, 0);
    SALDO = SALDO + S;
    SALDO_WART = SALDO_WART + V;
  end
  suspend;
end^

set term ; ^

commit;
