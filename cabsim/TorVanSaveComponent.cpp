#include "cabsim/TorVanSaveComponent.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "cabsim/model/CabinetDrawing.h"
#include "device/state/AmpConnection.h"
#include "widgets/OKCancelBox.h"

namespace
{
constexpr juce::uint32 white = 0xffffffff;
constexpr juce::uint32 red = 0xffd80a2e;
constexpr int slotRadioGroup = 1;

// The outlines sit at the right and bottom of their rectangles, so that
// channel two, drawn mirrored, faces channel one.
const juce::RectanglePlacement linePlacement (juce::RectanglePlacement::xRight | juce::RectanglePlacement::yBottom);
} // namespace

TorVanSaveComponent::TorVanSaveComponent (AmpConnection& connectionToUse, bool isTwoChannels)
    : connection (connectionToUse),
      twoChannels (isTwoChannels)
{
    nameLabel.setFont (jostMediumFont());
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (white));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    nameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xff000000));
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setEditable (true, false, false);
    nameLabel.addListener (this);
    // First in the keys' order, before the information button beside it.
    nameLabel.setExplicitFocusOrder (1);
    addAndMakeVisible (nameLabel);

    const auto* model = connection.getModelRecord();
    const int slotCount = model != nullptr ? model->patchCount : 0;

    for (int number = 1; number <= slotCount; ++number)
    {
        auto* caption = slotLabels.add (new juce::Label (juce::String(), TRANS (UiStrings::slot) + " " + juce::String (number) + ": "));
        caption->setFont (jostMediumFont());
        caption->setJustificationType (juce::Justification::topLeft);
        caption->setEditable (false);
        addAndMakeVisible (*caption);

        auto* button = slotButtons.add (new juce::TextButton());
        button->setRadioGroupId (slotRadioGroup, juce::dontSendNotification);
        button->setClickingTogglesState (true);
        button->setLookAndFeel (&buttonStyle);
        button->addListener (this);
        button->onClick = [this, number] { selectSlot (number); };
        addAndMakeVisible (*button);

        slots.emplace_back();
    }

    selectedSlot = CabSaveFlow::initialSlot (connection);

    patchesInfoButton.setShape (getIcons().infoIcon, true, true, false);
    patchesInfoButton.addListener (this);
    addAndMakeVisible (patchesInfoButton);

    setSize (width, height);
    refreshSlots();
    showSelectedName();
}

void TorVanSaveComponent::NameLabel::focusGained (FocusChangeType cause)
{
    juce::Label::focusGained (cause);

    // The label takes the keys back, directly, whenever its editor closes:
    // only the first time (the window showing) opens the editor.
    if (! openedOnce && cause != focusChangedByMouseClick && isEnabled())
        showEditor();
}

bool TorVanSaveComponent::NameLabel::keyPressed (const juce::KeyPress& key)
{
    // Return and Escape come here from the editor, which leaves them to the
    // window. Both act at once rather than through the editor's posted
    // message, so that a key typed next finds the editor already gone.
    if (isBeingEdited())
    {
        if (key.isKeyCode (juce::KeyPress::returnKey))
        {
            hideEditor (false);
            takeKeysBack();
            return true;
        }
        if (key.isKeyCode (juce::KeyPress::escapeKey))
            hideEditor (true);
        return false;
    }

    // A letter typed after the name was entered goes on its end, in the
    // editor opened again, rather than nowhere.
    const auto letter = key.getTextCharacter();
    const auto modifiers = key.getModifiers();
    if (letter >= ' ' && letter != 0x7f && ! modifiers.isCommandDown() && ! modifiers.isAltDown() && isEditable())
    {
        showEditor();
        if (auto* editor = getCurrentTextEditor())
        {
            editor->moveCaretToEnd();
            editor->insertTextAtCaret (juce::String::charToString (letter));
        }
        return true;
    }

    return juce::Label::keyPressed (key);
}

void TorVanSaveComponent::NameLabel::inputAttemptWhenModal()
{
    if (! isBeingEdited())
    {
        juce::Label::inputAttemptWhenModal();
        return;
    }

    // A press anywhere outside the editor while it is open, before the
    // control pressed sees it. Leaving the editor ends the label's hold on
    // the window, so the framework then hands the press on to that control:
    // the name is entered (or dropped) first, for the slot chosen while it
    // was typed, and the press acts on what that left.
    hideEditor (dropsTyping != nullptr && clickIsOn (dropsTyping));
}

