/*
 * Converts between the application parameters and plain value structs for three board setup
 * windows: each Load reads its codes through TAppParams, and Store or Apply writes them back. The
 * PeZeT and NESTEC values are saved at once through Save, limited to their own codes. The HTML
 * values are only set, and are saved later with the codes that Codes lists. Store does not call
 * Problem itself, so a caller checks it first.
 */
#include "src/trading/rates/boards/BoardSetupSettings.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <QFileInfo>

namespace wx::trading {

namespace {

// Shorthand used by the Load methods to read a parameter in its string form.
QString text(const core::TAppParams &params, int code)
{
    return params.Param(code).GetAsString();
}

} // namespace

// The names follow the stored kind index, so a stored kind 2 shows the third name; the list is
// built once, on the first call.
const QStringList &PezetSetup::KindNames()
{
    static const QStringList names = {QStringLiteral("Czterocyfrowa"),
                                      QStringLiteral("Pięciocyfrowa"),
                                      QStringLiteral("Pięciocyfrowa (braki)"),
                                      QStringLiteral("Pięciocyfrowa (brak sprzedaży)"),
                                      QStringLiteral("Elektromechaniczna"),
                                      QStringLiteral("Jednocalowa")};
    return names;
}

PezetSetup PezetSetup::Load(const core::TAppParams &params)
{
    PezetSetup setup;
    setup.port = text(params, core::param::kPezetBoardPort);
    setup.lines = params.Param(core::param::kPezetBoardLines).GetAsInteger();
    setup.kind = params.Param(core::param::kPezetBoardKind).GetAsInteger();
    setup.signalNoBuy = params.Param(core::param::kPezetSignalNoBuy).GetAsBoolean();
    setup.signalNoSell = params.Param(core::param::kPezetSignalNoSell).GetAsBoolean();
    return setup;
}

bool PezetSetup::Store(core::TAppParams &params) const
{
    params.Param(core::param::kPezetBoardPort).SetAsString(port);
    params.Param(core::param::kPezetBoardLines).SetAsInteger(lines);
    params.Param(core::param::kPezetBoardKind).SetAsInteger(kind);
    params.Param(core::param::kPezetSignalNoBuy).SetAsBoolean(signalNoBuy);
    params.Param(core::param::kPezetSignalNoSell).SetAsBoolean(signalNoSell);
    // Save gets only the five PeZeT codes, so other parameters changed in memory are not saved by
    // this call; its result is returned as it is.
    return params.Save({core::param::kPezetBoardPort, core::param::kPezetBoardLines, core::param::kPezetBoardKind,
                        core::param::kPezetSignalNoBuy, core::param::kPezetSignalNoSell},
                       core::kSettingsKeptInWindow);
}

std::span<const int> HtmlSetup::Codes()
{
    // A static array keeps the returned span valid after the call returns.
    static constexpr int codes[] = {core::param::kHtmlPageTemplate, core::param::kHtmlRowTemplate,
                                    core::param::kHtmlGoldRowTemplate, core::param::kNumberDisplayFormat,
                                    core::param::kHtmlMonitorNumber};
    return codes;
}

HtmlSetup HtmlSetup::Load(const core::TAppParams &params)
{
    HtmlSetup setup;
    setup.pageTemplate = text(params, core::param::kHtmlPageTemplate);
    setup.rowTemplate = text(params, core::param::kHtmlRowTemplate);
    setup.goldRowTemplate = text(params, core::param::kHtmlGoldRowTemplate);
    setup.format = text(params, core::param::kNumberDisplayFormat);
    setup.monitor = params.Param(core::param::kHtmlMonitorNumber).GetAsInteger();
    return setup;
}

std::optional<QString> HtmlSetup::Apply(core::TAppParams &params) const
{
    // The monitor is checked before any parameter is set, so a refused Apply leaves the parameters
    // unchanged.
    if (monitor < 0)
        return QStringLiteral("Wybierz monitor na którym będą wyświetlane kursy.");
    params.Param(core::param::kHtmlPageTemplate).SetAsString(pageTemplate);
    params.Param(core::param::kHtmlRowTemplate).SetAsString(rowTemplate);
    params.Param(core::param::kHtmlGoldRowTemplate).SetAsString(goldRowTemplate);
    params.Param(core::param::kNumberDisplayFormat).SetAsString(format);
    params.Param(core::param::kHtmlMonitorNumber).SetAsInteger(monitor);
    return std::nullopt;
}

NestecSetup NestecSetup::Load(const core::TAppParams &params)
{
    NestecSetup setup;
    setup.program = text(params, core::param::kNestecControlProgram);
    setup.port = params.Param(core::param::kNestecComPort).GetAsInteger();
    return setup;
}

std::optional<QString> NestecSetup::Problem() const
{
    // Only existence is checked, and an empty program path fails too, giving the message with an
    // empty name.
    if (!QFileInfo::exists(program))
        return QStringLiteral("Plik %1 nie istnieje.").arg(program);
    return std::nullopt;
}

bool NestecSetup::Store(core::TAppParams &params) const
{
    params.Param(core::param::kNestecControlProgram).SetAsString(program);
    params.Param(core::param::kNestecComPort).SetAsInteger(port);
    // Saves only the two NESTEC codes; the port value is stored as given, with no range check
    // here.
    return params.Save({core::param::kNestecControlProgram, core::param::kNestecComPort}, core::kSettingsKeptInWindow);
}

} // namespace wx::trading
