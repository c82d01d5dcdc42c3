/*
 * Loads and saves the workstation options in the [customer] section of an ini file, using the
 * stored file name whenever the given one is empty. Loading and saving each open a fresh IniFile
 * and hand it to ReadFromIni or WriteToIni, which use the same six keys. IniOptions hands out a
 * single function-local static instance.
 */
#include "src/core/settings/TIniOptions.h"

#include "lib/base/IniFile.h"

namespace wx::core {

namespace {

const QString kSection = QStringLiteral("customer");

} // namespace

void TIniOptions::LoadFromFile(const QString &fileName)
{
    ReadFromIni(IniFile(fileName.isEmpty() ? m_fileName : fileName));
}

bool TIniOptions::SaveToFile(const QString &fileName) const
{
    return TrySaveToFile(fileName).isEmpty();
}

QString TIniOptions::TrySaveToFile(const QString &fileName) const
{
    IniFile ini(fileName.isEmpty() ? m_fileName : fileName);
    WriteToIni(ini);
    // The result is the reason text, empty on success, which SaveToFile turns into true.
    return ini.trySave();
}

void TIniOptions::ReadFromIni(const IniFile &ini)
{
    // A freshly constructed instance supplies each key's fallback, so a missing key gets the
    // member initialiser's value, not the value held before the load; for example, UseTerminalNo
    // becomes -1 when its key is absent.
    const TIniOptions defaults;
    HidePriceOn56 = ini.readBool(kSection, QStringLiteral("HidePriceOn56"), defaults.HidePriceOn56);
    ShowMore = ini.readBool(kSection, QStringLiteral("ShowMore"), defaults.ShowMore);
    ViewMode = ini.readBool(kSection, QStringLiteral("ViewMode"), defaults.ViewMode);
    UseTerminalNo = ini.readInteger(kSection, QStringLiteral("UseTerminalNo"), defaults.UseTerminalNo);
    PreviewFontSize = ini.readInteger(kSection, QStringLiteral("PreviewFontSize"), defaults.PreviewFontSize);
    PreviewFontName = ini.readString(kSection, QStringLiteral("PreviewFontName"), defaults.PreviewFontName);
}

void TIniOptions::WriteToIni(IniFile &ini) const
{
    ini.writeBool(kSection, QStringLiteral("HidePriceOn56"), HidePriceOn56);
    ini.writeBool(kSection, QStringLiteral("ShowMore"), ShowMore);
    ini.writeBool(kSection, QStringLiteral("ViewMode"), ViewMode);
    ini.writeInteger(kSection, QStringLiteral("UseTerminalNo"), UseTerminalNo);
    ini.writeInteger(kSection, QStringLiteral("PreviewFontSize"), PreviewFontSize);
    ini.writeString(kSection, QStringLiteral("PreviewFontName"), PreviewFontName);
}

TIniOptions &IniOptions()
{
    // Built on the first call; C++ makes that first initialisation thread-safe.
    static TIniOptions options;
    return options;
}

} // namespace wx::core
