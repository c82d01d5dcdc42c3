/*
 * Tables, keys, generators and indexes of the exchange office's database.
 *
 * Types used throughout:
 * - money, quantities and stock values: D_MONEY, NUMERIC(18,4);
 * - rates and average prices: D_RATE, DOUBLE PRECISION (rate tables keep
 *   their fixed six decimals);
 * - currency codes: D_CODE, CHAR(3).
 *
 * Ids that the program takes as "maximum plus one" inside its own write
 * transaction are covered by a primary or unique key, so that two desks
 * drawing the same number can never both store it.
 */

create domain D_MONEY as numeric(18,4);
create domain D_RATE as double precision;
create domain D_CODE as char(3);

/* ---- settings, workstations, cashiers ---------------------------------- */

create table PARAMS (
  PARID     integer not null,
  PARVALUE  varchar(2000),
  LOCAL     integer default 0 not null,
  constraint PK_PARAMS primary key (PARID, LOCAL)
);

create table TERMINALE (
  NAZWA     varchar(40) not null,
  NRKASY    integer not null,
  STAN      smallint,
  DATACZAS  timestamp,
  constraint PK_TERMINALE primary key (NAZWA),
  constraint UQ_TERMINALE_NRKASY unique (NRKASY)
);
/* Computer names are compared without letter case. */
create unique index UX_TERMINALE_NAZWA on TERMINALE computed by (upper(NAZWA));

create table KASJERZY (
  IDKASJERA integer not null,
  NAZWA     varchar(80) not null,
  LOGIN     varchar(40) not null,
  HASLO     varchar(40),
  USUNIETY  smallint default 0,
  constraint PK_KASJERZY primary key (IDKASJERA)
);
/* Logins are unique without regard to letter case. */
create unique index UX_KASJERZY_LOGIN on KASJERZY computed by (upper(LOGIN));

create table KASJERZY_UPRAWNIENIA (
  IDKASJERA     integer not null,
  IDUPRAWNIENIA integer not null,
  OPCJE         integer default 0,
  constraint PK_KASJERZY_UPRAWNIENIA primary key (IDKASJERA, IDUPRAWNIENIA)
);

/* ---- accounting years and working days --------------------------------- */

create table OKRESY (
  ROK          smallint not null,
  NRKASY       integer,
  OTWARTY      smallint default 0,
  ZAMKNIETY    smallint default 0,
  ARCHIWUM     smallint default 0,
  PLIKARCHIWUM varchar(255),
  constraint PK_OKRESY primary key (ROK)
);

/* Opening stocks of a year: one row per currency, PLN included. */
create table REMAN (
  ROK      smallint not null,
  WALUTA   D_CODE not null,
  NRKASY   integer default 0,
  ILOSC    D_MONEY default 0 not null,
  WARTOSC  D_MONEY default 0 not null,
  constraint PK_REMAN primary key (ROK, WALUTA)
);

create table DNI (
  DATA        date not null,
  NRKASY      integer,
  STAN        smallint default 1,
  DATAO       timestamp,
  NRKASJERAO  integer,
  DATAZ       timestamp,
  NRKASJERAZ  integer,
  CM          smallint,
  HOST        smallint,
  constraint PK_DNI primary key (DATA)
);

create table DNI_KASY (
  DATA        date not null,
  NRKASY      integer not null,
  IDKASJERA   integer,
  STAN        smallint default 0 not null,
  OTWARCIE    timestamp,
  ZAMKNIECIE  timestamp,
  CP          smallint,
  /* 1: the openings were carried from the day the drawer worked before
     (N_KASA_ZRODLO) and follow it */
  BO_PRZENIESIONY  smallint default 0 not null,
  constraint PK_DNI_KASY primary key (DATA, NRKASY)
);
create descending index IX_DNI_KASY_NRKASY_DATA on DNI_KASY (NRKASY, DATA);
create index IX_DNI_KASY_NRKASY_DATA_ASC on DNI_KASY (NRKASY, DATA);

/* The renumberings of the desks, one row per change of a workstation's desk
   number. A drawer belongs to its workstation: its days run on under the new
   number from the change on. ID (from GEN_ZMIANY_KAS_ID) orders the changes;
   a change of date DATA takes effect after the desk days dated before DATA
   and before every desk day dated DATA or later. */
