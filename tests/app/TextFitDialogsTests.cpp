#include "app/TextFitChecks.h"

#include "app/ui/MainComponent.h"
#include "app/ui/PatchToAmp.h"
#include "app/ui/model/MainWindowGeometry.h"
#include "base/Capitals.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "cabsim/CabStrip.h"
#include "cabsim/RoomStrip.h"
#include "cabsim/SelectionWindow.h"
#include "cabsim/TorVanLiteComponent.h"
#include "cabsim/TorVanSaveWindowComponent.h"
#include "cabsim/TorvanCabSelectWindowComponent.h"
#include "cabsim/TorvanMicSelectWindowComponent.h"
#include "cabsim/WindowManager.h"
#include "device/state/ProductRules.h"
#include "editor/AmpSettings.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <set>

// The dialogs and secondary windows of the editors, in the four languages,
// on each product that shows them: each text whole and apart, as the views'
// own table measures them (TextFitTests.cpp).
namespace textFitDialogsTests
{

using namespace textFit;

namespace
{
    struct Product
    {
        int id;
        int range;
    };

    const Product amplifiers[] = { { 1, 15 }, { 1, 148 }, { 16, 40 }, { 17, 40 }, { 18, 40 }, { 32, 10 }, { 48, 80 },
                                   { 128, 10 }, { 144, 0 } };

    juce::String nameOf (int language, const Product& product)
    {
        return juce::String (languageNames[language]) + " product " + juce::String (product.id) + " range "
             + juce::String (product.range);
    }

    juce::String shotName (const juce::String& what, int language, int product)
    {
        return what + "-" + languageNames[language] + "-" + juce::String (product) + ".png";
    }

    // Measures each alert window that comes up modally, once it is laid out,
    // keeps its picture, and answers it: with the caption `answer` gives for
    // the n-th window (from 1), or its last button when that is empty. Its
    // timer runs inside the windows' own modal loops.
    struct MeasureEachAlert : private juce::Timer
    {
        using Answer = std::function<juce::String (int n, juce::AlertWindow&)>;

        MeasureEachAlert (juce::String viewName, juce::String shotPrefix, Answer answerWith = {})
            : view (std::move (viewName)), shot (std::move (shotPrefix)), answer (std::move (answerWith))
        {
            startTimer (20);
        }

        ~MeasureEachAlert() override { stopTimer(); }

        void timerCallback() override
        {
            auto* alert = UiTestHelpers::currentModalAlert();
            if (alert == nullptr || (seen != nullptr && seen.getComponent() == alert) || ! alert->isShowing())
                return;
            seen = alert;
            ++shown;
            titles.add (alert->getName());

            expectEveryTextWholeAndApart (*alert, view + " window " + juce::String (shown) + " \"" + alert->getName() + "\"");
            expectEveryChoiceWholeAndApart (*alert, view + " window " + juce::String (shown));
            PixelProbe::keep (alert->createComponentSnapshot (alert->getLocalBounds(), true, 1.0f),
                              shot + "-" + juce::String (shown) + ".png");

            const auto wanted = answer ? answer (shown, *alert) : juce::String();
            juce::String caption;
            for (auto* child : alert->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                    if (wanted.isEmpty() || inCapitals (button->getButtonText()) == inCapitals (wanted))
                        caption = button->getButtonText();
            EXPECT_TRUE (UiTestHelpers::clickAlertButton (*alert, caption)) << view << ": no button " << caption;
        }

        juce::String view, shot;
        Answer answer;
        juce::Component::SafePointer<juce::AlertWindow> seen;
        int shown = 0;
        juce::StringArray titles;
    };

    // One product plugged in, its main component at the window's smallest
    // size, identified and with its reports handled.
    struct PluggedView
    {
        explicit PluggedView (const Product& p) : product (p)
        {
            device = rig.plug (p.id, p.range);
            main = std::make_unique<MainComponent> (fake.makeFor (rig.connection));
            const auto limits = MainWindowGeometry::sizeLimitsFor (p.id, false, { 0, 0, 2560, 1440 }, {});
            main->setSize (limits.minWidth, limits.minHeight);
            ready = startAndIdentify (rig);
            FakeViewSources::pump();
        }

        ~PluggedView()
        {
            if (auto* windows = WindowManager::getInstance())
                windows->deleteWindows();
            main.reset();
        }

