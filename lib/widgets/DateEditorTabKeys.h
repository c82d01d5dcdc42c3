#pragma once
// Tab and Shift+Tab in a date editor go to the next and previous field, as in
// every other field, instead of walking the editor's year, month and day (a
// cashier who pressed Tab once and typed on changed the date). The sections are
// reached with the arrow keys. Works on every date editor of the application
// while it lives; an editor inside a grid keeps the grid's own Tab.

#include <QObject>

class QCoreApplication;

namespace wx {

class DateEditorTabKeys : public QObject {
public:
    explicit DateEditorTabKeys(QCoreApplication &application);
    ~DateEditorTabKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoreApplication &m_application;
};

} // namespace wx
