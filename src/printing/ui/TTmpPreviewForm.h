#pragma once
// "Podgląd pliku": a receipt or document on screen in place of the printout
// (the DEV switch). "Drukuj" is there only when the output can still be printed;
// "Zamknij" and Esc close the window.

#include "src/printing/TextPreview.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace wx::printing {

class TTmpPreviewForm : public QDialog {
    Q_OBJECT
public:
    // `output` (not owned) may be nullptr: no print button then.
    TTmpPreviewForm(const QStringList &lines, IPreviewedOutput *output, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1() const { return m_memo; }
    QPushButton *btnPrint() const { return m_btnPrint; }
    QPushButton *btnClose() const { return m_btnClose; }

private:
    QPlainTextEdit *m_memo;
    QPushButton *m_btnPrint;
    QPushButton *m_btnClose;
    IPreviewedOutput *m_output;
};

// Makes ShowTextPreview this window.
void InstallTextPreviewWindow();

} // namespace wx::printing
