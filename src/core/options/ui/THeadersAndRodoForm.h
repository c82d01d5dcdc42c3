#pragma once
// "Nagłówki i klauzule RODO": the receipt's extra header lines and footer, and
// the GDPR clauses the documents print ("rodo.txt" and "rodo.rtf" in the
// client folder).

#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/ui/DraftControls.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace wx::core {

class THeadersAndRodoForm : public QDialog {
    Q_OBJECT
public:
    explicit THeadersAndRodoForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    QTabWidget *pcPages() const { return m_tabs; }
    QPlainTextEdit *mmFooter() const { return m_footer; }
    QLabel *lblCounter() const { return m_counter; }
    QPlainTextEdit *mmRodoTxt() const { return m_plain; }
    QTextEdit *reRodo() const { return m_rich; }
    QPushButton *btnLoad() const { return m_load; }
    QPushButton *btnClear() const { return m_clear; }

    // "Usuń klauzule RODO": the clause editors are emptied; the files follow on save.
    void ClearClauses();
    bool btnOKClick();

private:
    void updateCounter();
    void loadPlainFile();

    const SettingsWindowContext &m_context;
    SettingsDraft m_draft;
    DraftControls m_controls{m_draft};
    QTabWidget *m_tabs;
    QPlainTextEdit *m_footer;
    QLabel *m_counter;
    QPlainTextEdit *m_plain;
    QTextEdit *m_rich;
    QPushButton *m_load;
    QPushButton *m_clear;
};

} // namespace wx::core
