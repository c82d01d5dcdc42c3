/*
 * Builds a fixed-size modal message dialog by hand. The font is fixed, dialog units come from its
 * average character width and line height, and every child gets absolute geometry rather than a
 * layout. The constructor runs build once: it sizes the window from the wrapped text, the optional
 * icon and the button row, then creates the labels and one button for each kind whose flag is set,
 * in index order. Each button is recorded in m_buttons, and build picks the button Escape will
 * click. A click ends the dialog with that kind's result, except Help, which only emits
 * helpRequested with the values stored by setHelp.
 */
#include "lib/widgets/TOvMessageForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <bit>

namespace wx {

namespace {

constexpr int kIconSize = 32;

// "Roboto" when installed, else "Tahoma"; chosen once per run.
const QFont &messageFont()
{
    // The static local is initialised once, on the first call; fonts installed later have no
    // effect on the choice.
    static const QFont font = [] {
        const QString family = QFontDatabase::families().contains(QStringLiteral("Roboto")) ? QStringLiteral("Roboto")
                                                                                            : QStringLiteral("Tahoma");
        return QFont(family, 12);
    }();
    return font;
}

QString withoutAccelerators(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// Single-line width of each button kind's caption, measured once per run.
int captionWidth(int index, const QFontMetrics &metrics)
{
    // Zero marks an entry not yet measured, so a caption that measures zero wide is measured again
    // on each call.
    static std::array<int, kMsgDlgButtonCount> widths{};
    if (widths[index] == 0)
        widths[index] = metrics.horizontalAdvance(withoutAccelerators(msgDlgButtonCaption(msgDlgButtonAt(index))));
    return widths[index];
}

QStyle::StandardPixmap iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgDlgType::Error: return QStyle::SP_MessageBoxCritical;
    case MsgDlgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgDlgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgDlgType::Custom: break;
    }
    // Custom, or any value outside the enumeration, yields SP_CustomBase; build never asks for it
    // because it skips the icon for Custom.
    return QStyle::SP_CustomBase;
}

QRect availableScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, an 800 by 600 area at the origin is used so that sizing and centring
    // still have numbers to work with.
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Sizes in dialog units converted with the font's average character size.
struct DialogUnits {
    int hMargin, vMargin, hSpacing, vSpacing, buttonWidth, buttonHeight, buttonSpacing;

    DialogUnits(const QFontMetrics &metrics, MsgDlgButtons buttons)
    {
        // cx is the average width of the 52 ASCII letters and cy is the line height. A dialog unit
        // is a quarter of cx across and an eighth of cy down. With cx 7 and cy 16 this gives
        // hMargin 14, vMargin 16, hSpacing 17, vSpacing 20, minimum button width 87, button height
        // 28 and button spacing 7.
        const int cx = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        const int cy = metrics.height();
        hMargin = 8 * cx / 4;
        vMargin = 8 * cy / 8;
        hSpacing = 10 * cx / 4;
        vSpacing = 10 * cy / 8;
        buttonWidth = 50 * cx / 4;
        // All buttons share one width: the widest caption present plus 8 pixels, but never less
        // than 50 units.
        for (int i = 0; i < kMsgDlgButtonCount; ++i)
            if (buttons.testFlag(msgDlgButtonAt(i)))
                buttonWidth = std::max(buttonWidth, captionWidth(i, metrics) + 8);
        buttonHeight = 14 * cy / 8;
        buttonSpacing = 4 * cx / 4;
    }
};

} // namespace

