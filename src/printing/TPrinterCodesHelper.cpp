/*
 * Reads a printer codes file of name=value lines into a table of names and bytes, and hands out
 * the paper-cut and font codes the settings select. TCustomPrinterCodes parses the bytes and keeps
 * the lines it could not take. TPrinterCodesHelper finds the file from the settings and replaces
 * its table only when a new read succeeds. It tells the user about a missing, damaged or
 * incomplete file once per path, using m_told and the file notice calls. The Add methods put the
 * codes into the text lines as code page 1250 characters ahead of the print.
 */
#include "src/printing/TPrinterCodesHelper.h"

#include "lib/base/AppLog.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"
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
        // Only ASCII letters, digits and "_" pass: "FULLPAPERCUT" is plain, while "FONT A" or a
        // name with "ą" is not.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7F)
            return false;
    }
    // An empty name never counts as plain.
    return !name.isEmpty();
}

// The codes settings 97 and 98 ask for.
QString paperCutName(int paperCutMode)
{
    switch (paperCutMode) {
    case 1: return QStringLiteral("PARTIALPAPERCUT");
    case 2: return QStringLiteral("FULLPAPERCUT");
    // Mode 0 and any unlisted value give an empty name, which the callers take as no code.
    default: return {};
    }
}

QString fontName(int fontSizeChoice)
{
    switch (fontSizeChoice) {
    case 1: return QStringLiteral("FONTC");
    case 2: return QStringLiteral("FONTB");
    case 3: return QStringLiteral("FONTA");
    default: return {};
    }
}

} // namespace

bool TCustomPrinterCodes::Load(const QByteArray &fileBytes)
{
    // Both are cleared first, so a Load that finds nothing leaves an empty table.
    m_codes.clear();
    m_unread.clear();
    bool plainNames = false;
    // Latin-1 keeps every byte as one character, so the values go back unchanged.
    const QStringList lines = splitTextLines(QString::fromLatin1(withoutUtf8Mark(fileBytes)));
    for (int i = 0; i < lines.size(); ++i) {
        // The line goes back to the file's own bytes, so the escapes are decoded from exactly what
        // was written.
        const QByteArray line = lines[i].toLatin1();
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(';'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // The name runs up to the first "="; a line without "=", or one starting with it, has an
        // empty name, is listed as unread and gives no code.
        const QString name = eq > 0 ? QString::fromLatin1(line.left(eq)).trimmed() : QString();
        const bool plain = isPlainName(name);
        // Set by any line with a plain name, including one dropped below for a zero byte.
        plainNames = plainNames || plain;
        // A zero byte is no character of a codes file: the line is damaged, its code not sent.
        const bool damaged = line.contains('\0');
        if (!plain || damaged)
            m_unread.append(UnreadLine{i + 1, fromCp1250(line)});
        // The first line with a given name wins and later repeats are ignored; a name that is not
        // plain but not empty is still stored, although its line is listed as unread.
        if (!damaged && !name.isEmpty() && !m_codes.contains(name))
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
    // Missing and damaged files both give false.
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
    // The old codes are replaced only here: a missing or unusable file leaves the previous table
    // in use.
    m_codes = std::move(codes);
    return Outcome::Read;
}

void TPrinterCodesHelper::ReloadForSettings(const QString &resourceFolder, const core::TAppParams &params)
{
    const QString name = params.Param(core::param::kPrinterCodesFile).GetAsString();
    const QString path = printerCodesPath(resourceFolder, name);
    const int cut = params.Param(core::param::kPaperCutMode).GetAsInteger();
    const int font = params.Param(core::param::kDocumentFontSizeChoice).GetAsInteger();
    // For example, cut 2 or font 3 asks for a code, while cut 0 with font 0 asks for none, so a
    // missing file is then passed over without a message.
    const bool codesWanted = (cut == 1 || cut == 2) || (font >= 1 && font <= 3);
    // A name with a folder part could lead out of resource/drv: it is not read.
    const bool bare = isBareCodesFileName(name);
    if (!bare)
        LogMsg(QStringLiteral("Nazwa pliku kodów drukarki z folderem pominięta: ") + name);
    // A name with a folder part is handled as a missing file, without reading the disk.
    const Outcome outcome = bare ? load(path) : Outcome::Missing;
    if (outcome == Outcome::Read) {
        // A good read makes the path reportable again, so a later failure of the same file is
        // shown once more.
        m_told.remove(path);
        tellWhatWasNotRead(path, cut, font);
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
    const QString name = paperCutName(paperCutMode);
    // A mode without a code name skips the lookup.
    return name.isEmpty() ? QByteArray() : m_codes.GetCode(name);
}

QByteArray TPrinterCodesHelper::FontCode(int fontSizeChoice) const
{
    const QString name = fontName(fontSizeChoice);
    return name.isEmpty() ? QByteArray() : m_codes.GetCode(name);
}

void TPrinterCodesHelper::tellWhatWasNotRead(const QString &path, int paperCutMode, int fontSizeChoice) const
{
    QStringList missing;
    for (const QString &name : {paperCutName(paperCutMode), fontName(fontSizeChoice)}) {
        // A code that is present but empty after decoding also counts as missing.
        if (!name.isEmpty() && m_codes.GetCode(name).isEmpty())
            missing << name;
    }
    if (m_codes.Unread().isEmpty() && missing.isEmpty()) {
        // With nothing to report, forgetFileNotices is called for the path before returning.
        forgetFileNotices(path);
        return;
    }
    if (!m_codes.Unread().isEmpty())
        tellDamagedFileOnce(path, describeUnreadLines(m_codes.Unread()),
                            QStringLiteral("Kody drukarki z tych wierszy nie będą wysyłane do drukarki."));
    if (!missing.isEmpty())
        tellFileNoticeOnce(path, QStringLiteral("W pliku kodów drukarki %1 brak kodu %2, którego wymagają ustawienia drukarki "
                                          "(obcinanie papieru, czcionka).\r\nWydruki nie będą go zawierać.")
                               .arg(QDir::toNativeSeparators(path), missing.join(QStringLiteral(", "))));
}

// The lines are code page 1250 text on their way to the printer, so a code's bytes
// travel as the characters that convert back to the same bytes.
void TPrinterCodesHelper::AddPaperCutCode(QStringList &lines, int paperCutMode) const
{
    // Logged even when there is no code.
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
    // An empty text gets the code as its only line; otherwise the code is joined to the front of
    // the first line, so "Paragon" becomes the code followed by "Paragon" and no line is added.
    if (lines.isEmpty())
        lines.append(code);
    else
        lines.first().prepend(code);
}

QString printerCodesPath(const QString &resourceFolder, const QString &fileName)
{
    // The name is joined as given; ReloadForSettings checks that it is bare before any read.
    return QDir(printerCodesFolder(resourceFolder)).filePath(fileName);
}

} // namespace wx::printing
