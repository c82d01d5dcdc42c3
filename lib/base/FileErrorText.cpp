/*
 * Turns a file failure into a Polish phrase for the screen. polishSystemError maps an errno value.
 * polishFileError finds the errno whose system text lies inside an error string, and only then
 * tries Qt's save-file texts. polishWriteRefusal asks access() about the file, then about its
 * folder.
 */
#include "lib/base/FileErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace wx {

namespace {

// The errors a file operation meets on a desk's computer: local disks, USB
// sticks and network shares.
constexpr int kKnownErrors[] = {EPERM,  EACCES,       ENOSPC, EDQUOT, EROFS,  ENOENT, ENOTDIR, EISDIR,
                                ENAMETOOLONG, EIO,    EBUSY,  ETXTBSY, EMFILE, ENFILE, EFBIG,   EEXIST,
                                ENXIO,  ENODEV,       EINVAL, ESTALE, ENOTCONN, EHOSTDOWN, ELOOP};

// "Existing file %1 is not writable": Qt's own text, in Qt's translation when one is loaded.
bool matchesQtText(const QString &text, const QString &pattern)
{
    // Splitting at the placeholder gives a prefix and a suffix; a pattern without exactly one "%1"
    // must equal the text.
    const QStringList parts = pattern.split(QStringLiteral("%1"));
    if (parts.size() != 2)
        return text == pattern;
    // The text must be longer than prefix and suffix together, so the placeholder stood for at
    // least one character: "Existing file /a is not writable" matches, the bare words with nothing
    // between do not.
    return text.size() > parts[0].size() + parts[1].size() && text.startsWith(parts[0]) && text.endsWith(parts[1]);
}

} // namespace

QString polishSystemError(int errorNumber)
{
    // Every value in kKnownErrors has a case here, so a match found by polishFileError never
    // yields an empty phrase.
    switch (errorNumber) {
    case EPERM:
        return QStringLiteral("system nie pozwala na tę operację (brak uprawnień)");
    case EACCES:
        return QStringLiteral("brak uprawnień dostępu do pliku lub folderu");
    case ENOSPC:
        return QStringLiteral("brak miejsca na dysku");
    case EDQUOT:
        return QStringLiteral("wyczerpany przydział miejsca na dysku dla tego użytkownika");
    case EROFS:
        return QStringLiteral("dysk jest tylko do odczytu");
    case ENOENT:
        return QStringLiteral("folder lub plik nie istnieje");
    case ENOTDIR:
        return QStringLiteral("część ścieżki nie jest folderem");
    case EISDIR:
        return QStringLiteral("pod tą nazwą jest folder");
    case ENAMETOOLONG:
        return QStringLiteral("nazwa pliku jest za długa");
    case EIO:
        return QStringLiteral("błąd urządzenia (dysk może być uszkodzony lub odłączony)");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("plik lub urządzenie jest zajęte przez inny program");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("otwarto zbyt wiele plików");
    case EFBIG:
        return QStringLiteral("plik jest za duży");
    case EEXIST:
        return QStringLiteral("plik już istnieje");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("urządzenie jest niedostępne");
    case EINVAL:
        return QStringLiteral("nieprawidłowa nazwa pliku");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
        return QStringLiteral("dysk sieciowy jest niedostępny");
    case ELOOP:
        return QStringLiteral("zbyt wiele dowiązań w ścieżce");
    default:
        return {};
    }
}

QString polishFileError(const QString &systemText)
{
    const QString text = systemText.trimmed();
    // The longest system text the message holds: "Too many open files in
    // system" holds "Too many open files" too.
    int found = 0;
    qsizetype foundLength = 0;
    for (const int error : kKnownErrors) {
        const QString known = qt_error_string(error);
        // An empty known text would be contained in any message and is skipped. Only a strictly
        // longer match replaces the one found, so of two equal lengths the earlier in the list
        // stays.
        if (!known.isEmpty() && known.size() > foundLength && text.contains(known, Qt::CaseInsensitive)) {
            found = error;
            foundLength = known.size();
        }
    }
    if (found != 0)
        return polishSystemError(found);
    // These Qt messages hold no system text; tr gives their loaded translation, so the translated
    // wording matches too.
    if (matchesQtText(text, QSaveFile::tr("Existing file %1 is not writable")))
        return QStringLiteral("plik jest tylko do odczytu");
    if (matchesQtText(text, QSaveFile::tr("Filename refers to a directory")))
        return polishSystemError(EISDIR);
    return QStringLiteral("nieznany błąd systemu plików");
}

QString polishWriteRefusal(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    // The second access sets errno for an existing file that cannot be written. A permission error
    // reads as a read-only file; any other error, such as EROFS, gets its own phrase.
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0)
        return errno == EACCES || errno == EPERM ? QStringLiteral("plik jest tylko do odczytu") : polishSystemError(errno);
    // Creating or replacing a file needs write and search rights on the folder; a missing folder
    // fails here too, with its own phrase.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno == EACCES || errno == EPERM ? QStringLiteral("brak uprawnień do zapisu w folderze")
                                                 : polishSystemError(errno);
    return {};
}

} // namespace wx
