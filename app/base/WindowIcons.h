#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

// Gives every top-level window the program opens the application's icon at
// all its sizes (the X property _NET_WM_ICON, which docks, task bars and the
// window switcher read). The framework sets at most one size, and only when
// asked window by window, so this looks over the open windows a few times a
// second and on request, and marks each new one once. Pop-ups (menus,
// tooltips) are left alone. Does nothing without an X display.
class WindowIcons : private juce::Timer
{
public:
    explicit WindowIcons (std::vector<juce::Image> icons);
    ~WindowIcons() override;

    // Marks the windows that have appeared since the last look.
    void update();

    // The property's value: for each image its width, height, then its
    // pixels row by row as non-premultiplied ARGB.
    static std::vector<unsigned long> propertyValue (const std::vector<juce::Image>& icons);

private:
    void timerCallback() override  { update(); }
    bool setOn (unsigned long window);

    const std::vector<unsigned long> value;
    void* display = nullptr;   // a connection of its own, to the program's display
    std::set<unsigned long> marked;
};
