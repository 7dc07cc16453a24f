#pragma once

// The one place the tests' waits take their limits from.
//
// A wait in a test runs until what it checks holds; its limit only ends a
// test that would otherwise hang, so it is long. Every limit is a base (what
// a quiet machine running a plain build needs, with room to spare) stretched
// by PELLMARCH_TEST_TIME_SCALE: the commands that run the suite set it for
// builds that run slower (the sanitizer builds) and for a busy machine
// (scripts/busy-loops), and the end-to-end scripts read the same variable.
// Any thread may call these.
namespace TestTime
{
    // The base limit of a wait for something that should come: a minute.
    constexpr int patienceMs = 60000;

    // PELLMARCH_TEST_TIME_SCALE: a positive number (default 1). A value that
    // is not one ends the test run with a message that says so.
    double scale();

    // A limit of `baseMs` milliseconds stretched by the scale.
    int limitMs (int baseMs = patienceMs);

    // A limit of `baseSeconds` seconds stretched by the scale, in whole
    // seconds (for alarm()).
    unsigned limitSeconds (unsigned baseSeconds = patienceMs / 1000);
}
