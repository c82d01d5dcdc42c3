/*
 * Edits the archive settings: the backup folder, when a backup is offered, which computer makes
 * automatic backups, and whether the database is sent to the server. The constructor loads
 * ArchiveSettings into the widgets and wires the two "..." buttons: one opens the folder chooser,
 * the other fills in this computer's name. Saving reads the widgets back into a new
 * ArchiveSettings and stores it. The dialog closes only when storing succeeds.
 */
#include "src/tools/ui/TArchiwumForm.h"

#include "lib/base/ExceptionGuard.h"
#include "src/tools/ArchiveSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::tools {

TArchiwumForm::TArchiwumForm(core::TAppParams &params, QString computerName, FolderChooser chooseFolder,
                             QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_computerName(std::move(computerName)),
      m_chooseFolder(std::move(chooseFolder)),
      m_edBackup(new QLineEdit(this)),
      m_edBackupPC(new QLineEdit(this)),
      m_options{new QRadioButton(QStringLiteral("Na koniec dnia"), this),
                new QRadioButton(QStringLiteral("Przy zamknięciu aplikacji"), this),
                new QRadioButton(QStringLiteral("Na żądanie"), this)},
      m_cbTransfer(new QCheckBox(QStringLiteral("Transfer bazy danych"), this)),
      m_btnSave(new QPushButton(QStringLiteral("&Zapisz"), this)),
      m_btnThisComputer(new QPushButton(QStringLiteral("..."), this)),
      m_btnBrowse(new QPushButton(QStringLiteral("..."), this))
{
    setObjectName(QStringLiteral("ArchiwumForm"));
    setWindowTitle(QStringLiteral("Obsługa archiwum"));
    m_edBackup->setObjectName(QStringLiteral("edBackup"));
    m_edBackupPC->setObjectName(QStringLiteral("edBackupPC"));
    m_cbTransfer->setObjectName(QStringLiteral("cbTransfer"));

    const ArchiveSettings settings = ArchiveSettings::Load(params);
    m_edBackup->setText(settings.backupFolder);
    m_edBackupPC->setText(settings.backupComputer);
    // An option outside 0 to 2, e.g. -1 or 3, checks the first button instead, so the array is
    // never indexed out of range.
    m_options[settings.archiveOption >= 0 && settings.archiveOption < 3 ? settings.archiveOption : 0]->setChecked(true);
    m_cbTransfer->setChecked(settings.transfer);

    m_btnBrowse->setObjectName(QStringLiteral("btnBackupFolder"));
    // The chooser starts from the folder typed so far; if it is absent or cancelled, the field is
    // left as it was.
    connect(m_btnBrowse, &QPushButton::clicked, this, [this] {
        QString folder = m_edBackup->text();
        if (m_chooseFolder && m_chooseFolder(folder))
            m_edBackup->setText(folder);
    });
    // This button fills in the name given at construction and does not store it; storing happens
    // only on save.
    connect(m_btnThisComputer, &QPushButton::clicked, this, [this] { m_edBackupPC->setText(m_computerName); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Katalog składowania danych:"), this));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_edBackup, 1);
    folderRow->addWidget(m_btnBrowse);
    layout->addLayout(folderRow);
    auto *group = new QGroupBox(QStringLiteral("Opcje archiwizacji"), this);
    group->setObjectName(QStringLiteral("rbArchOpcje"));
    auto *groupLayout = new QVBoxLayout(group);
    for (QRadioButton *option : m_options)
        groupLayout->addWidget(option);
    layout->addWidget(group);
    layout->addWidget(
        new QLabel(QStringLiteral("Podaj nazwę komputera odpowiedzialnego za automatyczna archiwizację:"), this));
    auto *computerRow = new QHBoxLayout;
    computerRow->addWidget(m_edBackupPC, 1);
    computerRow->addWidget(m_btnThisComputer);
    layout->addLayout(computerRow);
    layout->addWidget(m_cbTransfer);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Zrezygnuj"), this);
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Save runs through the guarded connection under the label Zapisz, while Zrezygnuj rejects the
    // dialog without storing anything.
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TArchiwumForm::save, QStringLiteral("Zapisz"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TArchiwumForm::save()
{
    // The settings are built fresh from the widgets, not from the values loaded in the
    // constructor.
    ArchiveSettings settings;
    settings.backupFolder = m_edBackup->text();
    settings.backupComputer = m_edBackupPC->text();
    // The index of the checked button, 0 to 2, becomes the stored option.
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            settings.archiveOption = i;
    settings.transfer = m_cbTransfer->isChecked();
    // When Store fails the dialog stays open, with the entries kept.
    if (settings.Store(m_params))
        accept();
}

} // namespace wx::tools
