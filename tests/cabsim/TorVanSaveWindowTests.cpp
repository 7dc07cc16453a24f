#include "base/UiStrings.h"
#include "cabsim/TorVanSaveWindowComponent.h"
#include "device/state/CabinetValues.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/ModalScript.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanSaveWindowTests
{

namespace
{
using namespace UiTestHelpers;

// Clicks the alert's text button with that caption in any case (the
// look-and-feel upper-cases some captions and not others).
ModalScript::Action clickCaption (const juce::String& caption)
{
    return [caption] (juce::AlertWindow& alert)
    {
        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getButtonText().equalsIgnoreCase (caption))
                {
                    button->triggerClick();
                    return;
                }
        ADD_FAILURE() << "no button " << caption << " in " << alert.getName();
    };
}

TorVanSaveComponent* chooserIn (juce::AlertWindow& alert)
{
    for (int i = 0; i < alert.getNumCustomComponents(); ++i)
        if (auto* chooser = dynamic_cast<TorVanSaveComponent*> (alert.getCustomComponent (i)))
            return chooser;
    return nullptr;
}

// The slot chooser's part of a script: picks slot 2 by its drawing, names it,
// and saves.
ModalScript::Action pickSlotTwoAndSave (const juce::String& name)
{
    return [name] (juce::AlertWindow& alert)
    {
        auto* chooser = chooserIn (alert);
        ASSERT_NE (chooser, nullptr);
        const auto picture = chooser->getSlotLayout (1).pictureOne.getCentre();
        chooser->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), picture.toFloat(), {}, 0.0f, 0.0f,
                                              0.0f, 0.0f, 0.0f, chooser, chooser, juce::Time(), picture.toFloat(),
                                              juce::Time(), 1, false));
        EXPECT_EQ (chooser->getSelectedSlot(), 2);
        chooser->nameLabel.setText (name, juce::sendNotificationSync);
        clickCaption (TRANS ("SAVE PATCH")) (alert);
    };
}

struct CabinetOnDevice
{
    explicit CabinetOnDevice (int productId)
    {
        device = rig.plug (productId);
        rig.start();
        EXPECT_TRUE (SimulatedRig::waitUntil ([this] {
            return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device);
        }));
        AmpConnectionTestSeam::setCurrentSlot (rig.connection, 1);
    }

    juce::String title() const
    {
        return (rig.connection.getModelName().toUpperCase() + TRANS (" - PATCH SAVING")).toUpperCase();
    }

    ScopedAppLookAndFeel lookAndFeel;
    SimulatedRig rig;
    std::shared_ptr<sim::SimulatedDevice> device;
};
} // namespace

TEST (TorVanSaveWindow, SavingToSlotTwoLeavesTheValuesAndTheNameOnTheDevice)
{
    for (const int product : { 128, 144 })
    {
        SCOPED_TRACE (product);
        CabinetOnDevice t (product);
        auto& c = t.rig.connection;

        // A sound that differs from every stored slot.
        c.setCabParameter (CabParam::cabinet.id, 9);
        c.setCabParameter (CabParam::microphone.id, 4);
        c.setCabParameter (CabParam::axis.id, 1);
        c.setCabParameter (CabParam::ofChannel (2, CabParam::cabinet).id, 6);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.device->cabinetValue (28) == 6; }));

        ModalScript script ({ { t.title(), pickSlotTwoAndSave ("Big Room") },
                              { TRANS (UiStrings::overwrite).toUpperCase(), clickCaption (TRANS (UiStrings::yes)) },
                              { TRANS ("SAVE SUCCESSFUL").toUpperCase(), clickCaption (TRANS (UiStrings::ok)) } });

        runTorVanSaveWindow (c, t.rig.connection.getTraits().cabinetChannels == 2);
        ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.device->currentSlot() == 2; }));

        EXPECT_EQ (t.device->slotName (2), "Big Room");
        const auto stored = t.device->slotData (2);
        for (int id = 0; id < 84; ++id)
            EXPECT_EQ ((int) stored[(size_t) id], (int) t.device->cabinetValue (id)) << "cabinet value " << id;
        EXPECT_EQ (stored[0], 9);
        EXPECT_EQ (stored[28], 6);
        EXPECT_EQ (c.getCurrentSlot(), 2);
        EXPECT_EQ (c.getPatchName (1), "Big Room");
        EXPECT_EQ (c.getPatchList().getPatch (1).getValue (1), 9);
    }
}

