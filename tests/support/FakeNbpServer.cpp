/*
 * Runs fake_nbp_server.py under python3 with a temporary folder as its argument and reads the port
 * it prints as its first line. Tests write answers into that folder, and read back from the same
 * folder the requests.log and sent.log files. The destructor kills the process and waits for it.
 */
#include "support/FakeNbpServer.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace wx::test {

namespace {

constexpr int kStartLimitMs = 60000;

} // namespace

FakeNbpServer::FakeNbpServer()
{
    m_process.setProgram(QStringLiteral("python3"));
    m_process.setArguments({QStringLiteral(WX_SOURCE_DIR "/tests/support/fake_nbp_server.py"), m_folder.path()});
    m_process.start();
    // Output may arrive in pieces, so the loop below waits until a whole line is there. A line
    // that is no number gives 0 from toInt and makes the constructor throw.
    if (!m_process.waitForStarted(kStartLimitMs) || !m_process.waitForReadyRead(kStartLimitMs))
        throw std::runtime_error("the NBP server fixture did not start: " + m_process.errorString().toStdString());
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kStartLimitMs)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0)
        throw std::runtime_error("the NBP server fixture told no port");
}

FakeNbpServer::~FakeNbpServer()
{
    m_process.kill();
    m_process.waitForFinished(kStartLimitMs);
}

QString FakeNbpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port);
}

void FakeNbpServer::answer(const QString &requestPath, const QByteArray &body, Pace pace)
{
    // The extensions are indexed by Pace, so their order must follow the enum's. For example, path
    // "exchangerates/tables/A/" at Trickled becomes the file "exchangerates_tables_A.trickle",
    // since empty parts are dropped.
    static const char *const extensions[] = {".json", ".slow", ".trickle", ".endless", ".chunked"};
    QStringList parts = requestPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QFile file(QDir(m_folder.path()).filePath(parts.join(QLatin1Char('_'))
                                              + QLatin1String(extensions[static_cast<int>(pace)])));
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
        throw std::runtime_error("cannot write an answer of the NBP server fixture");
}

QStringList FakeNbpServer::requests() const
{
    QFile log(QDir(m_folder.path()).filePath(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // The log holds full paths; dropping "/api/" makes them match the paths given to answer.
        paths << QString::fromUtf8(line).remove(QStringLiteral("/api/"));
    }
    // Qt's network access sends a request again when the connection it went on
    // was closed under it (seen on a loaded machine): a path counts once.
    paths.removeDuplicates();
    return paths;
}

qint64 FakeNbpServer::bytesSentBeforeCut(const QString &requestPath) const
{
    QFile log(QDir(m_folder.path()).filePath(QStringLiteral("sent.log")));
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Each line of sent.log reads "<path> <bytes>", and the first line whose path matches
        // gives the count.
        if (parts.size() == 2 && QString::fromUtf8(parts.at(0)).remove(QStringLiteral("/api/")) == requestPath)
            return parts.at(1).toLongLong();
    }
    return -1;
}

} // namespace wx::test
