#include "app/ui/MainComponent.h"
#include "app/ui/model/MainWindowGeometry.h"
#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "device/state/PatchToAmpResult.h"
#include "editor/FXPedal.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/WendlebryLookAndFeel.h"

#include "app/TextFitChecks.h"

#include <gtest/gtest.h>

// What the boxes' fonts do to the rest of the program and to themselves, in
// each of the four languages: the texts drawn in the boxes' fonts outside
// them (the pedals' type names, the library's rows) stay as they were after
// a box with accented text, and a box in the application font keeps its
// lines apart, accents and cedillas included.
namespace boxFontsTests
{

namespace
{
    using textFit::AppLook;
    using textFit::ScopedLanguage;
    using textFit::languageNames;

    void layOutPedalsAgain (juce::Component& c)
    {
        if (auto* pedal = dynamic_cast<FXPedal*> (&c))
            pedal->resized();
        for (auto* child : c.getChildren())
            layOutPedalsAgain (*child);
    }

    int typesShownIn (juce::Component& c)
    {
        int n = 0;
        if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
            n += box->getText().isNotEmpty() ? 1 : 0;
        for (auto* child : c.getChildren())
            n += typesShownIn (*child);
        return n;
    }

    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight() + 1;
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    }

    // How strongly a pixel is inked, white over the box's dark ground.
    bool inked (juce::Colour c)
    {
        return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) * c.getAlpha() / 255 > 0x90;
    }

    // The runs of rows holding ink in the columns.
    std::vector<juce::Range<int>> inkBands (const juce::Image& image, juce::Rectangle<int> area)
    {
        std::vector<juce::Range<int>> bands;
        area = area.getIntersection (image.getBounds());
        bool inBand = false;
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            bool any = false;
            for (int x = area.getX(); x < area.getRight() && ! any; ++x)
                any = inked (image.getPixelAt (x, y));
            if (any && ! inBand)
                bands.push_back ({ y, y + 1 });
            else if (any)
                bands.back().setEnd (y + 1);
            inBand = any;
        }
        return bands;
    }

    class BoxFonts : public ::testing::TestWithParam<int> {};
}

// The pedals and the library with a slot named with accents, drawn before
// and after a box whose text is not plain ASCII: the same picture. Each type
// name and each row is drawn in the font its own text asks for.
TEST_P (BoxFonts, PedalsAndLibraryRowsKeepTheirFontsAfterAnAccentedBox)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    textFit::ViewsWithLibrary views (1, 15);
    auto& rig = views.rig;
    auto& device = views.device;
    auto& fake = views.fake;
    auto& main = *views.main;
    const auto limits = MainWindowGeometry::sizeLimitsFor (1, true, { 0, 0, 2560, 1440 }, {});
    main.setSize (limits.minWidth, limits.minHeight);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getCurrentSlot() != 0; }));
    ASSERT_TRUE (rig.waitForReportsHandled());
    ASSERT_TRUE (rig.connection.renamePatch (2, juce::String::fromUTF8 ("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e")));
    ASSERT_TRUE (rig.waitForReportsHandled());

    // The library beside the views, as the setting brings it in.
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;
    rig.connection.getSystemParams().sendChangeMessage();
    FakeViewSources::pump();
    main.setSize (limits.minWidth, limits.minHeight);
    main.resized();

    auto& effects = main.view (MainComponent::ViewId::effects);
    auto& library = main.view (MainComponent::ViewId::patches);
    ASSERT_TRUE (effects.isVisible());
    ASSERT_TRUE (library.isVisible());
    ASSERT_FALSE (library.getBounds().isEmpty());
    ASSERT_GT (library.getNumChildComponents(), 0);

    // The device reports its sound: each pedal shows a type, the
    // modulation's and the delay's named over two lines.
    std::vector<std::uint8_t> sound (64, 0);
    sound[0] = 0x03; sound[1] = 1; sound[3] = 43;
    for (auto [id, value] : { std::pair<int, int> { 15, 1 }, { 16, 1 }, { 17, 1 }, { 18, 1 }, { 23, 2 }, { 29, 1 } })
        sound[(size_t) (3 + id)] = (std::uint8_t) value;
    device->sendRaw (sound);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the pedals' types", [&] { return typesShownIn (effects) >= 3; }));

    const auto name = juce::String (languageNames[language]);
    const auto pedalsBefore = PixelProbe::snapshot (effects);
    const auto libraryBefore = PixelProbe::snapshot (library);
    PixelProbe::keep (main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f), "box-fonts-before-" + name + ".png");

    // A box with accented text (the save's question with the slot's name),
    // made through the program's look-and-feel as every box is.
    std::unique_ptr<juce::AlertWindow> box (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        TRANS (UiStrings::patchAlreadyExists),
        TRANS (UiStrings::aPatchNamed) + rig.connection.getPatchList().getName (1) + "\"" + TRANS (UiStrings::existsInLocation),
        TRANS (UiStrings::ok), TRANS (UiStrings::cancel), {}, juce::MessageBoxIconType::QuestionIcon, 2, nullptr));
    PixelProbe::snapshot (*box);
    box.reset();

    // Laid out and drawn afresh, as the pedals' timers and the rows do.
    layOutPedalsAgain (effects);
    const auto pedalsAfter = PixelProbe::snapshot (effects);
    const auto libraryAfter = PixelProbe::snapshot (library);
    PixelProbe::keep (main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f), "box-fonts-after-" + name + ".png");

    EXPECT_EQ (differingPixels (pedalsBefore, pedalsAfter), 0) << "the pedals changed after the box";
    EXPECT_EQ (differingPixels (libraryBefore, libraryAfter), 0) << "the library's rows changed after the box";
}

