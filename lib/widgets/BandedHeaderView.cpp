#include "lib/widgets/BandedHeaderView.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace wx {

BandedHeaderView::BandedHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A band is painted in pieces, one per column: a resized column moves the
    // centre of its band, so the whole header is painted again.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

void BandedHeaderView::setBands(QList<Band> bands)
{
    m_bands = std::move(bands);
    // The header keeps its height once measured; a changed caption makes it
    // measure again, now with room for the bands.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    viewport()->update();
}

int BandedHeaderView::bandOfSection(int logicalIndex) const
{
    for (int i = 0; i < m_bands.size(); ++i) {
        const Band &band = m_bands.at(i);
        if (logicalIndex >= band.firstColumn && logicalIndex < band.firstColumn + band.columnCount)
            return i;
    }
    return -1;
}

int BandedHeaderView::bandCaptionWidth(const Band &band) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return fontMetrics().horizontalAdvance(band.caption) + 4 * margin;
}

QSize BandedHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!m_bands.isEmpty())
        size.setHeight(size.height() * 2);
    if (const int bandIndex = bandOfSection(logicalIndex); bandIndex >= 0) {
        const Band &band = m_bands.at(bandIndex);
        const int share = (bandCaptionWidth(band) + band.columnCount - 1) / band.columnCount;
        size.setWidth(std::max(size.width(), share));
    }
    return size;
}

QRect BandedHeaderView::bandRect(const Band &band, const QRect &section) const
{
    const int left = sectionViewportPosition(band.firstColumn);
    const int last = band.firstColumn + band.columnCount - 1;
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, section.top(), right - left, section.height() / 2);
}

void BandedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const int bandIndex = bandOfSection(logicalIndex);
    if (bandIndex < 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The band's caption is drawn over the whole band and clipped to this column,
    // so the pieces of all its columns join into one caption.
    const QRect band = bandRect(m_bands.at(bandIndex), rect);
    painter->save();
    painter->setClipRect(QRect(rect.left(), band.top(), rect.width(), band.height()));
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = band;
    option.text = m_bands.at(bandIndex).caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();

    const QRect caption(rect.left(), band.bottom() + 1, rect.width(), rect.bottom() - band.bottom());
    QHeaderView::paintSection(painter, caption, logicalIndex);
}

} // namespace wx
