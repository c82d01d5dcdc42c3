// The window of a call that waits on a silent database server: it says
// whether giving up may leave a save stored, and giving up a commit, however
// it is given up, keeps the note for the next login.
#include "src/core/connection/ui/ServerWaitForm.h"

#include "platform/db/ServerWait.h"
#include "src/core/sql/SaveLabel.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScreenFit.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class ServerWaitFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerWaitSetup setup;
        setup.desk = [] { return 2; };
        setup.notePath = notePath;
        setup.giveUp = [this](const QString &) { ++givenUp; };
        m_previous = db::SetServerWaitHandler({});
        InstallServerWaitWindow(std::move(setup));
        // Called here as a call to a silent server calls it.
        handler = db::SetServerWaitHandler({});
    }
    void TearDown() override { db::SetServerWaitHandler(m_previous); }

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
        EXPECT_EQ(text, QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n"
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
    EXPECT_EQ(text, QStringLiteral("Serwer bazy danych nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n"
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

// A local database that does not answer: the window says what lets it go when
// another program that uses it stopped working and, for a commit, what may
// have been saved; its give-up closes the program as a server's does and
// keeps the same note.
TEST_F(ServerWaitFormTest, ALocalDatabaseThatDoesNotAnswerIsShownAndGivenUpAsAServer)
{
    const QString database = QStringLiteral("/var/lib/kantor/wexlor.fdb");
    const QString waiting =
        QStringLiteral("Baza danych /var/lib/kantor/wexlor.fdb nie odpowiada. Trwa oczekiwanie na odpowiedź ...\n\n"
                       "Jeśli korzysta z niej inny program, który przestał działać, baza nie odpowie, dopóki nie "
                       "zostaną zamknięte wszystkie programy korzystające z tej bazy danych (albo nie zostanie "
                       "uruchomiony ponownie komputer).\n\n");
    const SaveLabel saving(QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"));
    const UncertainSave expected{QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"), 2, saving.Started()};
    const struct {
        db::ServerCallKind kind;
        QString text;
        bool noted;
    } cases[] = {
        {db::ServerCallKind::Other,
         waiting + QStringLiteral("\"Rezygnacja\" zamyka program; to, czego nie zapisano, nie zostanie zapisane."),
         false},
        {db::ServerCallKind::Commit,
         waiting
             + QStringLiteral("Zapis został przekazany do bazy danych, która nie potwierdziła jego przyjęcia. "
                              "\"Rezygnacja\" zamyka program.\n\n")
             + UncertainSaveText(expected),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.noted ? "commit" : "other");
        QFile::remove(notePath);
        givenUp = 0;
        QString title;
        QStringList misfits;
        const QString text = wait(
            c.kind,
            [&](ServerWaitForm &form) {
                title = form.windowTitle();
                misfits = WindowMisfits(form);
                form.btnCancel()->click();
            },
            [] { return false; }, database);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(title, QStringLiteral("Oczekiwanie na bazę danych"));
        EXPECT_TRUE(misfits.isEmpty()) << qPrintable(misfits.join('\n'));
        EXPECT_EQ(givenUp, 1);
        EXPECT_EQ(UncertainSaveNote(notePath).Read().has_value(), c.noted);
    }
}

} // namespace
