#include "app/ui/HandedFiles.h"

#include "base/UiStrings.h"

HandedFiles::HandedFiles (Hooks h) : hooks (std::move (h)) {}

juce::String HandedFiles::whyWaits (bool linkLost, Wait wait)
{
    if (linkLost)
        return "the device changed while it was read";

    switch (wait)
    {
        case Wait::none:           break;
        case Wait::deviceNotRead:  return "the device was no longer ready for it when it was read";
        case Wait::operationHolds: return "an operation took the device while it was read";
        case Wait::ownBoxOpen:     return "a box of the program's own opened while it was read";
    }
    return {};
}

HandedFiles::Told HandedFiles::notOpenedInUpdateMode (const juce::StringArray& names)
{
    if (names.size() == 1)
        return { TRANS (UiStrings::fileNotOpened), TRANS (UiStrings::updateModeFileNotOpened).replace ("%1", names[0]) };

    return { TRANS (UiStrings::filesNotOpened),
             TRANS (UiStrings::updateModeFilesNotOpened).replace ("%1", "\"" + names.joinIntoString ("\", \"") + "\"") };
}

HandedFiles::~HandedFiles()
{
    stopTimer();
}

bool HandedFiles::add (const juce::File& file, const std::function<void()>& queued)
{
    if (closed)
        return false;

    queue.push_back (file);
    if (queued)
        queued();
    look (false);
    return true;
}

juce::Array<juce::File> HandedFiles::close()
{
    closed = true;
    juce::Array<juce::File> dropped;
    for (const auto& file : queue)
        dropped.add (file);
    queue.clear();
    searching = false;
    stopTimer();
    return dropped;
}

void HandedFiles::startSearching()
{
    searching = true;
    pollsWithoutDevice = 0;
    look (false);
}

void HandedFiles::poll()
{
    look (true);
}

void HandedFiles::look (bool timed)
{
    // A box of an earlier file is up: the rest wait their turn.
    if (busy || closed)
        return;

    if (queue.empty())
    {
        pollsWithoutDevice = 0;
        stopTimer();
        return;
    }

    if (searching)
    {
        if (hooks.isReady && hooks.isReady())
        {
            openWaiting();
        }
        else if (hooks.isDeviceUnusable && hooks.isDeviceUnusable())
        {
            giveUp (hooks.tellDeviceUnusable);
        }
        else if (hooks.isDeviceAttached && hooks.isDeviceAttached())
        {
            // Identification (or the user's choice of model) is under way.
            pollsWithoutDevice = 0;
        }
        else if (timed && ++pollsWithoutDevice * pollMs >= noDeviceHoldMs)
        {
            giveUp (hooks.tellNoDevice);
        }
    }

    if (queue.empty())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (pollMs);
}

void HandedFiles::openWaiting()
{
    const juce::ScopedValueSetter<bool> opening (busy, true);
    pollsWithoutDevice = 0;

    // Files handed over while one is open join the end and are taken here too.
    // A quit asked for inside a file's box ends the loop: its boxes return
    // as cancelled, and the next file must not open on the way out.
    while (! queue.empty() && ! closed)
    {
        const auto file = queue.front();
        queue.pop_front();

        if (hooks.open && ! hooks.open (file))
        {
            if (! closed)
                queue.push_front (file);
            break;
        }

        // The device went while that file was open: the rest wait again.
        if (! hooks.isReady || ! hooks.isReady())
            break;
    }
}

void HandedFiles::giveUp (const std::function<void (const juce::Array<juce::File>&)>& tell)
{
    const juce::ScopedValueSetter<bool> telling (busy, true);
    pollsWithoutDevice = 0;

    juce::Array<juce::File> dropped;
    for (const auto& file : queue)
        dropped.add (file);
    queue.clear();

    if (tell)
        tell (dropped);
}