create table ZMIANY_KAS (
  ID            bigint not null,
  DATA          date not null,
  NRKASY_STARY  integer not null,
  NRKASY_NOWY   integer not null,
  NAZWA         varchar(40),
  CHWILA        timestamp default current_timestamp not null,
  constraint PK_ZMIANY_KAS primary key (ID),
  constraint CK_ZMIANY_KAS_NUMERY check (NRKASY_STARY <> NRKASY_NOWY)
);
create index IX_ZMIANY_KAS_STARY on ZMIANY_KAS (NRKASY_STARY, DATA);
create index IX_ZMIANY_KAS_NOWY on ZMIANY_KAS (NRKASY_NOWY, DATA);

/* One row per desk number that has saved on its working day. A save on the
   working day holds the rows of the desks whose books it changes until it
   ends, and the closing of a day holds every row: desks' saves never wait for
   one another, while a day is never closed under a save still booking into
   it. A desk's first save makes its row in a short transaction that holds
   the day's DNI row, which the closing changes first. */
create table BLOKADY_KAS (
  NRKASY  integer not null,
  constraint PK_BLOKADY_KAS primary key (NRKASY)
);

/* ---- currencies, rates, central bank fixings --------------------------- */

create table WALUTY (
  WALUTA     D_CODE not null,
  KODWALUTY  varchar(10),
  NAZWA      varchar(40),
  PANSTWO    varchar(60),
  MNOZNIK    integer default 1,
  TABLICA    smallint default 0,
  TABELA     smallint default 0,
  ODDNIA     date,
  DODNIA     date,
  USUNIETA   smallint default 0,
  LOKALNA    smallint default 0,
  GOLD       char(1) default 'N',
  DPT        integer default 2,
  DPE        integer default 2,
  constraint PK_WALUTY primary key (WALUTA)
);

create table WALUTY_NOMINALY (
  WALUTA   D_CODE not null,
  BILON    smallint not null,
  NOMINAL  D_MONEY not null,
  constraint PK_WALUTY_NOMINALY primary key (WALUTA, BILON, NOMINAL)
);

create table KURSY (
  DATA        date not null,
  WALUTA      D_CODE not null,
  NRKASY      integer default 0 not null,
  KURSZ       numeric(18,6) default 0,
  KURSS       numeric(18,6) default 0,
  KURSZB      numeric(18,6) default 0,
  KURSSB      numeric(18,6) default 0,
  KURSZ_HURT  numeric(15,6) default 0,
  KURSS_HURT  numeric(15,6) default 0,
  DATAZM      timestamp,
  NRKASJERAZ  integer,
  constraint PK_KURSY primary key (DATA, WALUTA)
);
/* The day opening looks up each currency's latest earlier rates. */
create descending index IX_KURSY_WALUTA_DATA on KURSY (WALUTA, DATA);

create table FIXINGSOURCE (
  IDSOURCE      integer not null,
  SOURCENAME    varchar(60),
  SOURCEPARAMS  blob sub_type text,
  constraint PK_FIXINGSOURCE primary key (IDSOURCE)
);

create table CURRENCYFIXING (
  IDSOURCE    integer not null,
  CURRENCY    varchar(5) not null,
  FIXINGDATE  timestamp not null,
  PRICEDIV    integer default 1 not null,
  RATEB       D_RATE,
  RATES       D_RATE,
  RATEA       D_RATE,
  constraint PK_CURRENCYFIXING primary key (IDSOURCE, CURRENCY, FIXINGDATE),
  constraint FK_CURRENCYFIXING_SOURCE foreign key (IDSOURCE) references FIXINGSOURCE (IDSOURCE)
);
create index IX_CURRENCYFIXING_DATE on CURRENCYFIXING (FIXINGDATE);

/* ---- customers and the GIIF register ----------------------------------- */

create table KLIENCI (
  IDKLIENTA  integer not null,
  NAZWA      varchar(512),
  VATID      varchar(20),
  BANK       smallint default 0,
  AKTYWNY    char(1) default 'A',
  GF_ID      bigint,
  GP_ID      bigint,
  constraint PK_KLIENCI primary key (IDKLIENTA)
);

create table GIIF_FIZYCZNA (
  ID             bigint not null,
  NAZWISKO       varchar(50),
  IMIE           varchar(50),
  DRUGIE_IMIE    varchar(50),
  OBYWATELSTWO   char(2),
  PESEL          char(11),
  DOWOD          char(2),
  DOWOD_NUMER    varchar(20),
  DATA_UR        date,
  KRAJ_UR        char(2),
  ADRES_KRAJ     char(2),
  ADRES_ULICA    varchar(50),
  ADRES_KODP     varchar(10),
  ADRES_MIEJSCE  varchar(50),
  FIRMA          varchar(150),
  FIRMA_NIP      varchar(20),
  FIRMA_ULICA    varchar(50),
  FIRMA_KODP     varchar(50),
  FIRMA_MIEJSCE  varchar(50),
  FIRMA_KRAJ     varchar(50),
  UWAGI          varchar(500),
  constraint PK_GIIF_FIZYCZNA primary key (ID)
);