        Product product;
        SimulatedRig rig;
        std::shared_ptr<sim::SimulatedDevice> device;
        FakeViewSources fake;
        std::unique_ptr<MainComponent> main;
        bool ready = false;
    };

    const Product cabinets[] = { { 128, 10 }, { 144, 0 } };

    // Runs the check on each cabinet simulator plugged in turn, with the
    // name of its view; stops at the first check that fails fatally.
    void onEachCabinet (int language, const std::function<void (PluggedView&, const juce::String& view)>& check)
    {
        for (const auto& product : cabinets)
        {
            const auto view = nameOf (language, product);
            SCOPED_TRACE (view);
            PluggedView plugged (product);
            ASSERT_TRUE (plugged.ready);
            check (plugged, view);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // The lite panel's smallest captions, its knob names, are drawn 14
    // high; a caption the panel fits into a place too small for it (two
    // lines in a narrow button) is drawn smaller and no longer reads.
    constexpr float liteSmallestCaption = 14.0f;

    class TextFitDialogs : public ::testing::TestWithParam<int> {};
}

// The device settings page's windows on each product that shows their
// buttons: the footcontroller box and the five-button footcontroller's
// window, the bias instructions and the bias window; and the manual-mode
// window where the product offers it.
TEST_P (TextFitDialogs, TheDeviceSettingsWindowsStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    for (const auto& product : amplifiers)
    {
        const auto view = nameOf (language, product);
        SCOPED_TRACE (view);
        PluggedView plugged (product);
        ASSERT_TRUE (plugged.ready);
        plugged.device->setBias (60);

        auto& main = *plugged.main;
        main.sidePanel.showOrHide (true);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        FakeViewSources::pump();
        ASSERT_NE (main.sidePanelContent.settingsPage, nullptr);
        auto& settings = *main.sidePanelContent.settingsPage;

        const std::pair<juce::Button*, const char*> opens[] = { { &settings.footInfoButton, "footcontroller-box" },
                                                                { &settings.footSettingsButton, "footcontroller-window" },
                                                                { &settings.requestBiasButton, "bias" } };
        for (const auto& [button, what] : opens)
        {
            if (! shownWithin (*button, main))
                continue;
            MeasureEachAlert measure (view + " " + what, juce::String (what) + "-" + languageNames[language] + "-"
                                                              + juce::String (product.id));
            settings.buttonClicked (button);
            EXPECT_GE (measure.shown, 1) << what;
        }

        if (ProductRules::offersManualModeSave (product.id))
        {
            MeasureEachAlert measure (view + " manual mode", juce::String ("manual-mode-") + languageNames[language] + "-"
                                                                  + juce::String (product.id));
            AmpSettings::launchManualSettingsAlert (plugged.rig.connection);
            EXPECT_EQ (measure.shown, 1);
        }

        main.sidePanel.showOrHide (false);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
    }
}

// The save-to-slot dialog of the amplifiers, with a name of the device's
// length, as the library's save opens it.
TEST_P (TextFitDialogs, TheSaveToSlotDialogStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    for (const auto& product : amplifiers)
    {
        if (product.id == 128 || product.id == 144)
            continue;
        const auto view = nameOf (language, product);
        SCOPED_TRACE (view);
        SimulatedRig rig;
        rig.plug (product.id, product.range);
        ASSERT_TRUE (startAndIdentify (rig));

        for (const bool fromFile : { false, true })
        {
            PatchToAmp dialog (rig.connection, "Crunch Lead Twelve", 5, fromFile);
            auto& window = dialog.getAlertWindow();
            expectEveryTextWholeAndApart (window, view + (fromFile ? " save file to slot" : " save to slot"));
            PixelProbe::keep (window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f),
                              shotName (fromFile ? "save-file-to-slot" : "save-to-slot", language, product.id));
        }
    }
}

// The cabinet simulators' save window, its OVERWRITE question (answered No,
// which opens the save window again) and the window opened again.
TEST_P (TextFitDialogs, TheCabinetSaveWindowAndItsQuestionStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    onEachCabinet (language, [&] (PluggedView& plugged, const juce::String& view)
    {
        const auto& product = plugged.product;
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return plugged.rig.patchListMatches (*plugged.device); }));