TEST (TorVanSaveWindow, NoOpensAFreshWindowOnTheCurrentSlotAndCancelStoresNothing)
{
    CabinetOnDevice t (144);
    auto& c = t.rig.connection;
    const auto before = t.device->slotData (2);
    int reopenedOn = 0;

    ModalScript script ({ { t.title(), pickSlotTwoAndSave (c.getPatchName (1)) },
                          { TRANS (UiStrings::overwrite).toUpperCase(), clickCaption (TRANS (UiStrings::no)) },
                          { t.title(), [&] (juce::AlertWindow& alert)
                            {
                                if (auto* chooser = chooserIn (alert))
                                    reopenedOn = chooser->getSelectedSlot();
                                clickCaption (TRANS (UiStrings::cancel)) (alert);
                            } } });

    runTorVanSaveWindow (c, false);
    ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));

    EXPECT_EQ (reopenedOn, 1);   // the device's current slot, not the one picked before
    EXPECT_EQ (t.device->slotData (2), before);
    for (const auto& received : t.device->received())
        EXPECT_NE (received.message[0], 0xAF);
}

// The overwrite question is the framework's OK/Cancel box made by the
// application's look-and-feel: the title upper-cased, the red border of a
// warning, and "Yes" and "No" as they are given, in the framework's row
// centred under the text (the box's owner lays out no buttons of its own).
TEST (TorVanSaveWindow, TheOverwriteQuestionIsTheFrameworksBoxWithYesAndNoCentred)
{
    CabinetOnDevice t (144);
    auto& c = t.rig.connection;
    bool looked = false;

    const auto lookAt = [&looked] (juce::AlertWindow& alert)
    {
        looked = true;
        EXPECT_EQ (alert.getName(), "OVERWRITE");
        EXPECT_EQ (alert.getAlertType(), juce::MessageBoxIconType::WarningIcon);

        std::vector<juce::TextButton*> buttons;
        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);
        ASSERT_EQ (buttons.size(), 2u);
        EXPECT_EQ (buttons[0]->getButtonText(), TRANS (UiStrings::yes));
        EXPECT_EQ (buttons[1]->getButtonText(), TRANS (UiStrings::no));
        EXPECT_EQ (buttons[0]->getY(), buttons[1]->getY());
        EXPECT_LT (buttons[0]->getRight(), buttons[1]->getX());

        // What is drawn: the row of button outlines stands as far from the
        // left edge as from the right, and the border is the warning's red.
        const auto image = PixelProbe::snapshot (alert);
        PixelProbe::keep (image, "overwrite-question.png");
        EXPECT_TRUE (PixelProbe::isReddish (image.getPixelAt (1, image.getHeight() / 2)));
        const auto row = buttons[0]->getBounds().getCentreY();
        int left = -1, right = -1;
        for (int x = 8; x < image.getWidth() - 8; ++x)
            if (PixelProbe::isWhitish (image.getPixelAt (x, row)))
            {
                left = left < 0 ? x : left;
                right = x;
            }
        ASSERT_GE (left, 0) << "no button drawn";
        EXPECT_NEAR (left, image.getWidth() - 1 - right, 2) << "left " << left << ", right " << right;
        EXPECT_NE (right, image.getWidth() - 41) << "not the row the application lays out at the right";

        clickCaption (TRANS (UiStrings::no)) (alert);
    };

    ModalScript script ({ { t.title(), clickCaption (TRANS ("SAVE PATCH")) },
                          { TRANS (UiStrings::overwrite).toUpperCase(), lookAt },
                          { t.title(), clickCaption (TRANS (UiStrings::cancel)) } });

    runTorVanSaveWindow (c, false);
    ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));
    EXPECT_TRUE (looked);
}

TEST (TorVanSaveWindow, ADisconnectWhileTheWindowIsOpenSavesNothing)
{
    CabinetOnDevice t (128);
    auto& c = t.rig.connection;
    const auto before = t.device->slotData (2);

    ModalScript script ({ { t.title(), [&] (juce::AlertWindow& alert)
                            {
                                if (auto* chooser = chooserIn (alert))
                                    chooser->getSlotButton (1).triggerClick();
                                t.device->unplug();
                            } } });

    runTorVanSaveWindow (c, true);   // returns once the loss has closed the window
    EXPECT_TRUE (script.finished());
    EXPECT_EQ (c.getModelRecord(), nullptr);
    UiTestHelpers::deliverPending();
    EXPECT_EQ (currentModalAlert(), nullptr);   // no overwrite question
    EXPECT_EQ (t.device->slotData (2), before);
    for (const auto& received : t.device->received())
        EXPECT_NE (received.message[0], 0xAF);
}