TOvMessageForm::TOvMessageForm(const QString &text, MsgDlgType type, MsgDlgButtons buttons, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_buttonSet(buttons)
{
    build(text, type);
}

void TOvMessageForm::build(const QString &text, MsgDlgType type)
{
    // The font must be set before the metrics are taken, so that the measured sizes match what the
    // labels draw.
    setFont(messageFont());
    setLayoutDirection(QGuiApplication::layoutDirection());
    setWindowTitle(msgDlgCaption(type));
    const QFontMetrics metrics(font());
    const DialogUnits units(metrics, m_buttonSet);

    const QRect screen = availableScreen();
    // Text wraps at half the available screen width. A zero height lets boundingRect grow downward
    // to fit every line, so a long text makes a tall dialog rather than a wide one.
    const QRect textRect = metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0),
                                                Qt::TextWordWrap | Qt::TextExpandTabs, text);
    const bool hasIcon = type != MsgDlgType::Custom;
    int iconTextWidth = textRect.width();
    int iconTextHeight = textRect.height();
    if (hasIcon) {
        // With an icon, the text moves right by the icon plus hSpacing, and the row is at least
        // the icon's 32 pixels tall.
        iconTextWidth += units.hSpacing + kIconSize;
        iconTextHeight = std::max(iconTextHeight, kIconSize);
    }

    // Counts the set bits of the button set. With zero buttons, the max term keeps the gap count
    // from going negative, so the group width is 0.
    const int buttonCount = std::popcount(static_cast<unsigned>(m_buttonSet.toInt()));
    const int groupWidth = buttonCount * units.buttonWidth + std::max(buttonCount - 1, 0) * units.buttonSpacing;
    const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * units.hMargin;
    // With 3 buttons 87 wide and spacing 7, the group is 261 + 14 = 275 wide, and the dialog is at
    // least 275 + 2 * 14 = 303 wide. The height stacks margin, text-or-icon row, spacing, button
    // row and margin.
    const int clientHeight = iconTextHeight + units.buttonHeight + units.vSpacing + 2 * units.vMargin;
    setFixedSize(clientWidth, clientHeight);

    // Child geometry is given left to right and mirrored for right-to-left reading.
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    auto place = [&](QWidget *widget, int x, int y, int w, int h) {
        // Example: in a 303-wide dialog, an icon at x 14 and width 32 lands at 303 - 14 - 32 = 257
        // when mirrored.
        widget->setGeometry(mirrored ? clientWidth - x - w : x, y, w, h);
    };

    if (hasIcon) {
        m_image = new QLabel(this);
        m_image->setObjectName(QStringLiteral("Image"));
        m_image->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(kIconSize, kIconSize));
        place(m_image, units.hMargin, units.vMargin, kIconSize, kIconSize);
    }

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setText(text);
    // x comes to hMargin + hSpacing + 32 with an icon and to hMargin without one; the label gets
    // exactly the measured rectangle.
    place(m_message, iconTextWidth - textRect.width() + units.hMargin, units.vMargin, textRect.width(), textRect.height());

    const MsgDlgBtn cancelKind = cancelButtonOf(m_buttonSet);
    // The buttons are centred as a group; in the 303-wide example, x starts at (303 - 275) / 2 =
    // 14.
    int x = (clientWidth - groupWidth) / 2;
    const int y = iconTextHeight + units.vMargin + units.vSpacing;
    for (int i = 0; i < kMsgDlgButtonCount; ++i) {
        const MsgDlgBtn kind = msgDlgButtonAt(i);
        if (!m_buttonSet.testFlag(kind))
            continue;
        auto *button = new QPushButton(msgDlgButtonCaption(kind), this);
        button->setObjectName(msgDlgButtonName(kind));
        // Enter presses the focused button; there is no fixed default button.
        button->setAutoDefault(true);
        button->setDefault(false);
        place(button, x, y, units.buttonWidth, units.buttonHeight);
        x += units.buttonWidth + units.buttonSpacing;
        if (kind == MsgDlgBtn::Help) {
            // Help does not close the dialog. The lambda reads the help fields at click time, so
            // setHelp may be called after build.
            connect(button, &QPushButton::clicked, this, [this] { emit helpRequested(m_helpContext, m_helpFile); });
        } else {
            const int result = msgDlgButtonResult(kind);
            // Each button captures its own result by value, and done ends exec with it.
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        // m_buttons is indexed like msgDlgButtonAt and holds nullptr for kinds not in the set;
        // button, focusButtonWithResult and clipboardText rely on this.
        m_buttons[i] = button;
        if (kind == cancelKind)
            m_cancelButton = button;
    }

    // Centres the dialog on the available screen area; a caller may move it afterwards before
    // showing it.
    move(screen.center() - rect().center());
}

QPushButton *TOvMessageForm::button(MsgDlgBtn kind) const
{
    for (int i = 0; i < kMsgDlgButtonCount; ++i)
        if (msgDlgButtonAt(i) == kind)
            return m_buttons[i];
    return nullptr;
}

bool TOvMessageForm::focusButtonWithResult(int result)
{
    for (int i = 0; i < kMsgDlgButtonCount; ++i) {
        // Only existing buttons count. If several kinds share a result, the one with the lowest
        // index gets the focus.
        if (m_buttons[i] && msgDlgButtonResult(msgDlgButtonAt(i)) == result) {
            m_buttons[i]->setFocus();
            return true;
        }
    }
    return false;
}

void TOvMessageForm::setHelp(int helpContext, const QString &helpFile)
{
    m_helpContext = helpContext;
    m_helpFile = helpFile;
}

QString TOvMessageForm::clipboardText() const
{
    const QString dashes(27, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    QString buttonLine;
    for (int i = 0; i < kMsgDlgButtonCount; ++i)
        if (m_buttons[i])
            buttonLine += withoutAccelerators(m_buttons[i]->text()) + QStringLiteral("   ");
    return dashes + crlf + windowTitle() + crlf + dashes + crlf + m_message->text() + crlf + dashes + crlf + buttonLine
           + crlf + dashes + crlf;
}

void TOvMessageForm::reject()
{
    // Because of this override, the close box never returns QDialog's own Rejected value.
    done(kMrCancel);
}

void TOvMessageForm::keyPressEvent(QKeyEvent *event)
{
    // Only the Control bit is tested, so Ctrl+C matches even with other modifiers held. The dialog
    // beeps and copies itself instead of passing the key on.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        QApplication::beep();
        QGuiApplication::clipboard()->setText(clipboardText());
        event->accept();
        return;
    }
    // Escape counts only without modifiers. Accepting it keeps QDialog from calling reject, so a
    // dialog without a cancel button ignores Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Without a cancel button Escape does nothing; only the close box dismisses.
        if (m_cancelButton)
            m_cancelButton->click();
        event->accept();
        return;
    }
    // Other keys go to QDialog, including Enter, which presses the focused auto-default button.
    QDialog::keyPressEvent(event);
}

QString msgDlgCaption(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Uwaga");
    case MsgDlgType::Error: return QStringLiteral("Błąd");
    case MsgDlgType::Information: return QStringLiteral("Informacja");
    case MsgDlgType::Confirmation: return QStringLiteral("Potwierdź");
    case MsgDlgType::Custom: break;
    }
    // Reached for Custom and for any value outside the enumeration.
    return QApplication::applicationDisplayName();
}

std::unique_ptr<TOvMessageForm> CreateMsgDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons)
{
    // The dialog has no parent, so the returned pointer is its only owner.
    return std::make_unique<TOvMessageForm>(text, type, buttons);
}

} // namespace wx
