#pragma once
// A fresh embedded database behind the program's database service, the settings
// registry and a TSystemTools over them whose connection hooks record what they
// did; questions are answered by a script.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/tools/TSystemTools.h"

#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace wx::test {

class SystemToolsFixture : public ::testing::Test {
protected:
    static constexpr auto kComputer = "KASA-1";

    SystemToolsFixture() : service(database.params()), params(appFolder.path())
    {
        service.Connect();
        params.Login().SetDeskNo(1);
        params.LoadAll(service);
    }

    tools::TSystemTools::Setup setup() const
    {
        tools::TSystemTools::Setup s;
        s.connection = database.params();
        s.computerName = QString::fromLatin1(kComputer);
        s.backupTool = QStringLiteral("/usr/bin/gbak");
        s.backupToolAlternative = QStringLiteral("/no/such/gbak");
        return s;
    }

    tools::TSystemTools::Hooks hooks()
    {
        tools::TSystemTools::Hooks h;
        h.closeConnection = [this](bool) {
            ++closes;
            service.Disconnect();
        };
        h.openConnection = [this] {
            ++opens;
            service.Connect();
        };
        h.quitApplication = [this] { ++quits; };
        h.hasRight = [this](int right) { return rights.contains(right); };
        h.now = [] { return QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9)); };
        h.chooseFolder = [this](QString &folder) {
            ++folderQuestions;
            if (chosenFolder.isEmpty())
                return false;
            folder = chosenFolder;
            return true;
        };
        return h;
    }

    tools::TSystemTools &tools()
    {
        if (!m_tools)
            m_tools = std::make_unique<tools::TSystemTools>(service, params, setup(), hooks());
        return *m_tools;
    }
    // Made again with other setup or hooks.
    tools::TSystemTools &toolsWith(tools::TSystemTools::Setup s, tools::TSystemTools::Hooks h)
    {
        m_tools = std::make_unique<tools::TSystemTools>(service, params, std::move(s), std::move(h));
        return *m_tools;
    }

    void exec(const QString &sql) { executeCommitted(service.GetConnection(), sql); }

    // This workstation at desk 1, running, and another one at desk 3.
    void addWorkstations()
    {
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('ZAPLECZE', 3, 0)"));
        params.Login().SetStationName(QString::fromLatin1(kComputer));
    }
    // The desk number of this workstation's row.
    int storedDesk() { return core::TTerminaleDb(service).GetTerminal(QString::fromLatin1(kComputer))->NRKASY; }
    QVariant value(const QString &sql) { return service.GetSqlHelper().SelectValue(sql); }

    TemporaryAppLog appLog;
    QTemporaryDir appFolder;
    TestDatabase database;
    core::AttachedDatabase service;
    core::TAppParams params;
    ScriptedMessages messages;
    QList<int> rights{7};
    QString chosenFolder;
    int closes = 0;
    int opens = 0;
    int quits = 0;
    int folderQuestions = 0;

private:
    std::unique_ptr<tools::TSystemTools> m_tools;
};

} // namespace wx::test
