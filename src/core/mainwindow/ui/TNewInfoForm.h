#pragma once
// The information window shown while long work runs in the main thread: a
// borderless box in the middle of the screen with a loader animation and one line
// of text. Made once and reused (see InfoWindow.h). It floats above the other
// windows, so it steps aside (hides) whenever a modal window opens: no question
// or dialog is ever hidden behind it.

#include <QWidget>

class QLabel;
class QMovie;

namespace wx::core {

class TNewInfoForm : public QWidget {
    Q_OBJECT
public:
    explicit TNewInfoForm(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;
    // Starts the loader animation when the program has one.
    void StartAnimation();

    QLabel *ShapeLabel1() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_gifLoader;
    QLabel *m_text;
    QMovie *m_movie = nullptr;
};

} // namespace wx::core
