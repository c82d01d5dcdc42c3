#include "src/core/settings/LoginState.h"
#include "src/core/settings/ProgramFolders.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace wx::core;

TEST(LoginStateTest, ChangesAreAnnouncedInTheOrderTheyHappen)
{
    LoginState login;
    QStringList announced;
    QObject::connect(&login, &LoginState::DeskNoChanged,
                     [&](int deskNo) { announced << QStringLiteral("number %1").arg(deskNo); });
    QObject::connect(&login, &LoginState::WorkDayChanged, [&](int state, const QDate &day) {
        announced << QStringLiteral("day %1 %2").arg(state).arg(day.toString(Qt::ISODate));
    });
    QObject::connect(&login, &LoginState::CashierNameChanged,
                     [&](const QString &name) { announced << "cashier " + name; });
    QObject::connect(&login, &LoginState::POSCaptionChanged,
                     [&](const QString &caption) { announced << "desk " + caption; });

    EXPECT_TRUE(login.WorkDate().isNull());
    EXPECT_EQ(login.DeskNo(), 0);
    login.SetDeskNo(3);
    login.SetDeskNo(3); // the same number is no change
    login.SetStationName("KASA-PRZY-OKNIE");
    login.SetWorkDate(QDate(2024, 5, 6));
    login.SetDayState(1);
    login.SetCashierName("Anna Nowak");
    login.SetCashierId(7);
    login.SetLoggedIn(true);

    const QStringList expected = {"number 3", "desk 3", "day 0 2024-05-06", "day 1 2024-05-06", "cashier Anna Nowak"};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(login.StationName(), "KASA-PRZY-OKNIE");
    EXPECT_EQ(login.CashierId(), 7);
    EXPECT_TRUE(login.LoggedIn());
}

TEST(ProgramFoldersTest, EveryFolderLiesBesideTheExecutableAndEndsWithASlash)
{
    for (const QString &exe : {QStringLiteral("/opt/kantor"), QStringLiteral("/opt/kantor/")}) {
        const ProgramFolders folders(exe);
        EXPECT_EQ(folders.AppFolder(), "/opt/kantor/") << exe.toStdString();
        EXPECT_EQ(folders.ResourceFolder(), "/opt/kantor/resource/");
        EXPECT_EQ(folders.HtmlFolder(), "/opt/kantor/resource/html/");
        EXPECT_EQ(folders.LocalFolder(), "/opt/kantor/local/");
        EXPECT_EQ(folders.ReportFolder(), "/opt/kantor/raporty/");
    }
}
