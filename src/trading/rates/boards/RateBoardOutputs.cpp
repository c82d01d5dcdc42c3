/*
 * Routes board rows to each output kind, building the object or settings it needs from the
 * application parameters and the board places on every call. Only the places and the write timeout
 * are kept between calls; the timeout is handed to the serial outputs before sending. The
 * ini-driven outputs, Hades and Nautica, read their ini file on every send.
 */
#include "src/trading/rates/boards/RateBoardOutputs.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/ElandBoard.h"
#include "src/trading/rates/boards/HadesBoard.h"
#include "src/trading/rates/boards/PezetBoard.h"
#include "src/trading/rates/boards/TTablicaNautica.h"
#include "src/trading/rates/boards/TextBoardFile.h"

namespace wx::trading {

bool RateBoardOutputs::SendToTextFile(const BoardRows &rows) const
{
    return trading::SendToTextFile(rows, m_places.textBoardFile);
}

void RateBoardOutputs::SendToHades(const BoardRows &rows) const
{
    WriteHadesRates(rows, BoardIniFile::HadesIniPath(m_places.appFolder));
}

void RateBoardOutputs::SendToNautica(const BoardRows &rows, const QDate &today) const
{
    // A new board object is built on each call, so the Nautica ini is read again each time.
    TTablicaNautica board(BoardIniFile::NauticaIniPath(m_places.appFolder), m_places.supportFolder);
    board.SetWriteTimeout(m_writeTimeoutMs);
    board.Send(rows, today);
}

void RateBoardOutputs::SendToPeZeT(const BoardRows &rows) const
{
    const PezetOptions options{m_params.Param(core::param::kPezetBoardKind).GetAsInteger(),
                               m_params.Param(core::param::kPezetSignalNoBuy).GetAsBoolean(),
                               m_params.Param(core::param::kPezetSignalNoSell).GetAsBoolean()};
    PezetBoard board(m_params.Param(core::param::kPezetBoardPort).GetAsString(), options);
    board.SetWriteTimeout(m_writeTimeoutMs);
    board.Send(rows);
}

void RateBoardOutputs::SendToEland(const BoardRows &rows) const
{
    ElandSettings settings;
    // ELAND takes its port from the PeZeT port parameter.
    settings.port = m_params.Param(core::param::kPezetBoardPort).GetAsString();
    settings.argument2 = m_params.Param(core::param::kElandInitArgument2).GetAsInteger();
    settings.argument3 = m_params.Param(core::param::kElandInitArgument3).GetAsInteger();
    settings.argument4 = m_params.Param(core::param::kElandInitArgument4).GetAsBoolean();
    settings.argument5 = m_params.Param(core::param::kElandInitArgument5).GetAsBoolean();
    settings.argument6 = m_params.Param(core::param::kElandInitArgument6).GetAsBoolean();
    // The result of the library send is dropped; failures are reported inside SendToEland.
    trading::SendToEland(rows, settings, m_places.elandLibrary);
}

} // namespace wx::trading
