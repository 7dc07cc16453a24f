/*
 * Shows and edits the lite cabinet setting held in the connection's four-byte lite word: cabinet,
 * microphone and axis packed in byte 0, and three levels in bytes 1 to 3. Each cabinet-list change
 * message re-reads the word into the controls without notification. Byte 0 is applied to the
 * selectors only when it differs from lastByte0, which the save button also sets. A user's choice
 * is uploaded through the lite coefficient engine, and a level is sent as one byte. followEngine
 * disables the panel while an upload runs, polling on a timer. updatePictures loads the outlines,
 * resized fits them and paint draws them.
 */
#include "cabsim/TorVanLiteComponent.h"
#include "widgets/KeyFocusMark.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "cabsim/model/CabinetDrawing.h"
#include "cabsim/model/CabinetLists.h"
#include "cabsim/model/LiteCabinetChoice.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanLiteCoeffs.h"
#include "widgets/OKCancelBox.h"

namespace
{
    // Always rebuilds from the unscaled source, so repeated resizes never compound transforms. An
    // empty outline or area leaves an empty path, so nothing is painted.
    void fit (juce::Path& shown, const juce::Path& source, juce::Rectangle<float> area, juce::Justification where)
    {
        shown = source;
        if (! shown.isEmpty() && ! area.isEmpty())
            shown.applyTransform (shown.getTransformToScaleToFit (area, true, where));
        else
            shown.clear();
    }
}

TorVanLiteComponent::TorVanLiteComponent (AmpConnection& connectionToUse, bool valuePopups)
    : RandomWrapper (true, connectionToUse)
{
    title.setText (TRANS (UiStrings::torVanLite), juce::dontSendNotification);
    title.setFont (jostMediumFont());
    title.setJustificationType (juce::Justification::centredLeft);

    // Item ids run from 1 in list order, so a selector's item index is the cabinet or microphone
    // number that getSelectedCabinet and getSelectedMicrophone hand on.
    for (const auto& name : liteCabinets())
        cabinetSelector.addItem (TRANS (name), cabinetSelector.getNumItems() + 1);
    for (const auto& name : liteMicrophones())
        microphoneSelector.addItem (name, microphoneSelector.getNumItems() + 1);
    cabinetSelector.addListener (this);
    microphoneSelector.addListener (this);

    offAxisButton.setButtonText (TRANS (UiStrings::offAxis));
    offAxisButton.setClickingTogglesState (true);
    offAxisButton.addListener (this);

    const auto& names = liteKnobNames();
    lowKnob.setName (inCapitals (names[0]));
    highKnob.setName (inCapitals (names[1]));
    levelFader.setName (inCapitals (names[2]));

    // The style members are destroyed before these sliders, so the destructor clears the look and
    // feel in its body first.
    for (auto* knob : { &lowKnob, &highKnob })
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setLookAndFeel (&knobStyle);
    }
    levelFader.setSliderStyle (juce::Slider::LinearVertical);
    levelFader.setSliderSnapsToMousePosition (false);
    faderStyle.applyTo (levelFader);

    // 0 to 127 in steps of one keeps each value within a single byte of the lite word, as
    // sliderValueChanged sends it.
    for (auto* s : { &lowKnob, &highKnob, &levelFader })
    {
        s->setRange (0.0, 127.0, 1.0);
        KeyFocusMark::letKeysReach (*s);
        s->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s->setPopupDisplayEnabled (valuePopups, valuePopups, this, popupHideMs);
        s->addListener (this);
    }

    saveButton.setShape (getIcons().downloadTorVanIcon, true, true, false);
    saveButton.setTooltip (TRANS (UiStrings::saveTorVanLite));
    saveButton.addListener (this);
    infoButton.setShape (getIcons().infoIcon, true, true, false);
    infoButton.addListener (this);

    randomButton.onClick = [this] { randomise(); };
    // This panel keeps its dice whatever the setting for dice buttons says.
    randomButton.setVisible (true);

    // Removed in the destructor, after the timer is stopped, so no callback reaches a
    // half-destroyed panel.
    connection.getCabinetParams().addChangeListener (this);
    connection.getCabEditedValue().addListener (this);

    addAndMakeVisible (title);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (infoButton);
    addAndMakeVisible (offAxisButton);
    addAndMakeVisible (cabinetSelector);
    addAndMakeVisible (microphoneSelector);
    addAndMakeVisible (lowKnob);
    addAndMakeVisible (highKnob);
    addAndMakeVisible (levelFader);

    updatePictures();
}

TorVanLiteComponent::~TorVanLiteComponent()
{
    stopTimer();
    connection.getCabEditedValue().removeListener (this);
    connection.getCabinetParams().removeChangeListener (this);

    for (auto* s : { &lowKnob, &highKnob, &levelFader })
        s->setLookAndFeel (nullptr);
}

// Every path that sends to the device checks this first; without a model record nothing is sent.
bool TorVanLiteComponent::identified() const
{
    return connection.getModelRecord() != nullptr;
}

