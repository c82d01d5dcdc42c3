#include "lib/widgets/GridViewSetup.h"

#include "lib/widgets/FocusNavigation.h"
#include "lib/widgets/GridColumnWidths.h"
#include "lib/widgets/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace wx {

namespace {

const QString kBehaviourName = QStringLiteral("wxGridViewBehaviour");
// Room around a cell's text.
constexpr int kCellMargin = 4;

// The keyboard, painting, width and hint parts of the set-up, which Qt's views
// have no switch for.
class GridViewBehaviour : public QObject {
public:
    explicit GridViewBehaviour(QTableView &view) : QObject(&view), m_view(view)
    {
        setObjectName(kBehaviourName);
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
        connect(view.horizontalHeader(), &QHeaderView::sectionCountChanged, this, &GridViewBehaviour::refitLater);
    }

    bool enterToNextCell = false;
    bool incrementalSearch = true;
    bool autoWidth = false;
    QString emptyText = kEmptyGridText;

    // Rows of one line of text and its margins, never lower than the style's rows.
    void fitRowsAndColumns()
    {
        QHeaderView &rows = *m_view.verticalHeader();
        const int oneLine = m_view.fontMetrics().height() + 2 * kCellMargin;
        if (rows.defaultSectionSize() < oneLine)
            rows.setDefaultSectionSize(oneLine);
        fitColumns();
    }

    // Gives the columns their widths now (see SetupGridView).
    void fitColumns()
    {
        watchModel();
        QHeaderView &header = *m_view.horizontalHeader();
        if (!autoWidth) {
            WidenColumnsToCaptions(header);
            return;
        }
        QList<int> sections;
        QList<int> captions;
        QList<int> texts;
        int available = m_view.viewport()->width();
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section))
                continue;
            // A column the window sizes in its own way keeps its width.
            const QHeaderView::ResizeMode mode = header.sectionResizeMode(section);
            if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) {
                available -= header.sectionSize(section);
                continue;
            }
            sections << section;
            captions << header.sectionSizeHint(section);
            // (public on the base class, where the table view hides it)
            texts << static_cast<const QAbstractItemView &>(m_view).sizeHintForColumn(section);
        }
        const QList<int> widths = SharedColumnWidths(captions, texts, available);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (header.sectionSize(sections[i]) != widths[i])
                header.resizeSection(sections[i], widths[i]);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view.viewport()) {
            if (event->type() == QEvent::Paint)
                paintEmptyText();
            else if (event->type() == QEvent::Resize)
                fitColumns();
            else if (event->type() == QEvent::ToolTip)
                return showWholeText(*static_cast<QHelpEvent *>(event));
        } else if (watched == &m_view) {
            if (event->type() == QEvent::KeyPress)
                return keyPress(*static_cast<QKeyEvent *>(event));
            if (event->type() == QEvent::FontChange)
                fitRowsAndColumns();
            if (event->type() == QEvent::Show && !event->spontaneous()) {
                fitRowsAndColumns();
                widenWindowToCaptions();
            }
        }
        return false;
    }

