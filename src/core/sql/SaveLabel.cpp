/*
 * Each label pushes itself onto a per-thread stack when it is constructed, remembering the
 * previous innermost label in m_outer. It pops back to that label when destroyed, and Current
 * reads the top of the stack.
 */
#include "src/core/sql/SaveLabel.h"

namespace wx::core {

namespace {

thread_local const SaveLabel *t_current = nullptr;

} // namespace

SaveLabel::SaveLabel(QString kind, QString list, QString amount)
    : m_kind(std::move(kind)), m_list(std::move(list)), m_amount(std::move(amount)),
      m_started(QDateTime::currentDateTime()), m_outer(t_current)
{
    t_current = this;
}

SaveLabel::~SaveLabel()
{
    t_current = m_outer;
}

const SaveLabel *SaveLabel::Current()
{
    return t_current;
}

} // namespace wx::core
