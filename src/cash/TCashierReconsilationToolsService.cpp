#include "src/cash/TCashierReconsilationToolsService.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TSqlDataHelper.h"

namespace wx::cash {

namespace {

// The currency is a bound parameter like the others.
const QString kTransactionsSql = QStringLiteral(
    "select sum(ilosc) as sumai, sum(wartosc) as suma from transakcje where rodzaj=:rodzaj and status=1 and "
    "nrkasy2=:nrkasy2 and data=:data and waluta=:waluta");
const QString kPlnTransactionsSql = QStringLiteral(
    "select sum(wartosc) as suma from transakcje where rodzaj=:rodzaj and status=1 and nrkasy2=:nrkasy2 and "
    "data=:data");
const QString kReceivedSql =
    QStringLiteral("select sum(kwota) as test from transfery where nrkasy2 = :nrkasy and data = :data and waluta = :waluta");
const QString kSentSql =
    QStringLiteral("select sum(kwota) as test from transfery where nrkasy1 = :nrkasy and data = :data and waluta = :waluta");
const QString kDocumentsSql = QStringLiteral(
    "select rodzaj, sum(kwota) as test from kasa where nrkasy = :nrkasy and data = :data and status = 1 group by rodzaj");
// A carried opening is put right too, by the engine's one rule of the day it
// comes from (N_KASA_OTWARCIE); a typed or uncarried opening stays as it is.
const QString kUpdateSql = QStringLiteral(
    "UPDATE STANY_KASY SET ZAK = :ZAK, SPR = :SPR, KP = :KP, KW = :KW, TRP = :TRP, TRW = :TRW, "
    "BO = N_KASA_OTWARCIE(NRKASY, DATA, WALUTA) WHERE NRKASY = :NRKASY AND DATA = :DATA AND WALUTA = :WALUTA");
const QString kCurrenciesSql =
    QStringLiteral("select WALUTA from stany_kasy where nrkasy = :nrkasy and data = :data");
const QString kWorkDaysSql = QStringLiteral("select DATA from DNI where DATA >= :D order by DATA");
const QString kDeskCashierSql = QStringLiteral("SELECT IDKASJERA FROM DNI_KASY WHERE DATA = :D AND NRKASY = :K");

Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

TCashierReconsilationToolsService::TCashierReconsilationToolsService(core::IDatabase &database,
                                                                     std::unique_ptr<core::ISqlDataHelper> helper)
    : m_database(database), m_helper(std::move(helper))
{
}

Money TCashierReconsilationToolsService::sum(const QString &sql, const core::SqlParams &params)
{
    return moneyOf(m_helper->SelectValue(sql, params));
}

void TCashierReconsilationToolsService::store(int desk, const QString &currency, const QDate &date, Money zak,
                                              Money spr, Money kp, Money kw)
{
    const core::SqlParams transfer{{QStringLiteral("nrkasy"), desk},
                                   {QStringLiteral("data"), date},
                                   {QStringLiteral("waluta"), currency}};
    const Money trp = sum(kReceivedSql, transfer);
    const Money trw = sum(kSentSql, transfer);
    m_helper->Execute(kUpdateSql, {{QStringLiteral("ZAK"), QVariant::fromValue(zak)},
                                   {QStringLiteral("SPR"), QVariant::fromValue(spr)},
                                   {QStringLiteral("KP"), QVariant::fromValue(kp)},
                                   {QStringLiteral("KW"), QVariant::fromValue(kw)},
                                   {QStringLiteral("TRP"), QVariant::fromValue(trp)},
                                   {QStringLiteral("TRW"), QVariant::fromValue(trw)},
                                   {QStringLiteral("NRKASY"), desk},
                                   {QStringLiteral("DATA"), date},
                                   {QStringLiteral("WALUTA"), currency}});
}

void TCashierReconsilationToolsService::RecalculateCurrency(int desk, const QString &currency, const QDate &date)
{
    const auto kind = [&](int rodzaj) {
        return sum(kTransactionsSql, {{QStringLiteral("rodzaj"), rodzaj},
                                      {QStringLiteral("nrkasy2"), desk},
                                      {QStringLiteral("data"), date},
                                      {QStringLiteral("waluta"), currency}});
    };
    const Money zak = kind(1);
    const Money spr = kind(2);
    const Money kw = kind(6);
    const Money kp = kind(5);
    store(desk, currency, date, zak, spr, kp, kw);
}

void TCashierReconsilationToolsService::RecalculatePln(int desk, const QDate &date)
{
    const auto kind = [&](int rodzaj) {
        return sum(kPlnTransactionsSql,
                   {{QStringLiteral("rodzaj"), rodzaj}, {QStringLiteral("nrkasy2"), desk}, {QStringLiteral("data"), date}});
    };
    const Money zak = kind(1);
    const Money spr = kind(2);
    Money kp;
    Money kw;
    for (const db::Row &row :
         m_helper->SelectRows(kDocumentsSql, {{QStringLiteral("nrkasy"), desk}, {QStringLiteral("data"), date}})) {
        const int rodzaj = row.value(0).toInt();
        if (rodzaj == 1)
            kp = moneyOf(row.value(1));
        else if (rodzaj == 2)
            kw = moneyOf(row.value(1));
    }
    store(desk, core::TAppParams::GetLocalCurrency(), date, zak, spr, kp, kw);
}

void TCashierReconsilationToolsService::RecalculateDesk(int desk, const QDate &date)
{
    const QString local = core::TAppParams::GetLocalCurrency();
    for (const db::Row &row :
         m_helper->SelectRows(kCurrenciesSql, {{QStringLiteral("nrkasy"), desk}, {QStringLiteral("data"), date}})) {
        const QString currency = row.value(0).toString().trimmed();
        if (currency == local)
            RecalculatePln(desk, date);
        else
            RecalculateCurrency(desk, currency, date);
    }
}

void TCashierReconsilationToolsService::RecalculateFrom(int desk, const QDate &date)
{
    for (const db::Row &day : m_helper->SelectRows(kWorkDaysSql, {{QStringLiteral("D"), date}})) {
        const QDate d = day.value(0).toDate();
        const int cashier =
            m_helper->SelectValue(kDeskCashierSql, {{QStringLiteral("D"), d}, {QStringLiteral("K"), desk}}).toInt();
        CreateDeskDay(desk, cashier, d);
        RecalculatePln(desk, d);
    }
}

void TCashierReconsilationToolsService::CreateDeskDay(int desk, int cashier, const QDate &date)
{
    m_helper->ExecProcInTransaction(QStringLiteral("UTWORZ_DZIEN_KASY"),
                                    {{QStringLiteral("DZIEN"), date},
                                     {QStringLiteral("NRKASY"), desk},
                                     // no cashier (0): the day keeps the one it has
                                     {QStringLiteral("IDKASJERA"), cashier > 0 ? QVariant(cashier) : QVariant()},
                                     {QStringLiteral("ZAWSZE"), 1},
                                     {QStringLiteral("AKTUALIZACJA"), 1}});
}

std::unique_ptr<ICashierReconsilationTools> CreateCashierReconsilationTools(core::IDatabase &database)
{
    return std::make_unique<TCashierReconsilationToolsService>(database, core::CreateSqlDataHelper(database));
}

} // namespace wx::cash