private:
    // A window opening narrower than its grid's captions widens to show them, as far
    // as the screen's work area allows; once, so that the user's width stays.
    void widenWindowToCaptions()
    {
        QWidget &window = *m_view.window();
        const int missing = m_view.horizontalHeader()->length() - m_view.viewport()->width();
        if (m_widened || missing <= 0 || window.isMaximized() || window.isFullScreen())
            return;
        m_widened = true;
        const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QMargins frame = WindowFrameMargins(window);
        const int width = std::min(window.width() + missing, area.width() - frame.left() - frame.right());
        if (width <= window.width())
            return;
        window.resize(width, window.height());
        // Kept on the screen: a window centred at its old width may now reach past the edge.
        const int reach = window.x() + frame.left() + width + frame.right() - (area.x() + area.width());
        if (reach > 0)
            window.move(window.x() - reach, window.y());
    }

    // A model's rows or captions changed: the widths follow once the changes are done.
    void refitLater()
    {
        if (m_refitPending)
            return;
        m_refitPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_refitPending = false;
                fitColumns();
            },
            Qt::QueuedConnection);
    }

    void watchModel()
    {
        QAbstractItemModel *model = m_view.model();
        if (model == m_watched)
            return;
        if (m_watched)
            disconnect(m_watched, nullptr, this, nullptr);
        m_watched = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &GridViewBehaviour::refitLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &GridViewBehaviour::refitLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridViewBehaviour::refitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &GridViewBehaviour::refitLater);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridViewBehaviour::refitLater);
    }

    // A text the cell cuts short (too wide, or more than one line) is shown whole in
    // a hint, unless the model gives the cell a hint of its own.
    bool showWholeText(const QHelpEvent &event)
    {
        const QModelIndex index = m_view.indexAt(event.pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = m_view.visualRect(index);
        const bool cut = text.contains(QLatin1Char('\n'))
                         || m_view.fontMetrics().horizontalAdvance(text) + 2 * kCellMargin > cell.width();
        if (cut)
            QToolTip::showText(event.globalPos(), text, m_view.viewport(), cell);
        else
            QToolTip::hideText();
        return true;
    }

    bool isEmpty() const { return !m_view.model() || m_view.model()->rowCount(m_view.rootIndex()) == 0; }

    // Painted before the view paints its (absent) rows, over the cleared background.
    void paintEmptyText()
    {
        if (!isEmpty())
            return;
        QPainter painter(m_view.viewport());
        painter.setPen(m_view.palette().color(QPalette::PlaceholderText));
        const QRect area = m_view.viewport()->rect().adjusted(4, 8, -4, 0);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, emptyText);
    }

    bool keyPress(QKeyEvent &event)
    {
        // An open cell editor keeps its own Enter (it commits the cell), so an Enter
        // that reaches the view is one pressed on a cell.
        if (enterToNextCell && IsEnterKey(event))
            return moveToNextCell();
        const bool typed = !event.text().isEmpty() && event.text().at(0).isPrint()
                           && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool typingEdits = m_view.editTriggers() & QAbstractItemView::AnyKeyPressed;
        if (typed && !incrementalSearch && !typingEdits) {
            // Not a search: the key goes on to the window as if the grid had ignored it.
            event.ignore();
            return true;
        }
        return false;
    }

    bool moveToNextCell()
    {
        const QAbstractItemModel *model = m_view.model();
        const QModelIndex current = m_view.currentIndex();
        if (!model || !current.isValid())
            return true;
        int row = current.row();
        int column = current.column() + 1;
        if (column >= model->columnCount(current.parent())) {
            column = 0;
            ++row;
        }
        if (row < model->rowCount(current.parent()))
            m_view.setCurrentIndex(model->index(row, column, current.parent()));
        return true;
    }

    QTableView &m_view;
    QPointer<QAbstractItemModel> m_watched;
    bool m_refitPending = false;
    bool m_widened = false;
};

GridViewBehaviour *behaviourOf(const QTableView &view)
{
    return dynamic_cast<GridViewBehaviour *>(view.findChild<QObject *>(kBehaviourName, Qt::FindDirectChildrenOnly));
}

} // namespace

void SetupGridView(QTableView &view, bool autoWidth, bool readOnly, bool enterToNextCell, bool incrementalSearch)
{
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideRight);
    view.setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed);
    view.setTabKeyNavigation(false);

    QPalette palette = view.palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view.setPalette(palette);

    GridViewBehaviour *behaviour = behaviourOf(view);
    if (!behaviour)
        behaviour = new GridViewBehaviour(view);
    behaviour->enterToNextCell = enterToNextCell;
    behaviour->incrementalSearch = incrementalSearch;
    behaviour->autoWidth = autoWidth;
    behaviour->fitRowsAndColumns();
    view.viewport()->update();
}

void SetupBandedGridView(QTableView &view, bool autoWidth, bool readOnly, bool enterToNextCell,
                         bool incrementalSearch)
{
    SetupGridView(view, autoWidth, readOnly, enterToNextCell, incrementalSearch);
}

void SetGridEmptyText(QTableView &view, const QString &text)
{
    if (GridViewBehaviour *behaviour = behaviourOf(view)) {
        behaviour->emptyText = text;
        view.viewport()->update();
    }
}

QString GridEmptyText(const QTableView &view)
{
    const GridViewBehaviour *behaviour = behaviourOf(view);
    return behaviour ? behaviour->emptyText : QString();
}

void WidenColumnsToCaptions(QHeaderView &header)
{
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionResizeMode(section) == QHeaderView::Stretch)
            continue;
        const int needed = header.sectionSizeHint(section);
        if (header.sectionSize(section) < needed)
            header.resizeSection(section, needed);
    }
}

} // namespace wx
