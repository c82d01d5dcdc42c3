/*
 * Shows a modal list of database texts followed by a closing choice, and reports the chosen text's
 * index. The closing choice and a closed window both map to -1.
 */
#include "src/core/connection/ui/TDBIniForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::core {

// The closing button gets the id texts.size(). With two texts the ids are 0, 1 and 2, and 2 is the
// one chosenIndex turns into -1.
TDBIniForm::TDBIniForm(const QStringList &texts, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_choices(new QButtonGroup(this)), m_closeIndex(int(texts.size()))
{
    auto *rgList = new QGroupBox(QStringLiteral("Wybierz bazę danych"), this);
    rgList->setObjectName(QStringLiteral("rgList"));
    auto *listLayout = new QVBoxLayout(rgList);
    QStringList items = texts;
    items << QStringLiteral("Zamknij program");
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], rgList);
        m_choices->addButton(button, i);
        listLayout->addWidget(button);
    }
    // With no texts the only button is the closing one, so the result is always -1.
    m_choices->button(0)->setChecked(true);

    auto *btnSelect = new QPushButton(QStringLiteral("Wykonaj"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setDefault(true);
    connect(btnSelect, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgList);
    layout->addWidget(btnSelect, 0, Qt::AlignRight);
}

int TDBIniForm::chosenIndex() const
{
    const int checked = m_choices->checkedId();
    return checked == m_closeIndex ? -1 : checked;
}

int TDBIniForm::Choose(const QStringList &texts, QWidget *parent)
{
    TDBIniForm form(texts, parent);
    return form.exec() == QDialog::Accepted ? form.chosenIndex() : -1;
}

} // namespace wx::core
