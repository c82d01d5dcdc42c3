#pragma once
// A window's fields in a scrolled area: the window opens as large as its fields
// want (Qt would open it at two thirds of the screen at most), and only a screen
// too small for them makes the area scroll, while the
// window's buttons, kept outside the area, stay in sight. The field that takes
// the focus (by Tab, Enter or a check that points at it) is scrolled into view.

#include <QScrollArea>

namespace wx {

class FieldScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // Takes the fields' widget; the area fits it to its width.
    explicit FieldScrollArea(QWidget *fields, QWidget *parent = nullptr);

    // The fields' whole size: no scrolling while the screen has room.
    QSize sizeHint() const override;
    // A few lines of fields: the window may shrink to a small screen.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void growWindowToFields();
    void focusMoved(QWidget *now);

    bool m_shownOnce = false;
};

} // namespace wx
