/*
 * Builds one channel's microphone chooser and keeps its buttons, the AXIS button, the drawn
 * outlines and the connection's per-microphone axis memory in step with the device. A change from
 * the device to the microphone or axis value runs the binding lambda, which toggles buttons
 * quietly, copies the device's axis into the chosen microphone's memory and redraws. User choices
 * go through buttonClicked, reached directly or from mouseDown, and choose writes the axis and
 * then the microphone before one upload. updateIcons reloads outlines from the axis memory and
 * then calls resized, where the fitted outlines are rebuilt.
 */
#include "cabsim/TorvanMicSelectComponent.h"

#include "cabsim/SelectionWindow.h"
#include "cabsim/model/CabinetDrawing.h"
#include "cabsim/model/CabinetLists.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanCoeffs.h"

namespace
{
    // Radio groups join sibling buttons only, so this id does not link these buttons with the
    // cabinet chooser's. The AXIS button stays outside the group.
    constexpr int radioGroup = 2;
    constexpr juce::uint32 chosenColour = 0xffd80a2e;
}

TorvanMicSelectComponent::TorvanMicSelectComponent (AmpConnection& connectionToUse, int channelToUse)
    : channel (channelToUse == 2 ? 2 : 1),
      microphoneParamId (CabParam::ofChannel (channelToUse, CabParam::microphone).id),
      axisParamId (CabParam::ofChannel (channelToUse, CabParam::axis).id),
      connection (connectionToUse)
{
    const auto& names = cabinetMicrophones();

    for (int i = 0; i < microphoneCount; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (names[i]);
        b.setRadioGroupId (radioGroup);
        b.addListener (this);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&buttonStyle);
    }

    addAndMakeVisible (axisButton);
    axisButton.addListener (this);
    axisButton.setClickingTogglesState (true);
    axisButton.setLookAndFeel (&buttonStyle);

    // Either parameter changing runs the lambda once.
    bindings.values (connection.getCabinetParams(), { microphoneParamId, axisParamId }, [this] {
        for (auto& b : buttons)
            b.setToggleState (false, juce::dontSendNotification);

        selectedMicrophone = microphoneFromList();
        // microphoneFromList falls back to 0, so the index is always within the buttons.
        buttons[(size_t) selectedMicrophone].setToggleState (true, juce::dontSendNotification);
        const int axis = connection.getCabValue (axisParamId);
        axisButton.setToggleState (axis == 1, juce::dontSendNotification);

        // The chosen microphone is drawn as the device holds it: its
        // remembered axis takes the device's, as when the window opens, so
        // that the picture agrees with AXIS and the device.
        connection.setMicAxis (channel, selectedMicrophone, axis != 0 ? 1 : 0);
        updateIcons();
    });

    // The same steps as the lambda; the buttons start off, so none need clearing.
    selectedMicrophone = microphoneFromList();
    const int axis = connection.getCabValue (axisParamId);
    if (axis == 1)
        axisButton.setToggleState (true, juce::dontSendNotification);
    buttons[(size_t) selectedMicrophone].setToggleState (true, juce::dontSendNotification);
    // The memory is seeded before updateIcons reads it.
    connection.setMicAxis (channel, selectedMicrophone, axis != 0 ? 1 : 0);

    // setSize lays out empty outlines; updateIcons then loads them and calls resized again to fit
    // them.
    setSize (SelectionWindow::microphoneWidth, SelectionWindow::microphoneHeight);
    updateIcons();
}

TorvanMicSelectComponent::~TorvanMicSelectComponent()
{
    // The style, declared after the buttons, is destroyed before them, so every button drops it
    // here first.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
    axisButton.setLookAndFeel (nullptr);
}

int TorvanMicSelectComponent::microphoneFromList() const
{
    const int value = connection.getCabValue (microphoneParamId);
    // A value past the list counts as the first microphone: with six microphones, 9 gives 0.
    return value < microphoneCount ? value : 0;
}

int TorvanMicSelectComponent::tileAt (juce::Point<int> point) const
{
    for (int i = 0; i < microphoneCount; ++i)
        if (tiles[(size_t) i].contains (point))
            return i;
    return -1;
}

void TorvanMicSelectComponent::updateIcons()
{
    for (int i = 0; i < microphoneCount; ++i)
    {
        // A nonzero memory draws the off-axis variant.
        drawnOffAxis[(size_t) i] = connection.getMicAxis (channel, i) != 0;
        juce::Path mask;
        CabinetDrawing::getMicIcons (outlines[(size_t) i], mask, i, drawnOffAxis[(size_t) i]);
    }

    repaint();
    // Without this the old fitted outlines would stay on screen, since only resized rebuilds
    // outlinesShown.
    resized();
}

