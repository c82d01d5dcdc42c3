#pragma once
// The login fixture's cashiers, seen by the cashier administration: helpers that
// log a cashier in and read a cashier's stored row back.

#include "LoginFixture.h"

#include "src/core/login/TLoginHelper.h"

namespace wx::test {

class CashierAdminFixture : public LoginFixture {
protected:
    void logIn(int cashierId)
    {
        params->Login().SetCashierId(cashierId);
        params->Login().SetLoggedIn(true);
        rights.SetCashier(cashierId);
    }

    // The stored row; nothing when the cashier is not in the table.
    std::unique_ptr<core::TUser> stored(int cashierId) { return core::TLoginHelper(*service).GetUserById(cashierId); }

    // A transaction line recorded by the cashier.
    void recordTransaction(int cashierId, int trid = 1)
    {
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, NRKASJERA, TRID) "
                            "values ('2024-03-04', 1, %1, 1, 1, 'USD', %2, %1)")
                 .arg(trid)
                 .arg(cashierId));
    }
};

} // namespace wx::test
