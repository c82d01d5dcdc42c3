#pragma once
// The central bank's web API as a local fixture (fake_nbp_server.py): a web
// server on 127.0.0.1 started for one test and stopped by its process when the
// fixture goes. Answers are files the test puts in the server's folder.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace wx::test {

class FakeNbpServer {
public:
    // Starts the server; std::runtime_error when it does not come up.
    FakeNbpServer();
    ~FakeNbpServer();

    // The API's root, as the downloader's address setting holds it.
    QString address() const;
    // How an answer arrives: at once; whole after 30 s, beyond any test's
    // timeout; one byte a second; without end, the body over and over; or the
    // same in HTTP/1.1 chunks, without a stated length.
    enum class Pace { Prompt, Slow, Trickled, Endless, Chunked };

    // The answer to the request path below the root (such as
    // "exchangerates/tables/A/2024-01-02/2024-01-02/").
    void answer(const QString &requestPath, const QByteArray &body, Pace pace = Pace::Prompt);
    // The request paths below the root asked for so far, each once, in the
    // order first asked.
    QStringList requests() const;
    // The bytes of an answer without end sent to the request path before the
    // client went away; -1 while it has not gone.
    qint64 bytesSentBeforeCut(const QString &requestPath) const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace wx::test
