/*
 * Classifies a DbError as a lost connection by its ISC codes and builds the Polish text the
 * cashier reads.
 */
#include "platform/db/BrokenConnection.h"

#include "platform/db/DbError.h"

namespace wx::db {

bool IsBrokenConnection(const DbError &error)
{
    // Any one of the five codes anywhere in the status vector is enough.
    for (const qint64 code : {kIscNetworkError, kIscNetReadError, kIscNetWriteError, kIscLostDbConnection,
                              kIscAttachmentShutdown}) {
        if (error.hasCode(code))
            return true;
    }
    return false;
}

QString BrokenConnectionMessage(ServerCallKind call)
{
    const QString broken = QStringLiteral("Połączenie z serwerem bazy danych zostało zerwane");
    const QString restart =
        QStringLiteral(" Zamknij program i uruchom go ponownie, gdy serwer bazy danych będzie dostępny.");
    // Only a broken commit leaves the outcome open; every other call kind reports the operation as
    // not saved.
    if (call == ServerCallKind::Commit)
        return broken
               + QStringLiteral(" w trakcie zatwierdzania zapisu. Operacja mogła zostać zapisana: zanim wprowadzisz "
                                "ją ponownie, sprawdź na liście operacji, czy została zapisana.")
               + restart;
    return broken + QStringLiteral(". Operacja nie została zapisana.") + restart;
}

} // namespace wx::db