bool TorVanSaveComponent::NameLabel::clickIsOn (const juce::Component* control) const
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isDragging())
            if (auto* under = source.getComponentUnderMouse())
                if (under == control || control->isParentOf (under))
                    return true;

    return false;
}

void TorVanSaveComponent::NameLabel::editorShown (juce::TextEditor* editor)
{
    openedOnce = true;
    editor->setJustification (juce::Justification::centred);
    // As the fields of the other boxes: Escape reaches the window.
    editor->setEscapeAndReturnKeysConsumed (false);
    juce::Label::editorShown (editor);
}

void TorVanSaveComponent::NameLabel::editorAboutToBeHidden (juce::TextEditor* editor)
{
    juce::Label::editorAboutToBeHidden (editor);

    // The editor takes the keys with it as it goes: they come back to the
    // name, so that Tab goes on from there and letters open the editor
    // again, unless a click gave them to another control meanwhile or the
    // window closed.
    juce::Component::SafePointer<NameLabel> name (this);
    juce::MessageManager::callAsync ([name]
    {
        if (name != nullptr && juce::Component::getCurrentlyFocusedComponent() == nullptr)
            name->takeKeysBack();
    });
}

void TorVanSaveComponent::NameLabel::takeKeysBack()
{
    if (isShowing() && ! isCurrentlyBlockedByAnotherModalComponent() && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}

TorVanSaveComponent::~TorVanSaveComponent()
{
    for (auto* button : slotButtons)
        button->setLookAndFeel (nullptr);
}

void TorVanSaveComponent::refreshSlots()
{
    const auto& patches = connection.getPatchList();

    for (int i = 0; i < (int) slots.size(); ++i)
    {
        auto& slot = slots[(size_t) i];
        slotButtons[i]->setButtonText (patches.getName (i));

        const auto picture = CabSaveFlow::readSlot (patches, i);
        juce::Path unusedMask;

        slot.one.picture = picture.one;
        CabinetDrawing::getCabinetIcons (slot.one.cabinetLine, unusedMask, picture.one.cabinet);
        CabinetDrawing::getMicIcons (slot.one.micLine, unusedMask, picture.one.microphone, picture.one.offAxis);
        if (! picture.one.showsMicrophone())
            slot.one.micLine.clear();

        slot.two = {};
        if (twoChannels)
        {
            slot.two.picture = picture.two;
            CabinetDrawing::getCabinetIcons (slot.two.cabinetLine, unusedMask, picture.two.cabinet);
            CabinetDrawing::getMicIcons (slot.two.micLine, unusedMask, picture.two.microphone, picture.two.offAxis);
            if (! picture.two.showsMicrophone())
                slot.two.micLine.clear();
        }
    }

    for (int i = 0; i < (int) slots.size(); ++i)
        slotButtons[i]->setToggleState (i == selectedSlot - 1, juce::dontSendNotification);

    resized();
    repaint();
}

void TorVanSaveComponent::selectSlot (int slot)
{
    if (! juce::isPositiveAndBelow (slot - 1, (int) slots.size()))
        return;

    selectedSlot = slot;

    // Set one by one rather than left to the radio group, so that the red
    // drawings and the buttons never disagree.
    for (int i = 0; i < (int) slots.size(); ++i)
        slotButtons[i]->setToggleState (i == slot - 1, juce::dontSendNotification);
    showSelectedName();
    repaint();
}

void TorVanSaveComponent::showSelectedName()
{
    if (juce::isPositiveAndBelow (selectedSlot - 1, (int) slots.size()))
        nameLabel.setText (inCapitals (slotButtons[selectedSlot - 1]->getButtonText()), juce::dontSendNotification);
}

void TorVanSaveComponent::fitLines (Channel& channel, const SaveSlotsLayout::Drawing& drawing)
{
    if (! channel.cabinetLine.isEmpty() && ! drawing.cabinet.isEmpty())
        channel.cabinetLine.applyTransform (channel.cabinetLine.getTransformToScaleToFit (drawing.cabinet.toFloat(), true,
                                                                                          juce::Justification::bottomRight));
    if (! channel.micLine.isEmpty() && ! drawing.microphone.isEmpty())
        channel.micLine.applyTransform (channel.micLine.getTransformToScaleToFit (drawing.microphone.toFloat(), true,
                                                                                  juce::Justification::bottomRight));
}

void TorVanSaveComponent::resized()
{
    layout = SaveSlotsLayout::compute (getWidth(), getHeight(), (int) slots.size(), twoChannels);
    nameLabel.setBounds (layout.name);

    for (int i = 0; i < (int) slots.size(); ++i)
    {
        auto& slot = slots[(size_t) i];
        const auto& place = layout.slots[(size_t) i];
        slotLabels[i]->setBounds (place.caption);
        slotButtons[i]->setBounds (place.button);

        // Fitting works from the outline's own bounds, so fitting again
        // after a resize needs no fresh copy from the icon store.
        fitLines (slot.one, SaveSlotsLayout::drawingIn (place.pictureOne, twoChannels, slot.one.picture.cabinet,
                                                        slot.one.picture.microphone, slot.one.picture.offAxis));
        if (twoChannels)
            fitLines (slot.two, SaveSlotsLayout::drawingIn (place.pictureTwo, twoChannels, slot.two.picture.cabinet,
                                                            slot.two.picture.microphone, slot.two.picture.offAxis));
    }

    patchesInfoButton.toFront (false);
    patchesInfoButton.setBounds (layout.info);
}

void TorVanSaveComponent::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int third = w / 3;

    g.setColour (juce::Colour (white));
    g.drawLine (0.0f, 10.0f, (float) w, 10.0f, 1.0f);
    g.drawLine (0.0f, 60.0f, (float) w, 60.0f, 0.5f);
    g.drawLine (0.0f, (float) (h - 45), (float) w, (float) (h - 45), 0.5f);
    g.drawLine ((float) third, 60.0f, (float) third, (float) (h - 45), 1.0f);
    g.drawLine ((float) (2 * third), 60.0f, (float) (2 * third), (float) (h - 45), 1.0f);

    const auto fillChannel = [&g] (const Channel& channel, bool selected, const juce::AffineTransform& transform)
    {
        g.setColour (juce::Colour (white));
        g.fillPath (channel.cabinetLine, transform);
        g.fillPath (channel.micLine, transform);

        if (selected)
        {
            g.setColour (juce::Colour (red));
            g.fillPath (channel.cabinetLine, transform);
            g.fillPath (channel.micLine, transform);
        }
    };

    for (int i = 0; i < (int) slots.size(); ++i)
        fillChannel (slots[(size_t) i].one, slotButtons[i]->getToggleState(), {});

    if (twoChannels)
    {
        for (int i = 0; i < (int) slots.size(); ++i)
        {
            // Mirrored about the column's centre, so that channel two faces channel one.
            const float centre = ((float) i + 0.5f) * (float) third;
            const auto mirror = juce::AffineTransform::scale (-1.0f, 1.0f).translated (2.0f * centre, 0.0f);
            fillChannel (slots[(size_t) i].two, slotButtons[i]->getToggleState(), mirror);
        }
    }
}

void TorVanSaveComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    for (int i = 0; i < (int) slots.size() && i < (int) layout.slots.size(); ++i)
    {
        const auto& place = layout.slots[(size_t) i];
        if (place.pictureOne.contains (position) || place.pictureTwo.contains (position))
            selectSlot (i + 1);
    }
}

void TorVanSaveComponent::buttonClicked (juce::Button* button)
{
    // Only the click action makes a slot button do anything.
    if (button == &patchesInfoButton && connection.getModelRecord() != nullptr)
        showPatchesInfo();
}

void TorVanSaveComponent::showPatchesInfo()
{
    showMessageBox (TRANS (UiStrings::torvanPatchesInfo), TRANS (UiStrings::torvanPatchesInfoMessage), 3, {}, false, true);
}

void TorVanSaveComponent::labelTextChanged (juce::Label* label)
{
    if (label != &nameLabel || ! juce::isPositiveAndBelow (selectedSlot - 1, (int) slots.size()))
        return;

    const auto text = nameLabel.getText();

    switch (CabSaveFlow::rename (connection, selectedSlot, text))
    {
        case CabSaveFlow::Rename::renamed:
            slotButtons[selectedSlot - 1]->setButtonText (text);
            nameLabel.setText (inCapitals (text), juce::dontSendNotification);
            return;

        case CabSaveFlow::Rename::tooLong:
            showMessageBox (TRANS ("Patch Name Too Long!"), CabSaveFlow::nameTooLongText (text), 3, {}, false, true);
            break;

        case CabSaveFlow::Rename::notSent:
            break;
    }

    // Nothing was renamed on the device or in the list: show the stored name.
    nameLabel.setText (connection.getPatchName (selectedSlot - 1), juce::dontSendNotification);
}
