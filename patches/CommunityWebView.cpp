#include "patches/CommunityWebView.h"

#include "platform/OsText.h"

CommunityWebView::CommunityWebView()
    : juce::WebBrowserComponent (juce::WebBrowserComponent::Options().withKeepPageLoadedWhenBrowserIsHidden())
{
}

bool CommunityWebView::pageAboutToLoad (const juce::String& address)
{
    return onPageAboutToLoad ? onPageAboutToLoad (address) : true;
}

bool CommunityWebView::pageLoadHadNetworkError (const juce::String& errorText)
{
    // The framework's view reads the network library's UTF-8 message one
    // byte a character: read as the bytes it was.
    if (onPageLoadFailed)
        onPageLoadFailed (OsText::fromMisreadBytes (errorText));

    // The community page closes and a box says why; the view's own error
    // page would only replace the page it keeps for the next showing.
    return false;
}

void CommunityWebView::pageFinishedLoading (const juce::String& address)
{
    if (onPageFinished)
        onPageFinished (address);
}