void TorvanMicSelectComponent::choose (int k)
{
    // The remembered axis first, so that the upload builds the filters of
    // the microphone as it was last used here.
    connection.setCabParameter (axisParamId, connection.getMicAxis (channel, k));
    selectedMicrophone = k;
    connection.setCabParameter (microphoneParamId, (unsigned char) k);
    repaint();
    // The upload comes after both parameters are written, so it carries the new axis and
    // microphone together.
    connection.getCoefficientEngine().sendAll();
    // Marks the tile, so mouseDown ignores further clicks on it.
    selectedTile = tiles[(size_t) k];
}

void TorvanMicSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &axisButton)
    {
        // clickingTogglesState has already flipped the button, so this is the new state.
        const unsigned char state = axisButton.getToggleState() ? 1 : 0;
        // Stored in the current microphone's memory, so choosing it again later restores this
        // axis.
        connection.setMicAxis (channel, selectedMicrophone, state);
        connection.setCabParameter (axisParamId, state);

        // The microphone is sent again with the axis, then one upload; with no microphone button
        // on, only the axis is written.
        if (buttons[(size_t) selectedMicrophone].getToggleState())
        {
            connection.setCabParameter (microphoneParamId, (unsigned char) selectedMicrophone);
            repaint();
            connection.getCoefficientEngine().sendAll();
        }
    }
    else
    {
        // Only the button that is now on leads to choose.
        for (int k = 0; k < microphoneCount; ++k)
            if (button == &buttons[(size_t) k] && buttons[(size_t) k].getToggleState())
                choose (k);
    }

    // Runs after any click, so an AXIS change redraws the chosen microphone's variant.
    updateIcons();
}

void TorvanMicSelectComponent::mouseDown (const juce::MouseEvent& e)
{
    // The click area is the tile as drawn.
    const int k = tileAt (e.position.roundToInt());
    // A click outside every tile, or on the tile chosen last here, does nothing.
    if (k < 0 || tiles[(size_t) k] == selectedTile)
        return;

    // The AXIS button follows the microphone's memory quietly: the choice
    // below sends that axis with its one upload.
    axisButton.setToggleState (connection.getMicAxis (channel, k) != 0, juce::dontSendNotification);

    auto& b = buttons[(size_t) k];
    // An already-on button fires no notification when set on, hence the direct call.
    if (b.getToggleState())
        buttonClicked (&b);
    else
        b.setToggleState (true, juce::sendNotificationSync);
}

void TorvanMicSelectComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // A 10-pixel margin at the bottom, then an AXIS row of at most 30. For H 400: gridH 360, rowH
    // 120, g 24, tiles 96 high.
    const int H1 = H - juce::jmin (H, 10);
    const int axisH = juce::jmin (H1, 30);
    const int gridH = H1 - axisH;

    // The AXIS button spans the middle half: W 300 puts it at 75, 150 wide.
    axisButton.setBounds (W / 4, gridH, juce::jmax (W - 2 * (W / 4), 0), axisH);

    const int colW = W / 2, rowH = gridH / 3;
    const int g = juce::jmin ((int) (rowH * 0.2), rowH);

    for (int r = 0; r < 3; ++r)
    {
        for (int j = 0; j < 2; ++j)
        {
            // Row-major: microphone 3 is the right tile of the second row.
            const int i = 2 * r + j;
            const juce::Rectangle<int> tile (j * colW, r * rowH, colW, rowH - g);
            tiles[(size_t) i] = tile;
            buttons[(size_t) i].setBounds (tile.getX() + 25, tile.getY() + rowH - g - 5, juce::jmax (colW - 50, 0), juce::jmax (g, 0));

            // For a 150 x 96 tile the outline is fitted into 120 x 66, inset 15.
            const juce::Rectangle<int> area (tile.getX() + 15, tile.getY() + 15,
                                             juce::jmax (0, tile.getWidth() - 30), juce::jmax (0, tile.getHeight() - 30));
            auto shown = outlines[(size_t) i];
            if (! shown.isEmpty() && ! area.isEmpty())
                shown.applyTransform (shown.getTransformToScaleToFit (area.toFloat(), true, juce::Justification::centred));
            else
                shown.clear();
            outlinesShown[(size_t) i] = shown;
        }
    }
}

void TorvanMicSelectComponent::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const int gridP = H - juce::jmin (H, 30);
    const int rowP = gridP / 3;

    g.fillAll (juce::Colour (SelectionWindow::backgroundColour));

    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // One vertical divider between the columns and one line under each of the first two rows.
    g.fillRect (W / 2, 0, 1, gridP);
    g.fillRect (0, rowP, W, 1);
    g.fillRect (0, 2 * rowP, W, 1);

    g.setColour (juce::Colours::white);
    for (const auto& outline : outlinesShown)
        g.fillPath (outline);

    // The radio group leaves at most one button on, so at most one outline is overpainted.
    for (int i = 0; i < microphoneCount; ++i)
    {
        if (buttons[(size_t) i].getToggleState())
        {
            g.setColour (juce::Colour (chosenColour));
            g.fillPath (outlinesShown[(size_t) i]);
        }
    }
}
