// The yardstick for bench/idle_cpu.sh and bench/start_time.sh: a JUCE
// application with one empty, resizable window of the main window's first
// size and nothing else, so the framework's own idle cost (its per-window
// v-blank timer, the X event loop) and its own start-up (loading, the
// display connection, the first window) can be measured in the same run as
// the application's.
// Everything here runs on the message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class EmptyWindow final : public juce::DocumentWindow
    {
    public:
        EmptyWindow (int width, int height)
            : DocumentWindow ("Empty window", juce::Colours::black, DocumentWindow::allButtons, false)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new juce::Component(), false);
            setResizable (true, true);
            addToDesktop (getDesktopWindowStyleFlags());
            centreWithSize (width, height);
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }
    };

    class EmptyWindowApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "EmptyWindow"; }
        const juce::String getApplicationVersion() override { return "1.0"; }
        bool moreThanOneInstanceAllowed() override { return true; }

        void initialise (const juce::String& commandLine) override
        {
            // Optional "WIDTHxHEIGHT" argument; the default is the main window's first size.
            int width = 1250, height = 700;
            const auto size = commandLine.trim().unquoted();
            if (size.containsChar ('x'))
            {
                width = juce::jmax (100, size.upToFirstOccurrenceOf ("x", false, false).getIntValue());
                height = juce::jmax (100, size.fromFirstOccurrenceOf ("x", false, false).getIntValue());
            }
            window = std::make_unique<EmptyWindow> (width, height);
        }

        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<EmptyWindow> window;
    };
}

START_JUCE_APPLICATION (EmptyWindowApplication)
