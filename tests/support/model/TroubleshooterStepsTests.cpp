/*
 * Tests the troubleshooter's steps. next maps a State and a button result to the following State,
 * and windowFor describes the message box shown for a State. A State is a Kind with a step number.
 * The first test feeds lists of answers to next, starting from start, and compares every state
 * passed through. The others check each window's title, buttons, results, icon and texts, with and
 * without the Linux flag.
 */
#include "base/UiStrings.h"
#include "support/model/TroubleshooterSteps.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace troubleshooterStepsTests
{

using namespace TroubleshooterSteps;

namespace
{
    // Kinds that have no step number use step 0.
    const State start { Kind::start, 0 }, ended { Kind::ended, 0 }, final { Kind::final, 0 };
    State question (int n) { return { Kind::question, n }; }
    State remedy (int n)   { return { Kind::remedy, n }; }

    // Gives readable state names in failure output. "?" covers a value outside the listed kinds.
    std::string describe (State s)
    {
        switch (s.kind)
        {
            case Kind::start:    return "start";
            case Kind::question: return "question " + std::to_string (s.step);
            case Kind::remedy:   return "remedy " + std::to_string (s.step);
            case Kind::final:    return "final";
            case Kind::ended:    return "ended";
        }
        return "?";
    }
}

// Walks of answers (1 Yes/OK, 2 No, 0 Cancel/Escape/a connection) and the
// windows they pass through.
TEST (TroubleshooterSteps, EachAnswerLeadsToItsWindow)
{
    struct Case { const char* name; std::vector<int> answers; std::vector<State> path; };
    // Each path lists start plus one state per answer. For example, in the second case five Yes
    // answers reach question 5, No (2) opens remedy 5, and its OK (1) returns to question 5 rather
    // than moving on. Step 2 behaves the same way. On the start window 0 is the No button's
    // result, so it ends the walk.
    const Case cases[] {
        { "No in the first window ends", { 0 }, { start, ended } },
        { "Yes four times, No at 5 shows the USB remedy, whose OK asks 5 again",
          { 1, 1, 1, 1, 1, 2, 1 }, { start, question (1), question (2), question (3), question (4), question (5), remedy (5), question (5) } },
        { "Still can't connect at 5 shows the final window, whose OK ends",
          { 1, 1, 1, 1, 1, 1, 0 }, { start, question (1), question (2), question (3), question (4), question (5), final, ended } },
        { "No at 2, OK, Yes goes on with 3", { 1, 1, 2, 1, 1 }, { start, question (1), question (2), remedy (2), question (2), question (3) } },
        { "Cancel in a question ends", { 1, 1, 0 }, { start, question (1), question (2), ended } },
        { "Cancel in a remedy ends", { 1, 2, 0 }, { start, question (1), remedy (1), ended } },
        { "An unknown result ends", { 1, 7 }, { start, question (1), ended } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        State s = start;
        std::vector<std::string> walked { describe (s) };
        for (auto answer : c.answers)
            walked.push_back (describe (s = next (s, answer)));

        std::vector<std::string> expected;
        for (auto e : c.path)
            expected.push_back (describe (e));
        // Makes the expected list as long as the walk, so differences are compared entry by entry.
        // Entries the path does not list appear as "?".
        expected.resize (walked.size(), "?");
        EXPECT_EQ (walked, expected);
    }
    // ended is a dead end: an answer that would otherwise be Yes still leaves it ended.
    EXPECT_EQ (next (ended, 1), ended);
}

TEST (TroubleshooterSteps, WindowsHaveTheirTitlesButtonsAndResults)
{
    struct Case { State state; juce::String title; juce::String captions; std::vector<int> results; bool info; };
    // The start window's No returns 0, the same result as Cancel. Remedies use the info icon and
    // every other window the warning icon. The final window's only button returns 0.
    const Case cases[] {
        { start,       "Troubleshooting", "Yes|No",                                  { 1, 0 },    false },
        { question (1), "Step 1",         "Yes|No|Cancel",                           { 1, 2, 0 }, false },
        { question (4), "Step 4",         "Yes|No|Cancel",                           { 1, 2, 0 }, false },
        { question (5), "Step 5",         "YES, BUT I STILL CAN'T CONNECT|No|Cancel", { 1, 2, 0 }, false },
        { remedy (3),   "Step 3",         "OK|Cancel",                               { 1, 0 },    true },
        { final,        "EMAIL US",       "OK",                                      { 0 },       false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (describe (c.state));
        const auto w = windowFor (c.state, "help@example.net", false);
        EXPECT_EQ (w.title, c.title);
        juce::StringArray captions;
        std::vector<int> results;
        for (const auto& b : w.buttons)
            captions.add (b.caption), results.push_back (b.result);
        EXPECT_EQ (captions.joinIntoString ("|"), c.captions);
        EXPECT_EQ (results, c.results);
        EXPECT_EQ (w.icon, c.info ? juce::MessageBoxIconType::InfoIcon : juce::MessageBoxIconType::WarningIcon);
        // Only the final window turns shortcut keys off.
        EXPECT_EQ (w.noShortcutKeys, c.state == final);
    }
}

TEST (TroubleshooterSteps, TheTextsNameTheSupportAddressAndOnLinuxTheUdevRule)
{
    const juce::String email { "help@example.net" };
    EXPECT_EQ (windowFor (question (1), email, false).message, UiStrings::stepOneQuestion);
    EXPECT_EQ (windowFor (remedy (2), email, false).message, UiStrings::stepTwoRemedy);
    // Remedy 3 ends with the support address passed in, and the final window's text quotes it.
    EXPECT_TRUE (windowFor (remedy (3), email, false).message.endsWith (email + " to resolve your issue.\n\n"));
    EXPECT_TRUE (windowFor (final, email, false).message.contains ("address: '" + email + "' and we'll"));

    // With the Linux flag false, no remedy from step 1 to lastStep mentions udev.
    for (int step = 1; step <= lastStep; ++step)
        EXPECT_FALSE (windowFor (remedy (step), email, false).message.contains ("udev")) << step;

    // With the flag true, remedy 5 keeps its usual text and adds the rule file path and a device
    // listing command. Remedy 4 gains neither.
    const auto linux = windowFor (remedy (5), email, true).message;
    EXPECT_TRUE (linux.startsWith (UiStrings::stepFiveRemedy));
    EXPECT_TRUE (linux.contains ("/etc/udev/rules.d/70-pellmarch.rules"));
    EXPECT_TRUE (linux.contains ("ls -l /dev/hidraw"));
    EXPECT_FALSE (windowFor (remedy (4), email, true).message.contains ("udev"));
}
} // namespace troubleshooterStepsTests
