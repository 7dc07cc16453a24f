#pragma once

#include "patches/FindPanel.h"
#include "patches/IconButton.h"
#include "patches/model/ConcertinaStripLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One section of the patches panel: its content above an optional bottom
// strip holding a find box, a caption and a round add button. It owns the
// content and the controls; the patches panel sets what the add button and
// the find box do. Message thread.
class ConcertinaTreeComponent : public juce::Component
{
public:
    // caption shows, in upper case, only beside an add button.
    ConcertinaTreeComponent (std::unique_ptr<juce::Component> sectionContent,
                             bool withAddButton, bool withFindBox, const juce::String& caption);
    ~ConcertinaTreeComponent() override;

    void resized() override;

    std::unique_ptr<juce::Component> content;
    std::unique_ptr<IconButton> addButton;
    std::unique_ptr<FindPanel> findBox;
    std::unique_ptr<juce::Label> captionLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConcertinaTreeComponent)
};
