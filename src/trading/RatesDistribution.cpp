#include "src/trading/RatesDistribution.h"

#include "lib/base/AppLog.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/RegenerateRatesHtml.h"

namespace wx::trading {

namespace {

// Hides the information window when the run ends, also after an error.
class HideAtEnd {
public:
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
    return BoardOutput::TextFile;
}

void RatesDistribution::Run(const db::RowSet &shownRates)
{
    const QString boardKind = m_params.Param(core::param::kRateBoardKind).GetAsString();
    HideAtEnd hide(m_info.hide);
    if (m_info.show)
        m_info.show(QStringLiteral("Ustawianie tablicy ... ") + boardKind);

    sendToBoard(OutputOf(boardKind), boardKind);

    if (m_params.Param(core::param::kNotifyRateChange).GetAsBoolean())
        m_exportHandler.WriteChangeFlag(m_params.Param(core::param::kNotifyFlagPath).GetAsString());
    m_exportHandler.ExportRatesJson(shownRates);
    if (m_params.Param(core::param::kPublishRatesToServer).GetAsBoolean())
        LogMsg(QStringLiteral("F8: wysyłanie kursów na serwer nie jest jeszcze dostępne - pominięto"));
}

void RatesDistribution::sendToBoard(BoardOutput output, const QString &boardKind)
{
    if (output == BoardOutput::Html) {
        RegenerateRatesHtml(m_database, m_params, m_exportHandler);
        return;
    }
    // The board outputs (built on TKursySource::ForEachBoardRow) are not part of
    // the program yet.
    LogMsg(QStringLiteral("F8: wyjście tablicy \"%1\" nie jest jeszcze dostępne - pominięto").arg(boardKind));
}

} // namespace wx::trading
