#pragma once
// "Podgląd wydruku": a text report on screen. "Drukuj" prints the report on the
// printer of its setting and closes the window; "Zapisz" and "Otwórz" write the
// text to a file and read one in place of the report's lines; "Rozmiar czcionki"
// changes the preview font, kept in the client settings for the next preview
// and the next run.

#include <QDialog>
#include <QFont>

#include <functional>

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace wx::printing {

class TDefaultReport;

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    // The file chosen to save to (`save`) or to open; empty when cancelled.
    using FileDialog = std::function<QString(QWidget *parent, bool save, const QString &filter)>;
    // False when cancelled; `font` is preset and takes the choice.
    using FontDialog = std::function<bool(QWidget *parent, QFont &font)>;
    // Replace the system's dialogs (tests); an empty function restores them.
    // Return the ones replaced.
    static FileDialog SetFileDialog(FileDialog dialog);
    static FontDialog SetFontDialog(FontDialog dialog);

    static constexpr auto kFileFilter = "Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)";

    explicit TPrintPreviewForm(QWidget *parent = nullptr);

    // Fill the memo in the preview font.
    void SetText(const QString &text);
    void LoadFile(const QString &fileName);
    // The report printed by "Drukuj"; not owned.
    void SetReport(TDefaultReport *report) { m_report = report; }

    QPlainTextEdit *cxmView() const { return m_view; }
    QPushButton *btnPrint() const { return m_btnPrint; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnOpen() const { return m_btnOpen; }
    QPushButton *btnFont() const { return m_btnFont; }
    QPushButton *btnClose() const { return m_btnClose; }

private:
    void applyPreviewFont();
    void print();
    void save();
    void open();
    void chooseFont();

    QPlainTextEdit *m_view;
    QPushButton *m_btnPrint;
    QPushButton *m_btnSave;
    QPushButton *m_btnOpen;
    QPushButton *m_btnFont;
    QPushButton *m_btnClose;
    QAction *m_acClose;
    TDefaultReport *m_report = nullptr;
};

} // namespace wx::printing
