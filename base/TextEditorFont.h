#pragma once

#include "base/AppFonts.h"

// The font of a text editor outside an alert window, for what is typed and
// for its placeholder: the application font at height 16, its letters on
// lines that hold them whole (withRoomForInk).
inline juce::Font getTextEditorFont()
{
    return withRoomForInk (getAppFont().withHeight (16.0f));
}

// A one-line editor's font where its line has room for `room` pixels: the
// font itself when its line fits, else made as tall as the room, its letters
// a little smaller with it, so that no accent or descender passes the edges
// the editor cuts its text at. The editor's size stays what it was given.
inline juce::Font fittedToOneLine (const juce::Font& font, int room)
{
    return room > 0 && font.getHeight() > (float) room ? font.withHeight ((float) room) : font;
}

// The font of an editor that stands its one line in the middle of its box
// (the find box), whose text has `room` pixels of height inside the box's
// border: the roomy lines stand the ink itself in the middle.
inline juce::Font getCentredTextEditorFont (int room)
{
    return fittedToOneLine (getTextEditorFont(), room);
}
