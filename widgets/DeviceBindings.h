#pragma once

#include "device/state/ParameterList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class AmpConnection;

// The controls of one view bound to the device values they show. A binding
// names a list, the ids of one value (usually one byte, two for a value the
// device splits) and the view's rule that shows it. On the list's change
// message a binding moves its control only when one of its bytes differs
// from what the binding last read, so a report moves exactly the controls
// whose value changed.
//
// Showing never sends: a view's show sets its control without notification,
// so nothing a report shows goes back to the device. The bindings hold only
// this device-to-control half; a user's edit goes from the control's own
// handler to the connection.
//
// A view's own edit is stored in the list without a change message. When
// any such write happened since a binding last looked, the binding shows its
// value again at the next message, changed or not: the value may have moved
// and come back in between.
//
// Besides values, a view may name a broadcaster (the connection, the system
// list's settings) and what to do when it changes. The bindings listen to
// each broadcaster once and stop listening when destroyed; the lists must
// outlive them. Message thread only.
//
// A view that is itself the listener of its lists hands the bindings that
// listener: the bindings then register it, not themselves, with every
// broadcaster they name, and the view's changeListenerCallback hands each
// message on to handleChange. Each message is then worked once, in the view.
class DeviceBindings : private juce::ChangeListener
{
public:
    using Show = std::function<void (unsigned char value)>;

    DeviceBindings();
    // The owner listens: see above. It outlives the bindings (a member).
    explicit DeviceBindings (juce::ChangeListener& owner);
    ~DeviceBindings() override;

    // What a change message of source does to the bindings: the bound
    // controls whose values changed move, the watches of source run.
    void handleChange (juce::ChangeBroadcaster* source);

    // Shows the value of id through show whenever it changes.
    void value (ParameterList& list, int id, Show show);

    // Runs show whenever any byte of ids changes; show reads them itself.
    void values (ParameterList& list, std::initializer_list<int> ids, std::function<void()> show);

    // Runs whenever the broadcaster sends a change message (the connection
    // when a model is identified or lost, the system list's settings...).
    void onChange (juce::ChangeBroadcaster& source, std::function<void()> action);

    // For controls that show the sound the device plays. At each change
    // message of the connection that finds no sound of the device on the
    // link open now (a first connection, or a re-plug, before the device has
    // reported its sound: AmpConnection::holdsCurrentSound), showNoSound
    // puts the controls back as the view was built, and the next report
    // shows every value: a sound of an earlier link never shows.
    void followSound (AmpConnection& connection, std::function<void()> showNoSound);

    // Runs after a change message moved at least one bound control.
    std::function<void()> onMoved;

    // While this says no, the lists' change messages move nothing and are
    // not taken as seen: the first message after it says yes shows every
    // value that differs from the last one shown. Watches still run.
    std::function<bool()> showWhile;

    // Every bound control shows its value now, changed or not.
    void showAll();

    // Every set of bindings that may show now (showWhile) shows all its
    // values, then runs onMoved: after the user moved controls whose edits were not sent (a
    // press that outlived its device, DeviceInputGuard).
    static void showAllBound();

    // The next change message of each list shows every control bound to it,
    // changed or not: for when the rules that map values have changed.
    void forgetShown();

private:
    struct Binding
    {
        ParameterList* list = nullptr;
        std::vector<int> ids;
        std::vector<unsigned char> seen;
        std::uint32_t silentWritesSeen = 0;
        bool known = false;
        std::function<void()> show;
    };

    struct Watch
    {
        juce::ChangeBroadcaster* source = nullptr;
        std::function<void()> action;
    };

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void listenTo (juce::ChangeBroadcaster& source);
    static bool readChanged (Binding& binding);

    std::vector<std::unique_ptr<Binding>> bindings;
    std::vector<Watch> watches;
    std::vector<juce::ChangeBroadcaster*> sources;
    // Who is registered with the sources: the bindings or their owner.
    juce::ChangeListener* const listener = this;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceBindings)
};
