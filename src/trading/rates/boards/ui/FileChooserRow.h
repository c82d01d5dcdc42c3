#pragma once
// A path field with its "..." button, which opens the system's file choice in
// `startFolder` (the field's path when empty) and puts the chosen path, or its
// file name alone, into the field.

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace wx::trading {

enum class ChosenPath { Whole, FileNameOnly };

QHBoxLayout *FileChooserRow(QLineEdit *edit, QWidget *owner, const QString &startFolder = {},
                            const QString &filter = {}, ChosenPath keep = ChosenPath::Whole);

} // namespace wx::trading
