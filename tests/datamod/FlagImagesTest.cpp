// The flag pictures of "flags.ini" and the flag index of a currency.
#include "src/datamod/FlagImages.h"

#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx::datamod;

namespace {

class FlagImagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("flags"))); }

    QString iniFile() const { return dir.filePath(QString::fromLatin1(kFlagsIniName)); }
    void writeIni(const QByteArray &text)
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A picture of its own size, so the test can tell which file landed where.
    void writePicture(const QString &name, int width)
    {
        QImage image(width, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("flags/") + name), "PNG"));
    }

    TemporaryAppLog appLog;
    QTemporaryDir dir;
    QList<QImage> images;
    QStringList map;
};

} // namespace

TEST_F(FlagImagesTest, EachReadablePictureGetsTheNextIndex)
{
    writePicture(QStringLiteral("usa.png"), 3);
    writePicture(QStringLiteral("eu.png"), 5);
    writePicture(QStringLiteral("gold.png"), 7);
    writeIni("USD=usa.png\r\n"
             "comment without separator\r\n"
             "CHF=missing.png\r\n"
             "EUR = eu.png\r\n"
             "GBP=../outside.png\r\n"
             "gold=gold.png\r\n");
    LoadFlagImages(iniFile(), images, map);

    EXPECT_EQ(map, QStringList({QStringLiteral("USD=0"), QStringLiteral("EUR=1"), QStringLiteral("gold=2")}));
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(images.at(0).width(), 3);
    EXPECT_EQ(images.at(1).width(), 5);
    EXPECT_EQ(images.at(2).width(), 7);
    // The pictures that could not be read are logged and give no flag.
    const QString log = appLog.texts().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("missing.png"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("../outside.png"))) << log.toStdString();
}

TEST_F(FlagImagesTest, MissingFileIsLoggedAndGivesNoFlags)
{
    LoadFlagImages(iniFile(), images, map);
    EXPECT_TRUE(images.isEmpty());
    EXPECT_TRUE(map.isEmpty());
    EXPECT_TRUE(appLog.texts().join(u'\n').contains(iniFile()));
}

TEST(GetFlagIndexTest, KeyIsTheCodeOrGoldForAGoldItem)
{
    const QStringList map{QStringLiteral("USD=0"), QStringLiteral("EUR=1"), QStringLiteral("gold=2"),
                          QStringLiteral("CHF=x")};
    struct Case {
        const char *code;
        const char *goldFlag;
        int expected;
    };
    const Case cases[] = {
        {"USD", "N", 0},
        {"EUR", "", 1},
        {"usd", "N", 0},  // codes compare without letter case
        {"001", "T", 2},  // a gold item uses "gold" whatever its code
        {"USD", "T", 2},
        {"GBP", "N", -1}, // no such key
        {"CHF", "N", -1}, // not an integer
        {"", "N", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.goldFlag);
        EXPECT_EQ(GetFlagIndex(map, QString::fromLatin1(c.code), QString::fromLatin1(c.goldFlag)), c.expected);
    }
    EXPECT_EQ(GetFlagIndex({QStringLiteral("USD=0")}, QStringLiteral("001"), QStringLiteral("T")), -1)
        << "a gold item without a gold flag has none";
}
