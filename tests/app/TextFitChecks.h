#pragma once

#include "base/AppFonts.h"
#include "base/Resources.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// The text-fit measure of TextFitTests.cpp, for the test files that measure
// further windows: every text a component and its shown children draw
// stands whole in its place and apart from every other text, and a text in
// capitals has all its letters in capitals. Message thread.
namespace textFit
{
    // Fails the running test, naming the view, for each text that does not.
    void expectEveryTextWholeAndApart (juce::Component& root, const juce::String& view);

    // The same with each entry of every shown choice box put in its box in
    // turn, without notification; each box then shows what it showed before.
    void expectEveryChoiceWholeAndApart (juce::Component& root, const juce::String& view);

    // The smallest font height a text is drawn in, after every transform
    // (a text fitted into a small place is drawn smaller), and where.
    std::pair<float, juce::String> smallestText (juce::Component& root);

    // The four languages by their setting's number, 1 to 4; [0] is empty.
    inline const char* const languageNames[] = { "", "English", "Spanish", "French", "Portuguese" };

    // Installs a language as the application does at start, for one test.
    struct ScopedLanguage
    {
        explicit ScopedLanguage (int index) { installLanguage (index); }
        ~ScopedLanguage() { installLanguage (1); }
    };

    // The application's look-and-feel with its font, as the program draws.
    struct AppLook
    {
        AppLook() { look.get().setDefaultSansSerifTypefaceName (appFontTypefaceName); }
        ~AppLook() { juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true); }
        UiTestHelpers::ScopedAppLookAndFeel look;
    };
}
