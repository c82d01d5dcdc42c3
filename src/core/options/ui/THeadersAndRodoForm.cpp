/*
 * Builds a two-page window: the receipt header lines and footer on one page, and the two privacy
 * clauses (one rich text, one plain text) on the other. The header lines and the centring box are
 * bound to a draft of the Headers window's codes. The footer edit is filled from its setting and
 * written back to it by hand, and the clauses live in the editors and in m_rtf until save. Saving
 * checks the footer, stores the draft values, writes the plain clause file and then the rich one,
 * and saves the settings only when both files were written.
 */
#include "src/core/options/ui/THeadersAndRodoForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/TextFileReading.h"
#include "lib/widgets/OvValidators.h"
#include "src/core/office/TTRodoHandler.h"
#include "src/core/options/FooterText.h"
#include "src/core/options/GdprPlainText.h"
#include "src/core/options/GdprRtfClause.h"
#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/ui/SettingsDialogLayout.h"
#include "src/core/settings/AppParamCodes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wx::core {

THeadersAndRodoForm::THeadersAndRodoForm(const SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_draft(context.params, SettingsWindowCodes(SettingsWindow::Headers))
{
    setObjectName(QStringLiteral("HeadersAndRodoForm"));
    setWindowTitle(QStringLiteral("Nagłówki i klauzule RODO"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcPages"));
    // Both load actions choose their file through this member; an empty path, as from a cancelled
    // dialog, ends them without any change.
    m_fileChooser = [this](const QString &filter) {
        return QFileDialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(), filter);
    };

    auto *headersPage = new QWidget(m_tabs);
    auto *headersLayout = new QVBoxLayout(headersPage);
    auto *headers = new QGroupBox(QStringLiteral("Dodatkowe nagłówki paragonu"), headersPage);
    auto *headerLines = new QVBoxLayout(headers);
    for (const int code : {param::kDocumentHeaderLine1, param::kDocumentHeaderLine2, param::kDocumentHeaderLine3,
                           param::kDocumentHeaderLine4})
        headerLines->addWidget(m_controls.Text(code, headers));
    headersLayout->addWidget(headers);
    auto *footerBox = new QGroupBox(QStringLiteral("Stopka paragonu"), headersPage);
    auto *footerLayout = new QVBoxLayout(footerBox);
    m_footer = new QPlainTextEdit(footerBox);
    m_footer->setObjectName(QStringLiteral("mmFooter"));
    // The footer edit is not bound: its text comes from the setting, split into lines here, and
    // goes back through FooterSettingText on save.
    m_footer->setPlainText(FooterLines(m_draft.Text(param::kDocumentFooterText)).join(QLatin1Char('\n')));
    m_counter = new QLabel(footerBox);
    m_counter->setObjectName(QStringLiteral("lblCounter"));
    footerLayout->addWidget(m_footer);
    footerLayout->addWidget(m_counter);
    footerLayout->addWidget(m_controls.Check(param::kCenterFooter, QStringLiteral("&Wyśrodkuj stopkę na wydruku"), footerBox));
    headersLayout->addWidget(footerBox);
    m_tabs->addTab(headersPage, QStringLiteral("Nagłówki i stopki"));
    // The signal is connected after the text was set, so the counter is first filled by the
    // explicit call after Load.
    connect(m_footer, &QPlainTextEdit::textChanged, this, &THeadersAndRodoForm::updateCounter);

    const TTRodoHandler files(context.clientFolder);
    // The rich clause is held here, and loading and clearing change only this copy until save.
    m_rtf = GdprRtfClause::Stored(context.clientFolder);
    auto *rodoPage = new QWidget(m_tabs);
    auto *rodoLayout = new QVBoxLayout(rodoPage);
    auto *richBox = new QGroupBox(
        QStringLiteral("Klauzule RODO na dokumencie dla klienta - drukarka laserowa/atramentowa"), rodoPage);
    auto *richLayout = new QVBoxLayout(richBox);
    m_rich = new QTextEdit(richBox);
    m_rich->setObjectName(QStringLiteral("reRodo"));
    // Qt cannot write RTF: the clause is shown as it reads and changed by loading a file.
    m_rich->setReadOnly(true);
    m_rich->setToolTip(QStringLiteral("Klauzulę RTF zmienia się, wczytując plik RTF przygotowany w edytorze tekstu."));
    showRichClause();
    richLayout->addWidget(m_rich);
    rodoLayout->addWidget(richBox);
    auto *plainBox = new QGroupBox(QStringLiteral("Klauzule RODO na dokumencie dla klienta - drukarka igłowa"), rodoPage);
    auto *plainLayout = new QVBoxLayout(plainBox);
    m_plain = new QPlainTextEdit(plainBox);
    m_plain->setObjectName(QStringLiteral("mmRodoTxt"));
    // CRLF line ends are reduced to a single newline, both here and when a file is loaded.
    m_plain->setPlainText(files.GetRodoText(false).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    plainLayout->addWidget(m_plain);
    rodoLayout->addWidget(plainBox);

    m_load = new QPushButton(QStringLiteral("Wczytaj klauzule z plików"), rodoPage);
    m_load->setObjectName(QStringLiteral("btnLoad"));
    auto *loadMenu = new QMenu(m_load);
    connectGuarded(loadMenu->addAction(QStringLiteral("Wczytaj plik dla drukarki igłowej")), &QAction::triggered, this,
                   [this] { loadPlainFile(); }, QStringLiteral("Wczytaj plik dla drukarki igłowej"));
    connectGuarded(loadMenu->addAction(QStringLiteral("Wczytaj plik dla drukarki laserowej")), &QAction::triggered, this,
                   [this] { loadRichFile(); }, QStringLiteral("Wczytaj plik dla drukarki laserowej"));
    m_load->setMenu(loadMenu);
    m_clear = new QPushButton(QStringLiteral("Usuń klauzule RODO"), rodoPage);
    m_clear->setObjectName(QStringLiteral("btnClear"));
    connect(m_clear, &QPushButton::clicked, this, &THeadersAndRodoForm::ClearClauses);
    auto *rodoButtons = new QHBoxLayout;
    rodoButtons->addWidget(m_load);
    rodoButtons->addWidget(m_clear);
    rodoButtons->addStretch();
    rodoLayout->addLayout(rodoButtons);
    m_tabs->addTab(rodoPage, QStringLiteral("Informacje RODO"));
    m_tabs->setCurrentIndex(0);

    m_controls.Load();
    updateCounter();
    auto *content = new QVBoxLayout;
    content->addWidget(m_tabs);
    LayOutSettingsDialog(*this, content, QStringLiteral("Zapisuje"), QStringLiteral("Rezygnuje"),
                         [this] { return btnOKClick(); });
}

void THeadersAndRodoForm::updateCounter()
{
    // The counter counts the footer as EditorLines splits it, which gives the same lines that the
    // save checks.
    m_counter->setText(FooterCounterText(EditorLines(m_footer->toPlainText())));
}

void THeadersAndRodoForm::loadPlainFile()
{
    const QString path = m_fileChooser(QStringLiteral("Pliki tekstowe (*.txt)"));
    if (path.isEmpty())
        return;
    const InputFile file = readInputFile(path);
    // A file that could not be read leaves the plain clause as it was.
    if (!file.isRead()) {
        ShowErrorMsg(QStringLiteral("Nie można odczytać pliku ") + path);
        return;
    }
    m_plain->setPlainText(decodeTextFile(file.bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void THeadersAndRodoForm::loadRichFile()
{
    const QString path = m_fileChooser(QStringLiteral("Pliki RTF (*.rtf)"));
    if (path.isEmpty())
        return;
    const QString problem = m_rtf.LoadFrom(path);
    // On a problem, the previous clause stays both shown and held.
    if (!problem.isEmpty()) {
        ShowErrorMsg(problem);
        return;
    }
    showRichClause();
}

void THeadersAndRodoForm::showRichClause()
{
    m_rich->setHtml(m_rtf.Html());
    // The placeholder text appears only while the editor is empty.
    m_rich->setPlaceholderText(m_rtf.Unread());
}

void THeadersAndRodoForm::ClearClauses()
{
    // Clearing empties the plain editor and the held rich clause, and the shown clause follows.
    m_plain->clear();
    m_rtf.Clear();
    showRichClause();
}

bool THeadersAndRodoForm::btnOKClick()
{
    const QStringList footer = EditorLines(m_footer->toPlainText());
    EnsureValid(FooterFits(footer), QStringLiteral("Komunikat na koniec paragonu nie może być dłuższy niż 512 znaków."),
                m_footer);
    m_controls.Store();
    // The footer is set by hand because no binding covers it; FooterSettingText turns the edited
    // lines into the stored text.
    m_draft.Set(param::kDocumentFooterText, FooterSettingText(footer));
    // The plain clause file is written first, and the rich one only after that succeeded. A
    // failure shows the reason and keeps the window open without saving the settings, though the
    // plain file may already have been replaced.
    QString problem = WriteGdprPlainText(m_context.clientFolder, m_plain->toPlainText());
    if (problem.isEmpty())
        problem = m_rtf.WriteTo(m_context.clientFolder);
    if (!problem.isEmpty()) {
        ShowErrorMsg(problem);
        return false;
    }
    SettingsServices services = ServicesFor(m_context);
    // Applying the settings reloads the printer codes as well.
    return SaveSettings(services, m_draft, false);
}

} // namespace wx::core
