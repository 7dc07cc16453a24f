#include "widgets/FreshKeys.h"
#include "widgets/HeldKeys.h"

#include <algorithm>
#include <vector>

namespace
{
    std::vector<FreshKeys*>& liveGates()
    {
        static std::vector<FreshKeys*> gates;
        return gates;
    }

    std::function<void (juce::Component&)>& readyHook()
    {
        static std::function<void (juce::Component&)> hook;
        return hook;
    }

    std::function<void (const juce::KeyPress&, juce::Component&)>& heldBackHook()
    {
        static std::function<void (const juce::KeyPress&, juce::Component&)> hook;
        return hook;
    }

    // The keys that answer a box or move between its buttons: looked at when
    // the box begins to take keys, besides every key that came before.
    // Escape is not one: it answers that nothing be destroyed.
    const int answeringKeys[] { juce::KeyPress::returnKey, juce::KeyPress::spaceKey, juce::KeyPress::tabKey };
}

// A see-through child over the whole box: its first paint is the box's first
// drawing on the screen. It takes no mouse and no focus.
class FreshKeys::DrawnMark : public juce::Component
{
public:
    explicit DrawnMark (FreshKeys& o) : owner (o)
    {
        setInterceptsMouseClicks (false, false);
        setWantsKeyboardFocus (false);
        setOpaque (false);
    }

    void paint (juce::Graphics&) override  { owner.drawn(); }
    void parentSizeChanged() override       { fitParent(); }
    void fitParent()
    {
        if (auto* parent = getParentComponent())
            setBounds (parent->getLocalBounds());
    }

private:
    FreshKeys& owner;
};

FreshKeys::FreshKeys (juce::Component& boxToGuard)
    : box (&boxToGuard), mark (std::make_unique<DrawnMark> (*this))
{
    JUCE_ASSERT_MESSAGE_THREAD
    boxToGuard.addAndMakeVisible (*mark);
    mark->fitParent();
    listenTo (boxToGuard);
    liveGates().push_back (this);
}

FreshKeys::~FreshKeys()
{
    auto& gates = liveGates();
    gates.erase (std::remove (gates.begin(), gates.end(), this), gates.end());

    for (auto& component : heard)
        if (component != nullptr)
            component->removeKeyListener (this);

    if (box != nullptr)
        box->removeChildComponent (mark.get());
}

void FreshKeys::listenTo (juce::Component& component)
{
    if (&component == mark.get())
        return;

    component.addKeyListener (this);
    heard.add (&component);

    for (auto* child : component.getChildren())
        listenTo (*child);
}

void FreshKeys::setReadyHook (std::function<void (juce::Component&)> hook)
{
    readyHook() = std::move (hook);
}

void FreshKeys::setHeldBackHook (std::function<void (const juce::KeyPress&, juce::Component&)> hook)
{
    heldBackHook() = std::move (hook);
}

bool FreshKeys::holdsBack (const juce::Component& target, const juce::KeyPress& key)
{
    for (auto* gate : liveGates())
        if (gate->box != nullptr && (gate->box == &target || gate->box->isParentOf (&target)))
            return gate->isHeldBack (key);
    return false;
}

bool FreshKeys::isHeldBack (const juce::KeyPress& key) const
{
    // Escape keeps everything as it is, so it may answer at once, however
    // early or long it was pressed.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    if (! ready)
        return true;

    return stillDown.count (key.getKeyCode()) != 0;
}

void FreshKeys::forgetReleasedKeys()
{
    // Asked of the display server: a held key's repeats reach the program as
    // a release and a press, which the framework may take for the key let go.
    for (auto it = stillDown.begin(); it != stillDown.end();)
        it = HeldKeys::isDown (*it) ? std::next (it) : stillDown.erase (it);
}

bool FreshKeys::keyPressed (const juce::KeyPress& key, juce::Component* to)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
        return cancelledByEscape();

    if (! isHeldBack (key))
        return false;

    if (to != nullptr && heldBackHook())
        heldBackHook() (key, *to);

    if (! ready)
        pressedEarly.insert (key.getKeyCode());
    return true;
}

bool FreshKeys::cancelledByEscape()
{
    // A button whose shortcut is Escape (an alert's Cancel) clicks when the
    // key goes up, and the gate hides key changes until the box takes keys:
    // left to itself, an early Escape would be swallowed. While the gate
    // hides them, Escape clicks that button here, on its press.
    if (! hidesKeyChanges() || box == nullptr)
        return false;

    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)))
        {
            button->triggerClick();
            return true;
        }

    return false;
}

bool FreshKeys::keyStateChanged (bool isKeyDown, juce::Component*)
{
    if (! isKeyDown)
        forgetReleasedKeys();

    // Before the box takes keys, no button hears a key go down or up either
    // (a button with a shortcut answers on its release); nor after, while a
    // key held since before is still down: its repeats come as releases and
    // presses, and a shortcut button would take one for a click.
    return hidesKeyChanges();
}

void FreshKeys::drawn()
{
    if (seen)
        return;

    seen = true;
    startTimer (seeingMs);
}

void FreshKeys::timerCallback()
{
    // Keys made before now that have not been dispatched yet (a loaded
    // machine is slow to read them) came before the box could be seen: they
    // go through first, held back, and the box looks again.
    if (HeldKeys::dispatchKeysMadeSoFar())
    {
        startTimer (queueLookMs);
        return;
    }

    stopTimer();

    // A key that is down now went down before the box could be seen: it
    // answers nothing until it has been let go.
    for (const auto code : answeringKeys)
        pressedEarly.insert (code);
    for (const auto code : pressedEarly)
        if (HeldKeys::isDown (code))
            stillDown.insert (code);

    ready = true;

    if (box != nullptr && readyHook())
        readyHook() (*box);
}
