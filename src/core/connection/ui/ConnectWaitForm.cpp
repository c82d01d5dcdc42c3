/*
 * Shows a modal window while a database open is slow and polls the given `ended` check every
 * kPollMs, accepting once it holds. InstallConnectWaitWindow registers a handler with the
 * platform's open-wait hook. For each slow open, that handler builds one such window, parented to
 * the active window, and blocks in Wait until the open ends or the user gives up.
 */
#include "src/core/connection/ui/ConnectWaitForm.h"

#include "src/core/helpers/ui/BusyWaitLayout.h"
#include "platform/db/OpenWait.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wx::core {

namespace {

// How often the window looks whether the open has ended.
constexpr int kPollMs = 50;

} // namespace

ConnectWaitForm::ConnectWaitForm(const QString &database, std::function<bool()> ended, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ended(std::move(ended)),
      m_text(new QLabel(this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("ConnectWaitForm"));
    setWindowTitle(QStringLiteral("Łączenie z bazą danych"));
    setModal(true);
    m_text->setText(QStringLiteral("Trwa łączenie z bazą danych %1 ...\n\nProgram czeka najdłużej %2 s. "
                                   "\"Rezygnacja\" przerywa łączenie i zamyka program.")
                        .arg(database.trimmed())
                        .arg(db::OpenLimitSeconds(database)));
    LayOutBusyWait(*this, m_text, m_btnCancel, 420);
    // This calls done directly because reject() is overridden to do nothing; going through reject
    // would make the button do nothing as well.
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    m_poll->setInterval(kPollMs);
    // Each tick runs the check again, and accept ends exec with Accepted as soon as `ended` holds.
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_ended())
            accept();
    });
}

void ConnectWaitForm::Wait()
{
    // An open that has already ended shows no window at all.
    if (m_ended())
        return;
    m_poll->start();
    // A loop ended from outside (the program closing on a signal) gives the open up.
    exec();
    // The timer is stopped so it no longer calls `ended` once the loop has returned.
    m_poll->stop();
}

void InstallConnectWaitWindow()
{
    db::SetOpenWaitHandler([](const QString &database, const std::function<bool()> &ended) {
        ConnectWaitForm form(database, ended, QApplication::activeWindow());
        form.Wait();
    });
}

} // namespace wx::core
