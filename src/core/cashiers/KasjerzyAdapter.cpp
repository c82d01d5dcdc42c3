#include "src/core/cashiers/KasjerzyAdapter.h"

#include "lib/base/OvMsgBox.h"
#include "platform/db/DbError.h"
#include "src/core/login/HashPassword.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/helpers/OperationChecks.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/cashiers/TUprawnienia.h"

namespace wx::core {

KasjerzyAdapter::KasjerzyAdapter(IDatabase &database, const TAppParams &params, IAccessRights &rights)
    : m_db(database), m_params(params), m_rights(rights)
{
}

KasjerzyAdapter::~KasjerzyAdapter() = default;

void KasjerzyAdapter::Refresh()
{
    m_db.LoadList(m_list);
}

int KasjerzyAdapter::RowOf(int cashierId) const
{
    return m_list.fieldCount() == 0 ? -1 : m_list.locate(QStringLiteral("IDKASJERA"), cashierId);
}

void KasjerzyAdapter::BeginAdd()
{
    requireManageRight();
    CancelEdit();
    m_editing = true;
    m_editedId = -1;
    m_current = TUser();
}

std::optional<TUser> KasjerzyAdapter::BeginEdit(int cashierId)
{
    if (cashierId != m_params.Login().CashierId())
        requireManageRight();
    CancelEdit();
    TUser current;
    try {
        m_lock.emplace(m_db.LockForEdit(cashierId, current));
    } catch (const db::DbError &error) {
        notify(error.message());
        return std::nullopt;
    }
    m_editing = true;
    m_editedId = cashierId;
    m_current = current;
    return current;
}

KasjerzyAdapter::SaveOutcome KasjerzyAdapter::Save(const Input &input)
{
    if (input.login.isEmpty()) {
        notify(QStringLiteral("Nie podano identyfikatora !"));
        return SaveOutcome::MissingLogin;
    }
    if (m_db.LoginTaken(input.login, m_editedId)) {
        notify(QStringLiteral("Istnieje już kasjer o takim identyfikatorze!"));
        return SaveOutcome::DuplicateLogin;
    }
    if (input.passwordChanged && input.password != input.repeated) {
        notify(QStringLiteral("Musisz podać dwa razy takie samo hasło."));
        return SaveOutcome::PasswordMismatch;
    }
    // The name is printed on documents and the table requires one; the dialog
    // tells the user through its field validator.
    if (input.name.trimmed().isEmpty())
        return SaveOutcome::MissingName;

    TUser user = m_current;
    user.SetName(input.name);
    user.SetLogin(input.login);
    user.SetDeleted(input.blocked ? 1 : 0);
    if (input.passwordChanged)
        user.SetPassword(HashPassword(input.password));
    try {
        if (m_editedId == -1) {
            user.SetId(m_db.NewCashierId());
            m_db.Insert(user);
        } else {
            m_db.Update(*m_lock, m_editedId, user);
        }
    } catch (const db::DbError &error) {
        // The lock of a changed row went with the failed transaction: take it again.
        if (m_editedId != -1 && !(m_lock && m_lock->isActive())) {
            TUser reread;
            try {
                m_lock.emplace(m_db.LockForEdit(m_editedId, reread));
            } catch (const db::DbError &) {
                m_lock.reset();
            }
        }
        notify(error.message());
        return SaveOutcome::Failed;
    }
    m_lock.reset();
    m_editing = false;
    m_editedId = -1;
    m_lastSavedId = user.Id();
    return SaveOutcome::Saved;
}

void KasjerzyAdapter::CancelEdit()
{
    m_lock.reset(); // rolls the lock back
    m_editing = false;
    m_editedId = -1;
}

KasjerzyAdapter::DeleteOutcome KasjerzyAdapter::Delete(int cashierId)
{
    requireManageRight();
    if (MsgDlg(QStringLiteral("Czy chcesz uusunąć tego kasjera ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return DeleteOutcome::Kept;
    try {
        return m_db.DeleteOrBlock(cashierId) == KasjerzyDb::RemoveResult::Blocked ? DeleteOutcome::Blocked
                                                                                  : DeleteOutcome::Deleted;
    } catch (const db::DbError &error) {
        notify(error.message());
        return DeleteOutcome::Failed;
    }
}

void KasjerzyAdapter::RequireRightsAccess() const
{
    requireManageRight();
}

void KasjerzyAdapter::requireManageRight() const
{
    RequireRight([this](int rightId) { return m_rights.HasRight(rightId); }, TUprawnienia::kManageCashiers);
}

void KasjerzyAdapter::notify(const QString &text)
{
    MsgDlg(text, MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
}

} // namespace wx::core
