#pragma once

#include <juce_core/juce_core.h>

// Moving a file into the user's trash the way desktop file managers keep it,
// so that one of them can put it back: the file goes into <dataHome>/Trash/files
// under a name not yet taken there, and <dataHome>/Trash/info gets a matching
// "<name>.trashinfo" record with the file's original path and the time it
// was trashed. Nothing is ever deleted outright: what cannot be moved stays
// where it was. Any thread; no state.
namespace Trash
{
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    juce::File defaultDataHome();

    // Moves the file (or link) into the trash below dataHome, creating the
    // trash folders (private to the user) when missing. A name already in the
    // trash gets a number: "Lead.tarnw", "Lead.2.tarnw", "Lead.3.tarnw"...
    // A file on another file system is copied and then removed. On success
    // the result's file is the trashed copy; on failure the file is where it
    // was and no record is left behind.
    struct Outcome
    {
        juce::Result result = juce::Result::ok();
        juce::File trashed;
    };
    Outcome moveToTrash (const juce::File& file, const juce::File& dataHome, juce::Time when = juce::Time::getCurrentTime());

    // The original path as the record writes it: every byte it stands for
    // (OsText::bytesOf, so a name that is not UTF-8 keeps its own bytes)
    // outside the unreserved characters and "/" written as %XX.
    juce::String escapePath (const juce::String& absolutePath);

    // The record's text for an original path trashed at that local time.
    juce::String recordText (const juce::String& absolutePath, juce::Time when);
} // namespace Trash
