// The framework's own display connection and its X declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/HeldKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool HeldKeys::isDown (int keyCode)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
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
