/*
 * Tests EqualiserChoice's two decision tables for which equaliser panel shows. twoChannel takes
 * the dismiss, cab one, cab two and master buttons, the panel now shown and whether it is fully
 * visible, and returns the new Shown state, or nothing when no change is needed. oneChannel maps
 * dismiss, master and visible to one of four actions.
 */
#include "cabsim/model/EqualiserChoice.h"

#include <gtest/gtest.h>

TEST (EqualiserChoice, TwoChannelRules)
{
    using S = EqualiserChoice::Shown;
    // shown numbers the panel: 0 none, 1 cab one, 2 cab two, 3 master, matching the numbers in the
    // expected Shown values.
    struct Row
    {
        const char* what;
        bool dismiss, one, two, master;
        int shown;
        bool visible;
        std::optional<S> expected;
    };
    // Dismiss wins first, then master, then cab one, then cab two, but when the winner is already
    // shown the next pressed button takes over. std::nullopt means leave things as they are, while
    // S {} closes everything, even a panel that is on but still sliding in.
    const Row rows[] {
        { "dismiss wins over any button", true, true, false, true, 3, true, S { false, false, false, 0, true } },
        { "cab one opens", false, true, false, false, 0, false, S { true, false, false, 1, false } },
        { "master before cab one", false, true, false, true, 1, true, S { false, false, true, 3, false } },
        { "cab one before cab two", false, true, true, false, 3, true, S { true, false, false, 1, false } },
        { "second button while one shows", false, true, true, false, 1, true, S { false, true, false, 2, false } },
        { "own button pressed again: none on", false, false, false, false, 2, true, S {} },
        { "shown and on: nothing", false, false, true, false, 2, true, std::nullopt },
        { "on but still sliding in: closes", false, false, true, false, 2, false, S {} },
        { "all off and closed: closes again", false, false, false, false, 0, false, S {} },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.what);
        EXPECT_EQ (EqualiserChoice::twoChannel (r.dismiss, r.one, r.two, r.master, r.shown, r.visible), r.expected);
    }
}

TEST (EqualiserChoice, OneChannelRules)
{
    using C = EqualiserChoice::OneChannel;
    // keep happens only when master is on and the panel is fully visible; master on while not
    // visible opens, and master off closes whatever the visibility.
    struct Row { bool dismiss, master, visible; C expected; };
    const Row rows[] {
        { true, true, true, C::dismiss },  { true, false, false, C::dismiss }, { false, true, true, C::keep },
        { false, true, false, C::open },   // also while still sliding in: starts again
        { false, false, true, C::close },  { false, false, false, C::close },
    };
    for (const auto& r : rows)
        EXPECT_EQ (EqualiserChoice::oneChannel (r.dismiss, r.master, r.visible), r.expected)
            << r.dismiss << r.master << r.visible;
}
