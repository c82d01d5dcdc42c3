/*
 * Builds the save, save-and-print and cancel button box for a QDialog-derived form and wires it.
 * The two save buttons and the F2 and F8 shortcuts call the form's given member functions through
 * connectGuarded, and the cancel button goes straight to QDialog::reject. The box is parented to
 * the form, and the caller places it in its layout. Nothing here connects the box's accepted
 * signal, so pressing a save button closes the dialog only if the form's own member does so.
 */
#pragma once
// The buttons the supply and outflow windows share: "Zapisz" (F2),
// "Zapisz i wydrukuj" (F8) and "Przerwij", each guarded.

#include "lib/base/ExceptionGuard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

namespace wx::bank {

// Form must derive from QDialog, because cancel is connected to QDialog::reject on it. save and
// saveAndPrint are parameterless members of Form. Each action passes the same label, "Save" or
// "SaveAndPrint", for its button and for its shortcut.
template <typename Form>
QDialogButtonBox *MakeSupplySaveButtons(Form *form, void (Form::*save)(), void (Form::*saveAndPrint)())
{
    auto *buttons = new QDialogButtonBox(form);
    QPushButton *saveButton = buttons->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    QPushButton *printButton = buttons->addButton(QStringLiteral("Zapisz i wydrukuj"), QDialogButtonBox::ActionRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Przerwij"), QDialogButtonBox::RejectRole);
    // The object names let the buttons be looked up by name with findChild.
    saveButton->setObjectName(QStringLiteral("btnSave"));
    printButton->setObjectName(QStringLiteral("btnSavePrint"));
    saveButton->setToolTip(QStringLiteral("F2 - zapisz bez wydruku potwierdzenia. Możesz to zrobić później."));
    printButton->setToolTip(QStringLiteral("F8 - zapisz i wydrukuj potwierdzenie"));
    // Enter moves on between the fields; only a click or a key saves.
    saveButton->setAutoDefault(false);
    printButton->setAutoDefault(false);
    connectGuarded(saveButton, &QPushButton::clicked, form, save, QStringLiteral("Save"));
    connectGuarded(printButton, &QPushButton::clicked, form, saveAndPrint, QStringLiteral("SaveAndPrint"));
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
    // The shortcuts are parented to the form, so F2 and F8 act anywhere in its window and reach
    // the same members as the buttons.
    connectGuarded(new QShortcut(QKeySequence(Qt::Key_F2), form), &QShortcut::activated, form, save,
                   QStringLiteral("Save"));
    connectGuarded(new QShortcut(QKeySequence(Qt::Key_F8), form), &QShortcut::activated, form, saveAndPrint,
                   QStringLiteral("SaveAndPrint"));
    return buttons;
}

} // namespace wx::bank
