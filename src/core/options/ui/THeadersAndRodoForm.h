#pragma once
// "Nagłówki i klauzule RODO": the receipt's extra header lines and footer, and
// the GDPR clauses the documents print ("rodo.txt" and "rodo.rtf" in the
// client folder).

#include "src/core/options/GdprRtfClause.h"
#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/ui/DraftControls.h"

#include <QDialog>

#include <functional>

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

    // The open dialog of "Wczytaj klauzule z plików" for a file filter; empty when
    // cancelled. The window starts with the standard one.
    using FileChooser = std::function<QString(const QString &filter)>;
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    QTabWidget *pcPages() const { return m_tabs; }
    QPlainTextEdit *mmFooter() const { return m_footer; }
    QLabel *lblCounter() const { return m_counter; }
    QPlainTextEdit *mmRodoTxt() const { return m_plain; }
    QTextEdit *reRodo() const { return m_rich; }
    QPushButton *btnLoad() const { return m_load; }
    QPushButton *btnClear() const { return m_clear; }

    // "Usuń klauzule RODO": both clauses are emptied; the files follow on save.
    void ClearClauses();
    bool btnOKClick();

private:
    void updateCounter();
    void loadPlainFile();
    void loadRichFile();
    void showRichClause();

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
    GdprRtfClause m_rtf;
    FileChooser m_fileChooser;
};

} // namespace wx::core
