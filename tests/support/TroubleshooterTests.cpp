#include "base/UiStrings.h"
#include "rigs/ModalScript.h"
#include "support/Troubleshooter.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace troubleshooterTests
{

using namespace UiTestHelpers;

namespace
{
    const juce::String email { "help@example.net" };

    juce::String upper (const juce::String& s) { return s.toUpperCase(); }
}

// The walk on screen: each window is the only modal window while it shows
// (one loop, no window inside another's), and the answers lead as the steps
// say.
TEST (Troubleshooter, WalksThroughItsWindowsOneAtATime)
{
    ScopedAppLookAndFeel lookAndFeel;
    juce::ChangeBroadcaster connection;
    Troubleshooter walk (connection, email);

    std::vector<int> modalDepths;
    std::vector<juce::String> seen;
    const auto answer = [&] (const juce::String& caption)
    {
        return [&, caption] (juce::AlertWindow& alert)
        {
            modalDepths.push_back (juce::ModalComponentManager::getInstance()->getNumModalComponents());
            seen.push_back (alert.getName());
            // No window of the walk is kept above the user's other windows.
            EXPECT_FALSE (alert.isAlwaysOnTop()) << alert.getName();
            EXPECT_TRUE (clickAlertButton (alert, caption)) << caption << " in " << alert.getName();
        };
    };

    ModalScript script ({
        { "TROUBLESHOOTING", answer ("YES") },
        { "STEP 1", answer ("YES") },
        { "STEP 2", answer ("NO") },
        { "STEP 2", answer ("OK") },          // the remedy
        { "STEP 2", answer ("YES") },         // the question again
        { "STEP 3", answer ("YES") },
        { "STEP 4", answer ("YES") },
        { "STEP 5", answer ("NO") },
        { "STEP 5", answer ("OK") },
        { "STEP 5", answer ("YES, BUT I STILL CAN'T CONNECT") },
        { "EMAIL US", answer ("OK") },
    });

    walk.run();
    EXPECT_TRUE (script.finished()) << script.stepsDone();
    EXPECT_EQ (walk.getState().kind, TroubleshooterSteps::Kind::ended);
    EXPECT_EQ (walk.getWindow(), nullptr);
    for (auto depth : modalDepths)
        EXPECT_EQ (depth, 1);
    EXPECT_EQ (seen.size(), 11u);
}

TEST (Troubleshooter, EscapeOrTheDeviceConnectingEndsTheWalkFromAnyWindow)
{
    ScopedAppLookAndFeel lookAndFeel;

    struct Case { const char* name; int yeses; bool remedy; bool connect; };
    const Case cases[] {
        { "Escape in the first window", 0, false, false },
        { "Escape in a question",       2, false, false },
        { "Escape in a remedy",         1, true,  false },
        { "connecting at the start",    0, false, true },
        { "connecting in a question",   3, false, true },
        { "connecting in a remedy",     2, true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ChangeBroadcaster connection;
        Troubleshooter walk (connection, email);

        std::vector<ModalScript::Step> steps;
        steps.push_back ({ "TROUBLESHOOTING", c.yeses > 0 ? ModalScript::click ("YES") : ModalScript::Action {} });
        for (int n = 1; n < c.yeses; ++n)
            steps.push_back ({ "STEP " + juce::String (n), ModalScript::click ("YES") });
        if (c.remedy)
            steps.push_back ({ "STEP " + juce::String (c.yeses), ModalScript::click ("NO") });

        // The window to leave: its title, then Escape or a connection change.
        const auto last = c.yeses == 0 ? juce::String ("TROUBLESHOOTING") : "STEP " + juce::String (c.yeses);
        const ModalScript::Action leave = c.connect
            ? ModalScript::Action ([&connection] (juce::AlertWindow&) { connection.sendChangeMessage(); })
            : ModalScript::press (juce::KeyPress (juce::KeyPress::escapeKey));
        if (c.yeses == 0)
            steps[0].action = leave;
        else
            steps.push_back ({ last, leave });

        ModalScript script (steps);
        walk.run();
        EXPECT_TRUE (script.finished()) << script.stepsDone();
        EXPECT_EQ (walk.getState().kind, TroubleshooterSteps::Kind::ended);
    }
}
} // namespace troubleshooterTests
