#pragma once
// "Połączenie z bazą": the user names a database of the older program
// generation (server and path; no server opens a file on this computer) and
// logs in. "Połącz" opens the connection; when the server refuses, its message
// is shown and the dialog stays for another try.

#include "lib/widgets/TDefDlgForm.h"
#include "platform/db/Attachment.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace wx::core {

class W10ConnectDialog : public TDefDlgForm {
    Q_OBJECT
public:
    explicit W10ConnectDialog(QWidget *parent = nullptr);

    // Shows the dialog modally: the open connection, or nothing when the user
    // cancelled.
    static std::optional<db::Attachment> Connect(QWidget *parent = nullptr);

    // "Połącz": opens the named database and closes with OK, or tells why not.
    void ConnectClick();
    // The connection opened by ConnectClick; nothing before.
    std::optional<db::Attachment> TakeAttachment();

    QLineEdit *edServer() const { return m_edServer; }
    QLineEdit *edDatabase() const { return m_edDatabase; }
    QLineEdit *edUser() const { return m_edUser; }
    QLineEdit *edPassword() const { return m_edPassword; }
    QPushButton *btnConnect() const { return m_btnConnect; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    QLineEdit *m_edServer;
    QLineEdit *m_edDatabase;
    QLineEdit *m_edUser;
    QLineEdit *m_edPassword;
    QPushButton *m_btnConnect;
    QPushButton *m_btnCancel;
    std::optional<db::Attachment> m_attachment;
};

} // namespace wx::core
