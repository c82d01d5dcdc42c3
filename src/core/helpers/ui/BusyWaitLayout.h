#pragma once
// The face of a window that waits for something outside the program: the text,
// a busy bar (how long it takes is not known) and the one button that gives
// the wait up, at the right; none (nullptr) for a wait that ends by itself
// within its limit.

class QDialog;
class QLabel;
class QPushButton;

namespace wx::core {

void LayOutBusyWait(QDialog &window, QLabel *text, QPushButton *giveUp, int minimumWidth);

} // namespace wx::core
