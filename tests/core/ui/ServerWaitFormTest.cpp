// The window of a call that waits on the database: it first says that the
// operation is still running, and that the database does not answer only once
// the wait is longer than a killed program's hold on a local database lasts;
// it says whether giving up may leave a save stored, and giving up a commit,
// however it is given up, keeps the note for the next login.
#include "src/core/connection/ui/ServerWaitForm.h"

#include "platform/db/ServerWait.h"
#include "src/core/sql/SaveLabel.h"
#include "support/CaptionFit.h"
#include "support/HangLimit.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScreenFit.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class ServerWaitFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = db::SetServerWaitHandler({});
        install(kSaysNotAnsweringAfterMs);
    }
    void TearDown() override { db::SetServerWaitHandler(m_previous); }

    // The program's window, saying after `notAnsweringAfterMs` that the
    // database does not answer.
    void install(int notAnsweringAfterMs)
    {
        ServerWaitSetup setup;
        setup.desk = [] { return 2; };
        setup.notePath = notePath;
        setup.giveUp = [this](const QString &) { ++givenUp; };
        setup.notAnsweringAfterMs = notAnsweringAfterMs;
        InstallServerWaitWindow(std::move(setup));
        // Called here as a call that waits calls it.
        handler = db::SetServerWaitHandler({});
    }

    // Waits as a call of `kind` does, `act` acting on the window; its text.
    QString wait(db::ServerCallKind kind, const std::function<void(ServerWaitForm &)> &act,
                 const std::function<bool()> &finished = [] { return false; },
                 const QString &database = QStringLiteral("kantor:/srv/kantor/wexlor.fdb"))
    {
        QString text;
        withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<ServerWaitForm *>(window);
                ASSERT_NE(form, nullptr);
                text = form->lblText()->text();
                act(*form);
            },
            [&] {
                handler(database, kind, finished);
                return 0;
            });
        return text;
    }

    PinnedRegionalSettings regional;
    QTemporaryDir folder;
    const QString notePath = folder.filePath(QStringLiteral("niepotwierdzony-zapis.ini"));
    db::ServerWaitHandler handler;
    int givenUp = 0;

private:
    db::ServerWaitHandler m_previous;
};

