#include "editor/AmpPanel.h"

#include "app/ui/MainComponent.h"
#include "widgets/VoiceSelectKnob.h"
#include "editor/model/AmpLists.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/FakeViewSources.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampPanelTests
{

namespace
{
    using Rules = AmpPanelRules;
    using Sends = std::vector<std::pair<int, int>>;

    void pump() { UiTestHelpers::deliverPending(); }

    // Single patch-parameter messages (id, value) the recorder got from `first` on.
    Sends patchSends (const RecordingSender& sender, size_t first)
    {
        Sends sends;
        const auto all = sender.all();
        for (size_t i = first; i < all.size(); ++i)
        {
            const auto& m = all[i].message;
            if (m[0] == 0x03 && m[3] == 1)
            {
                EXPECT_EQ (m[2], 0);
                sends.push_back ({ m[1], m[4] });
            }
        }
        return sends;
    }

    // An identified product whose panel has heard the connection announce it.
    struct PanelTest
    {
        PanelTest (int productId, int rangeId) : link (productId, rangeId), panel (link.connection)
        {
            panel.setSize (940, 214);
            link.connection.sendChangeMessage();
            pump();
            first = link.sentCount();
        }

        Sends sent() const { return patchSends (link.sender, first); }
        size_t sentCount() const { return link.sentCount() - first; }

        // Values as the decoder writes them: with their change messages.
        void deviceReports (int id, int value)
        {
            link.connection.getPatchParams().setValue (id, (unsigned char) value, true);
            pump();
        }

        juce::Slider& knob (Rules::Knob k) { return panel.knob (k); }

        OfflineConnection link;
        AmpPanel panel;
        size_t first = 0;
    };

    const juce::StringArray* voiceNamesShown (juce::Slider& voice)
    {
        auto* style = dynamic_cast<VoiceSelectKnob*> (&voice.getLookAndFeel());
        return style != nullptr ? &style->names : nullptr;
    }
}

TEST (AmpPanel, Product32ShowsTheSecondBankUntilTheDeviceSaysOtherwise)
{
    PanelTest t (32, 10);
    EXPECT_TRUE (t.panel.bankButton.isVisible());
    EXPECT_TRUE (t.panel.bankButton.getToggleState());
    ASSERT_NE (voiceNamesShown (t.knob (Rules::voice)), nullptr);
    EXPECT_EQ (*voiceNamesShown (t.knob (Rules::voice)), ampSecondBankVoices());

    t.deviceReports (1, 7);
    EXPECT_EQ (t.knob (Rules::voice).getValue(), 2.0);
    EXPECT_TRUE (t.panel.bankButton.getToggleState());

    t.deviceReports (1, 2);
    EXPECT_EQ (t.knob (Rules::voice).getValue(), 3.0);
    EXPECT_FALSE (t.panel.bankButton.getToggleState());
    EXPECT_EQ (*voiceNamesShown (t.knob (Rules::voice)), ampVoices());

    EXPECT_EQ (t.sentCount(), 0u);
}

TEST (AmpPanel, BankClicksSendTheVoiceInTheOtherBank)
{
    PanelTest t (32, 10);
    t.deviceReports (1, 2);   // voice knob 3, Bank off

    t.panel.bankButton.triggerClick();
    pump();
    EXPECT_TRUE (t.panel.bankButton.getToggleState());
    EXPECT_EQ (*voiceNamesShown (t.knob (Rules::voice)), ampSecondBankVoices());
    t.panel.bankButton.triggerClick();
    pump();

    EXPECT_EQ (t.sent(), (Sends { { 1, 8 }, { 1, 2 } }));
    // Bank changes are not the voice the tuner restores; a turn of the knob is.
    EXPECT_EQ (t.link.connection.voiceToRestore(), 0);
    t.knob (Rules::voice).setValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ (t.link.connection.voiceToRestore(), 4);
}

TEST (AmpPanel, Product17ShowsSevenKnobsInACentredRow)
{
    PanelTest t (17, 40);
    for (auto k : { Rules::vxt, Rules::resonance, Rules::presence })
        EXPECT_FALSE (t.knob (k).isVisible()) << k;
    EXPECT_FALSE (t.panel.bankButton.isVisible());
    EXPECT_FALSE (t.panel.vxtButton.isVisible());
    EXPECT_FALSE (t.panel.caption (Rules::vxtCaption).isVisible());

    EXPECT_EQ (t.knob (Rules::voice).getBounds(), juce::Rectangle<int> (110, 62, 200, 90));
    EXPECT_EQ (t.knob (Rules::ksh).getRight(), 940 - 110 - 20);
    EXPECT_EQ (t.panel.caption (Rules::equalisationCaption).getText(), "EQUALISATION");
    EXPECT_EQ (t.knob (Rules::gain).getName(), "GAIN");
    EXPECT_TRUE (t.knob (Rules::voice).getName().isEmpty());
}

TEST (AmpPanel, ValveSelectorSwitchesVxtOnEvenWhereTheSwitchIsHidden)
{
    PanelTest t (1, 148);
    EXPECT_TRUE (t.knob (Rules::vxt).isVisible());
    EXPECT_FALSE (t.panel.vxtButton.isVisible());

    t.knob (Rules::vxt).setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { { 8, 2 }, { 14, 1 } }));
    EXPECT_TRUE (t.panel.vxtButton.getToggleState());

    t.knob (Rules::vxt).setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { { 8, 2 }, { 14, 1 }, { 8, 3 } }));
}

