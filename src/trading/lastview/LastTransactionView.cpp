/*
 * Refresh reads the desk's last transaction again for the source's current working date and desk.
 * It remembers the transaction's date, number, desk and link id from the first line, then renders
 * the page.
 */
#include "src/trading/lastview/LastTransactionView.h"

#include "src/trading/lastview/LastTransactionQuery.h"
#include "src/trading/lastview/TDataContainer.h"
#include "src/trading/lastview/TPodgladHtml.h"

namespace wx::trading {

LastTransactionView::LastTransactionView(core::IDatabase &database, Source source)
    : m_database(database), m_source(std::move(source))
{
}

QString LastTransactionView::Refresh()
{
    LastTransactionQuery query(m_database);
    TLastTransContainer rows(query.Read(m_source.workDate(), m_source.desk()));
    if (rows.Count() > 0) {
        // A fresh container's current row is its first line, the lowest LP, so every value comes
        // from that line.
        m_date = rows.GetValue(QStringLiteral("data")).toDate();
        m_number = rows.GetValue(QStringLiteral("nrtrans")).toInt();
        m_desk = rows.GetValue(QStringLiteral("nrkasy")).toInt();
        m_linkId = rows.GetValue(QStringLiteral("linkid")).toLongLong();
    } else {
        m_date = QDate();
        m_number = -1;
        m_desk = -1;
        m_linkId = -1;
    }
    // The remembered values are already updated before rendering, so a missing template that
    // raises InOutError leaves them set to the new transaction.
    return TPodgladHtml(m_source.supportFolder).Render(rows);
}

bool LastTransactionView::IsReprintLink(const QUrl &link)
{
    const QString text = link.toString();
    // The comparison is exact, so only these two literal addresses count.
    return text == QStringLiteral("#") || text == QStringLiteral("#kopia");
}

} // namespace wx::trading
