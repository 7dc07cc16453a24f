#pragma once

#include <juce_core/juce_core.h>

// The calls that change or test an entry on disk by a path that may name it
// in bytes that are not UTF-8 (OsText marks them): the framework's own file
// calls hand the marks to the system as UTF-8 and so miss such a file, where
// these hand it its real name (OsText::bytesOf). Links are never followed
// except where said. Any thread; no state.
namespace OsPath
{
    // Something is there, a link to nothing included.
    bool exists (const juce::File& path);

    // The entry itself is a link.
    bool isLink (const juce::File& path);

    // rename(2): the entry takes the new name in one step, replacing a file
    // there. False when the system refused; nothing changed then.
    bool rename (const juce::File& from, const juce::File& to);

    // Deletes the entry for good: a file or a link (never what it leads to),
    // or a folder with everything in it. False when something stayed.
    bool removeForGood (const juce::File& path);
}