create table GIIF_PRAWNA (
  ID               bigint not null,
  NAZWAPODMIOTU    varchar(150),
  OSOBOWOSCPRAWNA  char(2),
  NIP              varchar(20),
  ADRES_KRAJ       char(2),
  ADRES_ULICA      varchar(50),
  ADRES_KODP       varchar(10),
  ADRES_MIEJSCE    varchar(50),
  NAZWISKO         varchar(50),
  IMIE             varchar(50),
  DRUGIE_IMIE      varchar(50),
  OBYWATELSTWO     char(2),
  PESEL            char(11),
  DOWOD            char(2),
  DOWOD_NUMER      varchar(20),
  DATA_UR          date,
  KRAJ_UR          char(2),
  UWAGI            varchar(500),
  constraint PK_GIIF_PRAWNA primary key (ID)
);

create table GIIF_REJESTR (
  ID           bigint not null,
  LINKID       bigint,
  EXPORT_DATE  timestamp,
  STATUS       smallint default 0,
  constraint PK_GIIF_REJESTR primary key (ID)
);
create index IX_GIIF_REJESTR_LINKID on GIIF_REJESTR (LINKID);

/* ---- transactions ------------------------------------------------------ */

/* One row per line: kinds 1 purchase, 2 sale, 5 currency supply, 6 currency
   outflow. ILOSC and WARTOSC are exact money although callers may hand them
   over as floating point: the column rounds them to four places. */
create table TRANSAKCJE (
  DATA       date not null,
  NRKASY     integer not null,
  NRTRANS    integer not null,
  LP         integer default 1 not null,
  RODZAJ     smallint not null,
  WALUTA     D_CODE not null,
  CENA1      D_RATE,
  ILOSC      D_MONEY default 0 not null,
  WARTOSC    D_MONEY default 0 not null,
  STATUS     smallint default 1 not null,
  NRKASJERA  integer,
  TRID       bigint not null,
  BANK       smallint default 0,
  NRKASY2    integer,
  KOSZT2     D_RATE default 0,
  KSR        D_RATE default 0,
  LINKID     bigint,
  CHWILA     bigint, /* when it was booked (GEN_CHWILA), set by the engine */
  constraint PK_TRANSAKCJE primary key (TRID),
  constraint UQ_TRANSAKCJE_NUMER unique (DATA, NRKASY, NRTRANS, LP)
);
create index IX_TRANSAKCJE_LINKID on TRANSAKCJE (LINKID);
create index IX_TRANSAKCJE_DATA_WALUTA on TRANSAKCJE (DATA, WALUTA);
create index IX_TRANSAKCJE_KASA2 on TRANSAKCJE (NRKASY2, DATA);
create index IX_TRANSAKCJE_KASJER on TRANSAKCJE (NRKASJERA);

/* The customer header of a transaction; a new transaction is active (1). */
create table TRANSAKCJA_KLIENT (
  DATA       date not null,
  NRKASY     integer not null,
  NRTRANS    integer not null,
  NAZWA      varchar(512),
  VATID      varchar(20),
  IDKLIENTA  bigint,
  BANK       smallint,
  PRZELEW    smallint default 0,
  LINKID     bigint,
  GIIF       smallint default 0,
  GIIF_ID    bigint,
  STATUS     smallint default 1,
  constraint PK_TRANSAKCJA_KLIENT primary key (DATA, NRKASY, NRTRANS),
  /* one header per link number: a transaction can never be stored twice */
  constraint UQ_TRANSAKCJA_KLIENT_LINKID unique (LINKID)
);
create index IX_TRANSAKCJA_KLIENT_KLIENT on TRANSAKCJA_KLIENT (IDKLIENTA);

create table FISCAL_LOG (
  ID       bigint not null,
  DATA     date,
  NRKASY   integer,
  NRTRANS  integer,
  FSTATUS  smallint,
  constraint PK_FISCAL_LOG primary key (ID)
);
create index IX_FISCAL_LOG_TRANS on FISCAL_LOG (DATA, NRKASY, NRTRANS);

