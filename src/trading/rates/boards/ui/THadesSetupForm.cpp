/*
 * Edits one board's ini file section and serves both the Hades and the Nautica board. The
 * constructor reads the section through BoardIniFile into m_loaded and fills the fields from it.
 * It shows the empty-line row only for Hades and the serial-port row only for the other section.
 * Defaults reset three fields and leave the file alone. Confirming copies m_loaded, overwrites the
 * edited keys and writes the file; when writing fails it shows a warning and stays open. Cancel
 * writes nothing.
 */
#include "src/trading/rates/boards/ui/THadesSetupForm.h"

#include "platform/registry/SerialControllers.h"
#include "src/trading/rates/boards/BoardNotice.h"
#include "src/trading/rates/boards/ui/FileChooserRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wx::trading {

THadesSetupForm::THadesSetupForm(const QString &section, const QString &iniPath, QWidget *parent)
    : TDefDlgForm(parent),
      m_ini(iniPath, section),
      m_edScript(new QLineEdit(this)),
      m_edLines(new QSpinBox(this)),
      m_edFormat(new QLineEdit(this)),
      m_edEmpty(new QLineEdit(this)),
      m_cbPort(new QComboBox(this)),
      m_btnOK(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnDefault(new QPushButton(QStringLiteral("Domyślne"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("HadesSetupForm"));
    setWindowTitle(QStringLiteral("Ustawienia tablicy ") + section);
    // Any section other than the Hades one gets the Nautica rows.
    const bool hades = section == BoardIniFile::kHadesSection;
    // 0..999 keeps the spin box from clamping stored line counts to QSpinBox's default maximum of
    // 99.
    m_edLines->setRange(0, 999);

    QString problem;
    // On a failed read m_loaded keeps its default-constructed values and the warning is shown. The
    // form still opens, and a later save writes the values shown.
    if (const std::optional<BoardIniSettings> read = m_ini.Read(&problem))
        m_loaded = *read;
    else
        BoardWarning(problem);

    QStringList ports;
    registry::GetSerialControllerIds(ports);
    // The no-port entry is always row 0, ahead of the system's ports.
    m_cbPort->addItem(BoardIniSettings::kNoPort);
    m_cbPort->addItems(ports);
    // findText gives -1 for a stored port missing from the list, and max turns that into row 0,
    // the no-port entry.
    m_cbPort->setCurrentIndex(std::max(0, m_cbPort->findText(m_loaded.port)));
    m_edScript->setText(m_loaded.script);
    m_edLines->setValue(m_loaded.lines);
    m_edFormat->setText(m_loaded.format);
    m_edEmpty->setText(m_loaded.emptyLine);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Wskaż lokalizację pliku do wysyłania danych:"), this));
    form->addRow(FileChooserRow(m_edScript, this));
    form->addRow(QStringLiteral("Ilość wierszy:"), m_edLines);
    form->addRow(QStringLiteral("Format kursu:"), m_edFormat);
    form->addRow(QStringLiteral("Pusty wiersz:"), m_edEmpty);
    form->addRow(QStringLiteral("Wyślij do portu szeregowego:"), m_cbPort);
    // Hidden rows keep their values, so btnOKClick still writes both emptyLine and port whichever
    // section is open.
    form->setRowVisible(m_edEmpty, hades);
    form->setRowVisible(m_cbPort, !hades);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnDefault);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_btnOK, &QPushButton::clicked, this, &THadesSetupForm::btnOKClick);
    connect(m_btnDefault, &QPushButton::clicked, this, &THadesSetupForm::btnDefaultClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void THadesSetupForm::btnDefaultClick()
{
    // Only the three layout fields are reset; the script path and the port keep what the user
    // entered.
    m_edEmpty->setText(BoardIniSettings::kDefaultEmptyLine);
    m_edLines->setValue(BoardIniSettings::kDefaultLines);
    m_edFormat->setText(BoardIniSettings::kDefaultFormat);
}

void THadesSetupForm::btnOKClick()
{
    // Starting from m_loaded keeps any other values read from the file that this form does not
    // edit.
    BoardIniSettings settings = m_loaded;
    settings.script = m_edScript->text().trimmed();
    settings.lines = m_edLines->value();
    settings.format = m_edFormat->text().trimmed();
    // The empty-line text is not trimmed, unlike script and format, so leading or trailing spaces
    // are written as entered.
    settings.emptyLine = m_edEmpty->text();
    // For Hades the hidden combo still supplies its text, for example the no-port entry when the
    // stored port was not listed.
    settings.port = m_cbPort->currentText();
    QString problem;
    if (!m_ini.Write(settings, &problem)) {
        BoardWarning(problem);
        return;
    }
    accept();
}

} // namespace wx::trading
