/*
 * Draws one cabinet channel's picture, a cabinet with its microphone in front, over a background
 * and floor lines, with the base's dice button for random settings. The channel's cabinet,
 * microphone and axis values are read from the connection; each change of those values, of the
 * connection or of the system settings reloads the drawings through refreshIcons, then resized
 * refits them into areas from CabinetVisualLayout. paint only fills the paths that resized fitted,
 * so the order is always refreshIcons, then resized, then paint. randomise writes random values
 * straight to the device and redraws the same way.
 */
#include "cabsim/TorVanVisual.h"

#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "cabsim/model/CabinetDrawing.h"
#include "cabsim/model/CabinetLists.h"
#include "device/state/CabinetValues.h"
#include "cabsim/model/CabinetRandomPick.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanCoeffs.h"

namespace
{
    // Scales a copy of the source to fit the area, keeping its proportions and anchored as asked;
    // an empty source or an empty area leaves nothing to draw.
    void fitPath (juce::Path& shown, const juce::Path& source, juce::Rectangle<float> area, juce::Justification where)
    {
        shown = source;
        if (! shown.isEmpty() && ! area.isEmpty())
            shown.applyTransform (shown.getTransformToScaleToFit (area, true, where));
        else
            shown.clear();
    }
}

// Any channel other than 2 is shown as channel 1, and the three ids are that channel's parameters.
TorVanVisual::TorVanVisual (AmpConnection& connectionToUse, int channelToShow, bool twoChannelLayoutToUse, bool onRight)
    : RandomWrapper (onRight, connectionToUse),
      channel (channelToShow == 2 ? 2 : 1),
      cabinetId (CabParam::ofChannel (channel, CabParam::cabinet).id),
      microphoneId (CabParam::ofChannel (channel, CabParam::microphone).id),
      axisId (CabParam::ofChannel (channel, CabParam::axis).id),
      twoChannelLayout (twoChannelLayoutToUse)
{
    randomButton.onClick = [this] { randomise(); };

    // The layout depends on the values as well as the size, so a redraw refits after reloading the
    // drawings.
    const auto redraw = [this] { refreshIcons(); resized(); repaint(); };
    bindings.values (connection.getCabinetParams(), { cabinetId, microphoneId, axisId }, redraw);
    bindings.onChange (connection, redraw);

    // The layout decides whether this view has a dice at all, so the base's
    // setting rule runs here, before it, rather than on its own.
    connection.getSystemParams().removeChangeListener (this);
    bindings.onChange (connection.getSystemParams(), [this, redraw] {
        RandomWrapper::changeListenerCallback (&connection.getSystemParams());
        redraw();
    });

    refreshIcons();
}

TorVanVisual::~TorVanVisual() = default;

void TorVanVisual::setTwoChannelLayout (bool shouldUse)
{
    twoChannelLayout = shouldUse;
    resized();
}

// lastLogged belongs to one field; a stray value is logged once and stays silent while it repeats.
void TorVanVisual::logOutOfList (const char* what, int value, const char* drawnInstead, int& lastLogged)
{
    // A stray value would be logged at every change message otherwise.
    if (value == lastLogged)
        return;

    lastLogged = value;
    writeLog ("Cabinet Visual", juce::String ("Channel ") + juce::String (channel) + ": " + what + " "
                                    + juce::String (value) + " is not in the list; " + drawnInstead);
}

void TorVanVisual::refreshIcons()
{
    const int cabinet = connection.getCabValue (cabinetId);
    const int microphone = connection.getCabValue (microphoneId);
    const bool offAxis = connection.getCabValue (axisId) != 0;

    CabinetDrawing::getCabinetIcons (cabLine, cabMask, cabinet);
    // A value in the list resets the logged one, so a stray value after a good one is logged
    // again, e.g. 40, then 3, then 40 logs twice.
    if (cabinet < cabinetModels().size())
        loggedCabinet = -1;
    else
        logOutOfList ("cabinet", cabinet, "it is drawn as the 2x12 stack", loggedCabinet);

    if (cabinet == 0)
    {
        // No cabinet, no microphone in front of it.
        micLine.clear();
        micMask.clear();
    }
    else if (CabinetDrawing::getMicIcons (micLine, micMask, microphone, offAxis))
    {
        loggedMicrophone = -1;
    }
    else
    {
        logOutOfList ("microphone", microphone, "nothing is drawn for it", loggedMicrophone);
    }

    repaint();
}

