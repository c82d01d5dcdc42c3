/*
 * Builds and runs the modal window shown while a database call is slow, choosing its texts by
 * whether the database is on a server and whether the call is a commit. The window starts with the
 * running text and swaps once to the not-answering text after notAnsweringAfterMs. It polls
 * `finished` every kPollMs to close itself. InstallServerWaitWindow registers the handler: for a
 * commit it captures the current save before showing the window, and when the user gives up it
 * keeps that save's note and then calls the setup's giveUp.
 */
#include "src/core/connection/ui/ServerWaitForm.h"

#include "src/core/helpers/ui/BusyWaitLayout.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wx::core {

namespace {

// How often the window looks whether the call has ended.
constexpr int kPollMs = 50;

// What "Rezygnacja" does, and for a commit what may have been saved.
QString serverGiveUpText(const std::optional<UncertainSave> &uncertain)
{
    // Without a commit nothing can be half-stored, so the text only warns that unsaved work is
    // lost; with one, the save's own description follows the blank line.
    if (!uncertain)
        return QStringLiteral("\"Rezygnacja\" zamyka połączenie i program; to, czego nie zapisano, "
                              "nie zostanie zapisane.");
    return QStringLiteral("Zapis został wysłany do serwera, który nie potwierdził jego przyjęcia. \"Rezygnacja\" "
                          "zamyka połączenie i program.\n\n")
           + UncertainSaveText(*uncertain);
}

QString localGiveUpText(const std::optional<UncertainSave> &uncertain)
{
    if (!uncertain)
        return QStringLiteral("\"Rezygnacja\" zamyka program; to, czego nie zapisano, nie zostanie zapisane.");
    return QStringLiteral("Zapis został przekazany do bazy danych, która nie potwierdziła jego przyjęcia. "
                          "\"Rezygnacja\" zamyka program.\n\n")
           + UncertainSaveText(*uncertain);
}

// While the wait is no longer than a long operation takes.
QString runningText(const QString &database, const std::optional<UncertainSave> &uncertain)
{
    // A server wait names no database, while a local one names it, trimmed. The %1 is filled
    // before the give-up text is appended, so a percent sign in the appended save text stays as it
    // is.
    if (db::IsOnServer(database))
        return (uncertain ? QStringLiteral("Zapis na serwerze bazy danych jeszcze trwa. Program czeka na jego "
                                           "potwierdzenie ...\n\n")
                          : QStringLiteral("Operacja na serwerze bazy danych jeszcze trwa. Program czeka na jej "
                                           "zakończenie ...\n\n"))
               + serverGiveUpText(uncertain);
    return (uncertain ? QStringLiteral("Zapis do bazy danych %1 jeszcze trwa. Program czeka na jego potwierdzenie "
                                       "...\n\n")
                      : QStringLiteral("Operacja na bazie danych %1 jeszcze trwa. Program czeka na jej zakończenie "
                                       "...\n\n"))
               .arg(database.trimmed())
           + localGiveUpText(uncertain);
}

// Past that. A local database that does not answer mostly waits on another
// program that uses it and stopped working; it lets go only once every
// program using it has ended.
QString notAnsweringText(const QString &database, const std::optional<UncertainSave> &uncertain)
{
    // Only the local text explains that another program may be holding the database; both texts
    // end with the same give-up text as the running one.
    if (db::IsOnServer(database))
        return QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n")
               + serverGiveUpText(uncertain);
    return QStringLiteral("Baza danych %1 nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\nJeśli korzysta z niej "
                          "inny program, który przestał działać, baza nie odpowie, dopóki nie zostaną zamknięte "
                          "wszystkie programy korzystające z tej bazy danych (albo nie zostanie uruchomiony ponownie "
                          "komputer).\n\n")
               .arg(database.trimmed())
           + localGiveUpText(uncertain);
}

} // namespace

// Both texts are built up front, so the later switch only swaps the label's text and resizes.
ServerWaitForm::ServerWaitForm(const QString &database, std::function<bool()> finished,
                               const std::optional<UncertainSave> &uncertain, int notAnsweringAfterMs,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_finished(std::move(finished)),
      m_notAnsweringText(notAnsweringText(database, uncertain)),
      m_text(new QLabel(runningText(database, uncertain), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)),
      m_poll(new QTimer(this)),
      m_notAnswering(new QTimer(this))
{
    setObjectName(QStringLiteral("ServerWaitForm"));
    setWindowTitle(db::IsOnServer(database) ? QStringLiteral("Oczekiwanie na serwer bazy danych")
                                            : QStringLiteral("Oczekiwanie na bazę danych"));
    setModal(true);
    LayOutBusyWait(*this, m_text, m_btnCancel, 420);

    // reject is not overridden in this class, so Escape gives the call up the same way as the
    // button.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_finished())
            accept();
    });
    // Single shot: the text changes once and stays that way until the window closes.
    m_notAnswering->setSingleShot(true);
    m_notAnswering->setInterval(notAnsweringAfterMs);
    connect(m_notAnswering, &QTimer::timeout, this, [this] {
        m_text->setText(m_notAnsweringText);
        // The longer text gets the room it needs.
        adjustSize();
    });
}

bool ServerWaitForm::Wait()
{
    // A call that has already ended returns true without showing the window.
    if (m_finished())
        return true;
    m_poll->start();
    m_notAnswering->start();
    // A loop ended from outside (the program closing on a signal) leaves the
    // dialog rejected: the call is given up.
    exec();
    m_poll->stop();
    m_notAnswering->stop();
    // Finished still counts after a give-up, so a call that ended just as the user pressed the
    // button is not treated as given up.
    return result() == QDialog::Accepted || m_finished();
}

void InstallServerWaitWindow(ServerWaitSetup setup)
{
    db::SetServerWaitHandler([setup = std::move(setup)](const QString &database, db::ServerCallKind call,
                                                        const std::function<bool()> &finished) {
        std::optional<UncertainSave> uncertain;
        // Only a commit may have been stored without an answer. Current is taken before the window
        // shows, and the desk falls back to 0 when the setup has no desk function.
        if (call == db::ServerCallKind::Commit)
            uncertain = UncertainSave::Current(setup.desk ? setup.desk() : 0);
        ServerWaitForm form(database, finished, uncertain, setup.notAnsweringAfterMs, QApplication::activeWindow());
        if (form.Wait())
            return;
        // The note is written before giveUp, so it is on disk even when giveUp ends the program.
        if (uncertain)
            UncertainSaveNote(setup.notePath).Keep(*uncertain);
        if (setup.giveUp)
            setup.giveUp(database);
    });
}

} // namespace wx::core
