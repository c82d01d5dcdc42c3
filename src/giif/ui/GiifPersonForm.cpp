/*
 * Shared base of the GIIF person forms. A derived form adds groups to two columns and fields
 * through addEdit, addLookup, addDate and addRemarks, each bound to a property name of the
 * subject, then calls finishLayout once. showSubject and takeSubject walk those bindings to move
 * values between the controls and TGiifPodmiot's property interface, converting by control type.
 * accept turns a validation failure into focus on the named control plus an error message, and the
 * F3 and Enter keys are handled alongside the three buttons.
 */
#include "src/giif/ui/GiifPersonForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/FieldScrollArea.h"
#include "lib/widgets/FocusNavigation.h"
#include "src/giif/GiifCodeLists.h"
#include "src/giif/Pesel.h"
#include "src/giif/TGiifPodmiot.h"
#include "src/giif/ui/GiifLookups.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wx::giif {

namespace {

// The date edit's minimum stands for "no date".
const QDate kNoDate(1800, 1, 1);
// The width of a code list, in characters.
constexpr int kLookupCharacters = 14;

// Line edits and memos give trimmed text, lookups the selected item's code, and date edits an
// invalid QDate for "no date"; any other widget gives a null QVariant.
QVariant controlValue(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text().trimmed();
    if (const auto *lookup = qobject_cast<const QComboBox *>(control))
        return LookupCode(*lookup);
    if (const auto *date = qobject_cast<const QDateEdit *>(control))
        return EditedDate(*date);
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText().trimmed();
    return {};
}

// The reverse of controlValue; a widget of any other type is left unchanged.
void setControlValue(QWidget *control, const QVariant &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(value.toString());
    else if (auto *lookup = qobject_cast<QComboBox *>(control))
        SelectCode(*lookup, value.toString());
    else if (auto *date = qobject_cast<QDateEdit *>(control))
        SetEditedDate(*date, value.toDate());
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(value.toString());
}

} // namespace

QString LookupCode(const QComboBox &lookup) { return lookup.currentData().toString(); }

// A stored code missing from the list is added as an item that shows the code itself, so it
// survives a save unchanged: code "XX" absent from the countries list adds "XX" and selects it. An
// empty code that is not found selects nothing, index -1.
void SelectCode(QComboBox &lookup, const QString &code)
{
    int index = lookup.findData(code);
    if (index < 0 && !code.isEmpty()) {
        lookup.addItem(code, code);
        index = lookup.count() - 1;
    }
    lookup.setCurrentIndex(index);
}

// Works in pair with SetEditedDate: the minimum date reads back as an invalid date, and an invalid
// date is shown as the minimum, which the special value text blanks.
QDate EditedDate(const QDateEdit &edit) { return edit.date() == kNoDate ? QDate() : edit.date(); }

void SetEditedDate(QDateEdit &edit, const QDate &date) { edit.setDate(date.isValid() ? date : kNoDate); }

