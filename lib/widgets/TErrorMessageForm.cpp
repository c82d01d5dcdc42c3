/*
 * An error window: the critical-message icon beside a word-wrapped rich-text label, above one
 * centred close button. setErrorText fills the label. The close button and Escape both end in the
 * overridden reject, which reports kMrCancel.
 */
#include "lib/widgets/TErrorMessageForm.h"

#include "lib/base/MessageTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wx {

TErrorMessageForm::TErrorMessageForm(QWidget *owner)
    // A title bar without border icons.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Komunikat o błędzie"));
    // Only the font family changes; the inherited point size is kept.
    setFont(QFont(QStringLiteral("Open Sans"), font().pointSize()));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(48, 48));
    m_image->setAlignment(Qt::AlignTop);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lbErrorMsg"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    // Keeps the word-wrapped label from shrinking to a narrow column under the fixed-size layout.
    m_label->setMinimumWidth(360);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_closeButton = new QPushButton(QStringLiteral("Zamknij"), this);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    connect(m_closeButton, &QPushButton::clicked, this, &TErrorMessageForm::reject);

    auto *content = new QHBoxLayout;
    content->addWidget(m_image);
    // The label takes the width the icon does not need.
    content->addWidget(m_label, 1);
    auto *buttons = new QHBoxLayout;
    // Stretches on both sides centre the button.
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
    // The dialog follows its contents' size and cannot be resized by the user, so a longer message
    // makes the window grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TErrorMessageForm::setErrorText(const QString &html)
{
    m_label->setText(html);
}

void TErrorMessageForm::reject()
{
    // Ends exec with kMrCancel instead of QDialog::Rejected, for callers that compare
    // message-result codes.
    done(kMrCancel);
}

} // namespace wx
