/*
 * Ties views to device values. Each binding pairs a ParameterList and ids with a show function,
 * and each watch pairs a broadcaster with an action; the owner's listener joins each source once.
 * On a change, the bindings on that list whose values moved are shown, onMoved runs once, and then
 * every watch on that source runs. A static list of live sets lets showAllBound redraw each one
 * its showWhile allows.
 */
#include "widgets/DeviceBindings.h"

#include "device/state/AmpConnection.h"

#include <algorithm>

namespace
{
    // Every set of bindings alive, for showAllBound. Message thread.
    std::vector<DeviceBindings*>& liveBindings()
    {
        static std::vector<DeviceBindings*> all;
        return all;
    }
}

DeviceBindings::DeviceBindings()
{
    liveBindings().push_back (this);
}

DeviceBindings::DeviceBindings (juce::ChangeListener& owner) : listener (&owner)
{
    liveBindings().push_back (this);
}

void DeviceBindings::showAllBound()
{
    // A copy: a show may make or destroy a view.
    const auto all = liveBindings();
    for (auto* bindings : all)
    {
        const auto& live = liveBindings();
        // Skips a set destroyed by an earlier show in this loop.
        if (std::find (live.begin(), live.end(), bindings) == live.end())
            continue;
        if (! bindings->showWhile || bindings->showWhile())
        {
            bindings->showAll();
            if (bindings->onMoved)
                bindings->onMoved();
        }
    }
}

DeviceBindings::~DeviceBindings()
{
    auto& all = liveBindings();
    all.erase (std::remove (all.begin(), all.end(), this), all.end());

    // Detaches the owner's listener from each source it was added to through listenTo.
    for (auto* source : sources)
        source->removeChangeListener (listener);
}

void DeviceBindings::listenTo (juce::ChangeBroadcaster& source)
{
    // A source gets the listener once, however many bindings or watches use it.
    if (std::find (sources.begin(), sources.end(), &source) != sources.end())
        return;
    sources.push_back (&source);
    source.addChangeListener (listener);
}

void DeviceBindings::values (ParameterList& list, std::initializer_list<int> ids, std::function<void()> show)
{
    auto binding = std::make_unique<Binding>();
    binding->list = &list;
    binding->ids.assign (ids.begin(), ids.end());
    binding->show = std::move (show);
    bindings.push_back (std::move (binding));
    listenTo (list);
}

void DeviceBindings::value (ParameterList& list, int id, Show show)
{
    values (list, { id }, [&list, id, show = std::move (show)] { show (list.getValue (id)); });
}

void DeviceBindings::onChange (juce::ChangeBroadcaster& source, std::function<void()> action)
{
    watches.push_back ({ &source, std::move (action) });
    listenTo (source);
}

void DeviceBindings::followSound (AmpConnection& connection, std::function<void()> showNoSound)
{
    onChange (connection, [this, &connection, showNoSound = std::move (showNoSound)] {
        if (connection.holdsCurrentSound())
            return;
        showNoSound();
        // Once the connection stops holding the current sound, every binding counts as changed, so
        // the next change from its list shows it even if its values read the same.
        forgetShown();
    });
}

bool DeviceBindings::readChanged (Binding& binding)
{
    const auto silentWrites = binding.list->getSilentWriteCount();
    // A first read, or any change in the list's silent-write count, counts as a change even when
    // every value reads as before.
    bool changed = ! binding.known || binding.silentWritesSeen != silentWrites;
    binding.silentWritesSeen = silentWrites;
    binding.seen.resize (binding.ids.size());

    for (size_t i = 0; i < binding.ids.size(); ++i)
    {
        const auto now = binding.list->getValue (binding.ids[i]);
        changed = changed || binding.seen[i] != now;
        binding.seen[i] = now;
    }

    binding.known = true;
    return changed;
}

void DeviceBindings::showAll()
{
    for (auto& binding : bindings)
    {
        // Called only to record what is now shown; every binding is shown whatever readChanged
        // returns.
        readChanged (*binding);
        binding->show();
    }
}

void DeviceBindings::forgetShown()
{
    for (auto& binding : bindings)
        binding->known = false;
}

void DeviceBindings::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    handleChange (source);
}

void DeviceBindings::handleChange (juce::ChangeBroadcaster* source)
{
    bool moved = false;
    // While hidden, nothing is read, so the first change after showing again compares against the
    // values seen before hiding.
    const bool showing = ! showWhile || showWhile();

    // By index: a show may not add bindings, but stays safe if it does.
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        auto& binding = *bindings[i];
        if (showing && binding.list == source && readChanged (binding))
        {
            binding.show();
            moved = true;
        }
    }

    if (moved && onMoved)
        onMoved();

    // Watches run whether or not the bindings are showing, and only after any binding has been
    // shown.
    for (size_t i = 0; i < watches.size(); ++i)
        if (watches[i].source == source)
            watches[i].action();
}
