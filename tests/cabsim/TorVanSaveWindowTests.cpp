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

// The renames the device got, in order: each as its slot number and name.
using Renames = std::vector<std::pair<int, std::string>>;

Renames renamesOn (const sim::SimulatedDevice& device)
{
    Renames renames;
    for (const auto& received : device.received())
        if (received.message[0] == 0x02 && received.message[1] == 0x02)
            renames.emplace_back (received.message[2],
                                  std::string (received.message.begin() + 4, received.message.begin() + 4 + received.message[3]));
    return renames;
}

std::vector<int> storesOn (const sim::SimulatedDevice& device)
{
    std::vector<int> slots;
    for (const auto& received : device.received())
        if (received.message[0] == 0xAF)
            slots.push_back (received.message[1] + 1);
    return slots;
}

// A user at the save window: presses and keys go in through the window's
// place on the desktop, so they meet the modal states the framework keeps
// (the name's open editor holding the window) as a real mouse's do.
struct UserAt
{
    juce::AlertWindow& alert;

    void click (juce::Component& target, juce::Point<int> at)
    {
        auto* peer = alert.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto where = alert.getLocalPoint (&target, at).toFloat();
        const auto time = juce::Time::currentTimeMillis();
        const auto pressure = juce::MouseInputSource::defaultPressure;
        const auto orientation = juce::MouseInputSource::defaultOrientation;
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, {}, pressure, orientation, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, left, pressure, orientation, time + 1);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, {}, pressure, orientation, time + 2);
    }

    void click (juce::Component& target)  { click (target, target.getLocalBounds().getCentre()); }

    void key (const juce::KeyPress& key)  { alert.getPeer()->handleKeyPress (key); }

    void type (const juce::String& text)
    {
        for (auto c : text)
            key (juce::KeyPress ((int) c, {}, c));
    }

    // Opens the name's editor as a click does (unless the window opened it)
    // and replaces the name with the text, key by key.
    void typeName (TorVanSaveComponent& chooser, const juce::String& text)
    {
        if (! chooser.nameLabel.isBeingEdited())
            click (chooser.nameLabel);
        auto* editor = chooser.nameLabel.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr) << "the name's editor did not open";
        ASSERT_TRUE (pumpUntil ([&] { alert.toFront (true); editor->grabKeyboardFocus(); return editor->hasKeyboardFocus (false); }))
            << "the name's editor did not get the keys";
        editor->selectAll();
        type (text);
        ASSERT_EQ (editor->getText(), text);
    }

    juce::TextButton& button (const juce::String& caption)
    {
        for (auto* child : alert.getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child))
                if (b->getButtonText().equalsIgnoreCase (caption))
                    return *b;
        ADD_FAILURE() << "no button " << caption;
        return *dynamic_cast<juce::TextButton*> (alert.getChildren().getFirst());
    }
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

