#include "src/datamod/CashReportTable.h"

#include <algorithm>
#include <numeric>

namespace wx::datamod {

db::RowSet NewCashReportTable()
{
    using db::FieldType;
    return db::RowSet(db::FieldList({{QStringLiteral("DATA"), FieldType::DateTime},
                                     {QStringLiteral("NRTRANS"), FieldType::String, 50},
                                     {QStringLiteral("OPIS"), FieldType::String, 200},
                                     {QStringLiteral("KLIENT"), FieldType::String, 200},
                                     {QStringLiteral("PRZYCHOD"), FieldType::Money, 0, 4},
                                     {QStringLiteral("ROZCHOD"), FieldType::Money, 0, 4},
                                     {QStringLiteral("INDEX"), FieldType::Integer},
                                     {QStringLiteral("NRKASY"), FieldType::Integer},
                                     {QStringLiteral("CENA1"), FieldType::Double},
                                     {QStringLiteral("WALUTA"), FieldType::String, 3},
                                     {QStringLiteral("ILOSC"), FieldType::Money, 0, 4},
                                     {QStringLiteral("TRID"), FieldType::BigInt}}));
}

void SortByIndex(db::RowSet &table)
{
    const int index = table.fieldIndex(QStringLiteral("INDEX"));
    bool ordered = true;
    for (int row = 1; row < table.rowCount() && ordered; ++row)
        ordered = table.value(row - 1, index).toInt() <= table.value(row, index).toInt();
    if (ordered) // as the reports add them, as a rule
        return;
    QList<int> order(table.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return table.value(a, index).toInt() < table.value(b, index).toInt();
    });
    db::RowSet sorted(table.fields());
    for (int row : order) {
        QList<QVariant> values;
        for (int field = 0; field < table.fieldCount(); ++field)
            values << table.value(row, field);
        sorted.appendRow(values);
    }
    table = sorted;
}

QString CashDocumentsWithSettlementSql()
{
    return QStringLiteral("select kasa.*,\r\n"
                          "       coalesce(transakcje.wartosc,0)  as rozliczono\r\n"
                          "from kasa left join transakcje on (kasa.trid = transakcje.trid)\r\n"
                          "where\r\n"
                          "kasa.status=1 and\r\n"
                          "kasa.data between :d1 and :d2 and\r\n"
                          "kasa.depozyt < 2\r\n"
                          "order by kasa.data, kasa.nrtrans, kasa.nrkasy, kasa.rodzaj");
}

QString TransactionSumsSql(bool perDesk)
{
    QStringList lines{QStringLiteral("select")};
    if (perDesk)
        lines << QStringLiteral(" nrkasy,");
    lines << QStringLiteral(" rodzaj,") << QStringLiteral(" sum(wartosc) as wartosc") << QStringLiteral("from transakcje")
          << QStringLiteral("where") << QStringLiteral("  status = 1 and") << QStringLiteral("  data between :d1 and :d2 and")
          << QStringLiteral("  (rodzaj = 1 or rodzaj = 2)")
          << (perDesk ? QStringLiteral("group by nrkasy,rodzaj") : QStringLiteral("group by rodzaj"));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace wx::datamod
