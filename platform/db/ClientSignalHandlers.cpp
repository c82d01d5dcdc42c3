#include "platform/db/ClientSignalHandlers.h"

#include "platform/db/FbApi.h"

namespace wx::db {

void LetClientLibrarySetItsSignalHandlers()
{
    // An attach without a database name enters the library, which sets its
    // handlers on entry, and is refused at once, before any file is touched.
    Firebird::CheckStatusWrapper status(fb::master()->getStatus());
    fb::Ref<Firebird::IProvider> provider(fb::master()->getDispatcher());
    if (Firebird::IAttachment *attachment = provider->attachDatabase(&status, nullptr, 0, nullptr))
        attachment->release();
    status.dispose();
}

} // namespace wx::db
