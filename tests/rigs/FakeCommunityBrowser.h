#pragma once

#include "patches/CommunityBrowser.h"

#include <functional>
#include <memory>

// Stands in for the community page's web view: records what the page asks
// of it, and a test raises the view's notifications (onPageAboutToLoad and
// the others) itself. Message thread.
struct FakeCommunityBrowser : public CommunityBrowser
{
    juce::Component view;
    juce::StringArray calls;

    juce::Component& component() override               { return view; }
    void goToURL (const juce::String& address) override  { calls.add ("go " + address); }
    void goBack() override                               { calls.add ("back"); }
    void goForward() override                            { calls.add ("forward"); }
    void refresh() override                              { calls.add ("refresh"); }

    // For the page's makeBrowser: makes a fake and points `made` at it;
    // `made` must outlive the page.
    static std::function<std::unique_ptr<CommunityBrowser>()> maker (FakeCommunityBrowser*& made)
    {
        return [&made]() -> std::unique_ptr<CommunityBrowser>
        {
            auto fake = std::make_unique<FakeCommunityBrowser>();
            made = fake.get();
            return fake;
        };
    }
};
