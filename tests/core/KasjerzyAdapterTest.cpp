#include "src/core/cashiers/KasjerzyAdapter.h"

#include "CashierAdminFixture.h"

#include "lib/base/Exceptions.h"
#include "platform/db/DbError.h"
#include "src/core/login/HashPassword.h"

#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

const QString kNoRight = QStringLiteral("Brak uprawnień do wykonania operacji !");

class KasjerzyAdapterTest : public test::CashierAdminFixture {
protected:
    void SetUp() override
    {
        CashierAdminFixture::SetUp();
        logIn(kAdministrator);
        adapter = std::make_unique<KasjerzyAdapter>(*service, *params, rights);
    }

    static KasjerzyAdapter::Input newCashier(const QString &login, const QString &password = QStringLiteral("tajne"))
    {
        KasjerzyAdapter::Input input;
        input.name = QStringLiteral("Ewa Nowa");
        input.login = login;
        input.passwordChanged = true;
        input.password = password;
        input.repeated = password;
        return input;
    }

    // The input of the dialog opened on the cashier, nothing touched.
    KasjerzyAdapter::Input unchanged(const TUser &user)
    {
        KasjerzyAdapter::Input input;
        input.name = user.Name();
        input.login = user.Login();
        input.blocked = user.IsDeleted();
        return input;
    }

    ScriptedMessages messages;
    std::unique_ptr<KasjerzyAdapter> adapter;
};

