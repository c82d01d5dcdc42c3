#include "src/trading/exports/DayTransactionsExport.h"

#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"

#include <QDateTime>

namespace wx::core {

namespace {

QString integerText(const QVariant &value)
{
    return QString::number(value.isNull() ? 0 : value.toLongLong());
}

// Two decimals, "." and no grouping; amounts are exact, so they never pass
// through a double.
QString amountText(const QVariant &value)
{
    return value.value<Money>().toString(2);
}

} // namespace

QString DayExportFileName(const QDate &date, bool withTime)
{
    // The callers pass a working date: its time is midnight.
    const QDateTime value(date, QTime(0, 0));
    QString name = QStringLiteral("TRANS_") + value.toString(QStringLiteral("yyyyMMdd"));
    if (withTime)
        name += value.toString(QStringLiteral("_HHmmss"));
    return name + QStringLiteral(".exp");
}

QString DayExportBlock(int number, const db::Row &row)
{
    const auto line = [](const char *key, const QString &value) {
        return QString::fromLatin1(key) + u'=' + value + QStringLiteral("\r\n");
    };
    const auto integer = [&](const char *key) { return line(key, integerText(row.value(QString::fromLatin1(key)))); };

    QString block = QStringLiteral("[%1]\r\n").arg(number);
    block += line("DATA", row.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("yyyyMMdd")));
    block += integer("NRKASY");
    block += integer("NRTRANS");
    block += integer("LP");
    block += integer("RODZAJ");
    block += line("WALUTA", row.value(QStringLiteral("WALUTA")).toString());
    block += line("CENA1", FormatFloatDot(QStringLiteral("0.000000"), row.value(QStringLiteral("CENA1")).toDouble()));
    block += line("ILOSC", amountText(row.value(QStringLiteral("ILOSC"))));
    block += line("WARTOSC", amountText(row.value(QStringLiteral("WARTOSC"))));
    block += integer("STATUS");
    block += integer("NRKASJERA");
    // Deposits are not part of this export; the readers expect the key anyway.
    block += line("DEPOZYT", QStringLiteral("0"));
    block += integer("BANK");
    block += integer("NRKASY2");
    return block;
}

} // namespace wx::core
