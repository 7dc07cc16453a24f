#pragma once

// Whether a key is down on the keyboard now, as the display server holds it:
// a round trip to the server, not the framework's own record, which takes a
// held key's repeats for a release and a new press. Message thread; false
// without a display.
namespace HeldKeys
{
    // keyCode: a framework key code (juce::KeyPress::returnKey, a letter, ...).
    bool isDown (int keyCode);

    // Fetches every event the server has made so far (a round trip) and,
    // when keys are among them, dispatches them all now. True when there
    // were keys: they were pressed before this moment, and more may follow
    // behind them. Message thread.
    bool dispatchKeysMadeSoFar();

    // Has the server tell this program of a held key's repeats as presses
    // alone, without the release it otherwise makes before each: the
    // framework, which looks for that release's press to tell a repeat from
    // a new press, misses it when the two reach it apart (on a busy machine),
    // and a repeat then reads as the key let go and pressed again. Message
    // thread; nothing without a display or where the server cannot.
    void reportRepeatsAsPresses();
}
