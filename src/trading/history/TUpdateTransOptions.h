#pragma once
// Changing the options of a saved transaction: its customer name, customer
// kind (BANK of the header and of every line) and GIIF registration kind.
// Natural and legal persons are numbered apart, so a person id kept across a
// change of the GIIF kind would name an unrelated person: the change of kind
// drops the attached person.

#include <QString>

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

struct TUpdateTransChange {
    qint64 linkId = 0;
    QString name;
    qint16 customerKind = 0;
    qint16 giifKind = 0;
};

class TUpdateTransOptions {
public:
    explicit TUpdateTransOptions(core::IDatabase &database);

    // Both updates in one transaction; false after a failure, which is logged,
    // rolled back and shown.
    bool Apply(const TUpdateTransChange &change);

private:
    core::IDatabase &m_database;
};

} // namespace wx::trading
