#pragma once

#include "base/AppFonts.h"

// The font of a text editor outside an alert window, for what is typed and
// for its placeholder: the application font at height 16.
inline juce::Font getTextEditorFont()
{
    return getAppFont().withHeight (16.0f);
}
