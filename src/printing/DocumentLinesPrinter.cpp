/*
 * Routes one document's lines to where the settings send them. Print writes a dump file on TEST or
 * DUMP and stops there on TEST. Otherwise it hands the lines to the system-printer callback when
 * that setting is on, or writes them to the port as CR LF lines in the printer's code page. After
 * a full write it opens the port again for the reverse-feed commands. A port failure during the
 * text write goes through portFailed, which throws PrinterPortError while PrintFailuresGoToCaller
 * holds and otherwise shows an error window.
 */
#include "src/printing/DocumentLinesPrinter.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/PolishLetters.h"
#include "lib/base/StrUtils.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/printing/PrintErrors.h"

#include <QDir>

#include <exception>

namespace wx::printing {

namespace {

bool hasSwitch(const char *name)
{
    return HasCmdLineSwitch(QString::fromLatin1(name), QStringLiteral("-/"), true);
}

// A port that failed: the error window, or the caller's exception while a
// print after a save runs.
void portFailed(const QString &text)
{
    if (core::PrintFailuresGoToCaller())
        throw core::PrinterPortError(text);
    ShowErrorMsg(text);
}

} // namespace

DocumentSwitches DocumentSwitches::fromCommandLine()
{
    // The values follow the struct's field order: test, dump, ruler.
    return {hasSwitch("TEST"), hasSwitch("DUMP"), hasSwitch("RULER")};
}

QString documentPortName(const QString &portSetting)
{
    // An empty setting gives "LPT1:", and "COM2" gives "COM2:".
    return (portSetting.isEmpty() ? QStringLiteral("LPT1") : portSetting) + QLatin1Char(':');
}

QByteArray documentPortBytes(const QStringList &lines, int codePage)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // Two lines "a" and "b" become "a\r\nb\r\n\r\n" before code page conversion.
    text += QStringLiteral("\r\n");
    return ConvertPolishLetters(text, codePage);
}

QByteArray reverseFeedBytes(int amount)
{
    QByteArray bytes;
    while (amount > 0) {
        // The loop splits the amount into commands of at most 255: 600 becomes 255, 255 and 90,
        // nine bytes in all. A zero or negative amount gives no bytes.
        const int step = amount > 254 ? 255 : amount;
        bytes.append('\x1B').append('j').append(static_cast<char>(step));
        amount -= step;
    }
    return bytes;
}

QString rulerLine()
{
    // The eighty characters let the reader count printed columns against the digits.
    return QStringLiteral("123456789-").repeated(8);
}

DocumentLinesPrinter::DocumentLinesPrinter(IPrinterPort &port, SystemPrinter systemPrinter, QString dumpFolder)
    : m_port(port)
    , m_systemPrinter(std::move(systemPrinter))
    , m_dumpFolder(std::move(dumpFolder))
{
}

void DocumentLinesPrinter::Print(const QStringList &lines, const DocumentOutputSettings &settings,
                                 const DocumentSwitches &switches)
{
    // Cleared first, so DumpPath reports only a dump written by this call.
    m_dumpPath.clear();
    if (switches.test || switches.dump)
        Dump(lines);
    if (switches.test)
        return;
    if (settings.useSystemPrinter) {
        // The ruler is added to a copy, so the caller's lines stay unchanged, and it appears only
        // on the system-printer path.
        QStringList printed = lines;
        if (switches.ruler)
            printed.prepend(rulerLine());
        // With no callback set, nothing is printed and no error is shown.
        if (m_systemPrinter)
            m_systemPrinter(printed, QStringLiteral("Wydruk dokumentu"));
        return;
    }
    const QString port = documentPortName(settings.port);
    // Paper is fed back only after the whole document reached the port.
    if (WriteText(lines, settings, port) && settings.reverseFeed > 0)
        FeedBack(settings.reverseFeed, port);
}

// The dump goes into the program folder; when that cannot be written, into the
// temporary folder, so a test run still leaves its output somewhere known.
void DocumentLinesPrinter::Dump(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += toCp1250(line) + "\r\n";
    // The first folder that can be written wins; when both fail, the reasons are only logged and
    // DumpPath stays empty.
    for (const QString &folder : {m_dumpFolder, QDir::tempPath()}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kPrinterDumpFileName));
        try {
            // Receipts name their customers: the dump is its owner's only.
            writeFileAtomically(path, bytes, FileReaders::OwnerOnly);
            m_dumpPath = path;
            return;
        } catch (const std::exception &e) {
            LogMsg(exceptionMessage(e));
        }
    }
}

bool DocumentLinesPrinter::WriteText(const QStringList &lines, const DocumentOutputSettings &settings,
                                     const QString &port)
{
    if (!m_port.Open()) {
        LogMsg(QStringLiteral("SetOutputDevice. Nie mogę otworzyć ") + port);
        portFailed(QStringLiteral("Nie mogę otworzyć portu drukarki ") + port + QStringLiteral("!"));
        return false;
    }
    const QByteArray bytes = documentPortBytes(lines, settings.codePage);
    // A partial write lost part of the document: it counts as a failure.
    const bool written = m_port.Write(bytes) == bytes.size();
    // The port is closed before the failure is reported, so it is free even when portFailed
    // throws.
    m_port.Close();
    if (!written) {
        LogMsg(QStringLiteral("PrintText. Nie mogę zapisać do portu drukarki ") + port);
        portFailed(QStringLiteral("Nie mogę zapisać do portu drukarki ") + port + QStringLiteral("!"));
    }
    return written;
}

void DocumentLinesPrinter::FeedBack(int amount, const QString &port)
{
    // Unlike WriteText, a failure here always shows the window and never throws to the caller.
    if (!m_port.Open()) {
        ShowErrorMsg(QStringLiteral("Nie mogę otworzyć portu drukarki ") + port + QStringLiteral("!"));
        return;
    }
    // The message comes after the port is open and before the feed commands are sent; the result
    // of that write is not checked.
    ShowInfoMsg(QStringLiteral("Naciśnij ENTER aby cofnąć papier."));
    m_port.Write(reverseFeedBytes(amount));
    m_port.Close();
}

} // namespace wx::printing
