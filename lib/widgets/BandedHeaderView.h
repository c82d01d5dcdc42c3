#pragma once
// The column header of a banded grid: above the column captions a row of band
// captions, each band spanning a run of adjacent columns, so that related
// columns read as one group ("Kolejność": "tablica", "ekran"). Columns keep
// their places (a band could not follow a moved column); columns outside every
// band use the full height for their caption.

#include <QHeaderView>
#include <QList>
#include <QString>

namespace wx {

class BandedHeaderView : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        int firstColumn = 0;
        int columnCount = 0;
    };

    explicit BandedHeaderView(QWidget *parent = nullptr);

    // Bands over logical columns, left to right; they must not overlap.
    void setBands(QList<Band> bands);
    const QList<Band> &bands() const { return m_bands; }
    // The index in bands() of the band over the column; -1 when none.
    int bandOfSection(int logicalIndex) const;
    // The width the band's caption needs over all its columns.
    int bandCaptionWidth(const Band &band) const;

protected:
    // A column in a band asks for its share of the band caption's width too.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // The band's whole width in viewport coordinates, at the height of `section`.
    QRect bandRect(const Band &band, const QRect &section) const;

    QList<Band> m_bands;
};

} // namespace wx
