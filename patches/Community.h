#pragma once

#include "patches/CommunityBrowser.h"
#include "patches/CommunityFetch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The maker's community web site inside the application, and its patch
// downloads. Made and owned by the application from start-up; the main
// component puts it, hidden, over its main area; the top bar toggles it,
// works its Back and Forward, and tracks whether it is visible
// through its broadcaster (every change of visibility is announced). All
// calls come on the message thread; only the download itself runs on a
// thread of its own.
//
// The web view is made the first time the page shows and is kept from then
// on, hidden with the page; each later showing reloads the current page.
// The view shows only once it has a page to show: until its first page has
// loaded (and after a page failed, until the next one has), the page is the
// editor's dark ground, not the view's empty white.
// A link to "getfile.php" on the community host itself (see CommunityLinks)
// is downloaded instead of followed; a patch that arrives whole is saved into
// the community folder under a legal name, never replacing a file without
// asking, and the user may load it into the device. When a page cannot load
// the community page closes itself (the editor shows again) and a
// "NETWORK ERROR" box says so; the next showing loads that page again.
class Community : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    // The questions and notices of a download. The application's are message
    // boxes; tests answer them themselves.
    struct Prompts
    {
        std::function<bool (const juce::String& fileName)> confirmReplace;   // true: replace the file
        std::function<bool (const juce::String& patchName)> offerLoad;       // true: load it now
        // A box with a warning icon and one OK button, kept on top.
        std::function<void (const juce::String& title, const juce::String& text)> showError;

        static Prompts messageBoxes();
    };

    struct Setup
    {
        juce::String pageAddress;
        juce::File folder;                                       // "Saved Patches/Community"
        std::function<bool (const juce::File&)> loadPatch;       // true when the device took the patch
        Prompts prompts;                                         // an empty one: message boxes
        std::function<std::unique_ptr<CommunityBrowser>()> makeBrowser;   // empty: the web view
        CommunityFetch::Limits limits;
    };

    explicit Community (Setup setup);
    ~Community() override;

    const juce::String& getPageAddress() const noexcept  { return setup.pageAddress; }

    void goBack();
    void goForward();

    // The title and text of the box shown when a page cannot load.
    static juce::String networkErrorTitle();
    static juce::String networkErrorText();

    // True from a page's failure to load until the page is loaded again.
    bool hasLoadFailed() const noexcept         { return loadFailed; }
    bool isShowingPage() const noexcept;
    bool isDownloading() const noexcept         { return download.isBusy(); }
    CommunityBrowser* getBrowser() const noexcept  { return browser.get(); }

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool pageAboutToLoad (const juce::String& address);
    void pageLoadFailed (const juce::String& errorText);
    void pageFinished (const juce::String& address);
    void downloadFinished (const juce::URL& link, CommunityFetch::Result result);
    void makeBrowser();
    void attachBrowser (bool attached);
    void showNetworkError();

    Setup setup;
    const juce::URL communityPage;
    std::unique_ptr<CommunityBrowser> browser;
    CommunityFetch download;     // one download at a time, on a thread of its own
    juce::String lastAddress;     // the last page the view was let go to
    bool loadFailed = false;
    bool viewHasPage = false;     // a page has loaded since the view was made or a page failed
    bool networkErrorPending = false;   // a box is on its way or open

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Community)
};
