#include "platform/fiscal/SimulationOutput.h"

#include "lib/base/AppLog.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace wx::fiscal {

void SimulationOutput::write(const QStringList &lines) const
{
    if (m_fileName.isEmpty())
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "--- " << QDateTime::currentDateTime().toString(Qt::ISODate) << '\n';
    for (const QString &line : lines)
        out << line << '\n';
}

void LogSimulatedPrintout(const QString &what)
{
    LogMsg(QStringLiteral("SYMULACJA drukarki fiskalnej: ") + what
           + QStringLiteral(" - nie wydrukowano, nic nie zapisano w pamięci fiskalnej."));
}

} // namespace wx::fiscal
