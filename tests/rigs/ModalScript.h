#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Answers modal alert windows as they come, for flows that open one window
// after another or one inside another's loop: each step waits until the
// modal alert on top has the given title (upper-case, as the look-and-feel
// shows it), then acts on it. Windows with other titles (a progress window)
// are left alone. Runs on a 10 ms message-thread timer from construction.
class ModalScript : private juce::Timer
{
public:
    using Action = std::function<void (juce::AlertWindow&)>;

    struct Step
    {
        juce::String title;
        Action action;
    };

    explicit ModalScript (std::vector<Step> steps);
    ~ModalScript() override;

    bool finished() const noexcept  { return next >= steps.size(); }
    size_t stepsDone() const noexcept  { return next; }

    // The alert on top of the modal stack (or holding the control on top of
    // it, a label being edited), or null.
    static juce::AlertWindow* topAlert();

    // Common actions.
    static Action click (const juce::String& caption);
    static Action press (const juce::KeyPress& key);

private:
    void timerCallback() override;

    std::vector<Step> steps;
    size_t next = 0;
    // The window acted on last: a click closes it only later, so the next
    // step waits for another window even when it has the same title.
    juce::Component::SafePointer<juce::AlertWindow> lastActedOn;
};
