/*
 * Edits the HTML rate page settings: three template file names picked from the template folder,
 * the rate format and the monitor that shows the page. The monitor combo lists every screen Qt
 * reports, labelled by model or by 1-based number. Each entry carries the 0-based screen index as
 * item data. The constructor loads HtmlSetup from the params. Confirming builds a new HtmlSetup
 * from the fields and applies it to the params; if Apply returns a refusal text, the dialog shows
 * it and stays open. Writing the params to disk is left to the caller.
 */
#include "src/trading/rates/boards/ui/THtmlSetupForm.h"

#include "lib/base/OvMsgBox.h"
#include "src/trading/rates/boards/BoardSetupSettings.h"
#include "src/trading/rates/boards/ui/FileChooserRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace wx::trading {

THtmlSetupForm::THtmlSetupForm(core::TAppParams &params, QString templateFolder, QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_templateFolder(std::move(templateFolder)),
      m_edPage(new QLineEdit(this)),
      m_edRow(new QLineEdit(this)),
      m_edGoldRow(new QLineEdit(this)),
      m_edFormat(new QLineEdit(this)),
      m_cbMonitor(new QComboBox(this)),
      m_btnOK(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnDefault(new QPushButton(QStringLiteral("Domyślne"), this))
{
    setObjectName(QStringLiteral("HtmlSetupForm"));
    setWindowTitle(QStringLiteral("Monitor HTML"));
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int number = 0; number < screens.size(); ++number) {
        const QString model = screens.at(number)->model().trimmed();
        // A screen without a model name shows as its 1-based position; two such screens appear as
        // "1" and "2" with data 0 and 1.
        m_cbMonitor->addItem(model.isEmpty() ? QString::number(number + 1) : model, number);
    }
    const HtmlSetup setup = HtmlSetup::Load(params);
    m_edPage->setText(setup.pageTemplate);
    m_edRow->setText(setup.rowTemplate);
    m_edGoldRow->setText(setup.goldRowTemplate);
    m_edFormat->setText(setup.format);
    // findData gives -1 when the stored monitor is not a current screen, for example monitor 2
    // with one screen attached, leaving no row selected.
    m_cbMonitor->setCurrentIndex(m_cbMonitor->findData(setup.monitor));

    auto *form = new QFormLayout;
    // Each template gets a label row and a file chooser rooted in the template folder that puts
    // only the file name into the edit.
    const auto templateRow = [this, form](const QString &label, QLineEdit *edit, const QString &filter) {
        form->addRow(new QLabel(label, this));
        form->addRow(FileChooserRow(edit, this, m_templateFolder, filter, ChosenPath::FileNameOnly));
    };
    templateRow(QStringLiteral("Wzorzec do generowania strony:"), m_edPage, QStringLiteral("Wzorzec Html (*.html)"));
    templateRow(QStringLiteral("Wzorzec do generowania tabeli dla walut"), m_edRow, QStringLiteral("Wzorzec Txt (*.txt)"));
    templateRow(QStringLiteral("Wzorzec do generowania tabeli dla monet"), m_edGoldRow,
                QStringLiteral("Wzorzec Txt (*.txt)"));
    form->addRow(QStringLiteral("Format kursu:"), m_edFormat);
    form->addRow(QStringLiteral("Monitor"), m_cbMonitor);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnDefault);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_btnOK, &QPushButton::clicked, this, &THtmlSetupForm::btnOKClick);
    connect(m_btnDefault, &QPushButton::clicked, this, &THtmlSetupForm::btnDefaultClick);
}

void THtmlSetupForm::btnDefaultClick()
{
    m_edFormat->setText(HtmlSetup::kDefaultFormat);
    // The parent's top-level window decides the default monitor; without a parent the primary
    // screen is used.
    const QWidget *mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // indexOf gives -1 when the screen is not in the list, and findData(-1) then also gives -1,
    // clearing the selection.
    m_cbMonitor->setCurrentIndex(m_cbMonitor->findData(int(QGuiApplication::screens().indexOf(screen))));
}

void THtmlSetupForm::btnOKClick()
{
    // A fresh HtmlSetup, not the loaded one, so every field Apply sees comes from the form.
    HtmlSetup setup;
    setup.pageTemplate = m_edPage->text().trimmed();
    setup.rowTemplate = m_edRow->text().trimmed();
    setup.goldRowTemplate = m_edGoldRow->text().trimmed();
    setup.format = m_edFormat->text().trimmed();
    // With no row selected the monitor becomes -1 for Apply to judge; otherwise it is the screen
    // index stored as item data.
    setup.monitor = m_cbMonitor->currentIndex() < 0 ? -1 : m_cbMonitor->currentData().toInt();
    // A returned string means Apply refused the settings.
    if (const std::optional<QString> refused = setup.Apply(m_params)) {
        MsgDlgSimple(*refused, MsgDlgType::Warning, MsgDlgBtn::OK);
        return;
    }
    accept();
}

} // namespace wx::trading