//==============================================================================
void TorVanLiteComponent::followEngine()
{
    // Enabled exactly while no lite upload is under way; polled, because the
    // upload's end (0xAE) and a dropped link send no change message here.
    const bool busy = identified() && connection.getTraits().hasLiteCabinet
                      && connection.getLiteCoefficientEngine().isBusy();
    // Acts only on a mismatch: busy with the panel enabled disables it, and idle with the panel
    // disabled enables it again.
    if (isEnabled() == busy)
        setEnabled (! busy);

    // The timer runs only while busy. After sendChoice starts an upload it polls every 50 ms, and
    // the first idle poll re-enables the panel and stops the timer.
    if (busy && ! isTimerRunning())
        startTimer (busyPollMs);
    else if (! busy)
        stopTimer();
}

void TorVanLiteComponent::timerCallback()
{
    followEngine();
}

void TorVanLiteComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    followEngine();

    if (! identified())
    {
        // Forgetting the last byte makes the next identified message apply byte 0 to the selectors
        // again, unless that byte happens to be 255.
        lastByte0 = 255;
    }
    else
    {
        // Byte 1 is the high knob, byte 2 the low knob and byte 3 the level. They are set without
        // notification, so sliderValueChanged sends nothing back.
        const auto word = connection.getLiteWord();
        highKnob.setValue (word[1], juce::dontSendNotification);
        lowKnob.setValue (word[2], juce::dontSendNotification);
        levelFader.setValue (word[3], juce::dontSendNotification);

        // Only a new byte 0 resets the selectors, so a message about a level leaves a user's
        // pending choice alone. After a save, a word carrying the saved choice changes nothing
        // here.
        if (word[0] != lastByte0)
        {
            lastByte0 = word[0];
            const auto choice = LiteCabinetChoice::fromByte (word[0]);
            // No item at that index: the selector shows nothing.
            cabinetSelector.setSelectedItemIndex (choice.cabinet, juce::dontSendNotification);
            microphoneSelector.setSelectedItemIndex (choice.microphone, juce::dontSendNotification);
            offAxisButton.setToggleState (choice.offAxis, juce::dontSendNotification);
            updatePictures();
        }
    }

    // Lays out again, which refits the outlines and repaints.
    resized();
}

void TorVanLiteComponent::valueChanged (juce::Value& value)
{
    // Red while the cabinet counts as edited, white otherwise; resized repaints the button.
    saveColour = juce::Colour ((bool) value.getValue() ? editedColour : 0xffffffff);
    saveButton.setColours (saveColour, saveColour, saveColour);
    resized();
}

//==============================================================================
void TorVanLiteComponent::sendChoice()
{
    // Called at once after the send, so the panel is disabled and polling starts without waiting
    // for a change message.
    connection.getLiteCoefficientEngine().send (getSelectedCabinet(), getSelectedMicrophone(), isOffAxis() ? 1 : 0);
    followEngine();
}

void TorVanLiteComponent::comboBoxChanged (juce::ComboBox*)
{
    // The pictures follow the selection even without a model; only the upload needs one.
    updatePictures();
    if (identified())
        sendChoice();
}

void TorVanLiteComponent::buttonClicked (juce::Button* button)
{
    if (! identified())
        return;

    // The click has already toggled the button, so the pictures and the upload use the new axis.
    if (button == &offAxisButton)
    {
        updatePictures();
        sendChoice();
    }
    else if (button == &saveButton)
    {
        // The current choice becomes the reference; the word is not sent again.
        lastByte0 = TorVanLiteCoeffs::packLiteByte (getSelectedCabinet(), getSelectedMicrophone(), isOffAxis());
        connection.saveCabState();
    }
    else if (button == &infoButton)
    {
        showCabinetDescription();
    }
}

int TorVanLiteComponent::sliderPosition (const juce::Slider* slider) const
{
    // Each slider's number is its byte in the lite word; -1 marks any other slider, which the
    // check below skips.
    if (slider == &lowKnob)    return 2;
    if (slider == &highKnob)   return 1;
    if (slider == &levelFader) return 3;
    return -1;
}

void TorVanLiteComponent::sliderValueChanged (juce::Slider* slider)
{
    const auto position = sliderPosition (slider);
    if (identified() && position > 0)
        connection.setLiteWordByte (position, (unsigned char) (int) slider->getValue());
}

void TorVanLiteComponent::randomise()
{
    juce::Random random;
    // A fixed seed is advanced after each draw, so successive dice throws differ yet repeat from
    // run to run.
    if (randomSeed != 0)
        random.setSeed (randomSeed++);
    else
        random.setSeedRandomly();

    // nextInt (n) yields 0 to n - 1, which matches the selectors' item indices.
    const auto cabinet = random.nextInt (LiteCabinetChoice::cabinetCount);
    const auto microphone = random.nextInt (LiteCabinetChoice::microphoneCount);
    const auto offAxis = random.nextBool();

    // Shown without notification so that the selectors' own change handling
    // does not upload the choice a second time.
    cabinetSelector.setSelectedItemIndex (cabinet, juce::dontSendNotification);
    microphoneSelector.setSelectedItemIndex (microphone, juce::dontSendNotification);
    offAxisButton.setToggleState (offAxis, juce::dontSendNotification);
    updatePictures();

    if (identified())
        sendChoice();
}

