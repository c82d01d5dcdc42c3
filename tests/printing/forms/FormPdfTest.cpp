// Report forms written as PDF files through the headless output, as "save as
// PDF" and a printer name ending ".pdf" do.

#include "printing/forms/FormFixture.h"

#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/forms/FormOutput.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace wx;
using namespace wx::printing;

namespace {

// The sizes of the pages in points, as their media boxes say.
QList<QSizeF> pageSizes(const QByteArray &pdf)
{
    QList<QSizeF> sizes;
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    for (auto match = box.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const auto found = match.next();
        sizes << QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    return sizes;
}

class FormPdfTest : public FormFixture {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("dowód.pdf"));
};

TEST_F(FormPdfTest, NarrowVoucherPagesKeepTheirSize)
{
    QList<QVariantList> table;
    for (int i = 0; i < 90; ++i)
        table << QVariantList{QStringLiteral("W%1").arg(i)};
    setRows(memoryTable({db::FieldInfo{QStringLiteral("WALUTA")}}, table));
    form.page = {72, 297, false, {3, 5, 3, 5}};
    field(form.addBand(BandKind::Detail, 5), QStringLiteral("WALUTA"));

    form.Print({path, QStringLiteral("Dowód"), 1});

    const QByteArray pdf = wx::test::readFile(path);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no PDF at " << path.toStdString();
    const QList<QSizeF> sizes = pageSizes(pdf);
    ASSERT_EQ(sizes.size(), layOut().pages.size());
    EXPECT_GE(sizes.size(), 2);
    for (const QSizeF &size : sizes) {
        EXPECT_NEAR(size.width(), 72 / 25.4 * 72, 0.5);
        EXPECT_NEAR(size.height(), 297 / 25.4 * 72, 0.5);
    }
}

TEST_F(FormPdfTest, LandscapeSwapsTheSides)
{
    form.page.landscape = true;
    label(form.addBand(BandKind::Detail, 5), QStringLiteral("Raport"));

    form.Print({path, QStringLiteral("Raport"), 1});

    const QList<QSizeF> sizes = pageSizes(wx::test::readFile(path));
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes.first().width(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(sizes.first().height(), 210 / 25.4 * 72, 0.5);
}

// A report prints customers' names: its PDF is its owner's only, also where a
// file others could read stood under the name.
TEST_F(FormPdfTest, ThePdfIsReadableByItsOwnerOnly)
{
    const QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                             | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    label(form.addBand(BandKind::Detail, 5), QStringLiteral("Rejestr transakcji"));
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file others could read" : "a new file");
        if (replacing) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther));
        }
        form.Print({path, QStringLiteral("Rejestr"), 1});
        ASSERT_TRUE(wx::test::readFile(path).startsWith("%PDF"));
        EXPECT_EQ(QFile::permissions(path) & groupOrOthers, QFile::Permissions());
        EXPECT_TRUE(QFile::permissions(path).testFlag(QFile::ReadOwner));
    }
}

// A report that cannot be written is not printed: the caller hears why, in
// Polish, to tell the user.
TEST_F(FormPdfTest, AFileThatCannotBeWrittenIsAFailureThatSaysWhy)
{
    label(form.addBand(BandKind::Detail, 5), QStringLiteral("Rejestr transakcji"));
    const QString missingFolder = folder.filePath(QStringLiteral("brak/rejestr.pdf"));
    try {
        form.Print({missingFolder, QStringLiteral("Rejestr"), 1});
        ADD_FAILURE() << "the write was not told";
    } catch (const core::RawPrintError &error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Nie można zapisać pliku ") + missingFolder + ": "))
            << qPrintable(message);
        EXPECT_FALSE(message.contains(QStringLiteral("No such file"))) << qPrintable(message);
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

// A PDF the disk takes only in part (here a file-size limit of a child
// process, on a real file system) is not printed: after a save the cashier
// reads that the document was saved and why it did not print, and the report
// written before under the name stays as it was.
TEST_F(FormPdfTest, APdfTheDiskCannotTakeWholeIsToldAsSavedButNotPrinted)
{
    label(form.addBand(BandKind::Detail, 5), QStringLiteral("Rejestr transakcji"));
    form.Print({path, QStringLiteral("Rejestr"), 1});
    const QByteArray older = wx::test::readFile(path);
    ASSERT_TRUE(older.startsWith("%PDF"));
    const core::NotPrintedNotice notice{QStringLiteral("Dokument został zapisany, ale nie został wydrukowany:"),
                                        QStringLiteral("Wydrukuj go ponownie poleceniem \"KP/KW\" w oknie \"Stan kasy\".")};

    const QByteArray told = wx::test::runInChild([&] {
        ScriptedMessages messages;
        wx::test::limitFileSizes(quint64(older.size()) / 2);
        core::PrintSavedDocument(notice, [&] { form.Print({path, QStringLiteral("Rejestr"), 1}); });
        return messages.count() == 1 ? messages.last().text.toUtf8() : QByteArray("<no single message>");
    });

    EXPECT_EQ(QString::fromUtf8(told),
              core::NotPrintedText(notice, QStringLiteral("Nie można zapisać pliku %1: plik jest za duży").arg(path)));
    EXPECT_EQ(wx::test::readFile(path), older);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

TEST_F(FormPdfTest, FormWithoutDataWritesNothing)
{
    setRows(memoryTable({db::FieldInfo{QStringLiteral("WALUTA")}}, {}));
    label(form.addBand(BandKind::PageHeader, 5), QStringLiteral("Kantor"));

    form.Print({path, QStringLiteral("Pusty"), 1});

    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