TEST (AmpPanel, DeviceValuesMoveTheKnobsAndSendNothing)
{
    PanelTest t (1, 15);
    EXPECT_TRUE (t.panel.vxtButton.isVisible());

    t.deviceReports (2, 100);
    t.deviceReports (8, 5);
    t.deviceReports (14, 1);
    t.deviceReports (7, 200);   // out of range: limited

    EXPECT_EQ (t.knob (Rules::gain).getValue(), 100.0);
    EXPECT_EQ (t.knob (Rules::vxt).getValue(), 6.0);   // KT88
    EXPECT_TRUE (t.panel.vxtButton.getToggleState());
    EXPECT_EQ (t.knob (Rules::ksh).getValue(), 127.0);
    EXPECT_EQ (t.sentCount(), 0u);

    t.panel.vxtButton.triggerClick();   // off
    pump();
    t.knob (Rules::gain).setValue (64.0, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { { 14, 0 }, { 2, 64 } }));
    EXPECT_EQ (t.knob (Rules::gain).getTextFromValue (100.0), "7.9");
}

TEST (AmpPanel, NothingIsSentBeforeAModelIsIdentified)
{
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };
    connection.setMessageSender (&sender);
    AmpPanel panel (connection);
    panel.setSize (940, 214);

    // Before the connection first announces itself every control shows.
    EXPECT_TRUE (panel.knob (Rules::presence).isVisible());
    EXPECT_TRUE (panel.bankButton.isVisible());

    panel.knob (Rules::gain).setValue (50.0, juce::sendNotificationSync);
    panel.bankButton.triggerClick();
    panel.randomButton.triggerClick();
    pump();

    EXPECT_EQ (panel.knob (Rules::gain).getValue(), 50.0);   // the controls still move
    EXPECT_TRUE (sender.all().empty());
}

TEST (AmpPanel, RandomButtonSendsTheWholePatchOnce)
{
    PanelTest t (1, 15);
    AmpConnectionTestSeam::setRandomSourceFactory (t.link.connection, [] { return std::make_unique<Randomiser::JuceSource> (42); });

    t.panel.randomButton.triggerClick();
    pump();

    const auto all = t.link.sender.all();
    ASSERT_EQ (all.size() - t.first, 1u);
    const auto& m = all.back().message;
    EXPECT_EQ (m[0], 0x03);
    EXPECT_EQ (m[1], 1);
    EXPECT_EQ (m[3], 43);
    // The knobs follow the drawn values.
    EXPECT_EQ ((int) t.knob (Rules::gain).getValue(), m[4 + 1]);
    EXPECT_EQ ((int) t.knob (Rules::bass).getValue(), m[4 + 3]);
}

