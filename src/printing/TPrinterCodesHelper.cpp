#include "src/printing/TPrinterCodesHelper.h"

#include "lib/base/AppLog.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/CStyleEscapes.h"
#include "src/printing/PrinterCodesFileName.h"

#include <QDir>
#include <QFileInfo>

namespace wx::printing {

namespace {

bool isPlainName(const QString &name)
{
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7F)
            return false;
    }
    return !name.isEmpty();
}

} // namespace

bool TCustomPrinterCodes::Load(const QByteArray &fileBytes)
{
    m_codes.clear();
    bool plainNames = false;
    for (QByteArray line : fileBytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QString name = QString::fromLatin1(line.left(eq)).trimmed();
        plainNames = plainNames || isPlainName(name);
        if (!name.isEmpty() && !m_codes.contains(name))
            m_codes.insert(name, decodeCStyleEscapes(line.mid(eq + 1)));
    }
    return plainNames;
}

QByteArray TCustomPrinterCodes::GetCode(const QString &name) const
{
    return m_codes.value(name);
}

bool TPrinterCodesHelper::Reload(const QString &path)
{
    return load(path) == Outcome::Read;
}

TPrinterCodesHelper::Outcome TPrinterCodesHelper::load(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        LogMsg(QStringLiteral("Brak pliku kodów drukarki ") + path);
        return Outcome::Missing;
    }
    const InputFile file = readInputFile(path);
    if (!file.isRead()) {
        LogMsg(file.problem);
        return Outcome::Damaged;
    }
    TCustomPrinterCodes codes;
    if (!codes.Load(file.bytes)) {
        LogMsg(QStringLiteral("Plik kodów drukarki %1 nie zawiera żadnego kodu (jest pusty lub uszkodzony)")
                   .arg(QDir::toNativeSeparators(path)));
        return Outcome::Damaged;
    }
    m_codes = std::move(codes);
    return Outcome::Read;
}

void TPrinterCodesHelper::ReloadForSettings(const QString &resourceFolder, const core::TAppParams &params)
{
    const QString name = params.Param(core::param::kPrinterCodesFile).GetAsString();
    const QString path = printerCodesPath(resourceFolder, name);
    const int cut = params.Param(core::param::kPaperCutMode).GetAsInteger();
    const int font = params.Param(core::param::kDocumentFontSizeChoice).GetAsInteger();
    const bool codesWanted = (cut == 1 || cut == 2) || (font >= 1 && font <= 3);
    // A name with a folder part could lead out of resource/drv: it is not read.
    const bool bare = isBareCodesFileName(name);
    if (!bare)
        LogMsg(QStringLiteral("Nazwa pliku kodów drukarki z folderem pominięta: ") + name);
    const Outcome outcome = bare ? load(path) : Outcome::Missing;
    if (outcome == Outcome::Read) {
        m_told.remove(path);
        return;
    }
    // Told once: every save of the settings reloads the file.
    if ((outcome == Outcome::Damaged || codesWanted) && !m_told.contains(path)) {
        m_told.insert(path);
        ShowErrorMsg(QStringLiteral("Nie można odczytać pliku kodów drukarki ") + path
                     + QStringLiteral(".\r\nWydruki nie będą zawierać kodów obcięcia papieru ani czcionki."));
    }
}

QByteArray TPrinterCodesHelper::PaperCutCode(int paperCutMode) const
{
    switch (paperCutMode) {
    case 1: return m_codes.GetCode(QStringLiteral("PARTIALPAPERCUT"));
    case 2: return m_codes.GetCode(QStringLiteral("FULLPAPERCUT"));
    default: return {};
    }
}

QByteArray TPrinterCodesHelper::FontCode(int fontSizeChoice) const
{
    switch (fontSizeChoice) {
    case 1: return m_codes.GetCode(QStringLiteral("FONTC"));
    case 2: return m_codes.GetCode(QStringLiteral("FONTB"));
    case 3: return m_codes.GetCode(QStringLiteral("FONTA"));
    default: return {};
    }
}

// The lines are code page 1250 text on their way to the printer, so a code's bytes
// travel as the characters that convert back to the same bytes.
void TPrinterCodesHelper::AddPaperCutCode(QStringList &lines, int paperCutMode) const
{
    const QString code = fromCp1250(PaperCutCode(paperCutMode));
    LogMsg(QStringLiteral("Cut ") + QString::number(paperCutMode) + QStringLiteral(" code: ") + code);
    if (!code.isEmpty())
        lines.append(code);
}

void TPrinterCodesHelper::AddFontCode(QStringList &lines, int fontSizeChoice) const
{
    const QString code = fromCp1250(FontCode(fontSizeChoice));
    LogMsg(QStringLiteral("FontCode: ") + code);
    if (code.isEmpty())
        return;
    if (lines.isEmpty())
        lines.append(code);
    else
        lines.first().prepend(code);
}

QString printerCodesPath(const QString &resourceFolder, const QString &fileName)
{
    return QDir(printerCodesFolder(resourceFolder)).filePath(fileName);
}

} // namespace wx::printing
