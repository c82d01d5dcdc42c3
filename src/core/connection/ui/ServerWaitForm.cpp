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

} // namespace

ServerWaitForm::ServerWaitForm(std::function<bool()> finished, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_finished(std::move(finished)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("ServerWaitForm"));
    setWindowTitle(QStringLiteral("Oczekiwanie na serwer bazy danych"));
    setModal(true);
    auto *text = new QLabel(QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n"
                                           "\"Rezygnacja\" zamyka połączenie i program; to, czego nie zapisano, "
                                           "nie zostanie zapisane."),
                            this);
    LayOutBusyWait(*this, text, m_btnCancel, 420);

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

void InstallServerWaitWindow(std::function<void()> giveUp)
{
    db::SetServerWaitHandler([giveUp = std::move(giveUp)](const std::function<bool()> &finished) {
        ServerWaitForm form(finished, QApplication::activeWindow());
        if (!form.Wait() && giveUp)
            giveUp();
    });
}

} // namespace wx::core