void TorVanVisual::randomise()
{
    juce::Random random;

    // A nonzero seed gives a repeatable draw; each click moves to the next seed, e.g. 7, then 8.
    if (randomSeed != 0)
        random.setSeed (randomSeed++);
    else
        random.setSeedRandomly();

    // Any channel count other than 1 draws values for two channels.
    const auto channels = connection.getTraits().cabinetChannels == 1 ? 1 : 2;

    for (const auto& [id, value] : CabinetRandomPick::drawWrites (channels, random))
        connection.setCabParameter (id, (unsigned char) value);

    refreshIcons();
    // The new values reach the device only through these sends; without them the picture would
    // change while the sound would not.
    connection.getCoefficientEngine().sendAll();
    connection.sendCabinetChange();
    resized();
    repaint();
}

bool TorVanVisual::buttonSettingOn() const
{
    return currentSettingFlag (SettingsKeys::showRandomButtons, true);
}

void TorVanVisual::resized()
{
    RandomWrapper::resized();

    const auto traits = connection.getTraits();
    CabinetVisualLayout::Input in;
    in.width = getWidth();
    in.height = getHeight();
    in.cabinet = connection.getCabValue (cabinetId);
    in.microphone = connection.getCabValue (microphoneId);
    in.offAxis = connection.getCabValue (axisId) != 0;
    in.channel = channel;
    in.twoChannelLayout = twoChannelLayout;
    in.twoChannelProduct = traits.cabinetChannels == 2;
    in.oneChannelProduct = traits.cabinetChannels == 1;
    in.buttonOnRight = buttonOnRight;
    // Recomputed on every call, so the button, areas and drawings always match the current values
    // and size.
    layout = CabinetVisualLayout::compute (in);

    randomButton.setBounds (layout.buttonBounds);
    // The dice shows only if the layout leaves room for it and the user's setting, on by default,
    // allows it.
    randomButton.setVisible (layout.buttonAllowed && buttonSettingOn());

    fitPath (cabLineShown, cabLine, layout.cabinetArea, juce::Justification::bottomRight);
    fitPath (cabMaskShown, cabMask, layout.cabinetMaskArea, juce::Justification::bottomRight);
    fitPath (micLineShown, micLine, layout.micArea, juce::Justification::bottomLeft);
    fitPath (micMaskShown, micMask, layout.micArea, juce::Justification::bottomLeft);
    repaint();
}

void TorVanVisual::paint (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (CabinetDrawing::backgroundTop), 0.0f, 0.0f,
                                             juce::Colour (CabinetDrawing::backgroundBottom), 0.0f, height, false));
    g.fillAll();

    g.setColour (juce::Colour (CabinetDrawing::lineColour));
    for (const auto& line : CabinetVisualLayout::floorLines (getWidth(), getHeight(), twoChannelLayout))
        g.drawLine (line, 1.0f);

    // Each mask is filled before its line so the line stays visible; the microphone comes last so
    // it sits in front of the cabinet.
    g.setColour (juce::Colour (CabinetDrawing::maskColour));
    g.fillPath (cabMaskShown);
    g.setColour (juce::Colour (CabinetDrawing::lineColour));
    g.fillPath (cabLineShown);
    g.setColour (juce::Colour (CabinetDrawing::maskColour));
    g.fillPath (micMaskShown);
    g.setColour (juce::Colour (CabinetDrawing::micLineColour));
    g.fillPath (micLineShown);
}
