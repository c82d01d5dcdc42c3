/*
 * Supplies the shared pieces of the document text forms: the office header lines centred, the
 * cashier's name looked up in KASJERZY by id, and the trailing blank lines.
 */
#include "src/reports/DocumentReportTexts.h"

#include "lib/base/StrPadding.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::reports {

QStringList CentredOfficeLines(int width)
{
    QStringList lines;
    // A fresh OfficeIdentification is built on each call.
    for (const QString &line : core::OfficeIdentification().HeaderLines())
        lines << StrCenter(line, width, u' ');
    return lines;
}

QString CashierName(core::IDatabase &database, int cashierId)
{
    // The id is bound as a parameter; the selected value is returned through toString.
    return database.GetSqlHelper()
        .SelectValue(QStringLiteral("SELECT NAZWA FROM KASJERZY WHERE IDKASJERA = :IDKASJERA"),
                     {{QStringLiteral("IDKASJERA"), cashierId}})
        .toString();
}

QStringList DocumentFeed(int count, const QString &blank)
{
    QStringList lines;
    // A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i)
        lines << blank;
    return lines;
}

} // namespace wx::reports
