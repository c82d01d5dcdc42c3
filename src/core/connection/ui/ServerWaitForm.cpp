#include "src/core/connection/ui/ServerWaitForm.h"

#include "platform/db/ServerWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);
    setMinimumWidth(420);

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
