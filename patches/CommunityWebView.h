#pragma once

#include "patches/CommunityBrowser.h"

#include <juce_gui_extra/juce_gui_extra.h>

// The framework's web view as the community page's browser. It keeps its page
// while hidden. On Linux the view lives in a child process that the framework
// starts by running this executable again (its entry point hands that case to
// the framework). Message thread only.
class CommunityWebView : public juce::WebBrowserComponent,
                         public CommunityBrowser
{
public:
    CommunityWebView();

    juce::Component& component() override                 { return *this; }
    void goToURL (const juce::String& address) override   { juce::WebBrowserComponent::goToURL (address); }
    void goBack() override                                { juce::WebBrowserComponent::goBack(); }
    void goForward() override                             { juce::WebBrowserComponent::goForward(); }
    void refresh() override                               { juce::WebBrowserComponent::refresh(); }

    bool pageAboutToLoad (const juce::String& address) override;
    bool pageLoadHadNetworkError (const juce::String& errorText) override;
    void pageFinishedLoading (const juce::String& address) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommunityWebView)
};
