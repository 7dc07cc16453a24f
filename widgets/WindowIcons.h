#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>
#include <vector>

// Gives every top-level window the program opens the application's icon at
// all its sizes (the X property _NET_WM_ICON, which docks, task bars and the
// window switcher read). The framework sets at most one size, and only when
// asked window by window, so this watches the display for windows being made
// or shown (on a connection of its own, without polling) and marks each new
// one of the program's once. Pop-ups (menus, tooltips) are left alone. Does
// nothing without an X display.
class WindowIcons
{
public:
    explicit WindowIcons (std::vector<juce::Image> icons);
    ~WindowIcons();

    // Marks the windows that have appeared since the last look.
    void update();

    // The property's value: for each image its width, height, then its
    // pixels row by row as non-premultiplied ARGB.
    static std::vector<unsigned long> propertyValue (const std::vector<juce::Image>& icons);

private:
    // Reads what the display has reported; looks again when a window was
    // made, shown or closed.
    void handleDisplayEvents();
    bool setOn (unsigned long window);

    const std::vector<unsigned long> value;
    void* display = nullptr;   // a connection of its own, to the program's display
    unsigned long iconAtom = 0;
    int displayFd = -1;
    std::set<unsigned long> marked;
    // Held while the connection is open. The event loop gathers the
    // callbacks of every ready descriptor before it runs any: one that runs
    // first (the message that quits, which ends this object) does not stop
    // this one's gathered copy from running after it, so that copy looks
    // here first.
    std::shared_ptr<bool> open;

    JUCE_DECLARE_NON_COPYABLE (WindowIcons)
};
