#pragma once
// What the two GIIF person forms share: the fields bound to the subject's
// properties by name (a line edit's text, a list's code, a date, the remarks),
// the PESEL filling the date of birth, "Zapisz" (checks, then OK; also Alt+Z and
// Enter in the remarks, the last field), "Anuluj" (Alt+A, Esc) and the search on
// "F3 szukaj" or F3, and the error window of a failed check with its control
// brought into view. The groups of fields stand in two columns with the remarks
// below them, in an area that scrolls only on a screen too small for them; the
// buttons stay below it, always in sight.

#include "lib/widgets/TDefDlgForm.h"
#include "src/giif/GiifPersonValidation.h"

#include <QList>
#include <QPair>

#include <optional>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace wx::core {
class IDatabase;
}

namespace wx::giif {

class TGiifPodmiot;

class GiifPersonForm : public TDefDlgForm {
    Q_OBJECT
public:
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QPushButton *btnSearch() const { return m_btnSearch; }
    // The control of that object name (edNZ, cbxObyw, ...).
    QWidget *Control(const QString &objectName) const;

protected:
    GiifPersonForm(core::IDatabase &database, QWidget *parent);

    enum class CodeList { None, Countries, IdDocuments, LegalForms };
    enum class Column { Left, Right };

    QGroupBox *addGroup(const QString &title, Column column);
    QLineEdit *addEdit(QFormLayout &form, const char *name, const QString &caption, int maxLength,
                       const char *property);
    QComboBox *addLookup(QFormLayout &form, const char *name, const QString &caption, CodeList list,
                         const char *property);
    QDateEdit *addDate(QFormLayout &form, const char *name, const QString &caption, const char *property);
    QPlainTextEdit *addRemarks(const char *property);
    // The buttons' row; call last.
    void finishLayout();

    // Every bound control from the subject, and back.
    void showSubject(const TGiifPodmiot &subject);
    void takeSubject(TGiifPodmiot &subject) const;
    // Shows the failure and brings its control into view; true when there is none.
    bool accept(const std::optional<GiifValidationFailure> &failure);

    core::IDatabase &database() const { return m_database; }

    virtual void Save() = 0;
    virtual void Search() = 0;
    bool FormKeyPress(QKeyEvent &event) override;

    QLineEdit *m_edPesel = nullptr;
    QDateEdit *m_edDataUr = nullptr;

private:
    void peselChanged(const QString &pesel);

    core::IDatabase &m_database;
    QWidget *m_fields;
    QVBoxLayout *m_columns[2];
    QPlainTextEdit *m_remarks = nullptr;
    QList<QPair<QWidget *, QString>> m_bindings;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
    QPushButton *m_btnSearch;
};

// A list's current code; empty when nothing is chosen.
QString LookupCode(const QComboBox &lookup);
// Chooses the code, adding it when the list lacks it (no code lists installed).
void SelectCode(QComboBox &lookup, const QString &code);
// A date edit's date; null at its minimum, which shows as empty.
QDate EditedDate(const QDateEdit &edit);
void SetEditedDate(QDateEdit &edit, const QDate &date);

} // namespace wx::giif
