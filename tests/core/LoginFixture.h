#pragma once
// A fresh database with a few cashiers, the settings registry and the rights
// service of one workstation, and a remembered-login file of the test's own:
// what every login test starts from.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/login/LoginAdapter.h"
#include "src/core/cashiers/TUprawnienia.h"

#include "support/DatabaseTest.h"

#include <QTemporaryDir>

#include <memory>

namespace wx::test {

class LoginFixture : public DatabaseTest {
protected:
    // Stored password form of "Łódź1" (worked out independently of HashPassword).
    static constexpr auto kPolishPassword = "Łódź1";
    static constexpr auto kPolishPasswordForm = "D934C7B4C60696031BBC4E3F89BBA1B4D19BC7B3";

    static constexpr int kAdministrator = 0;
    static constexpr int kKowalski = 1; // password "Łódź1", rights 1 and 3
    static constexpr int kNowak = 2;    // no password (Null)
    static constexpr int kBlocked = 3;  // blocked, password "Łódź1"

    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<core::AttachedDatabase>(database.attach());
        params = std::make_unique<core::TAppParams>(folder.path());
        rights.SetDatabase(service.get());
        const QString form = QString::fromLatin1(kPolishPasswordForm);
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(0, 'ADMIN', 'Administrator', '%1', 0)")
                 .arg(form));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(1, 'KOWALSKI', 'Jan Kowalski', '%1', 0)")
                 .arg(form));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA) values (2, 'nowak', 'Anna Nowak')"));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(3, 'Zablokowany', 'Piotr Zablokowany', '%1', 1)")
                 .arg(form));
        rights.SaveRights(kKowalski, {core::TUprawnienia::kCancelOperation, core::TUprawnienia::kFinancialResults});
    }

    QString rememberedFile() const { return folder.filePath(QStringLiteral("w.local")); }
    core::RememberedLogin remembered() const { return core::RememberedLogin(rememberedFile()); }

    // A new login as the dialog starts one, with the remembered login read now.
    std::unique_ptr<core::LoginAdapter> newLogin()
    {
        return std::make_unique<core::LoginAdapter>(*service, *params, rights, remembered());
    }

    void setAutoLogin(bool on, int cashierId)
    {
        params->Param(core::param::kAutoLogin).SetAsBoolean(on);
        params->Param(core::param::kAutoLoginCashierId).SetAsInteger(cashierId);
    }

    QTemporaryDir folder;
    std::unique_ptr<core::AttachedDatabase> service;
    std::unique_ptr<core::TAppParams> params;
    core::TUprawnienia rights;
};

} // namespace wx::test
