#pragma once
// What the last-transaction window shows and remembers: the page of the
// desk's last transaction on the working date, and the link number its reprint
// link prints (-1 when there is none). Only the page's own links "#" and
// "#kopia" reprint; any other address does nothing.

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class LastTransactionView {
public:
    struct Source {
        std::function<QDate()> workDate;
        std::function<int()> desk;
        QString supportFolder;
    };

    LastTransactionView(core::IDatabase &database, Source source);

    // Reads the transaction again and returns the page.
    QString Refresh();

    QDate Date() const { return m_date; }
    int Number() const { return m_number; }
    int Desk() const { return m_desk; }
    qint64 LinkId() const { return m_linkId; }

    static bool IsReprintLink(const QUrl &link);

private:
    core::IDatabase &m_database;
    Source m_source;
    QDate m_date;
    int m_number = -1;
    int m_desk = -1;
    qint64 m_linkId = -1;
};

} // namespace wx::trading
