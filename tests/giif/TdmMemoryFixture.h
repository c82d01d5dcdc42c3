#pragma once
// The GIIF dictionaries written into a temporary support folder, shared by the
// tests of their loading and of the lists they fill.

#include "src/giif/TdmMemory.h"

#include "lib/base/CodePage1250.h"
#include "support/TemporaryAppLog.h"
#include "support/TemporaryApplicationSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace wx::giif {

inline const QString kDowody = QStringLiteral("dowody.csv");
inline const QString kFormy = QStringLiteral("formy.csv");
inline const QString kCountries = QStringLiteral("country-ansi.csv");

class TdmMemoryTest : public ::testing::Test {
protected:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folders.support().SupportFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writeAll()
    {
        write(kDowody, toCp1250(QStringLiteral("DO;Dowód osobisty\r\nPA;Paszport\r\n")));
        write(kFormy, toCp1250(QStringLiteral("SA;Spółka akcyjna\r\n")));
        write(kCountries, toCp1250(QStringLiteral("PL;Polska\r\nDE;Niemcy\r\n")));
    }
    // The CODE and NAME of every row of the table.
    static QStringList rows(const db::RowSet &table)
    {
        QStringList result;
        for (int row = 0; row < table.rowCount(); ++row)
            result << table.value(row, "CODE").toString() + u'|' + table.value(row, "NAME").toString();
        return result;
    }
    QStringList load(const QByteArray &bytes)
    {
        write(kDowody, bytes);
        db::RowSet table;
        table.addField(db::FieldInfo{QStringLiteral("NAME"), db::FieldType::String, 50});
        table.addField(db::FieldInfo{QStringLiteral("CODE"), db::FieldType::String, 2});
        TdmMemory::LoadCsv(table, folders.support().SupportFile(kDowody));
        return rows(table);
    }

    TemporaryApplicationSupport folders;
    TemporaryAppLog appLog;
};

} // namespace wx::giif
