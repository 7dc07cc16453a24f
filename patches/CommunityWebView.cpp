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

    // The page shows its own notice; the view's error page would only
    // replace the page behind it.
    return false;
}
