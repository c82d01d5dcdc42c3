/*
 * Implements the text preview dialog: a read-only, unwrapped plain text view with print, save,
 * open, font and close buttons. The file and font choices go through chooseFile and askFont. These
 * call the functions installed with SetFileDialog and SetFontDialog when set, and Qt's static
 * dialogs otherwise. Text always enters through SetText, so it is shown in the preview font taken
 * from the INI options. chooseFont writes a new choice back to those options and saves them at
 * once.
 */
#include "src/printing/ui/TPrintPreviewForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TIniOptions.h"
#include "src/printing/PreviewFiles.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/ui/PainterReportCanvas.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::printing {

namespace {

// These are process-wide rather than per form: a function installed here serves every preview
// dialog until it is swapped out again.
TPrintPreviewForm::FileDialog g_fileDialog; // main thread only
TPrintPreviewForm::FontDialog g_fontDialog;

// Returns the chosen path or an empty string. Callers treat an empty string as cancel and do
// nothing.
QString chooseFile(QWidget *parent, bool save, const QString &filter)
{
    if (g_fileDialog)
        return g_fileDialog(parent, save, filter);
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz"), {}, filter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Otwórz"), {}, filter);
}

// On the Qt path, font is overwritten only when the user confirms, so on cancel it keeps its
// preset value.
bool askFont(QWidget *parent, QFont &font)
{
    if (g_fontDialog)
        return g_fontDialog(parent, font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("Rozmiar czcionki"));
    if (ok)
        font = chosen;
    return ok;
}

} // namespace

// std::swap leaves the previously installed function in the parameter, which is then returned, so
// the caller can put it back later.
TPrintPreviewForm::FileDialog TPrintPreviewForm::SetFileDialog(FileDialog dialog)
{
    std::swap(g_fileDialog, dialog);
    return dialog;
}

TPrintPreviewForm::FontDialog TPrintPreviewForm::SetFontDialog(FontDialog dialog)
{
    std::swap(g_fontDialog, dialog);
    return dialog;
}

TPrintPreviewForm::TPrintPreviewForm(QWidget *parent)
    : QDialog(parent),
      m_view(new QPlainTextEdit(this)),
      m_btnPrint(new QPushButton(QStringLiteral("Drukuj"), this)),
      m_btnSave(new QPushButton(QStringLiteral("Zapisz"), this)),
      m_btnOpen(new QPushButton(QStringLiteral("Otwórz"), this)),
      m_btnFont(new QPushButton(QStringLiteral("Rozmiar czcionki"), this)),
      m_btnClose(new QPushButton(QStringLiteral("Zamknij"), this)),
      m_acClose(new QAction(QStringLiteral("Zamknij"), this))
{
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    m_view->setObjectName(QStringLiteral("cxmView"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnFont->setObjectName(QStringLiteral("btnFont"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_acClose->setObjectName(QStringLiteral("acClose"));
    // Auto-default is off on every button so that pressing Enter in the dialog does not trigger
    // one of them, for example Drukuj.
    for (QPushButton *button : {m_btnPrint, m_btnSave, m_btnOpen, m_btnFont, m_btnClose})
        button->setAutoDefault(false);
    addAction(m_acClose);

    // Only printing is wrapped in guardedCall, with the caption Drukuj. Save, open and the font
    // choice are called directly.
    connect(m_btnPrint, &QPushButton::clicked, this, [this] { guardedCall(QStringLiteral("Drukuj"), [this] { print(); }); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(m_btnOpen, &QPushButton::clicked, this, [this] { open(); });
    connect(m_btnFont, &QPushButton::clicked, this, [this] { chooseFont(); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_acClose, &QAction::triggered, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_btnPrint, m_btnSave, m_btnOpen, m_btnFont})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    resize(900, 640);
}

void TPrintPreviewForm::SetText(const QString &text)
{
    m_view->setPlainText(text);
    // The font is reapplied after every text change, so text read from a file also shows in the
    // configured preview font.
    applyPreviewFont();
}

void TPrintPreviewForm::LoadFile(const QString &fileName)
{
    // When LoadPreviewText returns no value, the view keeps its current text.
    if (const std::optional<QString> text = LoadPreviewText(fileName))
        SetText(*text);
}

void TPrintPreviewForm::applyPreviewFont()
{
    const core::TIniOptions &options = core::IniOptions();
    m_view->setFont(core::reportFont(options.PreviewFontName, options.PreviewFontSize));
}

void TPrintPreviewForm::print()
{
    // With no report set, Drukuj prints nothing and the dialog stays open.
    if (!m_report)
        return;
    m_report->PrintOnPreviewPrinter();
    // accept() closes the dialog with Accepted. Zamknij and acClose reject, so the caller can tell
    // a print from a close.
    accept();
}

void TPrintPreviewForm::save()
{
    const QString path = chooseFile(this, true, QString::fromLatin1(kFileFilter));
    // An empty path means cancel, so no file is written.
    if (!path.isEmpty())
        SavePreviewText(path, m_view->toPlainText());
}

void TPrintPreviewForm::open()
{
    const QString path = chooseFile(this, false, QString::fromLatin1(kFileFilter));
    if (path.isEmpty())
        return;
    const std::optional<QString> text = LoadPreviewText(path);
    if (!text)
        return;
    SetText(*text);
    // What is printed from here on is the opened text.
    if (m_report)
        m_report->Lines() = m_view->toPlainText().split(QLatin1Char('\n'));
}

void TPrintPreviewForm::chooseFont()
{
    QFont font = m_view->font();
    if (!askFont(this, font))
        return;
    m_view->setFont(font);
    core::TIniOptions &options = core::IniOptions();
    options.PreviewFontName = font.family();
    options.PreviewFontSize = font.pointSize();
    // The options are written at once. If the save fails, an error shows the file name and the
    // reason, but the new font stays in the view and in the in-memory options.
    if (const QString reason = options.TrySaveToFile(); !reason.isEmpty())
        ErrorBox(QStringLiteral("Nie mogę zapisać pliku %1: %2").arg(options.FileName(), reason));
}

} // namespace wx::printing
