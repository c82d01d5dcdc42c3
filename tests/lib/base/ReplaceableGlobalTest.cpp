/*
 * Checks ReplaceableGlobal, a holder for one pointer that starts out empty. replace swaps in a new
 * pointer and returns the one it displaced, and installed reports the current pointer. orDefault
 * returns the installed object, or else the object its factory returns. Passing each returned
 * pointer back to replace, in reverse order, restores every earlier state down to empty.
 */
#include "lib/base/ReplaceableGlobal.h"

#include <gtest/gtest.h>

using namespace wx;

namespace {

struct Named {
    const char *name;
};

// A function-local static, so every call returns the same address for the tests to compare.
const Named &standard()
{
    static const Named instance{"standard"};
    return instance;
}

} // namespace

TEST(ReplaceableGlobal, FallsBackToTheDefaultUntilReplacedAndHandsBackWhatItReplaced)
{
    ReplaceableGlobal<const Named> global;
    EXPECT_EQ(global.installed(), nullptr);
    EXPECT_EQ(&global.orDefault(standard), &standard());

    const Named first{"first"};
    const Named second{"second"};
    EXPECT_EQ(global.replace(&first), nullptr);
    EXPECT_EQ(&global.orDefault(standard), &first);
    EXPECT_EQ(global.replace(&second), &first);
    EXPECT_EQ(global.installed(), &second);

    // Putting back what was there before: first the first, then none.
    EXPECT_EQ(global.replace(&first), &second);
    EXPECT_EQ(global.replace(nullptr), &first);
    EXPECT_EQ(&global.orDefault(standard), &standard());
}

TEST(ReplaceableGlobal, DefaultIsMadeOnlyWhenNothingIsInstalled)
{
    ReplaceableGlobal<Named> global;
    Named installed{"installed"};
    global.replace(&installed);
    int made = 0;
    // The counter shows that the factory is not called at all while an object is installed.
    Named &got = global.orDefault([&made]() -> Named & {
        ++made;
        static Named fallback{"fallback"};
        return fallback;
    });
    EXPECT_EQ(&got, &installed);
    EXPECT_EQ(made, 0);
}
