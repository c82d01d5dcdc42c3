#pragma once
// A save whose commit went to a database server that gave no answer, and whose
// wait was given up (the waiting window's "Rezygnacja", Escape, or the program
// stopped by a signal): the server may have stored it when the answer got
// lost, or not. The cashier is told so in the waiting window and again after
// the next login, from a note the program keeps in its folder until then, so
// that the operation is looked for in its list before it is entered again.

#include <QDateTime>
#include <QString>

#include <optional>

namespace wx::core {

struct UncertainSave {
    QString kind; // as the save named itself (SaveLabel.h); empty when it did not
    QString list; // the window whose list shows it; empty when not known
    int desk = 0; // 0 when not known
    QDateTime at;
    QString amount; // what it moves ("600,00 zł"); empty when the save did not say

    // The save labelled now on this thread, made on `desk`; without a label,
    // an unnamed change at `now`.
    static UncertainSave Current(int desk, const QDateTime &now = QDateTime::currentDateTime());

    bool operator==(const UncertainSave &) const = default;
};

// What may have been saved and where to look, e.g. "Ostatnia operacja (dokument
// KP 600,00 zł, kasa nr 2, 2026-12-15 10:42) mogła zostać zapisana: zanim
// wprowadzisz ją ponownie, sprawdź ją w oknie „Stan kasy”."
QString UncertainSaveText(const UncertainSave &save);

// The note of one save, kept in a file only its owner reads.
class UncertainSaveNote {
public:
    // The file "niepotwierdzony-zapis.ini" in the program's client folder.
    static QString StandardPath();

    explicit UncertainSaveNote(QString path);

    // Keeps the note (replacing an older one); a failure is logged.
    void Keep(const UncertainSave &save) const;
    // The kept note; nothing when none is kept.
    std::optional<UncertainSave> Read() const;
    // Shows the kept note once, after a login, and removes it.
    void ShowOnce() const;

private:
    QString m_path;
};

} // namespace wx::core
