#pragma once
// Where a simulated fiscal device writes what a real printer would print: lines
// appended to a text file. Without a file name nothing is written.

#include <QString>
#include <QStringList>

namespace wx::fiscal {

class SimulationOutput {
public:
    explicit SimulationOutput(QString fileName = {}) : m_fileName(std::move(fileName)) {}

    const QString &fileName() const { return m_fileName; }
    // Appends the lines with a time stamp in front of the block.
    void write(const QStringList &lines) const;

private:
    QString m_fileName;
};

// A line in the program's log for every printout of a simulated device, so that
// receipts recorded as fiscalised on a database can be traced to a printer that
// never existed.
void LogSimulatedPrintout(const QString &what);

} // namespace wx::fiscal
