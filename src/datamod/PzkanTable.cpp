#include "src/datamod/PzkanTable.h"

namespace wx::datamod {

db::RowSet NewPzkanTable()
{
    using db::FieldType;
    db::FieldList fields({{QStringLiteral("WALUTA"), FieldType::String, 5},
                          {QStringLiteral("LP"), FieldType::Integer}});
    for (const char *name : {"ZAK", "SPR", "ZAKW", "SPRW", "ZAKB", "SPRB", "ZAKWB", "SPRWB", "STAN", "STANNBP"})
        fields.append({QString::fromLatin1(name), FieldType::Money, 0, 4});
    db::RowSet table(std::move(fields));
    return table;
}

QString PzkanLastDaySql()
{
    return QStringLiteral("select max(d.DATA) from DNI d where d.DATA between :d1 and :d2");
}

QString PzkanLastDayBeforeSql()
{
    return QStringLiteral("select max(d.DATA) from DNI d where d.DATA < :d1");
}

QString PzkanStocksSql()
{
    return QStringLiteral("select s.* from STANY s left join WALUTY w on (w.WALUTA = s.WALUTA)"
                          " where s.DATA = :data and w.GOLD = 'N' order by w.LOKALNA desc, s.WALUTA");
}

QString PzkanFundsSql()
{
    return QStringLiteral("select BZ from SRODKI where DATA = :data");
}

QString PzkanNbpTableSql()
{
    return QStringLiteral("select CURRENCY, PRICEDIV, RATEA from CURRENCYFIXING where FIXINGDATE = :data");
}

} // namespace wx::datamod
