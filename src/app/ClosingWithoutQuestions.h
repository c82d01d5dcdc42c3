#pragma once
// The program stopped from outside (a termination signal) closes with nobody in
// front of it: while this object lives every question or notice is only logged
// and answered as a dismissed window would answer it, and DismissOpenWindows
// closes the open menus and modal windows, the innermost first, as their close
// box does not: without asking. What they held unsaved is given up; what was
// saved is whole, since every save is one transaction.

#include "lib/base/MessagePresenter.h"

namespace wx::app {

class ClosingWithoutQuestions : public MessagePresenter {
public:
    // Installs itself as the message presenter.
    ClosingWithoutQuestions();
    // Puts the presenter before it back.
    ~ClosingWithoutQuestions() override;
    ClosingWithoutQuestions(const ClosingWithoutQuestions &) = delete;
    ClosingWithoutQuestions &operator=(const ClosingWithoutQuestions &) = delete;

    int present(const MessageRequest &request) override;

    static void DismissOpenWindows();

private:
    MessagePresenter *m_previous = nullptr;
};

} // namespace wx::app
