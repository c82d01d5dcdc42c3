#include "support/StoppedDatabaseHolder.h"

#include "support/HangLimit.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <signal.h>
#include <sys/prctl.h>

namespace wx::test {

namespace {

const QString kIsql = QStringLiteral("isql-fb");

} // namespace

QString StoppedDatabaseHolder::unavailableReason()
{
    return QStandardPaths::findExecutable(kIsql).isEmpty() ? QStringLiteral("isql-fb is not installed") : QString();
}

StoppedDatabaseHolder::StoppedDatabaseHolder(const QString &database, const QProcessEnvironment &environment,
                                             const QByteArray &query)
{
    m_problem = unavailableReason();
    if (!m_problem.isEmpty())
        return;
    m_isql.setProcessEnvironment(environment);
    // Ended with its maker, even one that ends while the holder is stopped.
    m_isql.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    if (!m_isql.waitForStarted(kHangLimitMs)) {
        m_problem = QStringLiteral("isql did not start: ") + m_isql.errorString();
        return;
    }
    // Attached once it has answered a query; it then waits for the next line.
    m_isql.write(query + "\n");
    QByteArray answer;
    const QDeadlineTimer patience(kHangLimitMs);
    while (!answer.contains("COUNT") && m_isql.state() == QProcess::Running && !patience.hasExpired()) {
        m_isql.waitForReadyRead(100);
        answer += m_isql.readAllStandardOutput();
    }
    if (!answer.contains("COUNT")) {
        m_problem = QStringLiteral("isql did not attach: ") + QString::fromLocal8Bit(answer + m_isql.readAllStandardError());
        return;
    }
    m_pid = m_isql.processId();
    if (::kill(pid_t(m_pid), SIGSTOP) != 0)
        m_problem = QStringLiteral("isql could not be stopped");
}

StoppedDatabaseHolder::~StoppedDatabaseHolder()
{
    release();
}

void StoppedDatabaseHolder::release()
{
    if (m_isql.state() == QProcess::NotRunning)
        return;
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
    m_isql.closeWriteChannel(); // isql ends at the end of its input
    if (!m_isql.waitForFinished(kHangLimitMs)) {
        m_isql.kill();
        m_isql.waitForFinished(kHangLimitMs);
    }
}

} // namespace wx::test
