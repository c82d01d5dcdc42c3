/*
 * Keeps a std::string copy of the message so that what() returns a pointer that stays valid as
 * long as the error.
 */
#include "platform/db/DbError.h"

namespace wx::db {

DbError::DbError(QString message, int sqlCode, QString sqlState, QList<qint64> codes, SystemError system,
                 QString ioFile)
    : m_message(std::move(message))
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState))
    , m_codes(std::move(codes))
    , m_system(std::move(system))
    , m_ioFile(std::move(ioFile))
    , m_what(m_message.toStdString())
{
}

} // namespace wx::db
