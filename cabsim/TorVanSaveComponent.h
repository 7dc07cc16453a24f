#pragma once

#include "cabsim/CabSaveFlow.h"
#include "cabsim/model/SaveSlotsLayout.h"
#include "widgets/TorVanTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AmpConnection;

// The slot chooser inside the cabinet simulators' save window: a column for
// each device slot, its name on a button over drawings of the cabinets and
// microphones it stores, and on top the chosen slot's
// name, which the user may edit (the device and the patch list take a new
// name at once). A click on a slot's button or on its drawings selects it.
//
// Owns its labels, buttons, outlines and the slot buttons' style; reads the
// patch list once, when built. Message thread only.
class TorVanSaveComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::Label::Listener
{
public:
    TorVanSaveComponent (AmpConnection& connection, bool twoChannels);
    ~TorVanSaveComponent() override;

    // Reads every slot's name and drawings from the patch list again.
    void refreshSlots();

    int getSelectedSlot() const noexcept  { return selectedSlot; }
    void selectSlot (int slot);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;

    // The chosen slot's name. The window opens with the keys in it: the
    // first time it gets the keys other than from a click (the window
    // showing), its editor opens with the name selected, so letters typed at
    // once replace it.
    //
    // While its editor is open the label holds the window, so that every
    // click anywhere reaches it before the control clicked acts: the name
    // typed so far is entered there, once, for the slot it was typed for,
    // as Return enters it, and the click then goes on to act (SAVE PATCH
    // saves under the new name, a slot's button or picture picks that
    // slot). A click on the control set by dropTypingOnClickIn (Cancel)
    // drops the typing instead, as Escape does; Escape goes on to the
    // window. Return enters the name at once and presses no button; a
    // letter typed after it opens the editor again and goes on the name's
    // end.
    class NameLabel : public juce::Label
    {
    public:
        void dropTypingOnClickIn (juce::Component& control)  { dropsTyping = &control; }

        void focusGained (FocusChangeType cause) override;
        bool keyPressed (const juce::KeyPress&) override;
        void inputAttemptWhenModal() override;
        void editorShown (juce::TextEditor*) override;
        void editorAboutToBeHidden (juce::TextEditor*) override;

    private:
        bool clickIsOn (const juce::Component*) const;
        void takeKeysBack();

        bool openedOnce = false;
        juce::Component::SafePointer<juce::Component> dropsTyping;
    };
    NameLabel nameLabel;
    juce::ShapeButton patchesInfoButton { "patchesInfo", juce::Colour (0xffffffff), juce::Colour (0xff575556),
                                          juce::Colour (0xffffffff) };

    int getNumSlots() const noexcept  { return (int) slots.size(); }
    juce::TextButton& getSlotButton (int index)  { return *slotButtons[index]; }
    juce::Label& getSlotLabel (int index)        { return *slotLabels[index]; }
    const SaveSlotsLayout::Slot& getSlotLayout (int index) const  { return layout.slots[(size_t) index]; }

    static constexpr int width = 550;
    static constexpr int height = 350;

private:
    struct Channel
    {
        CabSaveFlow::ChannelPicture picture;
        juce::Path cabinetLine, micLine;
    };

    // What a slot's column draws.
    struct Slot
    {
        Channel one, two;
    };

    void showPatchesInfo();
    void showSelectedName();
    static void fitLines (Channel&, const SaveSlotsLayout::Drawing&);

    AmpConnection& connection;
    const bool twoChannels;
    int selectedSlot = 1;
    TorVanTextButton buttonStyle;
    // One entry per device slot, in slot order, in each of the three:
    // its caption ("Slot 1: "), its button with the slot's name, its drawings.
    juce::OwnedArray<juce::Label> slotLabels;
    juce::OwnedArray<juce::TextButton> slotButtons;
    std::vector<Slot> slots;
    SaveSlotsLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanSaveComponent)
};
