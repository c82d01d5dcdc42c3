#pragma once
// The texts of a report form laid out at 300 dpi at the fixed print time, one
// line per text, for golden comparisons; the printed lines of a page, and the
// texts that print over one another.

#include "reports/CashReportsTest.h"

#include "src/printing/forms/FormLayout.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <map>

namespace wx::test {

// The device the forms are laid out on: an image of 300 dpi.
inline QImage formDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    return image;
}

inline printing::LaidOutForm laidOut(printing::BandedForm &form)
{
    QImage image = formDevice();
    return printing::layOutForm(form, &image, kPrintTime);
}

inline QString laidOutText(printing::BandedForm &form)
{
    return laidOut(form).textList().join(u'\n') + u'\n';
}

// The page as it reads: the texts that start at one height form a printed
// line, left to right, joined by " | "; a text of several lines shows its
// line breaks as "\n". Pages are headed "--- strona N".
inline QString laidOutLines(printing::BandedForm &form)
{
    const printing::LaidOutForm layout = laidOut(form);
    QString text;
    for (qsizetype page = 0; page < layout.pages.size(); ++page) {
        text += QStringLiteral("--- strona %1\n").arg(page + 1);
        std::map<int, std::vector<std::pair<qreal, QString>>> lines; // top in tenths of a millimetre
        for (const printing::FormDrawing &drawing : layout.pages.at(page)) {
            if (drawing.kind == printing::FormDrawing::Kind::Line)
                continue;
            const int top = qRound(printing::pixelsToMillimetres(drawing.rect.top(), layout.dpi) * 10);
            lines[top].emplace_back(drawing.rect.left(), QString(drawing.text).replace(u'\n', QStringLiteral("\\n")));
        }
        for (auto &[top, texts] : lines) {
            std::stable_sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            QStringList joined;
            for (const auto &[left, one] : texts)
                joined << one;
            text += joined.join(QStringLiteral(" | ")) + u'\n';
        }
    }
    return text;
}

// Every pair of texts of a page whose painted letters cover one another: a
// text of several lines paints below its own line, so it is measured as the
// painter draws it. "page: „first” / „second”".
inline QStringList overlappingTexts(printing::BandedForm &form)
{
    QImage image = formDevice();
    const printing::LaidOutForm layout = printing::layOutForm(form, &image, kPrintTime);
    QStringList found;
    for (qsizetype page = 0; page < layout.pages.size(); ++page) {
        QList<std::pair<QRectF, QString>> painted;
        for (const printing::FormDrawing &drawing : layout.pages.at(page)) {
            if (drawing.kind != printing::FormDrawing::Kind::Text)
                continue;
            const int align = drawing.align == printing::FormAlign::Right    ? Qt::AlignRight
                              : drawing.align == printing::FormAlign::Centre ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
            const QRectF rect = QFontMetricsF(drawing.font, &image)
                                    .boundingRect(drawing.rect, align | Qt::AlignTop | Qt::TextDontClip, drawing.text);
            painted.append({rect, drawing.text});
        }
        for (qsizetype i = 0; i < painted.size(); ++i)
            for (qsizetype j = i + 1; j < painted.size(); ++j) {
                const QRectF common = painted.at(i).first.intersected(painted.at(j).first);
                // A pixel in common is a touch; letters over letters take more.
                if (common.width() > 1 && common.height() > 1)
                    found << QStringLiteral("%1: „%2” / „%3”").arg(page + 1).arg(painted.at(i).second, painted.at(j).second);
            }
    }
    return found;
}

} // namespace wx::test
