#pragma once
// Internal to platform/db: runs one call to the server of an attachment so
// that the main thread can give it up (ServerWait.h).

#include <functional>

namespace wx::db::fb {

class AttachmentCore;

void onServer(AttachmentCore &attachment, const std::function<void()> &call);
// True when onServer runs calls on this attachment aside (and pays for it).
bool runsAside(const AttachmentCore &attachment);

} // namespace wx::db::fb
