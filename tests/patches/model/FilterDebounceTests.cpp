#include "patches/model/FilterDebounce.h"

#include <gtest/gtest.h>

TEST (FilterDebounce, OneReportAPauseAfterTheLastChange)
{
    FilterDebounce debounce (250.0);
    EXPECT_FALSE (debounce.takeDue (0.0).has_value());

    // "abc" typed quickly: each key moves the moment on.
    debounce.textChanged ("a", 1000.0);
    debounce.textChanged ("ab", 1100.0);
    EXPECT_FALSE (debounce.takeDue (1300.0).has_value());   // 250 after "a", 200 after "ab"
    debounce.textChanged ("abc", 1200.0);

    EXPECT_FALSE (debounce.takeDue (1449.0).has_value());
    EXPECT_DOUBLE_EQ (debounce.remainingMs (1449.0), 1.0);

    const auto due = debounce.takeDue (1450.0);
    ASSERT_TRUE (due.has_value());
    EXPECT_EQ (*due, "abc");

    // Once only.
    EXPECT_FALSE (debounce.takeDue (5000.0).has_value());
    EXPECT_FALSE (debounce.isWaiting());
    EXPECT_DOUBLE_EQ (debounce.remainingMs (5000.0), 0.0);

    // Clearing the box is a change like any other.
    debounce.textChanged ({}, 6000.0);
    const auto cleared = debounce.takeDue (6250.0);
    ASSERT_TRUE (cleared.has_value());
    EXPECT_TRUE (cleared->isEmpty());
}