void TorVanLiteComponent::showCabinetDescription()
{
    showMessageBox (cabinetSelector.getText(), TRANS (LiteCabinetChoice::description (getSelectedCabinet())), 3, {},
                    false, true);
}

//==============================================================================
void TorVanLiteComponent::updatePictures()
{
    // Only loads the unscaled outlines; resized fits them to the current layout.
    LiteCabinetChoice::cabinetOutlines (getSelectedCabinet(), cabLine, cabMask);
    LiteCabinetChoice::microphoneOutlines (getSelectedMicrophone(), isOffAxis(), micLine, micMask);
    resized();
}

void TorVanLiteComponent::visibilityChanged()
{
    // An open dropdown is closed whenever the panel is shown or hidden, so it cannot float over
    // another view.
    cabinetSelector.hidePopup();
    microphoneSelector.hidePopup();
}

void TorVanLiteComponent::resized()
{
    juce::GlyphArrangement caption;
    // Measures the off-axis caption at the button's font for height 30, so the layout can size the
    // button to its text.
    caption.addLineOfText (getLookAndFeel().getTextButtonFont (offAxisButton, 30), offAxisButton.getButtonText().trim(), 0.0f, 0.0f);
    const auto captionWidth = caption.getBoundingBox (0, -1, true).getWidth();
    layout = LitePanelLayout::compute (getWidth(), getHeight(), randomButton.isVisible(),
                                       LitePanelLayout::offAxisWidthFor (captionWidth));

    randomButton.setBounds (layout.randomButton);
    saveButton.setBounds (layout.saveButton);
    title.setBounds (layout.title);
    cabinetSelector.setBounds (layout.cabinetSelector);
    microphoneSelector.setBounds (layout.microphoneSelector);
    offAxisButton.setBounds (layout.offAxisButton);
    lowKnob.setBounds (layout.lowKnob);
    highKnob.setBounds (layout.highKnob);
    levelFader.setBounds (layout.levelFader);
    infoButton.setBounds (layout.infoButton);
    // Kept above its siblings so that it still takes clicks where their bounds meet it.
    infoButton.toFront (false);

    const auto cabinet = getSelectedCabinet();
    // The draw areas depend on the choice itself. The mask gets its own rectangle inside the
    // cabinet's, and the cabinet is pinned bottom-right while the microphone is pinned
    // bottom-left.
    const auto cabRect = CabinetDrawing::getLiteCabinetDrawArea (cabinet, layout.cabinetArea);
    const auto micRect = CabinetDrawing::getLiteMicDrawArea (getSelectedMicrophone(), isOffAxis(), layout.microphoneArea);
    fit (cabLineShown, cabLine, cabRect, juce::Justification::bottomRight);
    fit (cabMaskShown, cabMask, LitePanelLayout::cabinetMaskRect (cabinet, cabRect), juce::Justification::bottomRight);
    fit (micLineShown, micLine, micRect, juce::Justification::bottomLeft);
    fit (micMaskShown, micMask, micRect, juce::Justification::bottomLeft);

    repaint();
}

void TorVanLiteComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = getHeight();
    // The gradient and the lower separator cover the top third; for a height of 300 that is 99
    // pixels.
    const auto top = (int) (0.33 * h);

    g.setGradientFill (juce::ColourGradient (juce::Colour (CabinetDrawing::backgroundTop), 0.0f, 0.0f,
                                             juce::Colour (CabinetDrawing::backgroundBottom), 0.0f, 0.33f * (float) h,
                                             false));
    g.fillRect (0, 0, getWidth(), top);

    g.setColour (juce::Colours::white);
    g.drawLine (0.0f, 150.0f, 0.8f * w, 120.0f, 1.0f);
    g.drawLine (0.8f * w, 120.0f, w, 130.0f, 1.0f);

    // Each mask is filled before its outline, so the white line stays visible on top of it.
    const juce::Colour mask (CabinetDrawing::maskColour);
    g.setColour (mask);
    g.fillPath (cabMaskShown);
    g.setColour (juce::Colours::white);
    g.fillPath (cabLineShown);
    g.setColour (mask);
    g.fillPath (micMaskShown);
    g.setColour (juce::Colours::white);
    g.fillPath (micLineShown);

    g.drawLine (0.0f, (float) top, w, (float) top, 1.0f);

    g.setColour (juce::Colour (editedColour));
    // A 2-pixel stripe in the edited colour runs down the left edge at all times.
    g.drawLine (1.0f, 0.0f, 1.0f, (float) h, 2.0f);
}
