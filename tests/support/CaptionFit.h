#pragma once
// Checks that a shown window cuts none of its captions: every visible label, check
// box, radio button and push button gets at least its own size hint's width (a
// wrapping label the height its text needs at its width), every header section
// and band the width of its caption inside the header's visible part (a caption
// scrolled out of sight counts as cut), and the window the width its title needs.

#include <QStringList>

class QWidget;

// One line per caption cut short, naming the widget and its text; empty when all fit.
QStringList CaptionsCutShort(const QWidget &window);
// The same for the grids' column captions and bands alone.
QStringList GridCaptionsCutShort(const QWidget &window);
