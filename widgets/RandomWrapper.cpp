/*
 * Builds a randomising panel's dice button from a strip of die frames, places it in a top corner,
 * and shows or hides it by the showRandomButtons setting. The constructor registers with the
 * connection and its system list, and the destructor unregisters in the reverse order. Only
 * broadcasts from the system list reach the visibility check.
 */
#include "widgets/RandomWrapper.h"

#include "base/Resources.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/state/AmpConnection.h"

RandomWrapper::RandomWrapper (bool buttonOnRightToUse, AmpConnection& connectionToUse)
    : buttonOnRight (buttonOnRightToUse),
      connection (connectionToUse)
{
    connection.addChangeListener (this);
    connection.getSystemParams().addChangeListener (this);

    // Six frames of a die stacked vertically: the first for rest and hover,
    // the third for a press.
    const auto dice = juce::ImageCache::getFromMemory (BinaryData::dice_png, BinaryData::dice_pngSize);
    // The strip is one die wide, so each frame is a side × side square; with a 60-pixel-wide strip
    // the pressed frame starts at y 120.
    const auto side = dice.getWidth();
    const auto still = dice.getClippedImage ({ 0, 0, side, side });
    const auto rolled = dice.getClippedImage ({ 0, 2 * side, side, side });

    addAndMakeVisible (randomButton);
    randomButton.setImages (false, true, true,
                            still, 1.0f, juce::Colours::transparentBlack,
                            still, 0.7f, juce::Colours::transparentBlack,
                            rolled, 0.7f, juce::Colours::transparentBlack,
                            0.0f);

    // The tooltip is chosen once, from the connection's family at construction.
    randomButton.setTooltip (connection.isCabSimFamily() ? UiStrings::randomCabMic : UiStrings::randomSelection);
}

RandomWrapper::~RandomWrapper()
{
    connection.getSystemParams().removeChangeListener (this);
    connection.removeChangeListener (this);
}

void RandomWrapper::resized()
{
    // A 30-pixel button at width - 50 ends 20 pixels from the right edge, mirroring the 20-pixel
    // margin on the left.
    randomButton.setBounds (buttonOnRight ? getWidth() - 50 : 20, 10, 30, 30);
}

void RandomWrapper::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The connection's own broadcasts are received too, but they are filtered out here.
    if (source != &connection.getSystemParams())
        return;

    randomButton.setVisible (currentSettingFlag (SettingsKeys::showRandomButtons, true));
}
