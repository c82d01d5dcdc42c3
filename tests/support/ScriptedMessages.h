#pragma once
// A message presenter for tests: answers each question or notice from a queue of
// results and records every request. It installs itself for its lifetime and puts
// the previous presenter back on destruction:
//
//     ScriptedMessages scripted;
//     scripted.answer(wx::kMrYes);
//     runTheOperation();
//     EXPECT_EQ(scripted.last().text, "...");
//
// With the queue empty a request gets the answer of a user who dismisses the window
// (the cancel button's result, else 2).

#include "lib/base/MessagePresenter.h"

#include <deque>
#include <vector>

class ScriptedMessages : public wx::MessagePresenter {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    // Queues the result of the next request.
    ScriptedMessages &answer(int result);

    int present(const wx::MessageRequest &request) override;

    const std::vector<wx::MessageRequest> &requests() const { return m_requests; }
    int count() const { return static_cast<int>(m_requests.size()); }
    // The latest request; the test fails when there is none.
    const wx::MessageRequest &last() const;
    // Results queued but not asked for.
    int unanswered() const { return static_cast<int>(m_answers.size()); }

private:
    wx::MessagePresenter *m_previous = nullptr;
    std::deque<int> m_answers;
    std::vector<wx::MessageRequest> m_requests;
};