// A name being typed is entered, once, for the slot it was typed for,
// before whatever press ends the typing acts: SAVE PATCH then saves under
// it, a slot's button or picture then picks that slot, and a press
// elsewhere only enters it. Cancel and Escape drop it. The presses come
// through the window as a mouse's do, in the same pass as the typing.
TEST (TorVanSaveWindow, ANameBeingTypedIsEnteredForItsSlotBeforeThePressThatEndsItActs)
{
    enum class Press { savePatch, slotTwoButton, slotThreePicture, besideTheSlots, cancel, escape };
    struct Case
    {
        const char* what;
        int product;
        Press press;
        bool renamed;      // slot 1 takes "Tone"
        int selectedAfter;
        bool saved;        // slot 1 stored under the name
    };
    const Case cases[] = {
        { "SAVE PATCH", 144, Press::savePatch, true, 1, true },
        { "SAVE PATCH", 128, Press::savePatch, true, 1, true },
        { "slot 2's button", 144, Press::slotTwoButton, true, 2, false },
        { "slot 3's picture", 128, Press::slotThreePicture, true, 3, false },
        { "beside the slots", 144, Press::besideTheSlots, true, 1, false },
        { "Cancel", 128, Press::cancel, false, 1, false },
        { "Escape", 144, Press::escape, false, 1, false },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (juce::String (test.what) + " on " + juce::String (test.product));
        CabinetOnDevice t (test.product);
        auto& c = t.rig.connection;
        const auto oldName = c.getPatchName (0);
        const auto renamesBefore = renamesOn (*t.device).size();
        int selectedAfter = 0;
        bool editorClosed = false;
        juce::String shown;

        const auto act = [&] (juce::AlertWindow& alert)
        {
            auto* chooser = chooserIn (alert);
            ASSERT_NE (chooser, nullptr);
            UserAt user { alert };
            user.typeName (*chooser, "Tone");

            switch (test.press)
            {
                case Press::savePatch:        user.click (user.button (TRANS ("SAVE PATCH"))); break;
                case Press::slotTwoButton:    user.click (chooser->getSlotButton (1)); break;
                case Press::slotThreePicture: user.click (*chooser, chooser->getSlotLayout (2).pictureOne.getCentre()); break;
                case Press::besideTheSlots:   user.click (*chooser, { chooser->getWidth() / 2, chooser->getHeight() - 20 }); break;
                case Press::cancel:           user.click (user.button (TRANS (UiStrings::cancel))); break;
                case Press::escape:           user.key (juce::KeyPress (juce::KeyPress::escapeKey)); break;
            }

            selectedAfter = chooser->getSelectedSlot();
            editorClosed = ! chooser->nameLabel.isBeingEdited();
            shown = chooser->nameLabel.getText();
            if (alert.isCurrentlyModal (false))
                user.click (user.button (TRANS (UiStrings::cancel)));
        };

        std::vector<ModalScript::Step> steps { { t.title(), act } };
        if (test.saved)
        {
            steps.push_back ({ TRANS (UiStrings::overwrite).toUpperCase(), clickCaption (TRANS (UiStrings::yes)) });
            steps.push_back ({ TRANS ("SAVE SUCCESSFUL").toUpperCase(), clickCaption (TRANS (UiStrings::ok)) });
        }
        ModalScript script (steps);

        runTorVanSaveWindow (c, test.product == 128);
        ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));
        UiTestHelpers::deliverPending();

        EXPECT_TRUE (editorClosed);
        EXPECT_EQ (selectedAfter, test.selectedAfter);
        const auto renames = renamesOn (*t.device);
        const Renames expected = test.renamed ? Renames { { 1, "Tone" } } : Renames {};
        EXPECT_EQ (Renames (renames.begin() + (long) renamesBefore, renames.end()), expected);
        EXPECT_EQ (t.device->slotName (1), test.renamed ? "Tone" : oldName.toStdString());
        EXPECT_EQ (c.getPatchName (0), test.renamed ? "Tone" : oldName);
        // The row shows the chosen slot's name: the new one while slot 1 stays chosen.
        if (test.renamed && test.selectedAfter == 1)
        {
            EXPECT_EQ (shown, "TONE");
        }
        EXPECT_EQ (storesOn (*t.device), test.saved ? std::vector<int> { 1 } : std::vector<int> {});
        if (test.saved)
        {
            // Named before it was stored: the rename went out first.
            int renameAt = -1, storeAt = -1, i = 0;
            for (const auto& received : t.device->received())
            {
                if (received.message[0] == 0x02 && received.message[1] == 0x02)
                    renameAt = i;
                if (received.message[0] == 0xAF)
                    storeAt = i;
                ++i;
            }
            EXPECT_LT (renameAt, storeAt);
        }
    }
}

// After Return has entered the name, a letter typed next is not lost: it
// opens the editor again on the name's end, and the next press enters the
// longer name, again once.
TEST (TorVanSaveWindow, ALetterTypedAfterReturnGoesOnTheName)
{
    CabinetOnDevice t (144);
    auto& c = t.rig.connection;
    const auto renamesBefore = renamesOn (*t.device).size();
    juce::String reopened;

    ModalScript script ({ { t.title(), [&] (juce::AlertWindow& alert)
                            {
                                auto* chooser = chooserIn (alert);
                                ASSERT_NE (chooser, nullptr);
                                UserAt user { alert };
                                user.typeName (*chooser, "Tone");
                                user.key (juce::KeyPress (juce::KeyPress::returnKey));
                                EXPECT_FALSE (chooser->nameLabel.isBeingEdited());
                                EXPECT_TRUE (alert.isCurrentlyModal (false)) << "Return pressed a button";
                                user.type ("s");
                                if (auto* editor = chooser->nameLabel.getCurrentTextEditor())
                                    reopened = editor->getText();
                                user.click (*chooser, { chooser->getWidth() / 2, chooser->getHeight() - 20 });
                                user.click (user.button (TRANS (UiStrings::cancel)));
                            } } });

    runTorVanSaveWindow (c, false);
    ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));
    UiTestHelpers::deliverPending();

    EXPECT_EQ (reopened, "TONEs");
    const auto renames = renamesOn (*t.device);
    const Renames expected { { 1, "Tone" }, { 1, "TONEs" } };
    EXPECT_EQ (Renames (renames.begin() + (long) renamesBefore, renames.end()), expected);
    EXPECT_EQ (t.device->slotName (1), "TONEs");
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
