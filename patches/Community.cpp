#include "patches/Community.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "patches/model/PatchFileOperations.h"
#include "base/WriteLog.h"
#include "patches/CommunityWebView.h"
#include "patches/model/CommunityFileName.h"
#include "patches/model/CommunityLinks.h"
#include "platform/AtomicFile.h"
#include "widgets/OKCancelBox.h"
#include "widgets/StyleDrawing.h"

namespace
{
    constexpr const char* logCategory = "Community";
}

Community::Prompts Community::Prompts::messageBoxes()
{
    Prompts prompts;

    prompts.confirmReplace = [] (const juce::String& fileName)
    {
        return confirmDestroying (TRANS (UiStrings::patchAlreadyExists),
                                  PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, fileName),
                                  TRANS (UiStrings::overwrite), true);
    };
    prompts.offerLoad = [] (const juce::String& patchName)
    {
        bool load = false;
        showMessageBox (patchName + TRANS (UiStrings::downloaded), TRANS (UiStrings::loadPatchToDevice),
                        1, TRANS (UiStrings::load), true, true, [&load] { load = true; });
        return load;
    };
    prompts.showError = [] (const juce::String& title, const juce::String& text)
    {
        showMessageBox (title, text, 2, {}, false, true);
    };
    return prompts;
}

Community::Community (Setup s)
    : setup (std::move (s)),
      communityPage (setup.pageAddress),
      download (communityPage, setup.limits)
{
    if (! setup.prompts.confirmReplace || ! setup.prompts.offerLoad || ! setup.prompts.showError)
        setup.prompts = Prompts::messageBoxes();

    setVisible (false);
    setOpaque (true);
}

juce::String Community::networkErrorTitle()
{
    return inCapitals (TRANS (UiStrings::networkError));
}

juce::String Community::networkErrorText()
{
    return TRANS (UiStrings::communityCommsFailure);
}

Community::~Community()
{
    removeAllChangeListeners();
}

void Community::makeBrowser()
{
    browser = setup.makeBrowser ? setup.makeBrowser() : std::make_unique<CommunityWebView>();
    browser->onPageAboutToLoad = [this] (const juce::String& address) { return pageAboutToLoad (address); };
    browser->onPageLoadFailed = [this] (const juce::String& errorText) { pageLoadFailed (errorText); };
    browser->onPageFinished = [this] (const juce::String& address) { pageFinished (address); };
}

void Community::pageFinished (const juce::String& address)
{
    // A failed load also finishes, and so does the empty page a new view
    // opens with (at any moment while the first page is still on its way):
    // neither has anything to show.
    if (loadFailed || address.isEmpty() || address == "about:blank")
        return;

    viewHasPage = true;
    if (isVisible())
        attachBrowser (true);
}

void Community::attachBrowser (bool attached)
{
    // The web view's native window follows only its place in the component
    // tree, not its visibility: it is taken out of the tree (and so off the
    // screen) rather than hidden, and keeps its page meanwhile.
    if (browser == nullptr)
        return;

    auto& view = browser->component();
    if (attached && view.getParentComponent() != this)
    {
        addAndMakeVisible (view);
        resized();
    }
    else if (! attached && view.getParentComponent() == this)
    {
        removeChildComponent (&view);
    }
}

bool Community::isShowingPage() const noexcept
{
    return browser != nullptr && browser->component().getParentComponent() == this;
}

void Community::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
}

void Community::visibilityChanged()
{
    if (isVisible())
    {
        if (browser == nullptr)
        {
            makeBrowser();
            browser->goToURL (setup.pageAddress);
        }
        else if (loadFailed)
        {
            // The page that failed, not whatever the view kept from before;
            // the view shows once it has loaded.
            browser->goToURL (lastAddress.isNotEmpty() ? lastAddress : setup.pageAddress);
        }
        else
        {
            if (viewHasPage)
                attachBrowser (true);
            browser->refresh();
        }
    }
    else
    {
        attachBrowser (false);
    }

    sendChangeMessage();
}

void Community::resized()
{
    if (browser != nullptr)
        browser->component().setBounds (getLocalBounds());
}

void Community::goBack()
{
    if (browser != nullptr)
        browser->goBack();
}

void Community::goForward()
{
    if (browser != nullptr)
        browser->goForward();
}

bool Community::pageAboutToLoad (const juce::String& address)
{
    const juce::URL url (address);

    if (CommunityLinks::isDownload (url, communityPage))
    {
        if (! download.start (url, [this, url] (CommunityFetch::Result result) { downloadFinished (url, std::move (result)); }))
            writeLog (logCategory, "A download is still running; not started: " + address);
        return false;
    }

    lastAddress = address;
    loadFailed = false;
    return true;
}

void Community::pageLoadFailed (const juce::String& errorText)
{
    if (! CommunityLinks::isLoadFailure (errorText))
        return;

    writeLog (logCategory, "The page could not load: " + errorText);
    loadFailed = true;
    viewHasPage = false;

    // The page gives way to the editor (hiding announces itself); one more
    // announcement lets the top bar set its buttons after the box too.
    setVisible (false);
    sendChangeMessage();
    showNetworkError();
}

void Community::showNetworkError()
{
    // One box for a burst of failures.
    if (networkErrorPending)
        return;
    networkErrorPending = true;

    // Shown once the web view's notification has returned: the box runs a
    // modal loop, which must not run inside the view's own callback.
    juce::Component::SafePointer<Community> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (self == nullptr)
            return;
        auto show = self->setup.prompts.showError;
        writeLog (logCategory, "Showing the network error box");
        show (networkErrorTitle(), networkErrorText());
        if (self != nullptr)
            self->networkErrorPending = false;
    });
}

void Community::downloadFinished (const juce::URL& link, CommunityFetch::Result result)
{
    using Outcome = CommunityFetch::Outcome;
    const auto patchName = CommunityLinks::patchName (link);

    if (result.outcome != Outcome::patch)
    {
        writeLog (logCategory, "Download of \"" + patchName + "\" failed: " + CommunityFetch::describe (result.outcome)
                                   + (result.status != 0 ? " (status " + juce::String (result.status) + ")" : juce::String()));
        if (result.outcome == Outcome::cancelled)
            return;

        const bool content = result.outcome == Outcome::emptyBody || result.outcome == Outcome::notAPatch;
        setup.prompts.showError (TRANS (UiStrings::downloadPatch),
                                 content ? TRANS (UiStrings::fileNotPatch) : TRANS (UiStrings::communityCommsError));
        return;
    }

    const auto target = CommunityFileName::target (setup.folder, patchName);

    if (target.exists() && ! setup.prompts.confirmReplace (target.getFileName()))
        return;

    if (AtomicFile::write (target, result.body.getData(), result.body.getSize()).failed())
    {
        writeLog (logCategory, "Could not write " + target.getFullPathName());
        setup.prompts.showError (TRANS (UiStrings::patchNotSaved), TRANS (UiStrings::patchWriteError) + target.getFullPathName());
        return;
    }

    writeLog (logCategory, "Saved " + target.getFullPathName());

    if (setup.prompts.offerLoad (patchName) && setup.loadPatch && setup.loadPatch (target))
        setVisible (false);
}
