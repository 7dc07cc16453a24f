#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The header of one patch-library section: a white outlined bar with the
// section's icon, its title and a triangle. The triangle points down while
// the section sits where it rests with every section above it collapsed,
// and up once an expanded section above has pushed it down. A click (a press
// and release without a move) sends a change message, which the patches
// panel takes as "expand this section". It keeps no open or closed state.
// Message thread.
class ConcertinaHeader : public juce::Component,
                         public juce::ChangeBroadcaster
{
public:
    ConcertinaHeader (const juce::String& titleText, const juce::Path& iconOutline);
    ~ConcertinaHeader() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // True when the holder of this section (the header's parent) stands at
    // restOffset within its own parent; a header without one points down.
    bool pointsDown() const;

    // The triangle's outline around the centre of the area.
    static juce::Path makeTriangle (juce::Rectangle<int> area, bool down);

    juce::String title;
    juce::Label headerLabel;
    juce::Path icon;
    int restOffset = 0;
    juce::Rectangle<int> iconArea, triangleArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConcertinaHeader)
};
