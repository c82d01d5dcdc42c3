#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

ScriptedMessages::ScriptedMessages() : m_previous(wx::setMessagePresenter(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    wx::setMessagePresenter(m_previous);
}

ScriptedMessages &ScriptedMessages::answer(int result)
{
    m_answers.push_back(result);
    return *this;
}

int ScriptedMessages::present(const wx::MessageRequest &request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return request.kind == wx::MessageKind::Dialog ? wx::dismissResultOf(request.buttons) : wx::kMrCancel;
    const int result = m_answers.front();
    m_answers.pop_front();
    return result;
}

const wx::MessageRequest &ScriptedMessages::last() const
{
    static const wx::MessageRequest none;
    EXPECT_FALSE(m_requests.empty()) << "no message was shown";
    return m_requests.empty() ? none : m_requests.back();
}
