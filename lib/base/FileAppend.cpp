#include "lib/base/FileAppend.h"

#include "lib/base/DescriptorWrite.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wx {

QString appendToFile(const QString &path, const QByteArray &bytes)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return qt_error_string(errno);
    // The size before is where a torn block is cut off: without it nothing is written.
    struct stat before {};
    int error = ::fstat(descriptor, &before) != 0 ? errno : 0;
    if (error == 0 && (error = writeAllBytes(descriptor, bytes)) != 0)
        (void)::ftruncate(descriptor, before.st_size);
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error != 0 ? qt_error_string(error) : QString();
}

} // namespace wx
