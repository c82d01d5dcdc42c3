-- Sample master data for trying the program on a fresh database: two cashiers,
-- four currencies with their denominations, this year's opening stocks and
-- today's rates. Run once, right
-- after the schema, by "scripts/run.sh --sample". Not for a working office.
--
--   login      password  rights
--   KASJER     1111      cancel an operation, financial results
--   KIEROWNIK  2222      all seven

insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO, USUNIETY)
  values (1, 'Anna Kasjer', 'KASJER', '8B992B5BBCF198FAEC6229FB15F4D7DBA77A246A', 0);
insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO, USUNIETY)
  values (2, 'Jan Kierownik', 'KIEROWNIK', '953F07A562A73E9865DF733BB9AD6009872E836F', 0);

insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (1, 1);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (1, 3);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 1);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 2);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 3);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 4);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 5);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 6);
insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 7);

-- The rights above are the sample's own: the one-time grant of the first start
-- (which would give every cashier only rights 1 and 3) counts as done.
insert into PARAMS (PARID, PARVALUE, LOCAL) values (130, '1', 0);

insert into WALUTY (WALUTA, KODWALUTY, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD, DPT, DPE)
  values ('EUR', '978', 'euro', 'Unia Europejska', 1, 1, 1, '2000-01-01', 0, 0, 'N', 4, 4);
insert into WALUTY (WALUTA, KODWALUTY, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD, DPT, DPE)
  values ('USD', '840', 'dolar amerykański', 'Stany Zjednoczone', 1, 2, 2, '2000-01-01', 0, 0, 'N', 4, 4);
insert into WALUTY (WALUTA, KODWALUTY, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD, DPT, DPE)
  values ('GBP', '826', 'funt szterling', 'Wielka Brytania', 1, 3, 3, '2000-01-01', 0, 0, 'N', 4, 4);
insert into WALUTY (WALUTA, KODWALUTY, NAZWA, PANSTWO, MNOZNIK, TABLICA, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD, DPT, DPE)
  values ('CHF', '756', 'frank szwajcarski', 'Szwajcaria', 1, 4, 4, '2000-01-01', 0, 0, 'N', 4, 4);

-- Notes (BILON 0) and coins (BILON 1).
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 5);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 10);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 20);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 50);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 100);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 200);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 1, 1);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 1, 2);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 1);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 5);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 10);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 20);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 50);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 100);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 0, 5);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 0, 10);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 0, 20);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 0, 50);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 1, 1);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('GBP', 1, 2);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 0, 10);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 0, 20);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 0, 50);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 0, 100);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 0, 200);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 1, 1);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 1, 2);
insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('CHF', 1, 5);

-- The opening stocks of this year, which the first working day of the year
-- opens with: office cash in PLN and the four currencies at their cost.
insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC)
  values (extract(year from current_date), 'PLN', 0, 100000, 100000);
insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC)
  values (extract(year from current_date), 'EUR', 0, 5000, 21250);
insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC)
  values (extract(year from current_date), 'USD', 0, 5000, 19750);
insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC)
  values (extract(year from current_date), 'GBP', 0, 2000, 10000);
insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC)
  values (extract(year from current_date), 'CHF', 0, 2000, 8900);

-- Today's rates; the working day the program opens today keeps them.
insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS, DATAZM, NRKASJERAZ)
  values (current_date, 'EUR', 0, 4.2500, 4.3100, current_timestamp, 2);
insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS, DATAZM, NRKASJERAZ)
  values (current_date, 'USD', 0, 3.9500, 4.0200, current_timestamp, 2);
insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS, DATAZM, NRKASJERAZ)
  values (current_date, 'GBP', 0, 5.0000, 5.1000, current_timestamp, 2);
insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS, DATAZM, NRKASJERAZ)
  values (current_date, 'CHF', 0, 4.4500, 4.5500, current_timestamp, 2);

commit;