        const auto save = TRANS ("SAVE PATCH");
        const auto no = inCapitals (TRANS (UiStrings::no));
        MeasureEachAlert measure (view + " cabinet save", juce::String ("cabinet-save-") + languageNames[language] + "-"
                                                              + juce::String (product.id),
                                  [&] (int n, juce::AlertWindow&) { return n == 1 ? save : n == 2 ? no : juce::String(); });
        runTorVanSaveWindow (plugged.rig.connection, product.id == 128);
        ASSERT_TRUE (UiTestHelpers::waitFor ("the question and the save window again", [&]
        {
            return measure.shown >= 3 && UiTestHelpers::currentModalAlert() == nullptr;
        }));
    });
}

// The cabinet and microphone choosers of each channel in their windows.
TEST_P (TextFitDialogs, TheCabinetAndMicrophoneChoosersStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    onEachCabinet (language, [&] (PluggedView& plugged, const juce::String& view)
    {
        // Each channel's Cab and Mic buttons, pressed as a user presses
        // them, open its windows.
        std::vector<CabStrip*> strips;
        std::function<void (juce::Component&)> find = [&] (juce::Component& c)
        {
            if (auto* strip = dynamic_cast<CabStrip*> (&c); strip != nullptr && shownWithin (*strip, *plugged.main))
                strips.push_back (strip);
            for (auto* child : c.getChildren())
                find (*child);
        };
        find (*plugged.main);
        ASSERT_FALSE (strips.empty());

        for (auto* strip : strips)
            for (auto* button : { &strip->cabButton, &strip->micButton })
            {
                const bool cabinet = button == &strip->cabButton;
                strip->buttonClicked (button);
                FakeViewSources::pump();
                juce::Component* window = cabinet ? static_cast<juce::Component*> (TorvanCabSelectWindowComponent::windowOf (strip->channel))
                                                  : static_cast<juce::Component*> (TorvanMicSelectWindowComponent::windowOf (strip->channel));
                ASSERT_NE (window, nullptr);
                ASSERT_TRUE (window->isVisible());
                const auto what = juce::String (cabinet ? "cabinet" : "microphone") + "-chooser-channel" + juce::String (strip->channel);
                expectEveryTextWholeAndApart (*window, view + " " + what);
                PixelProbe::keep (window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f),
                                  shotName (what, language, plugged.product.id));
                strip->buttonClicked (button);   // hides it again
                FakeViewSources::pump();
            }
    });
}

// The room selector's list, opened as a click opens it: every room's name
// whole and apart in the list's own rows, as the box shows its chosen one.
TEST_P (TextFitDialogs, TheRoomSelectorsOpenListStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    for (const auto& product : { Product { 128, 10 }, Product { 144, 0 } })
    {
        const auto view = nameOf (language, product) + " room list";
        SCOPED_TRACE (view);
        PluggedView plugged (product);
        ASSERT_TRUE (plugged.ready);

        RoomStrip* room = nullptr;
        std::function<void (juce::Component&)> find = [&] (juce::Component& c)
        {
            if (auto* strip = dynamic_cast<RoomStrip*> (&c); strip != nullptr && shownWithin (*strip, *plugged.main))
                room = strip;
            for (auto* child : c.getChildren())
                find (*child);
        };
        find (*plugged.main);
        ASSERT_NE (room, nullptr);
        auto& box = room->roomSelector;

        // The list is a window of its own, beside every window there was.
        // The framework closes a list of its own accord when no window of
        // the program has the focus (a busy display): one closed before it
        // was seen is opened again. It is measured as soon as it is seen,
        // before any further message can close it.
        std::set<juce::Component*> before;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            before.insert (desktop.getComponent (i));
        juce::Component* list = nullptr;
        ASSERT_TRUE (UiTestHelpers::waitFor ("the room list open", [&]
        {
            if (! box.isPopupActive())
                box.showPopup();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); before.count (c) == 0 && c->isVisible() && c->getNumChildComponents() > 0)
                    list = c;
            return list != nullptr;
        }));
        EXPECT_EQ (list->getNumChildComponents(), box.getNumItems()) << view;
        expectEveryTextWholeAndApart (*list, view);
        PixelProbe::keep (list->createComponentSnapshot (list->getLocalBounds(), true, 1.0f), shotName ("room-list", language, product.id));

        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (UiTestHelpers::waitFor ("the room list closed", [&] { return ! box.isPopupActive(); }));
    }
}

