/*
 * TPZKANHelper splits the currency list and builds a TPzkanData from it. It runs PeriodSql for a
 * date range and folds each grouped row into the matching currency entry by kind; FillDataSet then
 * writes the entries out as rows. Calculate adds to the figures already held, so calling it twice
 * counts the period twice.
 */
#include "src/reports/PZKANHelper.h"

#include "lib/base/StringClass.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

QStringList splitList(const QString &text)
{
    QStringList list;
    StringClass.Split(text, u';', list);
    return list;
}

Money moneyOf(const QVariant &value)
{
    // A Null column value counts as 0.
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

TPZKANHelper::TPZKANHelper(const QString &currencyList) : m_currencies(splitList(currencyList)), m_data(m_currencies)
{
}

QString TPZKANHelper::PeriodSql()
{
    // coalesce gives each line its settled value when it has a v_rozliczenie3 match, else its own
    // value, before the sum; kinds 5 and 6 count only with bank = 1.
    return QStringLiteral(
        "select a.waluta, a.rodzaj, a.BANK, sum(a.ilosc) as ilosc, sum(a.wartosc) as wartosc,"
        " sum(coalesce(b.wartosc, a.wartosc)) as wartoscr"
        " from transakcje a left join v_rozliczenie3 b on (a.trid = b.trid)"
        " where a.status = 1 and a.data between :d1 and :d2"
        " and ((a.rodzaj = 1 or a.rodzaj=2) or ((a.rodzaj = 5 or a.rodzaj=6) and a.bank = 1))"
        " group by a.waluta, a.rodzaj, a.bank order by a.waluta, a.rodzaj, a.bank");
}

void TPZKANHelper::Calculate(core::IDatabase &database, const QDate &start, const QDate &end)
{
    TSQLQueryHelper query(database);
    query.SetSQL(PeriodSql());
    // Both bounds are bound as dates, and between includes both ends.
    query.SetParam(QStringLiteral("d1"), start);
    query.SetParam(QStringLiteral("d2"), end);
    query.Open();
    const db::RowSet &rows = query.DataSet();
    for (int row = 0; row < rows.rowCount(); ++row)
        AddRow(rows.row(row));
}

void TPZKANHelper::AddRow(const db::Row &row)
{
    // An empty row adds nothing.
    if (row.isEmpty())
        return;
    // The code is trimmed before the lookup; unlisted codes all fall into the PLN entry, so their
    // figures add together.
    TPzkanCurrencyData &entry = m_data.FindCurrency(row.value(QStringLiteral("WALUTA")).toString().trimmed());
    const Money quantity = moneyOf(row.value(QStringLiteral("ILOSC")));
    const Money value = moneyOf(row.value(QStringLiteral("WARTOSC")));
    const QVariant settled = row.value(QStringLiteral("WARTOSCR"));
    // Kinds 1, 2, 5 and 6 go to the four purchase and sale pairs; any other kind changes nothing.
    switch (row.value(QStringLiteral("RODZAJ")).toInt()) {
    case 1:
        entry.Zak += quantity;
        entry.ZakW += value;
        break;
    case 2:
        entry.Spr += quantity;
        entry.SprW += value;
        break;
    case 5:
        entry.ZakB += quantity;
        entry.ZakWB += value;
        break;
    case 6:
        entry.SprB += quantity;
        // Only sales to banks use WARTOSCR, falling back to WARTOSC when it is Null.
        entry.SprWB += settled.isNull() ? value : settled.value<Money>();
        break;
    default:
        break;
    }
}

void TPZKANHelper::FillDataSet(db::RowSet &table) const
{
    for (int index = 0; index < m_data.Count(); ++index) {
        const TPzkanCurrencyData &item = m_data.Items(index);
        const int row = table.appendRow();
        // LP counts from 0 in entry order, so the PLN entry comes last.
        table.setValue(row, QStringLiteral("LP"), index);
        table.setValue(row, QStringLiteral("WALUTA"), item.Waluta);
        table.setValue(row, QStringLiteral("ZAKB"), QVariant::fromValue(item.ZakB));
        table.setValue(row, QStringLiteral("SPRB"), QVariant::fromValue(item.SprB));
        table.setValue(row, QStringLiteral("ZAK"), QVariant::fromValue(item.Zak));
        table.setValue(row, QStringLiteral("SPR"), QVariant::fromValue(item.Spr));
        table.setValue(row, QStringLiteral("ZAKWB"), QVariant::fromValue(item.ZakWB));
        table.setValue(row, QStringLiteral("SPRWB"), QVariant::fromValue(item.SprWB));
        table.setValue(row, QStringLiteral("ZAKW"), QVariant::fromValue(item.ZakW));
        table.setValue(row, QStringLiteral("SPRW"), QVariant::fromValue(item.SprW));
    }
}

} // namespace wx::reports