GiifPersonForm::GiifPersonForm(core::IDatabase &database, QWidget *parent)
    : TDefDlgForm(parent), m_database(database), m_fields(new QWidget), m_columns{new QVBoxLayout, new QVBoxLayout},
      m_btnSave(new QPushButton(QStringLiteral("&Zapisz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("&Anuluj"), this)),
      m_btnSearch(new QPushButton(QStringLiteral("F3 szukaj"), this))
{
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_btnSearch->setToolTip(QStringLiteral("F3 szukaj wg nazwiska lub PESEL"));
    connectGuarded(m_btnSave, &QPushButton::clicked, this, [this] { Save(); }, "btnSave");
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(m_btnSearch, &QPushButton::clicked, this, [this] { Search(); }, "btnSearch");
}

QWidget *GiifPersonForm::Control(const QString &objectName) const { return findChild<QWidget *>(objectName); }

QGroupBox *GiifPersonForm::addGroup(const QString &title, Column column)
{
    auto *group = new QGroupBox(title, m_fields);
    // Any column other than Left goes to the second layout.
    m_columns[column == Column::Left ? 0 : 1]->addWidget(group);
    return group;
}

QLineEdit *GiifPersonForm::addEdit(QFormLayout &form, const char *name, const QString &caption, int maxLength,
                                   const char *property)
{
    auto *edit = new QLineEdit(m_fields);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    form.addRow(caption, edit);
    m_bindings.append({edit, QLatin1String(property)});
    // The PESEL field is recognised only by the object name "edPesel", and only that field fills
    // the birth date.
    if (QLatin1String(name) == QLatin1String("edPesel")) {
        m_edPesel = edit;
        connect(edit, &QLineEdit::textChanged, this, &GiifPersonForm::peselChanged);
    }
    return edit;
}

QComboBox *GiifPersonForm::addLookup(QFormLayout &form, const char *name, const QString &caption, CodeList list,
                                     const char *property)
{
    auto *lookup = new QComboBox(m_fields);
    lookup->setObjectName(QLatin1String(name));
    // Without loaded code lists the lookup stays empty, and SelectCode then adds each shown code
    // as an item of its own.
    if (const TdmMemory *lists = giifCodeLists()) {
        switch (list) {
        case CodeList::Countries: BindCountries(*lists, *lookup); break;
        case CodeList::IdDocuments: BindIdDocuments(*lists, *lookup); break;
        case CodeList::LegalForms: BindLegalForms(*lists, *lookup); break;
        case CodeList::None: break;
        }
    }
    // Starts with no selection, so a subject with an empty code shows a blank instead of the first
    // entry.
    lookup->setCurrentIndex(-1);
    // The longest country name would make the form wider than the screen: the list
    // keeps a field's width and its drop-down shows the names whole.
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookup->setMinimumContentsLength(kLookupCharacters);
    // The drop-down's width is the widest name plus a scroll bar, measured once after filling, so
    // items added later by SelectCode do not widen it.
    lookup->view()->setMinimumWidth(lookup->view()->sizeHintForColumn(0)
                                    + lookup->view()->verticalScrollBar()->sizeHint().width());
    form.addRow(caption, lookup);
    m_bindings.append({lookup, QLatin1String(property)});
    return lookup;
}

QDateEdit *GiifPersonForm::addDate(QFormLayout &form, const char *name, const QString &caption, const char *property)
{
    auto *edit = new QDateEdit(m_fields);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setDate(kNoDate);
    form.addRow(caption, edit);
    m_bindings.append({edit, QLatin1String(property)});
    // Only the last date field added is kept here, and it is the one peselChanged fills.
    m_edDataUr = edit;
    return edit;
}

QPlainTextEdit *GiifPersonForm::addRemarks(const char *property)
{
    auto *group = new QGroupBox(QStringLiteral("&4. Uwagi"), m_fields);
    auto *memo = new QPlainTextEdit(group);
    memo->setObjectName(QStringLiteral("cxmUwagi"));
    memo->setTabChangesFocus(true);
    // A few lines; Shift+Enter starts a new one.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 2 * memo->frameWidth()
                         + int(memo->document()->documentMargin() * 2));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(memo);
    m_bindings.append({memo, QLatin1String(property)});
    // Only one remarks memo is kept; finishLayout places its group below both columns, and Enter
    // in it saves.
    m_remarks = memo;
    return memo;
}

void GiifPersonForm::finishLayout()
{
    auto *columns = new QHBoxLayout;
    for (QVBoxLayout *column : m_columns) {
        // The stretch after each column's groups keeps them at the top, and both columns get an
        // equal share of the width.
        column->addStretch(1);
        columns->addLayout(column, 1);
    }
    auto *fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addLayout(columns);
    if (m_remarks)
        fields->addWidget(m_remarks->parentWidget());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSearch);
    buttons->addStretch(1);
    // Auto-default is off on all three buttons, so Enter in a field presses none of them and
    // FormKeyPress alone decides what Enter does.
    for (QPushButton *button : {m_btnSave, m_btnCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_btnSearch->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    // The fields scroll inside the area, which takes the spare height; the buttons stay below it.
    layout->addWidget(new FieldScrollArea(m_fields, this), 1);
    layout->addLayout(buttons);

    // The buttons follow the last field, in the order a cashier meets them.
    QWidget *previous = m_remarks;
    for (QPushButton *button : {m_btnSave, m_btnCancel, m_btnSearch}) {
        // Without a remarks memo the chain starts at Save, and the fields' own tab order is left
        // as it is.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
}

void GiifPersonForm::showSubject(const TGiifPodmiot &subject)
{
    // Values are set in the order the fields were added.
    for (const auto &[control, property] : m_bindings)
        setControlValue(control, subject.PropertyValue(property));
}

void GiifPersonForm::takeSubject(TGiifPodmiot &subject) const
{
    // Every bound control is written back, empty ones included, so clearing a field clears its
    // property.
    for (const auto &[control, property] : m_bindings)
        subject.SetPropertyValue(property, controlValue(control));
}

bool GiifPersonForm::accept(const std::optional<GiifValidationFailure> &failure)
{
    if (!failure)
        return true;
    // A failure naming no existing control still shows its message, with the focus left where it
    // was.
    if (QWidget *control = Control(failure->control))
        control->setFocus();
    ShowErrorMessageForm(this, failure->message);
    return false;
}

void GiifPersonForm::peselChanged(const QString &pesel)
{
    // While the returned date is invalid, the birth date field is left as it is.
    const QDate birth = PeselBirthDate(pesel.trimmed());
    if (birth.isValid() && m_edDataUr != nullptr)
        SetEditedDate(*m_edDataUr, birth);
}

bool GiifPersonForm::FormKeyPress(QKeyEvent &event)
{
    // Only F3 with no modifiers opens the search; Shift+F3 and other combinations go to the base
    // handler.
    if (event.key() == Qt::Key_F3 && event.modifiers() == Qt::NoModifier) {
        guardedCall(this, QStringLiteral("F3"), [this] { Search(); });
        return true;
    }
    // Enter moves on from field to field; in the last one it saves, as "Zapisz" does.
    if (IsEnterKey(event) && m_remarks && focusWidget() == m_remarks) {
        // click() runs the same guarded Save as pressing the button, while Enter in any other
        // field falls through to the base handler.
        m_btnSave->click();
        return true;
    }
    return TDefDlgForm::FormKeyPress(event);
}

} // namespace wx::giif
