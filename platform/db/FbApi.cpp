/*
 * Provides master and util interfaces created at first use, turns a Firebird status vector into a
 * DbError, and a status wrapper that disposes itself and throws when a call left errors.
 * errorFromStatus walks the vector once, collecting every ISC code, the first system error and the
 * file an I/O error names, then adds the SQLSTATE, the SQL code and the formatted message.
 */
#include "platform/db/FbApi.h"

#include <QList>
#include <QString>

namespace wx::db::fb {

Firebird::IMaster *master()
{
    // A function-local static is initialised once, at the first call.
    static Firebird::IMaster *const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

DbError errorFromStatus(Firebird::IStatus *status)
{
    const intptr_t *vector = status->getErrors();

    QList<qint64> codes;
    SystemError system;
    QString ioFile;
    // The string arguments still to come of an isc_io_error: its operation, then its file.
    int ioArguments = 0;
    for (const intptr_t *p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds) {
            codes << static_cast<qint64>(*p);
            // A new code resets the count. Example: isc_io_error, then the string "write" takes
            // the count to 1, and the next string takes it to 0 and becomes ioFile.
            ioArguments = *p == isc_io_error ? 2 : 0;
        } else if (kind == isc_arg_string || kind == isc_arg_cstring) {
            if (ioArguments > 0 && --ioArguments == 0)
                ioFile = kind == isc_arg_cstring
                             ? QString::fromUtf8(reinterpret_cast<const char *>(p[1]), qsizetype(p[0]))
                             : QString::fromUtf8(reinterpret_cast<const char *>(*p));
        } else if ((kind == isc_arg_unix || kind == isc_arg_win32) && system.kind == SystemError::Kind::None) {
            // Only the first Unix, Windows or text system error is kept.
            system = {kind == isc_arg_unix ? SystemError::Kind::Unix : SystemError::Kind::Windows, int(*p), {}};
        } else if (kind == isc_arg_interpreted && system.kind == SystemError::Kind::None) {
            system = {SystemError::Kind::Text, 0, QString::fromUtf8(reinterpret_cast<const char *>(*p)).trimmed()};
        }
        // isc_arg_cstring carries a length and a pointer; every other kind one value.
        p += kind == isc_arg_cstring ? 2 : 1;
    }

    char sqlState[6] = {};
    fb_sqlstate(sqlState, vector);
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));

    char text[4096];
    const unsigned length = util()->formatStatus(text, sizeof text, status);
    // The length is clamped below the buffer size, so a message longer than the buffer is cut off.
    QString message = QString::fromUtf8(text, qsizetype(qMin<unsigned>(length, sizeof text - 1))).trimmed();
    // An empty formatted message is replaced so the error always carries some text.
    if (message.isEmpty())
        message = QStringLiteral("Firebird error");
    return DbError(std::move(message), sqlCode, QString::fromLatin1(sqlState), std::move(codes), system,
                   std::move(ioFile));
}

Status::Status() : BaseStatusWrapper(master()->getStatus()) {}

Status::~Status()
{
    dispose();
}

void Status::checkException(Status *status)
{
    // It throws only when the wrapper was written to and its state carries errors; warnings alone
    // pass.
    if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
        throw errorFromStatus(status->status);
}

} // namespace wx::db::fb
