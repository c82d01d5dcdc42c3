#pragma once
// The plain look of the settings windows' panels and lists: every bare panel
// (a QFrame of its own class) loses its frame and keeps 5 pixels inside on each
// side; every fixed list (a combo box that takes no typing) gets rows 25 pixels
// high. The drop-down button keeps the style's width: a style sheet on it alone
// loses the arrow.

class QWidget;

namespace wx::printing {

void NxCustomize(QWidget *window);

} // namespace wx::printing
