#include "app/ui/InputTrace.h"

#include "base/WriteLog.h"
#include "widgets/FreshKeys.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace
{
    juce::String className (const juce::Component& component)
    {
        const char* mangled = typeid (component).name();
        int status = 0;
        char* plain = abi::__cxa_demangle (mangled, nullptr, nullptr, &status);
        const juce::String name (status == 0 && plain != nullptr ? plain : mangled);
        std::free (plain);
        return name;
    }

    juce::String windowOf (const juce::Component& component)
    {
        const auto* top = component.getTopLevelComponent();
        return "\"" + (top != nullptr ? top->getName() : juce::String()) + "\"";
    }

    bool switchedOff (const juce::Component& component)
    {
        // isEnabled is false when the component or any parent is disabled.
        return ! component.isEnabled();
    }
} // namespace

std::unique_ptr<InputTrace> InputTrace::fromEnvironment()
{
    if (juce::SystemStats::getEnvironmentVariable ("PELLMARCH_TRACE_INPUT", {}).isEmpty())
        return nullptr;

    return std::make_unique<InputTrace>();
}

InputTrace::InputTrace()
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addGlobalMouseListener (this);
    desktop.addFocusChangeListener (this);
    globalFocusChanged (juce::Component::getCurrentlyFocusedComponent());

    FreshKeys::setReadyHook ([] (juce::Component& box)
    {
        writeLog ("INPUT", "Keys taken by " + windowOf (box));
    });
    // A key held back where this trace does not listen (sent to a box that
    // took the focus before the framework told the trace so) is written
    // here; one that went to the trace's own component it wrote already.
    FreshKeys::setHeldBackHook ([this] (const juce::KeyPress& key, juce::Component& to)
    {
        if (&to != keyTarget.getComponent())
            writeLog ("INPUT", "Key: " + key.getTextDescription() + " to " + describe (to) + " in " + windowOf (to) + ", held back");
    });
}

InputTrace::~InputTrace()
{
    for (auto& watched : switching)
        if (watched != nullptr)
            watched->removeComponentListener (this);

    if (keyTarget != nullptr)
        keyTarget->removeKeyListener (this);

    FreshKeys::setReadyHook ({});
    FreshKeys::setHeldBackHook ({});

    auto& desktop = juce::Desktop::getInstance();
    desktop.removeFocusChangeListener (this);
    desktop.removeGlobalMouseListener (this);
}

juce::String InputTrace::describe (const juce::Component& component)
{
    const auto name = component.getName();
    return className (component) + (name.isEmpty() ? juce::String() : " \"" + name + "\"");
}

void InputTrace::mouseDown (const juce::MouseEvent& event)
{
    // Every press the program takes reaches the desktop's listeners, those a
    // modal box holds back included; the event names the component the
    // press landed on (or, held back, the nearest one still there).
    const auto& component = *event.eventComponent;
    const auto* top = component.getTopLevelComponent();
    const auto place = top != nullptr ? top->getLocalPoint (&component, event.getPosition()) : event.getPosition();

    auto line = "Press: " + describe (component) + " in " + windowOf (component)
                + " at " + juce::String (place.x) + ", " + juce::String (place.y);

    if (event.getNumberOfClicks() > 1)
        line << ", " << event.getNumberOfClicks() << " clicks";
    if (component.isCurrentlyBlockedByAnotherModalComponent())
        line << ", held back";
    if (switchedOff (component))
        line << ", switched off";

    writeLog ("INPUT", line);
}

void InputTrace::mouseExit (const juce::MouseEvent& event)
{
    // The framework names the component the pointer went to before it tells
    // the one it left; none means it has left the program's windows.
    if (event.source.getComponentUnderMouse() != nullptr)
        return;

    const auto screen = event.getScreenPosition();
    writeLog ("INPUT", "Pointer left " + windowOf (*event.eventComponent) + " for " + juce::String (screen.x) + ", " + juce::String (screen.y));
}

void InputTrace::globalFocusChanged (juce::Component* focused)
{
    if (keyTarget != nullptr)
        keyTarget->removeKeyListener (this);

    keyTarget = focused;

    if (focused != nullptr)
    {
        focused->addKeyListener (this);
        // Where the next key goes: a script tabs until the control it wants
        // has the keys.
        writeLog ("INPUT", "Keys to: " + describe (*focused) + " in " + windowOf (*focused));
    }
}

bool InputTrace::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    // Listeners hear a key before the component it goes to does; the trace
    // only looks.
    if (origin != nullptr)
        writeLog ("INPUT", "Key: " + key.getTextDescription() + " to " + describe (*origin) + " in " + windowOf (*origin)
                               + (FreshKeys::holdsBack (*origin, key) ? ", held back" : ""));

    return false;
}

void InputTrace::watchSwitching (juce::Component& top)
{
    const auto watch = [this] (juce::Component& c)
    {
        c.addComponentListener (this);
        switching.add (&c);
    };

    watch (top);
    for (auto* child : top.getChildren())
        watch (*child);
}

void InputTrace::componentEnablementChanged (juce::Component& component)
{
    writeLog ("INPUT", (switchedOff (component) ? "Switched off: " : "Switched on: ") + describe (component));
}

void InputTrace::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    switching.removeIf ([&component] (const auto& watched) { return watched == &component || watched == nullptr; });
}
