#include "widgets/WindowIcons.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

WindowIcons::WindowIcons (std::vector<juce::Image> icons)
    : value (propertyValue (icons))
{
    auto* d = XOpenDisplay (nullptr);
    display = d;
    if (d == nullptr)
        return;

    iconAtom = XInternAtom (d, "_NET_WM_ICON", False);

    // Top-level windows are children of the root window (or, under a window
    // manager, are made there before it frames them): their creation, showing
    // and end are reported on this connection.
    XSelectInput (d, DefaultRootWindow (d), SubstructureNotifyMask);
    XFlush (d);
    displayFd = ConnectionNumber (d);
    open = std::make_shared<bool> (true);
    juce::LinuxEventLoop::registerFdCallback (displayFd, [this, stillOpen = std::weak_ptr<bool> (open)] (int)
    {
        if (! stillOpen.expired())
            handleDisplayEvents();
    });

    update();
    handleDisplayEvents();
}

WindowIcons::~WindowIcons()
{
    // The callback goes first, then the connection it reads.
    if (displayFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (displayFd);
    open.reset();
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
    display = nullptr;
}

void WindowIcons::handleDisplayEvents()
{
    // Called only while the connection is open: from the constructor once it
    // is made, and from the callback while the flag it holds lives.
    auto* d = static_cast<Display*> (display);

    // Marking a window reads the display's answers, which may queue further
    // reports without the connection becoming readable again: the queue is
    // emptied until a look finds nothing new reported.
    while (XPending (d) > 0)
    {
        bool windowsChanged = false;
        while (XPending (d) > 0)
        {
            XEvent event;
            XNextEvent (d, &event);
            windowsChanged = windowsChanged || event.type == CreateNotify || event.type == MapNotify
                                            || event.type == DestroyNotify || event.type == ReparentNotify;
        }

        if (windowsChanged)
            update();
    }
}

std::vector<unsigned long> WindowIcons::propertyValue (const std::vector<juce::Image>& icons)
{
    size_t size = 0;
    for (const auto& image : icons)
        size += 2 + (size_t) image.getWidth() * (size_t) image.getHeight();

    std::vector<unsigned long> data;
    data.reserve (size);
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

    // A window that is gone by now would make Xlib's default handler end the
    // program; errors on this connection are only counted.
    static int errors = 0;
    errors = 0;
    const auto previous = XSetErrorHandler ([] (Display*, XErrorEvent*) { ++errors; return 0; });
    XChangeProperty (d, (Window) window, (Atom) iconAtom, XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (value.data()), (int) value.size());
    XSync (d, False);
    XSetErrorHandler (previous);
    return errors == 0;
}
