// What the cashier is told of a file read in part.

#include "lib/base/DamagedFileNotice.h"

#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DamagedFileNotice, NamesTheLinesShortAndWithoutControlCharacters)
{
    QList<wx::UnreadLine> lines{{3, QStringLiteral("[kopia")}, {4, QStringLiteral("pa") + QChar(0) + "th=/a.fdb"}};
    EXPECT_EQ(wx::describeUnreadLines(lines), QStringLiteral("wiersz 3 („[kopia”), wiersz 4 („pa?th=/a.fdb”)"));

    lines = {{1, QString(50, u'x')}};
    EXPECT_EQ(wx::describeUnreadLines(lines), QStringLiteral("wiersz 1 („%1…”)").arg(QString(40, u'x')));

    lines.clear();
    for (int i = 1; i <= 8; ++i)
        lines.append({i, QStringLiteral("a")});
    EXPECT_TRUE(wx::describeUnreadLines(lines).endsWith(QStringLiteral("wiersz 5 („a”) i 3 dalszych")));
}

// A reader that reads the file for every print tells it once; another finding
// in the same file is told too, and so is the first again once the file read
// whole in between. Each is logged every time.
TEST(DamagedFileNotice, IsToldOnceForEachFileAndFindingUntilTheFileReadsWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hades.ini"));
    ScriptedMessages messages;
    TemporaryAppLog log;
    EXPECT_TRUE(wx::tellDamagedFileOnce(path, QStringLiteral("wiersz 2 („x”)"), QStringLiteral("Skutek.")));
    EXPECT_FALSE(wx::tellDamagedFileOnce(path, QStringLiteral("wiersz 2 („x”)"), QStringLiteral("Skutek.")));
    EXPECT_TRUE(wx::tellDamagedFileOnce(path, QStringLiteral("wiersz 3 („y”)"), QStringLiteral("Skutek.")));
    wx::forgetFileNotices(path);
    EXPECT_TRUE(wx::tellDamagedFileOnce(path, QStringLiteral("wiersz 2 („x”)"), QStringLiteral("Skutek.")));
    ASSERT_EQ(messages.count(), 3);
    EXPECT_EQ(messages.requests().front().type, wx::MsgDlgType::Warning);
    EXPECT_EQ(messages.requests().front().text,
              QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 2 („x”).\r\nSkutek.").arg(path));
    EXPECT_EQ(log.texts().filter(path).size(), 4);
}

} // namespace