// The boxes in the application font that run over several lines, with the
// program's own texts: every line's ink stands apart from the next one's
// (no band of inked rows spans two lines), accents over capitals and
// cedillas too.
TEST_P (BoxFonts, LinesOfABoxInTheApplicationFontStandApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    auto& lf = look.look.get();

    struct Box
    {
        const char* what;
        juce::String title, message, first, second;
        juce::MessageBoxIconType icon;
    };
    const Box boxes[] = {
        { "manual mode", TRANS (UiStrings::manualModeSettings), TRANS (UiStrings::saveManualSettingsInfo),
          TRANS (UiStrings::save), TRANS (UiStrings::cancel), juce::MessageBoxIconType::InfoIcon },
        { "bias", TRANS (UiStrings::biasInformation), TRANS (UiStrings::biasInstructions),
          TRANS (UiStrings::ok), {}, juce::MessageBoxIconType::WarningIcon },
        { "footcontroller", TRANS (UiStrings::footControllerInfo), TRANS (UiStrings::footControllerModesInfo),
          TRANS (UiStrings::ok), {}, juce::MessageBoxIconType::QuestionIcon },
        { "overwrite", TRANS (UiStrings::savingPatchWrongSlot), PatchToAmpResult::voiceWarningMessage (5, 2),
          TRANS (UiStrings::overwrite), TRANS (UiStrings::cancel), juce::MessageBoxIconType::WarningIcon },
    };

    for (const auto& b : boxes)
    {
        SCOPED_TRACE (b.what);
        std::unique_ptr<juce::AlertWindow> window (lf.createAlertWindow (b.title, b.message, b.first, b.second, {}, b.icon,
                                                                         b.second.isEmpty() ? 1 : 2, nullptr));
        layoutAlertButtons (*window, true);
        const auto image = PixelProbe::snapshot (*window);
        PixelProbe::keep (image, juce::String ("box-lines-") + languageNames[language] + "-" + b.what + ".png");

        // The text: right of the border, above the buttons.
        const juce::Rectangle<int> text (32, 30, window->getWidth() - 64, window->getHeight() - 30 - 60);
        const auto bands = inkBands (image, text);
        // A band taller than one and a half lines of the message holds two.
        const auto lineHeight = lf.getAlertWindowMessageFont().getHeight();
        ASSERT_GE (bands.size(), 3u);
        for (const auto& band : bands)
            EXPECT_LT ((float) band.getLength(), 1.5f * lineHeight)
                << "rows " << band.getStart() << " to " << band.getEnd() << " hold two lines that touch";
    }
}

INSTANTIATE_TEST_SUITE_P (FourLanguages, BoxFonts, ::testing::Values (1, 2, 3, 4),
                          [] (const ::testing::TestParamInfo<int>& info) { return std::string (languageNames[info.param]); });

}
