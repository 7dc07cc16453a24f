#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

// Keeps a box whose answer destroys something (a file overwritten, deleted or
// moved to the trash) from being answered by a key the user pressed before
// the box could be seen: a second Return meant for the window before, a key
// still held down (and repeating) when the box came, or keys that were
// waiting in the queue. The box takes keys only once it has been drawn and a
// moment to read it has passed (seeingMs), and then only a key that was not
// already down: a key held since before it appeared must be let go and
// pressed again. Keys it does not take go nowhere else. Escape is never held
// back: it answers that nothing be destroyed, and answers at once. The mouse
// is left alone: a button under the pointer was not there before the box.
//
// Made by the modal loop that runs the box (ModalLoop::run with
// Answer::onlyFreshKeys), before the box takes the keyboard focus; it hears
// the keys of the box and of every component in it. Message thread only.
class FreshKeys : private juce::KeyListener,
                  private juce::Timer
{
public:
    // Time given to see a box once it is drawn before a key answers it: what
    // a person takes at the least to notice a window that appears and read
    // its title, about twice a fast reaction.
    static constexpr int seeingMs = 500;

    // How soon the box looks again for keys that came before it could be seen.
    static constexpr int queueLookMs = 20;

    explicit FreshKeys (juce::Component& box);
    ~FreshKeys() override;

    // The box takes keys (it has been drawn, and seen).
    bool takesKeys() const noexcept { return ready; }

    // Whether a key going to this component is kept from answering a box
    // (for the input trace, which writes such a key as held back).
    static bool holdsBack (const juce::Component& target, const juce::KeyPress& key);

    // Told each time a box begins to take keys (the input trace writes it).
    static void setReadyHook (std::function<void (juce::Component& box)> hook);

    // Told of each key a gate holds back, with the component it went to. The
    // framework may send a key to a box before it tells anyone the focus has
    // moved there, so a trace listening on the focused component alone can
    // miss it.
    static void setHeldBackHook (std::function<void (const juce::KeyPress&, juce::Component& to)> hook);

private:
    class DrawnMark;

    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool isKeyDown, juce::Component*) override;
    void timerCallback() override;

    void drawn();
    bool isHeldBack (const juce::KeyPress& key) const;
    bool hidesKeyChanges() const noexcept { return ! ready || ! stillDown.empty(); }
    bool cancelledByEscape();
    void forgetReleasedKeys();
    void listenTo (juce::Component& component);

    juce::Component::SafePointer<juce::Component> box;
    std::unique_ptr<DrawnMark> mark;
    juce::Array<juce::Component::SafePointer<juce::Component>> heard;
    bool ready = false, seen = false;
    std::set<int> pressedEarly;      // key codes that came before the box took keys
    std::set<int> stillDown;         // key codes down when it began to take keys

    JUCE_DECLARE_NON_COPYABLE (FreshKeys)
};
