#include "base/WendlebryThreadWithProgress.h"
#include "cabsim/WindowManager.h"
#include "widgets/ProgressWindow.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The tests run on the JUCE message thread (this thread), with the GUI
// initialised, so that components, timers and asynchronous calls behave as in
// the application. Tests run the loop until what they check holds
// (rigs/UiTestHelpers.h).
int main (int argc, char** argv)
{
    // Makes JUCE treat this process as a standalone app; otherwise Xlib's
    // default error handler ends the process on the first X error under a
    // window-manager-less Xvfb.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    testing::InitGoogleTest (&argc, argv);

    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    juce::ScopedJuceInitialiser_GUI juce;
    // Long jobs show in the application's progress window, as they do in the
    // application, which installs the same maker at start-up.
    WendlebryThreadWithProgress::setDisplayMaker (ProgressWindow::forJob);
    const auto result = RUN_ALL_TESTS();
    // The selection windows' owner is made on first use by whatever test
    // uploads cabinet filters; the application deletes it at shutdown, and so
    // does the test run.
    WindowManager::deleteInstance();
    WendlebryThreadWithProgress::setDisplayMaker ({});
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