TEST_F(ServerWaitFormTest, GivingUpACommitKeepsTheNoteHoweverItIsGivenUp)
{
    const struct {
        const char *how;
        std::function<void(ServerWaitForm &)> act;
    } ways[] = {
        {"Rezygnacja", [](ServerWaitForm &form) { form.btnCancel()->click(); }},
        {"Escape", [](ServerWaitForm &form) { pressKey(&form, Qt::Key_Escape); }},
        // The program closing on a termination signal dismisses the window.
        {"dismissed", [](ServerWaitForm &form) { form.done(QDialog::Rejected); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        QFile::remove(notePath);
        givenUp = 0;
        const SaveLabel saving(QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"));
        const UncertainSave expected{QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"), 2, saving.Started()};

        const QString text = wait(db::ServerCallKind::Commit, way.act);
        EXPECT_EQ(text, QStringLiteral("Zapis na serwerze bazy danych jeszcze trwa. Program czeka na jego "
                                       "potwierdzenie ...\n\n"
                                       "Zapis został wysłany do serwera, który nie potwierdził jego przyjęcia. "
                                       "\"Rezygnacja\" zamyka połączenie i program.\n\n")
                            + UncertainSaveText(expected));
        EXPECT_EQ(givenUp, 1);
        EXPECT_EQ(UncertainSaveNote(notePath).Read(), expected);
    }
}

TEST_F(ServerWaitFormTest, GivingUpAnythingElseSaysNothingWasSavedAndKeepsNoNote)
{
    const SaveLabel saving(QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"));
    const QString text = wait(db::ServerCallKind::Other, [](ServerWaitForm &form) { form.btnCancel()->click(); });
    EXPECT_EQ(text, QStringLiteral("Operacja na serwerze bazy danych jeszcze trwa. Program czeka na jej zakończenie "
                                   "...\n\n"
                                   "\"Rezygnacja\" zamyka połączenie i program; to, czego nie zapisano, nie zostanie "
                                   "zapisane."));
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(QFile::exists(notePath));
}

TEST_F(ServerWaitFormTest, ACommitThatEndsByItselfClosesTheWindowWithoutANote)
{
    bool answered = false;
    wait(db::ServerCallKind::Commit, [&](ServerWaitForm &) { answered = true; }, [&] { return answered; });
    EXPECT_EQ(givenUp, 0);
    EXPECT_FALSE(QFile::exists(notePath));
}

// A long operation looks the same as a database that does not answer: the
// window first says that the operation runs and the program waits, and only
// past the time a killed program's hold on a local database lasts that the
// database (the server) does not answer and, for a local one, what lets it go
// when another program stopped working. Both texts fit the till's screen whole
// with "Rezygnacja" in sight, and the give-up closes the program and keeps
// the note of a commit.
TEST_F(ServerWaitFormTest, TheWindowSaysTheOperationRunsThenPastTheHoldOfAKilledProgramThatTheDatabaseDoesNotAnswer)
{
    // The program's own threshold outlasts the longest release of a killed program's hold measured (10.5 s).
    EXPECT_GT(kSaysNotAnsweringAfterMs + db::kQuietServerWaitMs, 10500);
    install(300);
    const QString local = QStringLiteral("/var/lib/kantor/wexlor.fdb");
    const QString server = QStringLiteral("kantor:/srv/kantor/wexlor.fdb");
    const SaveLabel saving(QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"));
    const UncertainSave expected{QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"), 2, saving.Started()};
    const QString localStopped =
        QStringLiteral("Baza danych /var/lib/kantor/wexlor.fdb nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n"
                       "Jeśli korzysta z niej inny program, który przestał działać, baza nie odpowie, dopóki nie "
                       "zostaną zamknięte wszystkie programy korzystające z tej bazy danych (albo nie zostanie "
                       "uruchomiony ponownie komputer).\n\n");
    const QString localNothingSaved =
        QStringLiteral("\"Rezygnacja\" zamyka program; to, czego nie zapisano, nie zostanie zapisane.");
    const QString localMaybeSaved = QStringLiteral("Zapis został przekazany do bazy danych, która nie potwierdziła "
                                                   "jego przyjęcia. \"Rezygnacja\" zamyka program.\n\n")
                                    + UncertainSaveText(expected);
    const QString serverNothingSaved = QStringLiteral("\"Rezygnacja\" zamyka połączenie i program; to, czego nie "
                                                      "zapisano, nie zostanie zapisane.");
    const QString serverMaybeSaved = QStringLiteral("Zapis został wysłany do serwera, który nie potwierdził jego "
                                                    "przyjęcia. \"Rezygnacja\" zamyka połączenie i program.\n\n")
                                     + UncertainSaveText(expected);
    const QString serverSilent = QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n");
    const struct {
        const char *name;
        QString database;
        db::ServerCallKind kind;
        QString title;
        QString first;
        QString later;
    } cases[] = {
        {"local, other", local, db::ServerCallKind::Other, QStringLiteral("Oczekiwanie na bazę danych"),
         QStringLiteral("Operacja na bazie danych /var/lib/kantor/wexlor.fdb jeszcze trwa. Program czeka na jej "
                        "zakończenie ...\n\n")
             + localNothingSaved,
         localStopped + localNothingSaved},
        {"local, commit", local, db::ServerCallKind::Commit, QStringLiteral("Oczekiwanie na bazę danych"),
         QStringLiteral("Zapis do bazy danych /var/lib/kantor/wexlor.fdb jeszcze trwa. Program czeka na jego "
                        "potwierdzenie ...\n\n")
             + localMaybeSaved,
         localStopped + localMaybeSaved},
        {"server, other", server, db::ServerCallKind::Other, QStringLiteral("Oczekiwanie na serwer bazy danych"),
         QStringLiteral("Operacja na serwerze bazy danych jeszcze trwa. Program czeka na jej zakończenie ...\n\n")
             + serverNothingSaved,
         serverSilent + serverNothingSaved},
        {"server, commit", server, db::ServerCallKind::Commit, QStringLiteral("Oczekiwanie na serwer bazy danych"),
         QStringLiteral("Zapis na serwerze bazy danych jeszcze trwa. Program czeka na jego potwierdzenie ...\n\n")
             + serverMaybeSaved,
         serverSilent + serverMaybeSaved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(notePath);
        givenUp = 0;
        QString title;
        QString later;
        QStringList firstMisfits;
        QStringList laterMisfits;
        bool cancelShown = false;
        const QString first = wait(
            c.kind,
            [&](ServerWaitForm &form) {
                title = form.windowTitle();
                firstMisfits = WindowMisfits(form) + CaptionsCutShort(form);
                const QDeadlineTimer patience(test::kHangLimitMs);
                while (form.lblText()->text() == c.first && !patience.hasExpired())
                    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
                later = form.lblText()->text();
                laterMisfits = WindowMisfits(form) + CaptionsCutShort(form);
                cancelShown = form.btnCancel()->isVisible() && form.btnCancel()->text() == QStringLiteral("Rezygnacja");
                form.btnCancel()->click();
            },
            [] { return false; }, c.database);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(later, c.later);
        EXPECT_TRUE(firstMisfits.isEmpty()) << qPrintable(firstMisfits.join('\n'));
        EXPECT_TRUE(laterMisfits.isEmpty()) << qPrintable(laterMisfits.join('\n'));
        EXPECT_TRUE(cancelShown);
        EXPECT_EQ(givenUp, 1);
        EXPECT_EQ(UncertainSaveNote(notePath).Read().has_value(), c.kind == db::ServerCallKind::Commit);
    }
}

} // namespace
