#include "lib/widgets/GridViewSetup.h"

#include "lib/widgets/FocusNavigation.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

namespace wx {

namespace {

const QString kBehaviourName = QStringLiteral("wxGridViewBehaviour");

// The keyboard and painting parts of the set-up, which Qt's views have no switch for.
class GridViewBehaviour : public QObject {
public:
    explicit GridViewBehaviour(QTableView &view) : QObject(&view), m_view(view)
    {
        setObjectName(kBehaviourName);
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }

    bool enterToNextCell = false;
    bool incrementalSearch = true;
    QString emptyText = kEmptyGridText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view.viewport() && event->type() == QEvent::Paint)
            paintEmptyText();
        else if (watched == &m_view && event->type() == QEvent::KeyPress)
            return keyPress(*static_cast<QKeyEvent *>(event));
        return false;
    }

private:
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
};

GridViewBehaviour *behaviourOf(const QTableView &view)
{
    return dynamic_cast<GridViewBehaviour *>(view.findChild<QObject *>(kBehaviourName, Qt::FindDirectChildrenOnly));
}

} // namespace

void SetupGridView(QTableView &view, bool autoWidth, bool readOnly, bool enterToNextCell, bool incrementalSearch)
{
    view.horizontalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
    view.verticalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
    view.setWordWrap(autoWidth);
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
