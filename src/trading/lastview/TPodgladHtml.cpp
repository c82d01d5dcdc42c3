/*
 * Builds the last-transaction HTML by filling placeholders in template files. The page gets the
 * transaction number and date, each purchase or sale line gets its kind's template text, and the
 * footer gets a signed total and its wording. Line templates are read once at construction, while
 * the page templates are read at each render. A missing file therefore fails either when the
 * object is made or when it renders.
 */
#include "src/trading/lastview/TPodgladHtml.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/TextFileReading.h"
#include "src/trading/lastview/TDataContainer.h"
#include "src/trading/receipts/RowValues.h"

#include <QDir>
#include <QFile>

namespace wx::trading {

namespace {

const QString kTwoDecimals = QStringLiteral("0.00");

} // namespace

TPodgladHtml::TPodgladHtml(const QString &supportFolder) : m_folder(supportFolder)
{
    // Keys are the kind values as text, matched against the row's rodzaj converted with toString.
    m_lineTemplates.insert(QStringLiteral("1"), readTemplate(kPurchaseLineFile));
    m_lineTemplates.insert(QStringLiteral("2"), readTemplate(kSaleLineFile));
}

QString TPodgladHtml::readTemplate(const char *name) const
{
    QFile file(QDir(m_folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw InOutError(QStringLiteral("Nie można otworzyć pliku %1").arg(file.fileName()));
    return QString::fromUtf8(withoutUtf8Mark(file.readAll()));
}

QString TPodgladHtml::Render(TDataContainer &rows) const
{
    // Even the empty page needs both line templates to exist, because the constructor has already
    // read them.
    if (rows.Count() == 0)
        return readTemplate(kEmptyPageFile);
    return BuildPage(rows);
}

QString TPodgladHtml::VariantText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDate>())
        return formatShortDate(value.toDate());
    if (value.metaType() == QMetaType::fromType<Money>())
        return formatNumber(QStringLiteral("0.####"), value.value<Money>());
    // A double shows up to six decimals; a Money value shows up to four.
    if (value.metaType() == QMetaType::fromType<double>())
        return formatNumber(QStringLiteral("0.######"), value.toDouble());
    return value.toString();
}

QString TPodgladHtml::BuildPage(TDataContainer &rows) const
{
    // The header values come from the first line.
    rows.SetRow(0);
    QString page = readTemplate(kPageFile);
    page.replace(QStringLiteral("{trans-number}"), VariantText(rows.GetValue(QStringLiteral("nrtrans"))));
    page.replace(QStringLiteral("{trans-date}"), VariantText(rows.GetValue(QStringLiteral("data"))));
    QString elements;
    Money total;
    // SetRow returns false past the last line, which ends the loop.
    for (int row = 0; rows.SetRow(row); ++row) {
        const QString kind = rows.GetValue(QStringLiteral("rodzaj")).toString();
        // Lines of a kind with no template are left out of both the list and the total.
        if (!m_lineTemplates.contains(kind))
            continue;
        const Money value = moneyValue(rows.GetValue(QStringLiteral("wartosc")));
        // Purchases are paid out and sales taken in. For example, a purchase of 100.00 and a sale
        // of 40.00 give -60.00, which shows as "Wypłacono" 60.00.
        total += kind == QStringLiteral("1") ? -value : value;
        QString line = m_lineTemplates.value(kind);
        line.replace(QStringLiteral("{lp}"), VariantText(rows.GetValue(QStringLiteral("lp"))));
        line.replace(QStringLiteral("{ilosc}"), VariantText(rows.GetValue(QStringLiteral("ilosc"))));
        // Only the currency text is HTML-escaped.
        line.replace(QStringLiteral("{waluta}"), VariantText(rows.GetValue(QStringLiteral("waluta"))).toHtmlEscaped());
        line.replace(QStringLiteral("{cena}"), VariantText(rows.GetValue(QStringLiteral("cena1"))));
        line.replace(QStringLiteral("{wartosc}"), formatNumber(kTwoDecimals, value));
        elements += line;
    }
    // Leaves the container on its first line again for the caller.
    rows.SetRow(0);
    page.replace(QStringLiteral("{elements}"), elements);
    // A zero total means the purchases and sales cancel out.
    const QString totalText = total > Money() ? QStringLiteral("Przyjęto")
                              : total.isZero() ? QStringLiteral("Kompensata")
                                               : QStringLiteral("Wypłacono");
    page.replace(QStringLiteral("{total-text}"), totalText);
    page.replace(QStringLiteral("{total}"), formatNumber(kTwoDecimals, total.abs()));
    return page;
}

} // namespace wx::trading
