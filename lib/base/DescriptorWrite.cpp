/*
 * Writes all the bytes by calling write again past each partial write, and again when a signal
 * interrupts it.
 */
#include "lib/base/DescriptorWrite.h"

#include <cerrno>
#include <unistd.h>

namespace wx {

int writeAllBytes(int descriptor, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // Without this, a write that takes nothing would loop forever.
        if (written == 0)
            return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

} // namespace wx
