#pragma once
// The standard presenter: shows each request in its real modal window.

#include "lib/base/MessagePresenter.h"

namespace wx {

class WindowMessagePresenter : public MessagePresenter {
public:
    int present(const MessageRequest &request) override;

private:
    static int showDialog(const MessageRequest &request);
    static int showErrorBox(const MessageRequest &request);
    static int showErrorWindow(const MessageRequest &request);
};

} // namespace wx
