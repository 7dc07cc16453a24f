#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Runs a component modally and comes back with its modal result, as the
// framework's Component::runModalLoop does, but with passes of the loop
// that are safe to nest (see platform/EventLoopPass.h): a box opened from
// a click, a timer or a posted message cannot leave the loop that called
// it walking freed callbacks when the box closes. Keyboard focus goes back
// where it was. The loop also ends when the application is asked to quit;
// the component is then still modal and the result is 0.
//
// A box whose answer destroys something runs with Answer::onlyFreshKeys:
// it takes no key the user pressed before it could be seen (FreshKeys).
//
// Message thread only; the caller keeps the component alive until it
// returns.
namespace ModalLoop
{
    enum class Answer { anyKey, onlyFreshKeys };

    int run (juce::Component& component, Answer answer = Answer::anyKey);

    // The same box without waiting: the component enters the modal state at
    // once, is hidden as soon as it is answered (before onResult runs) and
    // deleted once onResult has returned; its result goes to onResult. With
    // Answer::onlyFreshKeys its gate lives until then.
    void enter (juce::Component& component, std::function<void (int result)> onResult, Answer answer);
}