// Each slot is drawn with the microphone axis it stores: the 57 and the 160
// of the two-channel product stand elsewhere off axis, and a slot drawn at
// the device's live axis would show its microphone where another sound puts
// it, changing with whatever is being played.
TEST (TorVanSaveWindow, EachSlotDrawsTheMicrophoneAxisItStores)
{
    CabinetOnDevice t (128);
    auto& c = t.rig.connection;

    const auto storeSlotOne = [&] (int axis)
    {
        c.setCabParameter (CabParam::cabinet.id, 9);
        c.setCabParameter (CabParam::microphone.id, 0);   // the 57
        c.setCabParameter (CabParam::axis.id, (unsigned char) axis);
        c.setCabParameter (CabParam::ofChannel (2, CabParam::cabinet).id, 6);
        c.setCabParameter (CabParam::ofChannel (2, CabParam::microphone).id, 5);   // the 160
        c.setCabParameter (CabParam::ofChannel (2, CabParam::axis).id, (unsigned char) axis);
        c.storeCabPatch (0);
        // Entry values are the cabinet list shifted by one place.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            const auto slot = c.getPatchList().getPatch (0);
            return slot.getValue (3) == axis && slot.getValue (31) == axis;
        }));
    };
    const auto liveAxis = [&] (int axis)
    {
        c.setCabParameter (CabParam::axis.id, (unsigned char) axis);
        c.setCabParameter (CabParam::ofChannel (2, CabParam::axis).id, (unsigned char) axis);
    };
    const auto slotOneDrawn = [&]
    {
        TorVanSaveComponent chooser (c, true);
        const auto& place = chooser.getSlotLayout (0);
        return chooser.createComponentSnapshot (place.pictureOne.getUnion (place.pictureTwo), false, 1.0f);
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    storeSlotOne (1);
    liveAxis (0);
    const auto offAxisLiveOn = slotOneDrawn();
    liveAxis (1);
    const auto offAxisLiveOff = slotOneDrawn();
    EXPECT_TRUE (same (offAxisLiveOn, offAxisLiveOff)) << "the slot's drawing followed the live axis";
    PixelProbe::keep (offAxisLiveOn, "save-slot-stored-off-axis.png");

    storeSlotOne (0);
    liveAxis (1);
    const auto onAxis = slotOneDrawn();
    EXPECT_FALSE (same (onAxis, offAxisLiveOff)) << "a slot stored on axis is drawn as one stored off axis";
    PixelProbe::keep (onAxis, "save-slot-stored-on-axis.png");
}

TEST (TorVanSaveWindow, ATooLongNameIsRefusedAndTheRowShowsTheStoredName)
{
    CabinetOnDevice t (144);
    auto& c = t.rig.connection;
    c.getPatchList().setNameDirect (2, "Small Box", false);
    AmpConnectionTestSeam::setCurrentSlot (c, 2);
    const auto sentBefore = t.device->receivedCount();

    TorVanSaveWindowComponent window (c, false);
    auto& chooser = window.getSaveComponent();
    EXPECT_EQ (chooser.getSelectedSlot(), 2);
    EXPECT_EQ (chooser.nameLabel.getText(), "SMALL BOX");
    EXPECT_TRUE (chooser.getSlotButton (1).getToggleState());

    // One slot is on at a time, whether chosen by its button or its drawing.
    struct Pick { int slot; bool byButton; };
    for (const auto pick : { Pick { 3, true }, Pick { 1, false }, Pick { 2, true } })
    {
        if (pick.byButton)
            chooser.getSlotButton (pick.slot - 1).triggerClick();
        else
            chooser.selectSlot (pick.slot);
        pumpUntil ([&] { return chooser.getSelectedSlot() == pick.slot; });
        for (int i = 0; i < chooser.getNumSlots(); ++i)
            EXPECT_EQ (chooser.getSlotButton (i).getToggleState(), i == pick.slot - 1) << pick.slot << " " << i;
    }

    ModalScript script ({ { TRANS ("Patch Name Too Long!").toUpperCase(), clickCaption (TRANS (UiStrings::ok)) } });
    chooser.nameLabel.setText (juce::String::repeatedString ("x", 22), juce::sendNotificationSync);

    EXPECT_TRUE (script.finished());
    EXPECT_EQ (chooser.nameLabel.getText(), "Small Box");   // as stored, not upper-cased
    EXPECT_EQ (c.getPatchName (1), "Small Box");
    UiTestHelpers::deliverPending();
    EXPECT_EQ (t.device->receivedCount(), sentBefore);
}
} // namespace torVanSaveWindowTests