// The two factory test screens, shown over the whole window as a bench
// shows them, on the product each tests.
TEST_P (TextFitDialogs, TheFactoryTestScreensStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    for (const auto& [product, id] : { std::make_pair (Product { 128, 10 }, MainComponent::ViewId::dovaneTest),
                                       std::make_pair (Product { 144, 0 }, MainComponent::ViewId::brellmorTest) })
    {
        const auto view = nameOf (language, product) + " test screen";
        SCOPED_TRACE (view);
        PluggedView plugged (product);
        ASSERT_TRUE (plugged.ready);
        auto& main = *plugged.main;
        main.setFactoryScreenShown (id, true);
        FakeViewSources::pump();
        expectEveryTextWholeAndApart (main.view (id), view);
        expectEveryChoiceWholeAndApart (main.view (id), view);
        PixelProbe::keep (main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f), shotName ("test-screen", language, product.id));
        main.setFactoryScreenShown (id, false);
    }
}

// The lite cabinet panel of product 18 in each choice of its selectors:
// whole and apart, and no caption drawn smaller than its knob names.
TEST_P (TextFitDialogs, TheLitePanelStandsWholeApartAndReadable)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    const Product product { 18, 40 };
    const auto view = nameOf (language, product) + " lite panel";
    PluggedView plugged (product);
    ASSERT_TRUE (plugged.ready);
    auto* lite = dynamic_cast<TorVanLiteComponent*> (&plugged.main->view (MainComponent::ViewId::lite));
    ASSERT_NE (lite, nullptr);
    ASSERT_TRUE (lite->isVisible());

    for (const bool offAxis : { false, true })
    {
        lite->offAxisButton.setToggleState (offAxis, juce::dontSendNotification);
        expectEveryTextWholeAndApart (*lite, view);
        expectEveryChoiceWholeAndApart (*lite, view);
        const auto [height, where] = smallestText (*lite);
        EXPECT_GE (height, liteSmallestCaption) << view << ": " << where << " is drawn " << height << " high";
        PixelProbe::keep (plugged.main->createComponentSnapshot (plugged.main->getLocalArea (lite, lite->getLocalBounds()), true, 1.0f),
                          shotName (offAxis ? "lite-panel-off-axis" : "lite-panel", language, product.id));
    }
}

// The footcontroller picture the footcontroller window draws 820 pixels
// wide: the word at its top right keeps clear of the frame around it.
TEST (FootControllerPicture, ItsWordKeepsClearOfTheFrame)
{
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::TesselFootController_png,
                                                          BinaryData::TesselFootController_pngSize);
    ASSERT_TRUE (picture.isValid());
    const auto scale = 820.0f / (float) picture.getWidth();
    const auto light = [] (juce::Colour c) { return c.getAlpha() > 0x80 && c.getRed() > 0x78; };

    // Between the frame's top and the red rule below the word, row by row:
    // from the frame's right edge inwards to the first light pixel.
    int narrowest = picture.getWidth(), rowsWithTheWord = 0;
    for (int y = 175; y < 370; ++y)
    {
        int x = picture.getWidth() - 1;
        while (x > 0 && picture.getPixelAt (x, y).getAlpha() < 0x80)
            --x;   // outside the frame
        while (x > 0 && ! light (picture.getPixelAt (x, y)) && picture.getPixelAt (x, y).getRed() > 0x40)
            --x;   // the frame's grey
        const auto inside = x;
        while (x > 0 && ! light (picture.getPixelAt (x, y)))
            --x;
        if (x > picture.getWidth() / 2)
        {
            ++rowsWithTheWord;
            narrowest = juce::jmin (narrowest, inside - x);
        }
    }
    EXPECT_GT (rowsWithTheWord, 20);
    EXPECT_GE ((float) narrowest * scale, 8.0f) << "the word comes " << narrowest << " pixels of the picture near the frame";
}

INSTANTIATE_TEST_SUITE_P (FourLanguages, TextFitDialogs, ::testing::Values (1, 2, 3, 4),
                          [] (const ::testing::TestParamInfo<int>& info) { return std::string (languageNames[info.param]); });

}
