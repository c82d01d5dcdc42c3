/*
 * limitFileSizes ignores SIGXFSZ and then caps the size of the files this process may write.
 * runInChild forks; the child runs the body, writes its result into a pipe and leaves with _exit,
 * while the parent reads the pipe to its end, reaps the child and notes any abnormal end.
 */
#include "support/FileSizeLimit.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wx::test {

void limitFileSizes(unsigned long long bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are the same, so the limited process cannot raise its own limit again
    // without privilege.
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

QByteArray runInChild(const std::function<QByteArray()> &body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QByteArrayLiteral("<no pipe to the child>");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return QByteArrayLiteral("<no child process>");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        QByteArray result;
        try {
            result = body();
        } catch (const std::exception &e) {
            result = QByteArrayLiteral("<exception: ") + e.what() + '>';
        } catch (...) {
            result = QByteArrayLiteral("<exception>");
        }
        // A write may take only part of the data, so the loop resumes from where the last write
        // stopped and gives up on the first failure.
        for (qsizetype done = 0; done < result.size();) {
            const ssize_t written = ::write(pipeEnds[1], result.constData() + done, size_t(result.size() - done));
            if (written <= 0)
                break;
            done += written;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray output;
    char chunk[4096];
    // The parent closed its own write end above; otherwise read would never see the end of the
    // data once the child exits.
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        output.append(chunk, got);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the status is read only from a reaped
    // child.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        output += QByteArrayLiteral("<child ended with status ") + QByteArray::number(status) + '>';
    return output;
}

} // namespace wx::test
