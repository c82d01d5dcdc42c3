#include "ScreenFit.h"

#include "CaptionFit.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

namespace {

bool insideScrolledArea(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(parent))
            return true;
    }
    return false;
}

// The buttons a user must be able to reach: the default one, or all of them.
QList<const QPushButton *> buttonsToSee(const QWidget &window)
{
    QList<const QPushButton *> buttons;
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->window() != &window || !button->isVisible() || insideScrolledArea(*button, window))
            continue;
        if (button->isDefault())
            return {button};
        buttons << button;
    }
    return buttons;
}

// The captions that give an Alt key: buttons, group boxes, labels of a field, tabs.
QStringList captionsWithKeys(const QWidget &widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return {button->text()};
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        return {group->title()};
    if (const auto *label = qobject_cast<const QLabel *>(&widget); label && label->buddy())
        return {label->text()};
    QStringList tabs;
    if (const auto *tabBar = qobject_cast<const QTabBar *>(&widget)) {
        for (int tab = 0; tab < tabBar->count(); ++tab)
            tabs << tabBar->tabText(tab);
    }
    return tabs;
}

} // namespace

QStringList CaptionsSharingAnAltKey(const QWidget &window)
{
    QMap<QKeySequence, QStringList> byKey;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() != &window || !widget->isVisible())
            continue;
        for (const QString &caption : captionsWithKeys(*widget)) {
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty())
                byKey[key] << caption;
        }
    }
    QStringList shared;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            shared << QStringLiteral("%1 answer %2").arg(it.value().join(QStringLiteral(", ")),
                                                       it.key().toString(QKeySequence::NativeText));
    }
    return shared;
}

QStringList WindowMisfits(const QWidget &window, QSize screen)
{
    const QString name = window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                                       : window.objectName();
    QStringList faults;
    const QSize frame = window.frameGeometry().size();
    if (frame.width() > screen.width() || frame.height() > screen.height())
        faults << QStringLiteral("%1: %2x%3 does not fit the screen")
                      .arg(name)
                      .arg(frame.width())
                      .arg(frame.height());
    for (const QPushButton *button : buttonsToSee(window)) {
        const QRect shown(button->mapTo(&window, QPoint()), button->size());
        if (!window.rect().contains(shown) || button->visibleRegion().boundingRect() != button->rect())
            faults << QStringLiteral("%1: button \"%2\" is not shown whole").arg(name, button->text());
    }
    for (const QString &cut : GridCaptionsCutShort(window))
        faults << name + QStringLiteral(": ") + cut;
    for (const QString &shared : CaptionsSharingAnAltKey(window))
        faults << name + QStringLiteral(": ") + shared;
    return faults;
}