create table TRANSFERY (
  IDTRANSFERU  bigint not null,
  DATA         date not null,
  NRKASY1      integer not null,
  NRKASY2      integer not null,
  IDKASJERA1   integer,
  IDKASJERA2   integer,
  WALUTA       D_CODE not null,
  KWOTA        D_MONEY default 0 not null,
  DATACZAS     timestamp,
  CHWILA       bigint, /* when it was booked (GEN_CHWILA), set by the engine */
  constraint PK_TRANSFERY primary key (IDTRANSFERU)
);
create index IX_TRANSFERY_DATA on TRANSFERY (DATA);

/* ---- stocks, funds, desks, cash book ----------------------------------- */

/* Office PLN funds, one row per day. BZ = BO - ZAK + SPR + PRZ - ROZ, kept by
   the engine (0300_engine.sql). */
create table SRODKI (
  DATA    date not null,
  WALUTA  D_CODE default 'PLN' not null,
  BO      D_MONEY default 0 not null,
  ZAK     D_MONEY default 0 not null,
  SPR     D_MONEY default 0 not null,
  PRZ     D_MONEY default 0 not null,
  ROZ     D_MONEY default 0 not null,
  BZ      D_MONEY default 0 not null,
  constraint PK_SRODKI primary key (DATA)
);
create descending index IX_SRODKI_DATA_DESC on SRODKI (DATA);

/* Office stock per day and currency, kept by the engine (0300_engine.sql).
   Quantities without a suffix, PLN values with the suffix W. */
create table STANY (
  DATA               date not null,
  WALUTA             D_CODE not null,
  BO                 D_MONEY default 0 not null,
  BOW                D_MONEY default 0 not null,
  ZAK                D_MONEY default 0 not null,
  ZAKW               D_MONEY default 0 not null,
  SPR                D_MONEY default 0 not null,
  SPRW               D_MONEY default 0 not null,
  PRZ                D_MONEY default 0 not null,
  PRZW               D_MONEY default 0 not null,
  ROZ                D_MONEY default 0 not null,
  ROZW               D_MONEY default 0 not null,
  KOSZT_SPRZEDAZ     D_MONEY default 0 not null,
  KOSZT_INNE         D_MONEY default 0 not null,
  PROWIZJA_SPRZEDAZ  D_MONEY default 0 not null,
  PROWIZJA_INNE      D_MONEY default 0 not null,
  BZ_CALC            D_MONEY default 0 not null,
  BZW_CALC           D_MONEY default 0 not null,
  KURS_SREDNI        D_RATE default 0 not null,
  constraint PK_STANY primary key (DATA, WALUTA)
);
create index IX_STANY_WALUTA_DATA on STANY (WALUTA, DATA);
create descending index IX_STANY_WALUTA_DATA_DESC on STANY (WALUTA, DATA);
create descending index IX_STANY_DATA_DESC on STANY (DATA);

/* One desk's state per day and currency. For PLN, ZAK and SPR are the PLN
   paid for purchases and taken for sales and KP/KW the cash documents; for a
   currency KP/KW are its supplies and outflows. */
create table STANY_KASY (
  NRKASY     integer not null,
  DATA       date not null,
  WALUTA     D_CODE not null,
  BO         D_MONEY default 0 not null,
  ZAK        D_MONEY default 0 not null,
  SPR        D_MONEY default 0 not null,
  KP         D_MONEY default 0 not null,
  KW         D_MONEY default 0 not null,
  TRP        D_MONEY default 0 not null,
  TRW        D_MONEY default 0 not null,
  STAN_FAKT  D_MONEY,
  /* the count as the cashier entered it and when (GEN_CHWILA); STAN_FAKT is
     that count plus the bookings made since, kept by the engine */
  STAN_POLICZONY     D_MONEY,
  CHWILA_POLICZENIA  bigint,
  /* 1: the cashier typed the opening, which then no longer follows the
     desk's previous day */
  BO_WPISANY  smallint default 0 not null,
  BZ computed by (
    case when WALUTA = 'PLN'
      then BO - ZAK + SPR + KP - KW + TRP - TRW
      else BO + ZAK - SPR + KP - KW + TRP - TRW
    end),
  ROZNICA computed by (
    coalesce(STAN_FAKT, 0) -
    case when WALUTA = 'PLN'
      then BO - ZAK + SPR + KP - KW + TRP - TRW
      else BO + ZAK - SPR + KP - KW + TRP - TRW
    end),
  constraint PK_STANY_KASY primary key (NRKASY, DATA, WALUTA)
);
create index IX_STANY_KASY_DATA on STANY_KASY (DATA);

