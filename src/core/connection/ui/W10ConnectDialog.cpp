/*
 * Collects a server, a database path, a user and a password, and opens a db::Attachment from them
 * when "Połącz" is pressed. Connect runs the dialog modally. ConnectClick either stores the
 * attachment and accepts, or shows the error and leaves the dialog open. TakeAttachment then moves
 * the stored attachment out to the caller.
 */
#include "src/core/connection/ui/W10ConnectDialog.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "platform/db/DbError.h"
#include "src/core/connection/TDatabaseInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace wx::core {

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy)
{
    // The label takes the edit's parent, the dialog, so it lives as long as the edit does; the
    // buddy makes the label's & key move focus to the edit.
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

W10ConnectDialog::W10ConnectDialog(QWidget *parent)
    : TDefDlgForm(parent),
      m_edServer(lineEdit(this, "edServer")),
      m_edDatabase(lineEdit(this, "edDatabase")),
      m_edUser(lineEdit(this, "edUser")),
      m_edPassword(lineEdit(this, "edPassword")),
      m_btnConnect(new QPushButton(QStringLiteral("&Połącz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("W10ConnectDialog"));
    setWindowTitle(QStringLiteral("Połączenie z bazą"));
    m_edPassword->setEchoMode(QLineEdit::Password);
    m_btnConnect->setObjectName(QStringLiteral("btnConnect"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connectGuarded(m_btnConnect, &QPushButton::clicked, this, &W10ConnectDialog::ConnectClick,
                   QStringLiteral("ConnectClick"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(buddyLabel(QStringLiteral("&Serwer:"), m_edServer), m_edServer);
    fields->addRow(buddyLabel(QStringLiteral("&Baza danych:"), m_edDatabase), m_edDatabase);
    fields->addRow(buddyLabel(QStringLiteral("&Użytkownik:"), m_edUser), m_edUser);
    fields->addRow(buddyLabel(QStringLiteral("&Hasło:"), m_edPassword), m_edPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnConnect);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    m_edDatabase->setMinimumWidth(320);
}

std::optional<db::Attachment> W10ConnectDialog::Connect(QWidget *parent)
{
    W10ConnectDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // ConnectClick accepts only after it has stored an attachment, so an accepted dialog has one
    // to hand over.
    return dialog.TakeAttachment();
}

void W10ConnectDialog::ConnectClick()
{
    TDatabaseInfo database;
    database.SetHost(m_edServer->text().trimmed());
    database.SetPath(m_edDatabase->text().trimmed());
    database.SetUserName(m_edUser->text().trimmed());
    // The password is taken as typed, spaces included, while the other fields are trimmed.
    database.SetPassword(m_edPassword->text());
    try {
        m_attachment = db::Attachment::open(
            {database.GetConnectString(), database.GetUserName(), database.GetPassword(), QString()});
    } catch (const db::DbError &error) {
        // The open told why in Polish, the engine's words logged.
        ShowErrorMsg(QStringLiteral("Połączenie z bazą %1 nie zostało nawiązane.\r\n").arg(database.GetConnectString())
                     + error.message());
        // The dialog stays open with focus on the database path for another try; m_attachment
        // keeps what it held before, because the failed open assigned nothing.
        m_edDatabase->setFocus();
        return;
    }
    accept();
}

std::optional<db::Attachment> W10ConnectDialog::TakeAttachment()
{
    // std::exchange leaves the member empty, so the attachment has a single owner and a second
    // call returns nothing.
    return std::exchange(m_attachment, std::nullopt);
}

} // namespace wx::core
