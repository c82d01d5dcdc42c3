#include "src/data/SaveAmountText.h"

#include "lib/base/NumberFormat.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/NullAsZero.h"

namespace wx::data {

namespace {

constexpr int kPurchaseKind = 1;
constexpr int kSaleKind = 2;

const QString kLinesOfLinkSql = QStringLiteral(
    "select RODZAJ, WALUTA, ILOSC, WARTOSC from TRANSAKCJE where LINKID = :L order by LP");
const QString kLineSql = QStringLiteral("select RODZAJ, WALUTA, ILOSC, WARTOSC from TRANSAKCJE where TRID = :T");

bool mixed(const QList<SavedLine> &lines)
{
    bool purchases = false;
    bool sales = false;
    for (const SavedLine &line : lines) {
        purchases = purchases || line.kind == kPurchaseKind;
        sales = sales || line.kind == kSaleKind;
    }
    return purchases && sales;
}

QString storedLines(core::IDatabase &database, const QString &sql, const core::SqlParams &params)
{
    QList<SavedLine> lines;
    for (const db::Row &row : core::TSqlDataHelper(database).SelectRows(sql, params))
        lines.append({row[0].toInt(), row[1].toString().trimmed(), MoneyOrZero(row[2], QStringLiteral("ilość")),
                      MoneyOrZero(row[3], QStringLiteral("wartość"))});
    return SaveLinesText(lines);
}

} // namespace

QString SaveAmountText(Money amount, const QString &currency)
{
    const QString code = currency.trimmed();
    const QString number = formatNumberInText(QStringLiteral("###,###,##0.00"), amount);
    if (code.isEmpty())
        return number;
    return number + QLatin1Char(' ') + (code == core::TAppParams::GetLocalCurrency() ? QStringLiteral("zł") : code);
}

QString SaveAmountText(const SavedLine &line)
{
    QString text = SaveAmountText(line.quantity, line.currency);
    if (line.value && line.currency.trimmed() != core::TAppParams::GetLocalCurrency())
        text += QStringLiteral(" za ") + SaveAmountText(*line.value, core::TAppParams::GetLocalCurrency());
    return text;
}

QString SaveLinesText(const QList<SavedLine> &lines)
{
    const bool named = mixed(lines);
    QStringList texts;
    for (const SavedLine &line : lines) {
        QString text = SaveAmountText(line);
        if (named && line.kind == kPurchaseKind)
            text.prepend(QStringLiteral("kupno "));
        else if (named && line.kind == kSaleKind)
            text.prepend(QStringLiteral("sprzedaż "));
        texts << text;
    }
    return texts.join(QStringLiteral("; "));
}

QString RetailSaveKind(const QList<SavedLine> &lines)
{
    if (!lines.isEmpty() && !mixed(lines)) {
        if (lines.first().kind == kPurchaseKind)
            return QStringLiteral("transakcja kupna");
        if (lines.first().kind == kSaleKind)
            return QStringLiteral("transakcja sprzedaży");
    }
    return QStringLiteral("transakcja kupna/sprzedaży");
}

QString StoredLinkText(core::IDatabase &database, qint64 linkId)
{
    return storedLines(database, kLinesOfLinkSql, {{QStringLiteral("L"), linkId}});
}

QString StoredLineText(core::IDatabase &database, qint64 trid)
{
    return storedLines(database, kLineSql, {{QStringLiteral("T"), trid}});
}

} // namespace wx::data
