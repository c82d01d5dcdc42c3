#pragma once
// The last-transaction page: HTML made of the template files of the support
// folder, the page with one line per row and the total, or the empty page.
// A missing template raises InOutError for whoever asked.

#include <QMap>
#include <QString>
#include <QVariant>

namespace wx::trading {

class TDataContainer;

class TPodgladHtml {
public:
    static constexpr auto kPageFile = "last-receipt-view.html";
    static constexpr auto kEmptyPageFile = "last-receipt-view-empty.html";
    static constexpr auto kPurchaseLineFile = "last-receipt-view-1.txt";
    static constexpr auto kSaleLineFile = "last-receipt-view-2.txt";

    // Reads the two line templates.
    explicit TPodgladHtml(const QString &supportFolder);

    QString Render(TDataContainer &rows) const;

    // A value as the page shows it: dates in the short date format, amounts and
    // rates with the regional decimal separator and no trailing zeros.
    static QString VariantText(const QVariant &value);

private:
    QString BuildPage(TDataContainer &rows) const;
    QString readTemplate(const char *name) const;

    QString m_folder;
    QMap<QString, QString> m_lineTemplates;
};

} // namespace wx::trading
