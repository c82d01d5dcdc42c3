#include "platform/fiscal/SimulationOutput.h"

#include "lib/base/AppLog.h"
#include "lib/base/FileAppend.h"

#include <QDateTime>

namespace wx::fiscal {

void SimulationOutput::write(const QStringList &lines) const
{
    if (m_fileName.isEmpty())
        return;
    QString block = QStringLiteral("--- ") + QDateTime::currentDateTime().toString(Qt::ISODate) + u'\n';
    for (const QString &line : lines)
        block += line + u'\n';
    if (const QString failure = appendToFile(m_fileName, block.toUtf8()); !failure.isEmpty())
        LogMsg(QStringLiteral("SYMULACJA drukarki fiskalnej: nie można dopisać do pliku %1: %2").arg(m_fileName, failure));
}

void LogSimulatedPrintout(const QString &what)
{
    LogMsg(QStringLiteral("SYMULACJA drukarki fiskalnej: ") + what
           + QStringLiteral(" - nie wydrukowano, nic nie zapisano w pamięci fiskalnej."));
}

} // namespace wx::fiscal
