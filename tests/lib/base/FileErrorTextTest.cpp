// The system's reasons for a failed file operation, in Polish.

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "lib/base/FileErrorText.h"

#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using wx::polishFileError;

namespace {

// Qt's text of a failure is the system's text of its error number, alone or
// inside a sentence of Qt's.
TEST(FileErrorText, TheSystemsWordsBecomeThePolishReason)
{
    const struct {
        int error;
        const char *reason;
    } cases[] = {
        {EPERM, "system nie pozwala na tę operację (brak uprawnień)"},
        {EACCES, "brak uprawnień dostępu do pliku lub folderu"},
        {ENOSPC, "brak miejsca na dysku"},
        {EDQUOT, "wyczerpany przydział miejsca na dysku dla tego użytkownika"},
        {EROFS, "dysk jest tylko do odczytu"},
        {ENOENT, "folder lub plik nie istnieje"},
        {EMFILE, "otwarto zbyt wiele plików"},
        // Its text holds EMFILE's: the longer text decides.
        {ENFILE, "otwarto zbyt wiele plików"},
        // Holds "No such device" (ENODEV): the same.
        {ENXIO, "urządzenie jest niedostępne"},
    };
    for (const auto &c : cases) {
        const QString system = qt_error_string(c.error);
        SCOPED_TRACE(system.toStdString());
        EXPECT_EQ(polishFileError(system), QString::fromUtf8(c.reason));
        EXPECT_EQ(polishFileError(QStringLiteral("Cannot open /k/a.exp: ") + system), QString::fromUtf8(c.reason));
    }
    EXPECT_EQ(polishFileError(QSaveFile::tr("Existing file %1 is not writable").arg("/k/TRANS_20240305.exp")),
              QStringLiteral("plik jest tylko do odczytu"));
    EXPECT_EQ(polishFileError(QStringLiteral("Something went wrong")), QStringLiteral("nieznany błąd systemu plików"));
    EXPECT_EQ(polishFileError(QString()), QStringLiteral("nieznany błąd systemu plików"));
}

// The day export, the GIIF file and the rest write through one routine: the
// cashier reads the reason in Polish, the log keeps the system's words.
TEST(FileErrorText, AFileThatCannotBeWrittenSaysWhyInPolishAndLogsTheSystemsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TRANS_20240305.exp")));
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("brak/TRANS_20240305.exp")), "folder lub plik nie istnieje"},
        {dir.filePath(QStringLiteral("TRANS_20240305.exp")), "pod tą nazwą jest folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TemporaryAppLog log;
        try {
            wx::writeFileAtomically(c.path, "[1]\r\n");
            ADD_FAILURE() << "written";
        } catch (const wx::InOutError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Nie można zapisać pliku %1: %2").arg(c.path, QString::fromUtf8(c.reason)));
        }
        EXPECT_EQ(log.texts().filter(c.path).size(), 1) << qPrintable(log.texts().join('\n'));
    }
}

} // namespace
