#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What the community page needs of a web view: a component to show, the
// navigation it drives, and two notifications. The application's is
// CommunityWebView; tests put a recording stand-in in its place. Message
// thread only.
class CommunityBrowser
{
public:
    virtual ~CommunityBrowser() = default;

    virtual juce::Component& component() = 0;
    virtual void goToURL (const juce::String& address) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void refresh() = 0;

    // Asked before each navigation of the page; false keeps the current page.
    std::function<bool (const juce::String& address)> onPageAboutToLoad;

    // A page could not load; the text is the web view's reason.
    std::function<void (const juce::String& errorText)> onPageLoadFailed;

    // A page has loaded (the view has something to show).
    std::function<void (const juce::String& address)> onPageFinished;
};
