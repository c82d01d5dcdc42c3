/*
 * Records a save the server never confirmed and tells the user about it at the next start. Current
 * takes its details from the active SaveLabel, if any. Keep writes them to an owner-only INI note,
 * Read parses the note back, and ShowOnce shows the text from UncertainSaveText and then deletes
 * the note.
 */
#include "src/core/connection/UncertainSave.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/IniFile.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/TApplicationSupport.h"
#include "src/core/sql/SaveLabel.h"

#include <QFile>

namespace wx::core {

namespace {

const QString kSection = QStringLiteral("Zapis");
const QString kKind = QStringLiteral("Rodzaj");
const QString kList = QStringLiteral("Lista");
const QString kDesk = QStringLiteral("Kasa");
const QString kTime = QStringLiteral("Czas");
const QString kAmount = QStringLiteral("Kwota");

} // namespace

UncertainSave UncertainSave::Current(int desk, const QDateTime &now)
{
    UncertainSave save;
    save.desk = desk;
    save.at = now;
    // Without a label, only the desk and "now" are set; the empty kind then makes the text speak
    // of the last data change.
    if (const SaveLabel *label = SaveLabel::Current()) {
        save.kind = label->Kind();
        save.list = label->List();
        save.amount = label->Amount();
        // The label's start time replaces "now".
        save.at = label->Started();
    }
    return save;
}

QString UncertainSaveText(const UncertainSave &save)
{
    QStringList what;
    // Each part is added only when present. For example, kind "Wpłata", amount "100,00" and desk 3
    // give "Wpłata 100,00, kasa nr 3, " followed by the date and HH:mm time; a desk of 0 or an
    // invalid time is left out.
    if (!save.kind.isEmpty())
        what << (save.amount.isEmpty() ? save.kind : save.kind + QLatin1Char(' ') + save.amount);
    if (save.desk > 0)
        what << QStringLiteral("kasa nr %1").arg(save.desk);
    if (save.at.isValid())
        what << formatShortDate(save.at.date()) + QLatin1Char(' ') + save.at.time().toString(QStringLiteral("HH:mm"));
    const QString subject = save.kind.isEmpty() ? QStringLiteral("Ostatnia zmiana danych")
                                                : QStringLiteral("Ostatnia operacja");
    const QString where = save.list.isEmpty()
                              ? QStringLiteral("sprawdź, czy została zapisana.")
                              : QStringLiteral("sprawdź ją w oknie „%1”.").arg(save.list);
    return QStringLiteral("%1 (%2) mogła zostać zapisana: zanim wprowadzisz ją ponownie, %3")
        .arg(subject, what.join(QStringLiteral(", ")), where);
}

QString UncertainSaveNote::StandardPath()
{
    return ApplicationSupport().ClientFile(QStringLiteral("niepotwierdzony-zapis.ini"));
}

UncertainSaveNote::UncertainSaveNote(QString path) : m_path(std::move(path)) {}

void UncertainSaveNote::Keep(const UncertainSave &save) const
{
    // An IniFile with an empty path serves only to build the text, which is then written
    // atomically in code page 1250.
    IniFile note(QString{});
    note.writeString(kSection, kKind, save.kind);
    note.writeString(kSection, kList, save.list);
    note.writeInteger(kSection, kDesk, save.desk);
    // ISO format with milliseconds lets Read parse the time back exactly.
    note.writeString(kSection, kTime, save.at.toString(Qt::ISODateWithMs));
    note.writeString(kSection, kAmount, save.amount);
    try {
        // Who gave up and when is the cashier's business only.
        writeFileAtomically(m_path, toCp1250(note.toText()), FileReaders::OwnerOnly);
        LogMsg(QStringLiteral("Zapis niepotwierdzony przez serwer bazy danych: ") + UncertainSaveText(save));
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("UncertainSaveNote.Keep"));
    }
}

std::optional<UncertainSave> UncertainSaveNote::Read() const
{
    // A missing note means nothing to show. Missing keys read as empty text, desk 0 or an invalid
    // time, which the text then leaves out.
    if (!QFile::exists(m_path))
        return std::nullopt;
    const IniFile note(m_path);
    UncertainSave save;
    save.kind = note.readString(kSection, kKind);
    save.list = note.readString(kSection, kList);
    save.desk = note.readInteger(kSection, kDesk, 0);
    save.at = QDateTime::fromString(note.readString(kSection, kTime), Qt::ISODateWithMs);
    save.amount = note.readString(kSection, kAmount);
    return save;
}

void UncertainSaveNote::ShowOnce() const
{
    const std::optional<UncertainSave> save = Read();
    if (!save)
        return;
    MsgDlg(QStringLiteral("Program został zamknięty w trakcie zapisu, którego serwer bazy danych nie potwierdził.\n\n")
               + UncertainSaveText(*save),
           MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    // If the removal fails, the note is found and shown again at the next call.
    if (!QFile::remove(m_path))
        LogMsg(QStringLiteral("Nie można usunąć pliku ") + m_path);
}

} // namespace wx::core
