#pragma once
// Internal to platform/db: runs one call to the database of an attachment so
// that the main thread can give it up (ServerWait.h), and tells a connection
// that broke under a call (BrokenConnection.h), or a database file or mode
// that refused it (AttachFailure.h), in Polish, the client's own text going to
// the log.

#include "platform/db/FbApi.h"
#include "platform/db/ServerWait.h"

#include <functional>

namespace wx::db::fb {

class AttachmentCore;

void onServer(AttachmentCore &attachment, const std::function<void()> &call,
              ServerCallKind kind = ServerCallKind::Other);
// True when onServer runs calls on this attachment aside (and pays for it).
bool runsAside(const AttachmentCore &attachment);

// Lets go of a handle whose release may still talk to the server (a statement,
// a cursor, a transaction or an attachment not ended by its own call), as a
// call through onServer; the handle is gone afterwards in any case.
template <class T>
void releaseOnServer(AttachmentCore &attachment, Ref<T> &handle) noexcept
{
    if (!handle)
        return;
    try {
        onServer(attachment, [&handle] { handle.reset(); });
    } catch (...) {
        // Refused because another call waits: letting go here could wait on the
        // silent server too, so the handle is left to the connection's end.
        if (handle)
            handle.release();
    }
}

} // namespace wx::db::fb
