/*
 * Walks every descendant of the window once and restyles two kinds in place: frames of exactly the
 * QFrame class, and combo boxes that take no typing. Widgets added after the call are not touched.
 */
#include "src/printing/ui/NxCustomize.h"

#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QStyledItemDelegate>

namespace wx::printing {

void NxCustomize(QWidget *window)
{
    for (QFrame *frame : window->findChildren<QFrame *>()) {
        // The exact class comparison skips QFrame subclasses such as QLabel, whose frames and
        // margins are left alone.
        if (frame->metaObject() != &QFrame::staticMetaObject)
            continue;
        frame->setFrameShape(QFrame::NoFrame);
        if (QLayout *layout = frame->layout())
            layout->setContentsMargins(5, 5, 5, 5);
    }
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        if (combo->isEditable())
            continue;
        // The style sheet sizes the rows only through a styled delegate.
        combo->setItemDelegate(new QStyledItemDelegate(combo));
        combo->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 25px; }"));
    }
}

} // namespace wx::printing
