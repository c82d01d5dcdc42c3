#include "src/trading/currencies/ui/TNowaWalutaForm.h"

#include "lib/widgets/CodePage1250Fields.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/OvValidators.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/trading/currencies/TWaluta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace wx::trading {

namespace {

// Column lengths of WALUTY: longer texts would not fit.
constexpr int kNameLength = 40;
constexpr int kCountryLength = 60;
constexpr int kAlternativeSymbolLength = 10;
constexpr int kMaxDecimals = 6;

const QStringList kMultiplierItems = {QStringLiteral("1"),       QStringLiteral("10"),      QStringLiteral("100"),
                                      QStringLiteral("1 000"),   QStringLiteral("10 000"),  QStringLiteral("100 000"),
                                      QStringLiteral("1 000 000")};

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QSpinBox *spinBox(QWidget *parent, const char *name, int maximum)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    return spin;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

TNowaWalutaForm::TNowaWalutaForm(core::IStorageInterface &storage, QWidget *parent)
    : TDefDlgForm(parent),
      m_storage(storage),
      m_edWal(lineEdit(this, "edWal", kSymbolLength)),
      m_edNazwa(lineEdit(this, "edNazwa", kNameLength)),
      m_edKraj(lineEdit(this, "edKraj", kCountryLength)),
      m_edKod(lineEdit(this, "edKod", kAlternativeSymbolLength)),
      m_edMult(new QComboBox(this)),
      m_edDispOrd(spinBox(this, "edDispOrd", std::numeric_limits<std::int16_t>::max())),
      m_edTabOrd(spinBox(this, "edTabOrd", std::numeric_limits<std::int16_t>::max())),
      m_cbGold(new QCheckBox(QStringLiteral("Złoto dewizowe"), this)),
      m_edDPT(spinBox(this, "edDPT", kMaxDecimals)),
      m_edDPE(spinBox(this, "edDPE", kMaxDecimals)),
      m_btnZapisz(new QPushButton(QStringLiteral("&Zapisz"), this)),
      m_btnAnuluj(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("NowaWalutaForm"));
    setWindowTitle(QStringLiteral("Nowa waluta"));

    m_edMult->setObjectName(QStringLiteral("edMult"));
    m_edMult->addItems(kMultiplierItems);
    m_edMult->setCurrentIndex(0);
    m_cbGold->setObjectName(QStringLiteral("cbGold"));
    m_btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    m_btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));

    connect(m_edWal, &QLineEdit::textEdited, this, &TNowaWalutaForm::upperCaseSymbol);
    connectGuarded(m_btnZapisz, &QPushButton::clicked, this, &TNowaWalutaForm::SaveClick, QStringLiteral("SaveClick"));
    connect(m_btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { followFocus(now); });

    auto *boardPosition = new QHBoxLayout;
    boardPosition->addWidget(m_edDispOrd);
    boardPosition->addWidget(new QLabel(QStringLiteral("0 - usuwa z tablicy"), this));
    boardPosition->addStretch();

    auto *fields = new QFormLayout;
    fields->addRow(buddyLabel(QStringLiteral("&Symbol towaru"), m_edWal), m_edWal);
    fields->addRow(buddyLabel(QStringLiteral("&Nazwa towaru"), m_edNazwa), m_edNazwa);
    fields->addRow(buddyLabel(QStringLiteral("&Kraj"), m_edKraj), m_edKraj);
    fields->addRow(buddyLabel(QStringLiteral("Symbol alternatywny"), m_edKod), m_edKod);
    fields->addRow(buddyLabel(QStringLiteral("Mnożnik"), m_edMult), m_edMult);
    fields->addRow(buddyLabel(QStringLiteral("Kolejność na &tablicy:"), m_edDispOrd), boardPosition);
    fields->addRow(buddyLabel(QStringLiteral("Kolejność w t&abeli:"), m_edTabOrd), m_edTabOrd);
    fields->addRow(QString(), m_cbGold);
    fields->addRow(buddyLabel(QStringLiteral("Miejsca dziesiętna na tablicy:"), m_edDPT), m_edDPT);
    fields->addRow(buddyLabel(QStringLiteral("Miejsca dziesiętna na ekranie:"), m_edDPE), m_edDPE);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnZapisz);
    buttons->addWidget(m_btnAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void TNowaWalutaForm::SetInsertMode(bool insertMode)
{
    m_insertMode = insertMode;
    m_edWal->setEnabled(insertMode);
    m_cbGold->setEnabled(insertMode);
}

void TNowaWalutaForm::SaveClick()
{
    EnsureFieldsFitCodePage1250(*this);
    EnsureValid(!m_edWal->text().trimmed().isEmpty(), QStringLiteral("Podaj symbol towaru !"), m_edWal);
    EnsureValid(!m_edNazwa->text().trimmed().isEmpty(), QStringLiteral("Podaj nazwę towaru !"), m_edNazwa);
    // The symbol is stored trimmed, so it is looked up trimmed.
    if (m_insertMode)
        EnsureValid(!m_storage.CurrencyExists(m_edWal->text().trimmed()), QStringLiteral("Taki towar już istnieje !"),
                    m_edNazwa);
    if (m_edMult->currentIndex() == -1)
        m_edMult->setCurrentIndex(0);
    accept();
}

void TNowaWalutaForm::upperCaseSymbol(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    const int cursor = m_edWal->cursorPosition();
    m_edWal->setText(upper);
    m_edWal->setCursorPosition(cursor);
}

void TNowaWalutaForm::followFocus(QWidget *now)
{
    m_btnZapisz->setDefault(now == m_edDPE);
}

} // namespace wx::trading
