#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The maker's community page. The application creates it at start-up, owns
// it, and hides it after a patch file from the command line has been loaded;
// the main component and the top bar listen to it. Every change of its
// visibility is announced through its broadcaster.
//
// For now it holds the page's address only; the web view that loads it
// takes its place here together with the patch download.
class Community : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    explicit Community (const juce::String& pageAddress);
    ~Community() override;

    const juce::String& getPageAddress() const noexcept { return address; }

    void visibilityChanged() override;

private:
    juce::String address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Community)
};
