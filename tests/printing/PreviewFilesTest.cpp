// The preview's text files: code page 1250 with CR LF like the program's other
// text files, UTF-8 with a byte-order mark only for a text that code page
// cannot hold, and read back by their byte-order mark or as code page 1250.
#include "src/printing/PreviewFiles.h"

#include "lib/base/CodePage1250.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx::printing;

namespace {

TEST(PreviewFiles, TheTextIsSavedInCodePage1250WithCrLfUnlessItHoldsMore)
{
    const struct {
        const char *what;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"Polish letters", QStringLiteral("Zamknięcie dnia\nKasa 2"), wx::toCp1250(QStringLiteral("Zamknięcie dnia\r\nKasa 2\r\n"))},
        {"an empty line inside", QStringLiteral("A\n\nB"), QByteArray("A\r\n\r\nB\r\n")},
        {"no text", QString(), QByteArray()},
        {"Cyrillic", QStringLiteral("Клиент Żak"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Клиент Żak\r\n").toUtf8()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreviewFileBytes(c.text), c.bytes) << c.what;
}

TEST(PreviewFiles, AFileIsReadByItsByteOrderMarkOrAsCodePage1250)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport.txt"));
    const auto load = [&](const QByteArray &bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return LoadPreviewText(path).value_or(QStringLiteral("(not read)"));
    };
    const QString text = QStringLiteral("Zamknięcie dnia\nKasa 2");
    EXPECT_EQ(load(wx::toCp1250(QStringLiteral("Zamknięcie dnia\r\nKasa 2\r\n"))), text);
    EXPECT_EQ(load(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Zamknięcie dnia\nKasa 2").toUtf8()), text);
    EXPECT_EQ(load(PreviewFileBytes(QStringLiteral("Клиент Żak"))), QStringLiteral("Клиент Żak"));

    ScriptedMessages messages;
    EXPECT_FALSE(LoadPreviewText(dir.filePath(QStringLiteral("brak.txt"))));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("brak.txt"))) << qPrintable(messages.last().text);
}

} // namespace
