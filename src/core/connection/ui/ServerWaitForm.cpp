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

QString serverWaitText(const std::optional<UncertainSave> &uncertain)
{
    const QString waiting = QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n");
    if (!uncertain)
        return waiting
               + QStringLiteral("\"Rezygnacja\" zamyka połączenie i program; to, czego nie zapisano, "
                                "nie zostanie zapisane.");
    return waiting
           + QStringLiteral("Zapis został wysłany do serwera, który nie potwierdził jego przyjęcia. \"Rezygnacja\" "
                            "zamyka połączenie i program.\n\n")
           + UncertainSaveText(*uncertain);
}

// A local database that does not answer mostly waits on another program that
// uses it and stopped working; it lets go only once every program using it has
// ended.
QString localWaitText(const QString &database, const std::optional<UncertainSave> &uncertain)
{
    const QString waiting =
        QStringLiteral("Baza danych %1 nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\nJeśli korzysta z niej "
                       "inny program, który przestał działać, baza nie odpowie, dopóki nie zostaną zamknięte "
                       "wszystkie programy korzystające z tej bazy danych (albo nie zostanie uruchomiony ponownie "
                       "komputer).\n\n")
            .arg(database.trimmed());
    if (!uncertain)
        return waiting
               + QStringLiteral("\"Rezygnacja\" zamyka program; to, czego nie zapisano, nie zostanie zapisane.");
    return waiting
           + QStringLiteral("Zapis został przekazany do bazy danych, która nie potwierdziła jego przyjęcia. "
                            "\"Rezygnacja\" zamyka program.\n\n")
           + UncertainSaveText(*uncertain);
}

} // namespace

ServerWaitForm::ServerWaitForm(const QString &database, std::function<bool()> finished,
                               const std::optional<UncertainSave> &uncertain, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_finished(std::move(finished)),
      m_text(new QLabel(db::IsOnServer(database) ? serverWaitText(uncertain) : localWaitText(database, uncertain),
                        this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("ServerWaitForm"));
    setWindowTitle(db::IsOnServer(database) ? QStringLiteral("Oczekiwanie na serwer bazy danych")
                                            : QStringLiteral("Oczekiwanie na bazę danych"));
    setModal(true);
    LayOutBusyWait(*this, m_text, m_btnCancel, 420);

    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_finished())
            accept();
    });
}

bool ServerWaitForm::Wait()
{
    if (m_finished())
        return true;
    m_poll->start();
    // A loop ended from outside (the program closing on a signal) leaves the
    // dialog rejected: the call is given up.
    exec();
    m_poll->stop();
    return result() == QDialog::Accepted || m_finished();
}

void InstallServerWaitWindow(ServerWaitSetup setup)
{
    db::SetServerWaitHandler([setup = std::move(setup)](const QString &database, db::ServerCallKind call,
                                                        const std::function<bool()> &finished) {
        std::optional<UncertainSave> uncertain;
        if (call == db::ServerCallKind::Commit)
            uncertain = UncertainSave::Current(setup.desk ? setup.desk() : 0);
        ServerWaitForm form(database, finished, uncertain, QApplication::activeWindow());
        if (form.Wait())
            return;
        if (uncertain)
            UncertainSaveNote(setup.notePath).Keep(*uncertain);
        if (setup.giveUp)
            setup.giveUp(database);
    });
}

} // namespace wx::core
