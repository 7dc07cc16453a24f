#pragma once

#include "app/ui/MainComponent.h"
#include "base/AppFonts.h"
#include "base/Resources.h"
#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "rigs/FakeViewSources.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

// The text-fit measure of TextFitTests.cpp, for the test files that measure
// further windows: every text a component and its shown children draw
// stands whole in its place and apart from every other text, and a text in
// capitals has all its letters in capitals; and what the files that
// measure share to set their views up (the language, the look, a rig with
// the views and the library). Message thread.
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

    // Shown inside the root: the component and each parent up to the root
    // visible. The root itself stands in for a window and need not be.
    inline bool shownWithin (juce::Component& c, juce::Component& root)
    {
        for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        {
            if (p == &root)
                return true;
            if (! p->isVisible())
                return false;
        }
        return false;
    }

    // A software renderer that tells where the ink of each glyph it draws
    // lands, in the coordinates it was given at the start, and in what font.
    class GlyphInkRenderer : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        void drawGlyph (int glyphNumber, const juce::AffineTransform& placed) override
        {
            const auto& font = stack->font;
            juce::Path outline;
            if (auto* typeface = font.getTypefacePtr().get())
                typeface->getOutlineForGlyph (glyphNumber, outline);

            const auto h = font.getHeight();
            const auto whole = stack->transform.getTransformWith (
                juce::AffineTransform::scale (h * font.getHorizontalScale(), h).followedBy (placed));

            // A caption a style draws itself is also handed to the
            // framework's text drawing in a transparent colour: not seen.
            if (! outline.isEmpty() && ! stack->fillType.isInvisible())
                inked (glyphNumber, font, outline.getBoundsTransformed (whole), whole);

            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, placed);
        }

    protected:
        // A glyph that shows: its ink's bounds, and the transform from the
        // font's unit glyph to where it lands.
        virtual void inked (int glyphNumber, const juce::Font& font, juce::Rectangle<float> ink,
                            const juce::AffineTransform& whole) = 0;
    };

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

    // The main component over a rig with one product plugged, with the patch
    // library and the backups in a folder of their own as the application
    // wires them; the rig is not started. A backup is named "Mine" and its
    // questions are answered No.
    struct ViewsWithLibrary
    {
        ViewsWithLibrary (int productId, int rangeId) : device (rig.plug (productId, rangeId))
        {
            files.setTrashHome (documents.root.getChildFile ("data"));
            auto sources = fake.makeFor (rig.connection);
            sources.patchFiles = &files;
            sources.backups = &backups;
            main = std::make_unique<MainComponent> (sources);
        }

        static Backups::Dialogs quietDialogs()
        {
            Backups::Dialogs d;
            d.askName = [] { return juce::String ("Mine"); };
            d.confirm = [] (const juce::String&, const juce::String&) { return false; };
            d.showInformation = [] (const juce::String&, const juce::String&) {};
            d.showWarning = [] (const juce::String&, const juce::String&) {};
            return d;
        }

        SimulatedRig rig;
        std::shared_ptr<sim::SimulatedDevice> device;
        TemporaryFolder documents;
        ScriptedPatchPrompts prompts;
        PatchFiles files { rig.connection, prompts, documents.root.getChildFile ("Saved Patches") };
        Backups backups { rig.connection, documents.root, quietDialogs() };
        FakeViewSources fake;
        std::unique_ptr<MainComponent> main;
    };

    // Starts the rig with its device plugged; true once the device is
    // identified and the reports it sent so far are handled.
    inline bool startAndIdentify (SimulatedRig& rig)
    {
        rig.start();
        return SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; })
            && rig.waitForReportsHandled();
    }
}