/* Cash book: KP (1) and KW (2) documents, numbered per day, desk and kind. */
create table KASA (
  ID          bigint not null,
  DATA        date not null,
  NRKASY      integer not null,
  NRTRANS     integer not null,
  RODZAJ      smallint not null,
  KWOTA       D_MONEY default 0 not null,
  OPIS        varchar(1000),
  STATUS      smallint default 1 not null,
  NRKASJERA   integer,
  DEPOZYT     smallint default 0,
  NRTRANSR    integer,
  TRID        bigint,
  IDOPERACJI  bigint,
  CHWILA      bigint, /* when it was booked (GEN_CHWILA), set by the engine */
  constraint PK_KASA primary key (ID),
  constraint UQ_KASA_NUMER unique (DATA, NRKASY, RODZAJ, NRTRANS)
);
create index IX_KASA_TRID on KASA (TRID);

/* ---- bank accounts, their operations and settlements ------------------- */

create table KONTO (
  IDKONTA       integer not null,
  WALUTA        D_CODE,
  NAZWA         varchar(100),
  NUMER         varchar(40),
  BANK          varchar(100),
  SALDOP        D_MONEY default 0 not null,
  CENAP         D_RATE default 0 not null,
  SALDO         D_MONEY default 0 not null,
  CENA_SR       D_RATE default 0 not null,
  AKTUALIZACJA  timestamp,
  constraint PK_KONTO primary key (IDKONTA)
);

create table KONTO_OPERACJE (
  IDKONTA          integer not null,
  IDOPERACJI       bigint not null,
  OPIS             varchar(1000),
  RODZAJ           smallint not null,
  KWOTA            D_MONEY default 0 not null,
  STATUS           smallint default 1,
  DATA             date not null,
  TRID             bigint,
  CENA1            D_RATE,
  KURS_WYMIANY     D_RATE,
  WARTOSC_WYMIANY  D_MONEY,
  GOTOWKA          D_MONEY,
  IDKONTA_LOCAL    integer,
  constraint PK_KONTO_OPERACJE primary key (IDOPERACJI)
);
create index IX_KONTO_OPERACJE_KONTO on KONTO_OPERACJE (IDKONTA, DATA);
create index IX_KONTO_OPERACJE_TRID on KONTO_OPERACJE (TRID);

create table POWIAZANE (
  ID    bigint not null,
  DATA  timestamp,
  constraint PK_POWIAZANE primary key (ID)
);

create table POWIAZANE_POZYCJE (
  WIAZANIE_ID  bigint not null,
  TABELA       varchar(31) not null,
  ITEM_ID      bigint not null,
  constraint PK_POWIAZANE_POZYCJE primary key (WIAZANIE_ID, TABELA, ITEM_ID)
);
create index IX_POWIAZANE_POZYCJE_ITEM on POWIAZANE_POZYCJE (ITEM_ID, TABELA);

create table ROZLICZENIA (
  ID            bigint not null,
  TRID          bigint not null,
  DATA          date not null,
  WALUTA        D_CODE not null,
  ILOSC         D_MONEY not null,
  CENA1         D_RATE not null,
  WARTOSC       D_MONEY not null,
  INNA_WARTOSC  smallint default 0 not null,
  constraint PK_ROZLICZENIA primary key (ID)
);
create index IX_ROZLICZENIA_TRID on ROZLICZENIA (TRID);

/* ---- generators -------------------------------------------------------- */

create sequence GEN_TRID;
create sequence GEN_TRANS_LINK;
create sequence GEN_KASA_ID;
create sequence GEN_KLIENT;
create sequence GEN_TRANSFERY_ID;
create sequence GEN_GIIF_FIZYCZNA_ID;
create sequence GEN_GIIF_PRAWNA_ID;
create sequence GEN_GIIF_REJESTR_ID;
create sequence GEN_FISCAL_LOG_ID;
create sequence GEN_POWIAZANE_ID;
create sequence GEN_ROZLICZENIA_ID;
/* The order of the bookings and the counts of the desks' rows. */
create sequence GEN_CHWILA;
/* The order of the desks' renumberings (ZMIANY_KAS). */
create sequence GEN_ZMIANY_KAS_ID;

/* ---- the administrator account ----------------------------------------- */

create exception ADMIN_ACCOUNT 'Konto administratora (id 0) nie może zostać usunięte, zablokowane ani przenumerowane.';

set term ^ ;

/* The administrator (id 0) must always exist and stay usable. */
create trigger KASJERZY_ADMIN for KASJERZY
active before update or delete position 0
as
begin
  if (old.IDKASJERA = 0) then
  begin
    if (deleting) then
      exception ADMIN_ACCOUNT;
    if (new.IDKASJERA is distinct from 0 or new.USUNIETY = 1) then
      exception ADMIN_ACCOUNT;
  end
end^

set term ; ^

commit;
