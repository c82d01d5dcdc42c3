/*
 * Runs one PZ-KAN report. It turns the quarter into a period and makes sure an NBP fixing table
 * dated within the period is stored, asking the user and optionally downloading one. It then fills
 * the PZKAN table through PzkanFillData and either writes the XML file or prints the text. The
 * table is either one shared through PzkanServices or the report's own, and it is given the PZKAN
 * fields when it has none. Messages to the user are shown here, while the helpers it calls return
 * values or failure reasons.
 */
#include "src/reports/PzkanReport.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/hub/commoninft.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/QuarterDates.h"
#include "src/datamod/PzkanTable.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/TextPrinting.h"
#include "src/reports/PzkanPrintout.h"
#include "src/reports/PzkanReportData.h"
#include "src/reports/PzkanXml.h"

#include <stdexcept>

namespace wx::reports {

namespace {

QDate lastFixingDate(core::INBPImport *import, const QDate &end)
{
    // Without an import service every period counts as having no table, which leads to the
    // download prompt.
    return import ? import->GetLastFixingDate(end) : QDate();
}

// Names what is missing and where the office enters it.
QString missingDataMessage(bool noRegon, bool noName)
{
    const QString missing = noRegon && noName ? QStringLiteral("numeru REGON i nazwy firmy")
                            : noRegon         ? QStringLiteral("numeru REGON")
                                              : QStringLiteral("nazwy firmy");
    return QStringLiteral("Nie podano danych koniecznych do eksportu PZKAN.\nBrak %1.\n"
                          "REGON i nazwa kantoru: Ustawienia aplikacji > Inne ustawienia > 6. NBP > Opcje PZKAN.")
        .arg(missing);
}

} // namespace

// m_ownTable is declared before m_table, so it already exists when m_table takes its address in
// the initializer list.
PzkanReport::PzkanReport(core::IDatabase &database, core::TAppParams &params, PzkanServices services)
    : m_database(database), m_params(params), m_services(std::move(services)),
      m_table(m_services.table ? m_services.table : &m_ownTable)
{
    // A table with no fields gets the PZKAN layout; one that already has fields is used as it is.
    if (m_table->fieldCount() == 0)
        *m_table = datamod::NewPzkanTable();
}

QDate PzkanReport::today() const
{
    return m_services.today ? m_services.today() : QDate::currentDate();
}

bool PzkanReport::MakePzkanReport(int year, int quarter, const QString &filePath, bool xmlMode, bool preview,
                                  const QDate &startDate)
{
    const auto [first, last] = core::GetQuarterRange(year, quarter);
    PzkanPeriod period;
    // A valid start day shortens the period, while the end is always the quarter's last day.
    period.start = startDate.isValid() ? startDate : first;
    period.end = last;
    period.fixingDate = lastFixingDate(m_services.nbpImport, period.end);

    // A table dated before the start belongs to an earlier period, so it is handled like having no
    // table.
    if (!period.fixingDate.isValid() || period.fixingDate < period.start) {
        const int answer = MsgDlg(QStringLiteral("Brak danych o kursach NBP !\r\nNaciśnij TAK aby pobrać tabelę.\r\n"),
                                  MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::Cancel, 0);
        if (answer != kMrYes)
            return false;
        // Without a downloader set, a yes only reads the fixing date again, and the run goes on
        // with whatever it finds.
        if (m_services.downloadNbpTables) {
            // Figures valued without the tables asked for would pass for complete ones.
            const QString failure = m_services.downloadNbpTables(first, last);
            if (!failure.isEmpty()) {
                ShowErrorMsg(QStringLiteral("Nie udało się pobrać tabel NBP: %1").arg(failure));
                return false;
            }
        }
        // The tables just fetched value the PLN row.
        period.fixingDate = lastFixingDate(m_services.nbpImport, period.end);
    }

    const QString currencyList = m_params.Param(core::param::kPzkanCurrencyList).GetAsString();
    PzkanPrintoutInput input;
    input.period = period;
    input.printedOn = today();
    input.currencyList = currencyList;
    // The totals are computed in both modes; the XML path then uses only the filled table.
    input.totals = PzkanFillData(m_database, currencyList, period, *m_table);
    if (xmlMode)
        return writeXml(filePath);
    print(input, preview);
    return true;
}

bool PzkanReport::writeXml(const QString &filePath)
{
    const PzkanXmlConfig config = PzkanLoadConfig(m_services.configFile);
    PzkanXmlHeader header;
    header.regon = m_params.Param(core::param::kPzkanRegon).GetAsString().trimmed();
    header.companyName = m_params.Param(core::param::kPzkanCompanyName).GetAsString().trimmed();
    header.filledOn = today();
    // Both values are checked before showing the message, so it can name one or both as missing.
    if (header.regon.isEmpty() || header.companyName.isEmpty()) {
        ShowErrorMsg(missingDataMessage(header.regon.isEmpty(), header.companyName.isEmpty()));
        return false;
    }
    // Codes are checked here so the user sees a message; PzkanXmlDocument throws on the same
    // check.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QString code = m_table->value(row, QStringLiteral("WALUTA")).toString();
        if (!PzkanCodeFitsXml(code)) {
            ShowErrorMsg(QStringLiteral("Kod waluty \"%1\" z listy walut PZKAN nie jest trzyliterowym kodem waluty. "
                                        "Popraw listę w ustawieniach NBP.")
                             .arg(code));
            return false;
        }
    }
    const QString reason = tryWriteFileAtomically(filePath, PzkanXmlDocument(config, header, *m_table));
    // An empty reason means the write succeeded; otherwise the reason is shown together with the
    // path.
    if (!reason.isEmpty()) {
        ShowErrorMsg(QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(filePath, reason));
        return false;
    }
    return true;
}

void PzkanReport::print(const PzkanPrintoutInput &input, bool preview)
{
    // Ordering happens only for the printout, and it reorders the table itself, so Table()
    // afterwards returns the print order.
    PzkanOrderRows(*m_table, m_params.Param(core::param::kCurrencyListWithPln).GetAsString());
    printing::TDefaultReport report(m_params);
    report.Lines() = PzkanPrintoutLines(*m_table, input);
    // The title is built from the same period as the printout's first line.
    core::PrintTextReport(m_params, report, PzkanPrintoutTitle(input.period), QVariant(), true, false, preview);
}

} // namespace wx::reports
