#include "patches/CommunityWebView.h"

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
    if (onPageLoadFailed)
        onPageLoadFailed (errorText);

    // The community page closes and a box says why; the view's own error
    // page would only replace the page it keeps for the next showing.
    return false;
}