TEST (AmpPanel, ReleaseBesideTheSelectorPicksByHeight)
{
    PanelTest t (32, 10);
    t.deviceReports (1, 2);   // Bank off
    auto& voice = t.knob (Rules::voice);
    ASSERT_EQ (voice.getHeight(), 90);

    const auto release = [&voice, &t] (float x, float y)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (source, { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &voice, &voice, now, { x, y }, now, 1, false);
        t.panel.mouseUp (e);   // as the selector hands it to its mouse listeners
        pump();
    };

    release (10.0f, 10.0f);
    EXPECT_EQ (voice.getValue(), 6.0);
    release (10.0f, 80.0f);
    EXPECT_EQ (voice.getValue(), 1.0);
    release (150.0f, 40.0f);   // on the knob: the ordinary drag decides
    EXPECT_EQ (voice.getValue(), 1.0);

    EXPECT_EQ (t.sent(), (Sends { { 1, 5 }, { 1, 0 } }));
}

TEST (AmpPanel, FillsTheAmplifierPlaceOfTheMainComponent)
{
    FakeViewSources fake;
    OfflineConnection link (1, 15);
    auto sources = fake.make();
    sources.ampConnection = &link.connection;
    MainComponent main (sources);
    main.setSize (1250, 700);

    fake.identify (1, false);
    fake.connection.sendChangeMessage();
    pump();

    ASSERT_NE (main.ampEditor, nullptr);
    EXPECT_EQ (main.ampEditor->getParentComponent(), &main.view (MainComponent::ViewId::ampPanel));
    EXPECT_TRUE (main.view (MainComponent::ViewId::ampPanel).isVisible());
    EXPECT_EQ (main.ampEditor->getBounds(), main.view (MainComponent::ViewId::ampPanel).getLocalBounds());
    EXPECT_FALSE (main.view (MainComponent::ViewId::ampPanel).getLocalBounds().isEmpty());

    // Without a connection to edit through, the place stays empty.
    FakeViewSources bare;
    MainComponent frameOnly (bare.make());
    EXPECT_EQ (frameOnly.ampEditor, nullptr);
}

TEST (AmpPanel, SelectorsDrawForTheConnectedProduct)
{
    // Voice values counting from zero change which dot the selectors mark.
    struct Case { int productId; int rangeId; bool countsFromZero; };
    const Case cases[] = { { 32, 10, false }, { 17, 40, false }, { 144, 0, true } };

    for (const auto& c : cases)
    {
        PanelTest t (c.productId, c.rangeId);

        for (auto id : { Rules::voice, Rules::vxt })
        {
            auto* style = dynamic_cast<VoiceSelectKnob*> (&t.knob (id).getLookAndFeel());
            ASSERT_NE (style, nullptr);
            EXPECT_EQ (style->variant.voiceValueCountsFromZero, c.countsFromZero) << c.productId;
            EXPECT_TRUE (style->variant.deviceIdentified) << c.productId;
        }
    }
}

TEST (AmpPanel, VoiceSelectorTakesThePedalStyleFromItsOwner)
{
    // The panel hands the connected product's variant to its selectors:
    // drawn on product 144 the voice selector marks its entry with a white
    // dot and no red; on an amplifier the marked dot is red. Each
    // panel is kept in the shots folder as voice-selector-<product>.png for
    // a person to look at.
    struct Case { int productId; int rangeId; bool red; };
    const Case cases[] = { { 144, 0, false }, { 32, 10, true } };

    for (const auto& c : cases)
    {
        PanelTest t (c.productId, c.rangeId);
        auto& voice = t.knob (Rules::voice);
        voice.setValue (2.0, juce::dontSendNotification);

        // On the main window's near-black, as the panel shows in the program.
        juce::Image panel (juce::Image::ARGB, t.panel.getWidth(), t.panel.getHeight(), true);
        {
            juce::Graphics g (panel);
            g.fillAll (juce::Colour (0xff231f20));
            g.drawImageAt (PixelProbe::snapshot (t.panel), 0, 0);
        }
        const auto area = voice.getBoundsInParent();
        ASSERT_TRUE (voice.isVisible());
        EXPECT_EQ (PixelProbe::anyInArea (panel, area, PixelProbe::isReddish), c.red) << c.productId;
        EXPECT_TRUE (PixelProbe::anyInArea (panel, area, [] (juce::Colour px) { return PixelProbe::isWhitish (px); }))
            << c.productId;

        PixelProbe::keep (panel, "voice-selector-" + juce::String (c.productId) + ".png");
    }
}
} // namespace ampPanelTests
