#pragma once
// What the cashier administration does, without its windows: the list of the
// office's cashiers (the administrator is never listed), adding, changing,
// removing or blocking them, and who may do which. Adding, removing, changing
// another cashier and editing rights need right 5; every cashier may change
// their own record. Passwords are stored only in their HashPassword form.
//
// Questions and notices go through the message routines; a data error (a lock
// conflict, the administrator account's trigger) is shown to the user and the
// operation ends without a change.

#include "src/core/cashiers/KasjerzyDb.h"
#include "src/core/login/TUser.h"

#include <optional>

namespace wx::core {

class IAccessRights;
class TAppParams;

class KasjerzyAdapter {
public:
    // What the edit dialog hands over when "Gotowe" is pressed.
    struct Input {
        QString name;
        QString login;
        bool blocked = false;
        // The password fields were touched (always so for a new cashier).
        bool passwordChanged = false;
        QString password;
        QString repeated;
    };
    enum class SaveOutcome { Saved, MissingLogin, DuplicateLogin, PasswordMismatch, MissingName, Failed };
    enum class DeleteOutcome { Kept, Deleted, Blocked, Failed };

    KasjerzyAdapter(IDatabase &database, const TAppParams &params, IAccessRights &rights);
    // Rolls back an edit still open.
    ~KasjerzyAdapter();
    KasjerzyAdapter(const KasjerzyAdapter &) = delete;
    KasjerzyAdapter &operator=(const KasjerzyAdapter &) = delete;

    // The list as last read: IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY by name.
    const db::RowSet &List() const { return m_list; }
    void Refresh();
    // The cashier's row in List(); -1 when not listed.
    int RowOf(int cashierId) const;

    // Starts a new cashier: needs right 5 (else the silent abort after the notice).
    void BeginAdd();
    // Starts changing the cashier: right 5 unless it is the logged-in cashier's own
    // record. The row is read afresh and locked until Save or CancelEdit; nothing
    // when it cannot be locked (the user was told).
    std::optional<TUser> BeginEdit(int cashierId);
    // -1 while adding, the cashier's id while changing.
    int EditedId() const { return m_editedId; }
    bool Editing() const { return m_editing; }
    // Checks the input in the dialog's order (login given, login free, the two
    // passwords equal, name given), telling the user what is wrong (all but the
    // missing name, which the dialog's validator reports), then writes the
    // cashier. Ends the edit only when Saved.
    SaveOutcome Save(const Input &input);
    void CancelEdit();
    // The id of the cashier last saved; -1 before the first save.
    int LastSavedId() const { return m_lastSavedId; }

    // Right 5, then "Czy chcesz uusunąć tego kasjera ?"; deletes the cashier with
    // their rights, or blocks one who recorded transactions.
    DeleteOutcome Delete(int cashierId);
    // The rights window needs right 5.
    void RequireRightsAccess() const;

private:
    void requireManageRight() const;
    // "Nie podano identyfikatora !" and the like: information, single "Anuluj".
    static void notify(const QString &text);

    KasjerzyDb m_db;
    const TAppParams &m_params;
    IAccessRights &m_rights;
    db::RowSet m_list;
    bool m_editing = false;
    int m_editedId = -1;
    int m_lastSavedId = -1;
    TUser m_current; // the record as read when the edit began
    std::optional<db::Transaction> m_lock;
};

} // namespace wx::core
