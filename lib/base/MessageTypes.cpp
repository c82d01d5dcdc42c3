/*
 * Maps each single button bit to its object name, caption and dialog result, and works out which
 * button Escape presses and what a dismissed dialog returns.
 */
#include "lib/base/MessageTypes.h"

#include <array>

namespace wx {

namespace {

struct ButtonInfo {
    const char *name;
    const char *caption; // UTF-8
    int result;
};

// Row i belongs to bit 1u << i, so the rows must keep the enum's order.
constexpr std::array<ButtonInfo, kMsgDlgButtonCount> kButtons{{
    {"Yes", "&Tak", kMrYes},
    {"No", "&Nie", kMrNo},
    {"OK", "OK", kMrOk},
    {"Cancel", "Anuluj", kMrCancel},
    {"Abort", "&Przerwij", kMrAbort},
    {"Retry", "Powtó&rz", kMrRetry},
    {"Ignore", "Z&ignoruj", kMrIgnore},
    {"All", "&Wszystko", kMrAll},
    {"NoToAll", "Za&wsze nie", kMrNoToAll},
    {"YesToAll", "&Zawsze tak", kMrYesToAll},
    {"Help", "&Pomoc", kMrNone},
}};

// A value that is zero or has more than one bit set matches no row and falls back to the Yes row.
const ButtonInfo &infoOf(MsgDlgBtn button)
{
    const unsigned bits = static_cast<unsigned>(button);
    for (int i = 0; i < kMsgDlgButtonCount; ++i)
        if (bits == (1u << i))
            return kButtons[i];
    return kButtons[0];
}

} // namespace

MsgDlgBtn msgDlgButtonAt(int index)
{
    // Index 3 gives 1u << 3, which is Cancel.
    return static_cast<MsgDlgBtn>(1u << index);
}

QString msgDlgButtonName(MsgDlgBtn button)
{
    return QString::fromLatin1(infoOf(button).name);
}

QString msgDlgButtonCaption(MsgDlgBtn button)
{
    return QString::fromUtf8(infoOf(button).caption);
}

int msgDlgButtonResult(MsgDlgBtn button)
{
    return infoOf(button).result;
}

MsgDlgBtn cancelButtonOf(MsgDlgButtons buttons)
{
    for (MsgDlgBtn candidate : {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::OK})
        if (buttons.testFlag(candidate))
            return candidate;
    return MsgDlgBtn{};
}

int dismissResultOf(MsgDlgButtons buttons)
{
    const MsgDlgBtn cancel = cancelButtonOf(buttons);
    // With {Yes, No}, No is the cancel button and the result is 7; with {Yes} alone it is 2.
    return cancel == MsgDlgBtn{} ? kMrCancel : msgDlgButtonResult(cancel);
}

} // namespace wx
