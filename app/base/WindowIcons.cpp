#include "app/base/WindowIcons.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

WindowIcons::WindowIcons (std::vector<juce::Image> icons)
    : value (propertyValue (icons))
{
    display = XOpenDisplay (nullptr);
    if (display != nullptr)
    {
        update();
        startTimer (300);
    }
}

WindowIcons::~WindowIcons()
{
    stopTimer();
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

std::vector<unsigned long> WindowIcons::propertyValue (const std::vector<juce::Image>& icons)
{
    std::vector<unsigned long> data;
    for (const auto& image : icons)
    {
        data.push_back ((unsigned long) image.getWidth());
        data.push_back ((unsigned long) image.getHeight());
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                data.push_back ((unsigned long) pixels.getPixelColour (x, y).getARGB());
    }
    return data;
}

void WindowIcons::update()
{
    if (display == nullptr)
        return;

    std::set<unsigned long> open;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);
        if (peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
            continue;

        const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
        if (window == 0)
            continue;

        // A window counts as marked only once the property is on it.
        if (marked.count (window) != 0 || setOn (window))
            open.insert (window);
    }

    // Forgetting closed windows lets a reused window id be marked again.
    marked = std::move (open);
}

bool WindowIcons::setOn (unsigned long window)
{
    auto* d = static_cast<Display*> (display);
    const auto atom = XInternAtom (d, "_NET_WM_ICON", False);

    // A window that is gone by now would make Xlib's default handler end the
    // program; errors on this connection are only counted.
    static int errors = 0;
    errors = 0;
    const auto previous = XSetErrorHandler ([] (Display*, XErrorEvent*) { ++errors; return 0; });
    XChangeProperty (d, (Window) window, atom, XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (value.data()), (int) value.size());
    XSync (d, False);
    XSetErrorHandler (previous);
    return errors == 0;
}
