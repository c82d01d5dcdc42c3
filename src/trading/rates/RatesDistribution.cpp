/*
 * Pushes the current exchange rates out: first to the rate board the settings name, then a change
 * flag file when notification is on, then the rates JSON export, and optionally the rate server.
 * m_info shows an information window for the run and hides it when Run leaves, whether by return
 * or by exception. Run returns a message only when a text-file board was written.
 */
#include "src/trading/rates/RatesDistribution.h"

#include "lib/base/AppLog.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/RegenerateRatesHtml.h"
#include "src/trading/rates/TKursySource.h"
#include "src/trading/rates/boards/RateBoardOutputs.h"

#include <QDir>

namespace wx::trading {

namespace {

// Hides the information window when the run ends, also after an error.
class HideAtEnd {
public:
    // Keeps a reference, not a copy, so the referred function must outlive the guard; the guard
    // calls whatever that function holds at the end of the run.
    explicit HideAtEnd(const std::function<void()> &hide) : m_hide(hide) {}
    ~HideAtEnd()
    {
        if (m_hide)
            m_hide();
    }
    HideAtEnd(const HideAtEnd &) = delete;
    HideAtEnd &operator=(const HideAtEnd &) = delete;

private:
    const std::function<void()> &m_hide;
};

QString textFileWritten(const BoardRows &rows, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (rows.isEmpty())
        return QStringLiteral("Żadna waluta nie ma miejsca na tablicy: zapisano pusty plik tablicy:\n%1").arg(file);
    QStringList codes;
    for (const BoardRow &row : rows)
        codes << row.currency;
    // For example, rows for EUR and USD give "Kursy walut (EUR, USD)" followed by the file path in
    // native separators.
    return QStringLiteral("Kursy walut (%1) zapisano w pliku tablicy:\n%2").arg(codes.join(QStringLiteral(", ")), file);
}

} // namespace

RatesDistribution::RatesDistribution(core::IDatabase &database, const core::TAppParams &params,
                                     core::IExportHandler &exportHandler)
    : m_database(database), m_params(params), m_exportHandler(exportHandler)
{
}

RatesDistribution::BoardOutput RatesDistribution::OutputOf(const QString &boardKind)
{
    if (boardKind == QStringLiteral("Monitor (HTML)"))
        return BoardOutput::Html;
    if (boardKind == QStringLiteral("Tablica Hades"))
        return BoardOutput::Hades;
    if (boardKind == QStringLiteral("Tablica PeZeT"))
        return BoardOutput::PeZeT;
    if (boardKind == QStringLiteral("Tablica ELAND"))
        return BoardOutput::Eland;
    if (boardKind == QStringLiteral("Tablica Nautica"))
        return BoardOutput::Nautica;
    // Names must match exactly; any other kind, including an empty setting, falls back to the text
    // file.
    return BoardOutput::TextFile;
}

QString RatesDistribution::Run(const db::RowSet &shownRates)
{
    const QString boardKind = m_params.Param(core::param::kRateBoardKind).GetAsString();
    // Created before show, so the window is hidden even when sending to the board throws.
    HideAtEnd hide(m_info.hide);
    if (m_info.show)
        m_info.show(QStringLiteral("Ustawianie tablicy ... ") + boardKind);

    // The board comes first, so an exception there skips the flag, the JSON export and the server
    // publishing.
    const QString told = sendToBoard(OutputOf(boardKind));

    if (m_params.Param(core::param::kNotifyRateChange).GetAsBoolean())
        m_exportHandler.WriteChangeFlag(m_params.Param(core::param::kNotifyFlagPath).GetAsString());
    m_exportHandler.ExportRatesJson(shownRates);
    if (m_params.Param(core::param::kPublishRatesToServer).GetAsBoolean()) {
        // Without a sender set, -1 is logged as the result.
        const int result = m_sendRatesToServer ? m_sendRatesToServer() : -1;
        LogMsg(QStringLiteral("MainForm.RateLink.SendRatesToServer result = %1").arg(result));
    }
    return told;
}

QString RatesDistribution::sendToBoard(BoardOutput output)
{
    if (output == BoardOutput::Html) {
        // The HTML monitor is regenerated directly, without collecting board rows, and gives no
        // message.
        RegenerateRatesHtml(m_database, m_params, m_exportHandler);
        return {};
    }
    BoardRows rows;
    TKursySource(m_database, m_params)
        .ForEachBoardRow([&rows](const db::Row &row) { rows << BoardRow::FromRow(row); }, m_info.show);
    // Board places set on this object win; otherwise the standard places from the settings are
    // used.
    const RateBoardOutputs outputs(m_params, m_places ? *m_places : BoardPlaces::Standard(m_params));
    switch (output) {
    case BoardOutput::Hades:
        outputs.SendToHades(rows);
        break;
    case BoardOutput::PeZeT:
        outputs.SendToPeZeT(rows);
        break;
    case BoardOutput::Eland:
        outputs.SendToEland(rows);
        break;
    case BoardOutput::Nautica:
        // Nautica gets the system's current date, not a working date.
        outputs.SendToNautica(rows, QDate::currentDate());
        break;
    case BoardOutput::Html:
    case BoardOutput::TextFile:
        // A message is returned only when the file write reports success; otherwise the result is
        // empty.
        if (outputs.SendToTextFile(rows))
            return textFileWritten(rows, outputs.TextBoardFile());
        break;
    }
    return {};
}

} // namespace wx::trading
