#include "lib/base/MessagePresenter.h"

#include "lib/base/ReplaceableGlobal.h"

#include <QtGlobal>

namespace wx {

namespace {

constinit ReplaceableGlobal<MessagePresenter> g_installed; // messages are shown from the GUI thread only
constinit ReplaceableGlobal<MessagePresenter> g_standard;

// Without windows nobody can answer: the text goes to the warnings and the
// message counts as dismissed.
class UnattendedPresenter : public MessagePresenter {
public:
    int present(const MessageRequest &request) override
    {
        qWarning("%s", qUtf8Printable(request.text));
        return dismissResultOf(request.buttons);
    }
};

} // namespace

MessagePresenter &messagePresenter()
{
    return g_installed.orDefault([]() -> MessagePresenter & {
        return g_standard.orDefault([]() -> MessagePresenter & {
            static UnattendedPresenter unattended;
            return unattended;
        });
    });
}

MessagePresenter *setMessagePresenter(MessagePresenter *presenter)
{
    return g_installed.replace(presenter);
}

void setStandardMessagePresenter(MessagePresenter *presenter)
{
    g_standard.replace(presenter);
}

} // namespace wx