TEST_F(KasjerzyAdapterTest, ListsEveryCashierButTheAdministratorByName)
{
    adapter->Refresh();
    const db::RowSet &list = adapter->List();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.value(0, QStringLiteral("NAZWA")).toString(), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(list.value(1, QStringLiteral("NAZWA")).toString(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(list.value(2, QStringLiteral("NAZWA")).toString(), QStringLiteral("Piotr Zablokowany"));
    EXPECT_EQ(adapter->RowOf(kAdministrator), -1);
    EXPECT_EQ(adapter->RowOf(kKowalski), 1);
}

TEST_F(KasjerzyAdapterTest, NewCashierGetsTheNextIdAndOnlyTheHashedPassword)
{
    adapter->BeginAdd();
    EXPECT_EQ(adapter->EditedId(), -1);
    ASSERT_EQ(adapter->Save(newCashier(QStringLiteral("ewa"))), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_FALSE(adapter->Editing());
    EXPECT_EQ(messages.count(), 0);

    const auto ewa = stored(4);
    ASSERT_TRUE(ewa);
    EXPECT_EQ(ewa->Name(), QStringLiteral("Ewa Nowa"));
    EXPECT_EQ(ewa->Login(), QStringLiteral("ewa"));
    EXPECT_EQ(ewa->Deleted(), 0);
    EXPECT_EQ(ewa->Password(), HashPassword(QStringLiteral("tajne")));
    EXPECT_NE(ewa->Password(), QStringLiteral("tajne"));
    EXPECT_TRUE(ewa->CheckPassword(QStringLiteral("tajne")));
}

TEST_F(KasjerzyAdapterTest, NewCashierWithoutPasswordGetsTheFormOfTheEmptyOne)
{
    adapter->BeginAdd();
    ASSERT_EQ(adapter->Save(newCashier(QStringLiteral("ewa"), QString())), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_EQ(stored(4)->Password(), HashPassword(QString()));
}

TEST_F(KasjerzyAdapterTest, FirstCashierOfAFreshDatabaseGetsIdOne)
{
    exec(QStringLiteral("delete from KASJERZY where IDKASJERA > 0"));
    adapter->BeginAdd();
    ASSERT_EQ(adapter->Save(newCashier(QStringLiteral("ewa"))), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_TRUE(stored(1));
}

TEST_F(KasjerzyAdapterTest, RefusedInputKeepsTheDialogOpenAndWritesNothing)
{
    struct Case {
        const char *what;
        QString login;
        QString password, repeated;
        QString name;
        KasjerzyAdapter::SaveOutcome outcome;
        QString message; // empty: the dialog's validator tells
    };
    const Case cases[] = {
        {"no login", QString(), "a", "a", "Ewa", KasjerzyAdapter::SaveOutcome::MissingLogin,
         QStringLiteral("Nie podano identyfikatora !")},
        {"login of another in other case", QStringLiteral("kOwAlSkI"), "a", "a", "Ewa",
         KasjerzyAdapter::SaveOutcome::DuplicateLogin, QStringLiteral("Istnieje już kasjer o takim identyfikatorze!")},
        {"the administrator's login", QStringLiteral("admin"), "a", "a", "Ewa",
         KasjerzyAdapter::SaveOutcome::DuplicateLogin, QStringLiteral("Istnieje już kasjer o takim identyfikatorze!")},
        {"passwords differ in letter case", QStringLiteral("ewa"), "tajne", "TAJNE", "Ewa",
         KasjerzyAdapter::SaveOutcome::PasswordMismatch, QStringLiteral("Musisz podać dwa razy takie samo hasło.")},
        {"no name", QStringLiteral("ewa"), "a", "a", "  ", KasjerzyAdapter::SaveOutcome::MissingName, QString()},
    };
    adapter->BeginAdd();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KasjerzyAdapter::Input input = newCashier(c.login);
        input.password = c.password;
        input.repeated = c.repeated;
        input.name = c.name;
        const int before = messages.count();
        EXPECT_EQ(adapter->Save(input), c.outcome);
        EXPECT_TRUE(adapter->Editing());
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.count(), before);
        } else {
            ASSERT_EQ(messages.count(), before + 1);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().type, MsgDlgType::Information);
            EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
        }
    }
    EXPECT_FALSE(stored(4));
}

TEST_F(KasjerzyAdapterTest, ChangeKeepsOrReplacesThePasswordForm)
{
    const QString original = QString::fromLatin1(kPolishPasswordForm);

    // Own login unchanged (or in another letter case) is accepted; the password stays.
    std::optional<TUser> kowalski = adapter->BeginEdit(kKowalski);
    ASSERT_TRUE(kowalski);
    EXPECT_EQ(adapter->EditedId(), kKowalski);
    KasjerzyAdapter::Input input = unchanged(*kowalski);
    input.login = QStringLiteral("Kowalski");
    input.name = QStringLiteral("Jan Kowalski-Nowy");
    input.blocked = true;
    ASSERT_EQ(adapter->Save(input), KasjerzyAdapter::SaveOutcome::Saved);
    auto row = stored(kKowalski);
    EXPECT_EQ(row->Login(), QStringLiteral("Kowalski"));
    EXPECT_EQ(row->Name(), QStringLiteral("Jan Kowalski-Nowy"));
    EXPECT_EQ(row->Deleted(), 1);
    EXPECT_EQ(row->Password(), original);

    // Typing and clearing the password stores the form of the empty one.
    kowalski = adapter->BeginEdit(kKowalski);
    input = unchanged(*kowalski);
    input.passwordChanged = true;
    ASSERT_EQ(adapter->Save(input), KasjerzyAdapter::SaveOutcome::Saved);
    row = stored(kKowalski);
    EXPECT_EQ(row->Password(), HashPassword(QString()));
    EXPECT_TRUE(row->CheckPassword(QString()));
    EXPECT_EQ(row->Deleted(), 1);

    // A cashier without a stored password keeps the Null.
    const std::optional<TUser> nowak = adapter->BeginEdit(kNowak);
    ASSERT_EQ(adapter->Save(unchanged(*nowak)), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_FALSE(stored(kNowak)->Password());
}

TEST_F(KasjerzyAdapterTest, WithoutRightFiveOnlyTheOwnRecordMayBeChanged)
{
    logIn(kKowalski); // rights 1 and 3
    struct Case {
        const char *what;
        std::function<void()> operation;
    };
    const Case refused[] = {
        {"add", [&] { adapter->BeginAdd(); }},
        {"change another", [&] { adapter->BeginEdit(kNowak); }},
        {"remove", [&] { adapter->Delete(kNowak); }},
        {"rights", [&] { adapter->RequireRightsAccess(); }},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        const int before = messages.count();
        EXPECT_THROW(c.operation(), SilentAbort);
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, kNoRight);
        EXPECT_FALSE(adapter->Editing());
    }
    EXPECT_TRUE(stored(kNowak));

    const std::optional<TUser> own = adapter->BeginEdit(kKowalski);
    ASSERT_TRUE(own);
    KasjerzyAdapter::Input input = unchanged(*own);
    input.name = QStringLiteral("Jan K.");
    EXPECT_EQ(adapter->Save(input), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_EQ(stored(kKowalski)->Name(), QStringLiteral("Jan K."));

    // Granted right 5, the cashier manages the others.
    rights.SaveRights(kKowalski, {TUprawnienia::kManageCashiers});
    rights.SetCashier(kKowalski);
    EXPECT_NO_THROW(adapter->RequireRightsAccess());
    EXPECT_TRUE(adapter->BeginEdit(kNowak));
}

TEST_F(KasjerzyAdapterTest, RemovingDeletesAnUnusedCashierWithTheirRights)
{
    rights.SaveRights(kBlocked, {1, 2, 5});
    messages.answer(kMrYes);
    EXPECT_EQ(adapter->Delete(kBlocked), KasjerzyAdapter::DeleteOutcome::Deleted);
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy chcesz uusunąć tego kasjera ?"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_EQ(messages.last().buttons, MsgDlgBtn::Yes | MsgDlgBtn::No);
    EXPECT_FALSE(stored(kBlocked));
    EXPECT_TRUE(rights.GetRights(kBlocked).isEmpty());

    // The next cashier gets the freed id and none of the old rights.
    adapter->BeginAdd();
    ASSERT_EQ(adapter->Save(newCashier(QStringLiteral("ewa"))), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_EQ(stored(kBlocked)->Login(), QStringLiteral("ewa"));
    EXPECT_TRUE(rights.GetRights(kBlocked).isEmpty());
}

TEST_F(KasjerzyAdapterTest, NewCashierDoesNotInheritRightsLeftUnderTheirId)
{
    // Rows an earlier removal left behind.
    exec(QStringLiteral("insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (4, 5)"));
    adapter->BeginAdd();
    ASSERT_EQ(adapter->Save(newCashier(QStringLiteral("ewa"))), KasjerzyAdapter::SaveOutcome::Saved);
    EXPECT_TRUE(stored(4));
    EXPECT_TRUE(rights.GetRights(4).isEmpty());
}

TEST_F(KasjerzyAdapterTest, RemovingACashierWithTransactionsOnlyBlocksThem)
{
    recordTransaction(kKowalski);
    messages.answer(kMrNo);
    EXPECT_EQ(adapter->Delete(kKowalski), KasjerzyAdapter::DeleteOutcome::Kept);
    EXPECT_EQ(stored(kKowalski)->Deleted(), 0);

    messages.answer(kMrYes);
    EXPECT_EQ(adapter->Delete(kKowalski), KasjerzyAdapter::DeleteOutcome::Blocked);
    const auto row = stored(kKowalski);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Deleted(), 1);
    EXPECT_EQ(row->Password(), QString::fromLatin1(kPolishPasswordForm));
    EXPECT_EQ(rights.GetRights(kKowalski), (QList<int>{1, 3}));
}

TEST_F(KasjerzyAdapterTest, AdministratorAccountCannotBeRemovedBlockedOrRenumbered)
{
    rights.SaveRights(kAdministrator, {1});
    KasjerzyDb db(*service);
    EXPECT_THROW(db.DeleteOrBlock(kAdministrator), db::DbError);
    EXPECT_EQ(rights.GetRights(kAdministrator), QList<int>{1}); // rolled back with the row

    recordTransaction(kAdministrator);
    EXPECT_THROW(db.DeleteOrBlock(kAdministrator), db::DbError);

    TUser admin;
    db::Transaction lock = db.LockForEdit(kAdministrator, admin);
    admin.SetId(9);
    EXPECT_THROW(db.Update(lock, kAdministrator, admin), db::DbError);
    lock.rollback();

    // Through the adapter the refusal reaches the user as the data error.
    messages.answer(kMrYes);
    EXPECT_EQ(adapter->Delete(kAdministrator), KasjerzyAdapter::DeleteOutcome::Failed);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("ADMIN_ACCOUNT"), Qt::CaseInsensitive)
                || messages.last().text.contains(QStringLiteral("Konto administratora")));

    const auto row = stored(kAdministrator);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Deleted(), 0);
}

TEST_F(KasjerzyAdapterTest, ACashierDeletedByAnotherWorkstationIsReportedNotEdited)
{
    exec(QStringLiteral("delete from KASJERZY where IDKASJERA = %1").arg(kNowak));
    EXPECT_FALSE(adapter->BeginEdit(kNowak));
    EXPECT_FALSE(adapter->Editing());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Tego kasjera nie ma już w bazie danych: usunięto go na innym stanowisku."));
}

TEST_F(KasjerzyAdapterTest, RecordUnderEditIsLockedAgainstAnotherWorkstation)
{
    ASSERT_TRUE(adapter->BeginEdit(kNowak));

    AttachedDatabase otherConnection(database.attach());
    KasjerzyAdapter other(otherConnection, *params, rights);
    EXPECT_FALSE(other.BeginEdit(kNowak));
    EXPECT_FALSE(other.Editing());
    EXPECT_EQ(messages.count(), 1);

    adapter->CancelEdit();
    EXPECT_TRUE(other.BeginEdit(kNowak));
}

} // namespace
