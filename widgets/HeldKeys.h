#pragma once

// Whether a key is down on the keyboard now, as the display server holds it:
// a round trip to the server, not the framework's own record, which takes a
// held key's repeats for a release and a new press. Message thread; false
// without a display.
namespace HeldKeys
{
    // keyCode: a framework key code (juce::KeyPress::returnKey, a letter, ...).
    bool isDown (int keyCode);
}
