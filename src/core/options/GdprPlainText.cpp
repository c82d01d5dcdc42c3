/*
 * Checks the edited clause against code page 1250 and writes it to rodo.txt, returning the reason
 * as text instead of letting the exception through.
 */
#include "src/core/options/GdprPlainText.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"

#include <QDir>

namespace wx::core {

QString GdprPlainTextPath(const QString &clientFolder)
{
    return QDir(clientFolder).filePath(QStringLiteral("rodo.txt"));
}

QString WriteGdprPlainText(const QString &clientFolder, const QString &editorText)
{
    const QStringList outside = charactersOutsideCp1250(editorText);
    if (!outside.isEmpty())
        return QStringLiteral("Klauzula RODO zawiera znaki, których nie można zapisać: ") + outside.join(QLatin1Char(' '));
    QString text = editorText;
    // Going through LF first keeps existing CR LF pairs from turning into CR CR LF, so "a\r\nb\n"
    // becomes "a\r\nb\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    try {
        writeFileAtomically(GdprPlainTextPath(clientFolder), toCp1250(text));
    } catch (const std::exception &e) {
        return exceptionMessage(e); // names the file and why, in Polish
    }
    return {};
}

} // namespace wx::core
