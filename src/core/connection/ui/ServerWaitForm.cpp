#include "src/core/connection/ui/ServerWaitForm.h"

#include "src/core/helpers/ui/BusyWaitLayout.h"
#include "platform/db/ServerWait.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wx::core {

namespace {

// How often the window looks whether the call has ended.
constexpr int kPollMs = 50;

QString waitText(const std::optional<UncertainSave> &uncertain)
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

} // namespace

ServerWaitForm::ServerWaitForm(std::function<bool()> finished, const std::optional<UncertainSave> &uncertain,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_finished(std::move(finished)),
      m_text(new QLabel(waitText(uncertain), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("ServerWaitForm"));
    setWindowTitle(QStringLiteral("Oczekiwanie na serwer bazy danych"));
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
    db::SetServerWaitHandler([setup = std::move(setup)](db::ServerCallKind call, const std::function<bool()> &finished) {
        std::optional<UncertainSave> uncertain;
        if (call == db::ServerCallKind::Commit)
            uncertain = UncertainSave::Current(setup.desk ? setup.desk() : 0);
        ServerWaitForm form(finished, uncertain, QApplication::activeWindow());
        if (form.Wait())
            return;
        if (uncertain)
            UncertainSaveNote(setup.notePath).Keep(*uncertain);
        if (setup.giveUp)
            setup.giveUp();
    });
}

} // namespace wx::core
