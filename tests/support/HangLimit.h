#pragma once
// How long a test waits for what must happen before it calls it a hang. Waits
// end as soon as their condition holds, so the limit costs nothing when all is
// well; it is this long because a slow, loaded machine must never reach it.

namespace wx::test {

constexpr int kHangLimitMs = 120000;

} // namespace wx::test
