/*
 * Implements the file preview that replaces a printout. The lines go into a read-only, unwrapped
 * memo in a fixed Courier New 10 font, joined with '\n'. An optional print button is bound to the
 * previewed output. InstallTextPreviewWindow registers a callback that builds this dialog on the
 * stack for each preview and blocks in exec until the dialog closes.
 */
#include "src/printing/ui/TTmpPreviewForm.h"

#include "lib/base/ExceptionGuard.h"
#include "src/printing/ui/PainterReportCanvas.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::printing {

TTmpPreviewForm::TTmpPreviewForm(const QStringList &lines, IPreviewedOutput *output, QWidget *parent)
    : QDialog(parent),
      m_memo(new QPlainTextEdit(this)),
      m_btnPrint(new QPushButton(QStringLiteral("Drukuj"), this)),
      m_btnClose(new QPushButton(QStringLiteral("Zamknij"), this)),
      m_output(output)
{
    setObjectName(QStringLiteral("TmpPreviewForm"));
    setWindowTitle(QStringLiteral("Podgląd pliku"));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(core::reportFont(QStringLiteral("Courier New"), 10));
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // The button is hidden when output is null, so its handler, which dereferences m_output,
    // cannot be reached by a click.
    m_btnPrint->setVisible(output != nullptr);
    m_btnPrint->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    connect(m_btnPrint, &QPushButton::clicked, this,
            [this] { guardedCall(QStringLiteral("Podgląd pliku"), [this] { m_output->FinishOutput(); }); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnPrint);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    resize(640, 600);
}

void InstallTextPreviewWindow()
{
    SetTextPreviewWindow([](const QStringList &lines, IPreviewedOutput *output) {
        TTmpPreviewForm form(lines, output);
        form.exec();
    });
}

} // namespace wx::printing
