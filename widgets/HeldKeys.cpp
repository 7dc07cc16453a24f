// The framework's own display connection and its X declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/HeldKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <X11/XKBlib.h>

namespace
{
    ::Display* frameworkDisplay()
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        return system != nullptr ? system->getDisplay() : nullptr;
    }

    // The X event type of a key press: the framework's headers take the X
    // name for its own class.
    constexpr int keyPressEvent = 2;

    // Looks at each queued event and takes none.
    Bool noteKey (::Display*, XEvent* event, XPointer found)
    {
        if (event->type == keyPressEvent || event->type == KeyRelease)
            *reinterpret_cast<bool*> (found) = true;
        return False;
    }
}

bool HeldKeys::isDown (int keyCode)
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return false;

    // The framework's key codes on this platform: the low byte of a key
    // symbol, with a high flag for the function keys (0xff..), of which the
    // most used come without it.
    constexpr int extendedKey = 0x10000000;
    int symbol = keyCode;
    if ((keyCode & extendedKey) != 0)
        symbol = 0xff00 | (keyCode & 0xff);
    else if (symbol == (XK_Tab & 0xff) || symbol == (XK_Return & 0xff) || symbol == (XK_Escape & 0xff)
             || symbol == (XK_BackSpace & 0xff))
        symbol |= 0xff00;

    char keys[32] {};
    int code = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        code = juce::X11Symbols::getInstance()->xKeysymToKeycode (display, (KeySym) symbol);
        XQueryKeymap (display, keys);
    }

    return code > 0 && (keys[code >> 3] & (1 << (code & 7))) != 0;
}

bool HeldKeys::dispatchKeysMadeSoFar()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return false;

    bool keys = false;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XSync (display, False);
        XEvent unused;
        XCheckIfEvent (display, &unused, noteKey, reinterpret_cast<XPointer> (&keys));
    }

    // Read into the client's queue by the round trip, they wait there until
    // dispatched: the framework's loop only hears the connection.
    if (keys)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (
            juce::X11Symbols::getInstance()->xConnectionNumber (display));

    return keys;
}

void HeldKeys::reportRepeatsAsPresses()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    Bool supported = False;
    XkbSetDetectableAutoRepeat (display, True, &supported);
}
