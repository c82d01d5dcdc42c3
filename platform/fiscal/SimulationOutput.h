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

} // namespace wx::fiscal
