#pragma once

#include "base/AppFonts.h"

// The font of a text editor outside an alert window, for what is typed and
// for its placeholder: the application font at height 16, its letters on
// lines that hold them whole (withRoomForInk).
inline juce::Font getTextEditorFont()
{
    return withRoomForInk (getAppFont().withHeight (16.0f));
}

// The same letters on the face's own lines, for an editor that stands its
// one line in the middle of a taller box (the find box): there the room
// below would only lift the text off centre.
inline juce::Font getCentredTextEditorFont()
{
    return getAppFont().withHeight (16.0f);
}
