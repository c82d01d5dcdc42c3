// A save given up while its commit waited on the server: what the cashier is
// told, from the label the save set, and the note kept for the next login.
#include "src/core/connection/UncertainSave.h"
#include "src/core/sql/SaveLabel.h"

#include "lib/base/MessageTypes.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace wx::core {
namespace {

const QDateTime kAt(QDate(2026, 12, 15), QTime(10, 42, 17));

TEST(UncertainSaveTest, TheTextNamesWhatTheSaveLabelledAndWhereToLook)
{
    // Regional settings are pinned for the duration of the test, so the expected texts do not
    // depend on the machine.
    PinnedRegionalSettings regional;
    const struct {
        const char *name;
        UncertainSave save;
        const char *text;
    } cases[] = {
        {"labelled", {QStringLiteral("dokument KP"), QStringLiteral("Stan kasy"), 2, kAt},
         "Ostatnia operacja (dokument KP, kasa nr 2, 2026-12-15 10:42) mogła zostać zapisana: zanim wprowadzisz ją "
         "ponownie, sprawdź ją w oknie „Stan kasy”."},
        // "Stan kasy" lists documents without their time: the amount tells two KPs of a day apart.
        {"labelled with its amount",
         {QStringLiteral("dokument KP"), QStringLiteral("Stan kasy"), 1, kAt, QStringLiteral("600,00 zł")},
         "Ostatnia operacja (dokument KP 600,00 zł, kasa nr 1, 2026-12-15 10:42) mogła zostać zapisana: zanim "
         "wprowadzisz ją ponownie, sprawdź ją w oknie „Stan kasy”."},
        {"unlabelled, desk unknown", {QString(), QString(), 0, kAt},
         "Ostatnia zmiana danych (2026-12-15 10:42) mogła zostać zapisana: zanim wprowadzisz ją ponownie, sprawdź, "
         "czy została zapisana."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UncertainSaveText(c.save).toStdString(), c.text) << c.name;
}

TEST(UncertainSaveTest, TheInnermostLabelOfTheThreadNamesTheSave)
{
    // With no SaveLabel alive, only the given desk and time are filled in.
    EXPECT_EQ(UncertainSave::Current(3, kAt), (UncertainSave{QString(), QString(), 3, kAt}));
    {
        const SaveLabel outer(QStringLiteral("zasilenie dewiz"), QStringLiteral("Historia zasileń i odprowadzeń"));
        {
            const SaveLabel inner(QStringLiteral("dokument KW"), QStringLiteral("Stan kasy"),
                                  QStringLiteral("1 250,50 zł"));
            const UncertainSave save = UncertainSave::Current(3, kAt);
            EXPECT_EQ(save.kind, QStringLiteral("dokument KW"));
            EXPECT_EQ(save.list, QStringLiteral("Stan kasy"));
            EXPECT_EQ(save.amount, QStringLiteral("1 250,50 zł"));
            // The time comes from the label's start, not from the `at` passed to Current.
            EXPECT_EQ(save.at, inner.Started()) << "the operation's time is when its save began";
            // A save on another thread (another desk's worker) is not this one.
            std::thread([] { EXPECT_EQ(SaveLabel::Current(), nullptr); }).join();
        }
        // Once the inner label is destroyed, the outer one names the save again, and it has no
        // amount.
        EXPECT_EQ(UncertainSave::Current(3, kAt).kind, QStringLiteral("zasilenie dewiz"));
        EXPECT_EQ(UncertainSave::Current(3, kAt).amount, QString());
    }
    EXPECT_EQ(SaveLabel::Current(), nullptr);
}

TEST(UncertainSaveTest, TheNoteIsTheOwnersOnlyAndIsShownOnceAfterTheLogin)
{
    PinnedRegionalSettings regional;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("niepotwierdzony-zapis.ini"));
    const UncertainSaveNote note(path);
    const UncertainSave save{QStringLiteral("dokument KP"), QStringLiteral("Stan kasy"), 1, kAt,
                             QStringLiteral("600,00 zł")};
    // A missing file reads as no note.
    EXPECT_EQ(note.Read(), std::nullopt);

    note.Keep(save);
    // Keep leaves no read or write bits for group or others.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(note.Read(), save);

    ScriptedMessages messages;
    // ShowOnce shows a warning made of a fixed heading followed by the same text as
    // UncertainSaveText, and then deletes the file.
    note.ShowOnce();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Program został zamknięty w trakcie zapisu, którego serwer bazy danych nie potwierdził.\n\n")
                  + UncertainSaveText(save));
    EXPECT_FALSE(QFile::exists(path));
    // With the file gone, there is nothing left to show.
    note.ShowOnce();
    EXPECT_EQ(messages.count(), 1) << "the note is shown once";
}

} // namespace
} // namespace wx::core
