#pragma once
// A currency (TWaluta) in and out of its edit dialog TNowaWalutaForm. The form
// is a TNowaWalutaForm; another window is a programming error.

class QWidget;

namespace wx::trading {

class TWaluta;

// Takes the values of the dialog's controls. The symbol is taken trimmed and at
// most three characters long.
void LoadFromForm(TWaluta &waluta, const QWidget &form);
// Puts the values into the dialog's controls.
void ShowInForm(const TWaluta &waluta, QWidget &form);

} // namespace wx::trading
