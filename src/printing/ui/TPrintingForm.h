#pragma once
// "Drukowanie": the small window on top while a report prints. Every printed
// line adds a "."; after ten the dots start again.

#include <QWidget>

class QLabel;

namespace wx::printing {

class TPrintingForm : public QWidget {
    Q_OBJECT
public:
    explicit TPrintingForm(QWidget *parent = nullptr);

    // One printed line; the window repaints at once.
    void Step();

    QLabel *cxLabel1() const { return m_label; }

private:
    QLabel *m_label;
    int m_counter = 0;
};

} // namespace wx::printing
