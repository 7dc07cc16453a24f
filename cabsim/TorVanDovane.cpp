/*
 * Builds the two-channel view and keeps it in step with the device. Each bound handler first
 * checks that the connected product has two cabinet channels, so this view stays idle while the
 * pedal is connected. A connection message shows both pictures and the second cabinet strip, reads
 * the room width back and selects the slot again. A system-list message asks EqualiserChoice which
 * channel, if any, the equaliser should serve, then calls showEqualiser. resized places the
 * equaliser from the EQ buttons' state, so a layout pass agrees with the last slide.
 */
#include "cabsim/TorVanDovane.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "device/state/CabinetValues.h"
#include "cabsim/model/EqualiserChoice.h"
#include "device/state/AmpConnection.h"

TorVanDovane::TorVanDovane (AmpConnection& c)
    : connection (c),
      visualOne (c, 1, false, true),
      visualTwo (c, 2, true, false),
      cabOne (c, TRANS (inCapitals (UiStrings::cabOne)), 1, true),
      cabTwo (c, TRANS (inCapitals (UiStrings::cabTwo)), 2, true),
      master (c, TRANS (inCapitals (UiStrings::master))),
      room (c, TRANS (inCapitals (UiStrings::room))),
      equaliser (c)
{
    // Only the two-channel product's view follows these.
    const auto twoChannels = [this] { return connection.getTraits().cabinetChannels == 2; };
    // The channel check runs at each message rather than once at construction, because the
    // connected product can change while this view exists.
    bindings.onChange (connection, [this, twoChannels] { if (twoChannels()) followConnection(); });
    bindings.onChange (connection.getCabinetParams(), [this, twoChannels] { if (twoChannels()) { resized(); repaint(); } });
    bindings.onChange (connection.getSystemParams(), [this, twoChannels] { if (twoChannels()) followSettings(); });

    // Back to front.
    for (juce::Component* child : std::initializer_list<juce::Component*> { &cabOne, &cabTwo, &room, &master,
                                                                            &equaliser, &visualOne, &visualTwo })
        addAndMakeVisible (child);
    // Added, then hidden until an EQ button opens it; the pictures, added after it and so in front
    // of it, are hidden whenever it shows.
    equaliser.setVisible (false);
}

TorVanDovane::~TorVanDovane() = default;

void TorVanDovane::resized()
{
    // With W = 800 and H = 800: topH = 300, stripH = 500 and halfW = 400; a closed equaliser sits
    // at y = -200, and the four strips are 200 wide from y = 300.
    const auto W = getWidth(), H = getHeight();
    const auto topH = juce::jmin (H, (int) (topShare * H));
    const auto stripH = H - topH;
    const auto halfW = juce::jmin (W, (int) (0.5 * W));

    // Parked above the view while no EQ button is on.
    const bool anyEqOn = cabOne.isEqButtonOn() || cabTwo.isEqButtonOn() || master.isEqButtonOn();
    equaliser.setBounds (0, anyEqOn ? 0 : -(int) (0.4 * stripH), W, topH);

    visualOne.setBounds (0, 0, halfW, topH);

    // The second picture is the first one's mirror image on the right half.
    visualTwo.setTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated ((float) (W - 1), 0.0f));
    // The mirror maps x to W - 1 - x, so bounds from x = -1 with width halfW + 2 cover the right
    // half; with W = 800 that is x = 398 to 800, a pixel or two past each edge.
    visualTwo.setBounds (-1, 0, halfW + 2, topH);

    juce::Rectangle<int> band (0, topH, W, stripH);
    const auto q = W / 4;
    for (auto* strip : { (juce::Component*) &cabOne, (juce::Component*) &cabTwo, (juce::Component*) &room,
                         (juce::Component*) &master })
        strip->setBounds (band.removeFromLeft (q));

    // Repaints as well, because the divider's position follows the height.
    repaint();
}

void TorVanDovane::paint (juce::Graphics& g)
{
    // The 2 px divider is drawn at the untruncated topShare height, under the pictures' lower
    // edge.
    const auto y = (float) (topShare * getHeight());
    g.setColour (juce::Colour (0xffffffff));
    g.drawLine (0.0f, y, (float) getWidth(), y, 2.0f);
}

void TorVanDovane::followConnection()
{
    // The equaliser is hidden at once, without sliding; both pictures return, and the first one
    // switches to its two-channel layout.
    equaliser.setVisible (false);
    visualOne.setVisible (true);
    visualTwo.setVisible (true);
    visualOne.setTwoChannelLayout (true);
    cabTwo.setVisible (true);
    // The device's value: shown, not sent back.
    room.widthSelector.setSelectedId (connection.getCabValue (CabParam::roomWidth.id) + 1, juce::dontSendNotification);

    // Without an identified model there is no slot to select again.
    if (connection.getModelRecord() != nullptr)
        connection.selectPatch (connection.isLocalPatchActive() ? 0 : connection.getCurrentSlot());

    resized();
    repaint();
}

void TorVanDovane::followSettings()
{
    // An empty result leaves the buttons and the equaliser as they are. Otherwise the result
    // carries the three button states, the channel to serve and whether to clear the cross.
    const auto choice = EqualiserChoice::twoChannel (equaliser.isDismissOn(), cabOne.isEqButtonOn(), cabTwo.isEqButtonOn(),
                                                     master.isEqButtonOn(), equaliser.getChannel(),
                                                     equaliser.isVisible());
    if (choice)
    {
        showEqualiser (choice->cabOne, choice->cabTwo, choice->master, choice->channel);
        // The cross is cleared silently after the slide starts, so it is ready for the next
        // opening.
        if (choice->resetDismiss)
            equaliser.resetDismiss();
    }

    resized();
    repaint();
}

void TorVanDovane::showEqualiser (bool cabOneOn, bool cabTwoOn, bool masterOn, int channel)
{
    // Open when any of the three buttons is on; with all three off the equaliser closes, even if
    // channel is not 0.
    const bool open = cabOneOn || cabTwoOn || masterOn;

    // setChannel also gives the equaliser the title for that channel.
    equaliser.setChannel (channel);
    cabOne.eqButton.setToggleState (cabOneOn, juce::dontSendNotification);
    cabTwo.eqButton.setToggleState (cabTwoOn, juce::dontSendNotification);
    master.eqButton.setToggleState (masterOn, juce::dontSendNotification);

    // Visibility changes at once; only position and alpha are animated, over slideMs, easing from
    // full speed to rest.
    equaliser.setVisible (open);
    visualOne.setVisible (! open);
    visualTwo.setVisible (! open);

    // Over the pictures when open, parked above the view when closed.
    const auto H = getHeight();
    // The target height is the same top band that resized uses; when closed, the equaliser goes to
    // y = -0.4 H.
    const juce::Rectangle<int> target (0, open ? 0 : -(int) (0.4 * H), getWidth(), juce::jmin (H, (int) (topShare * H)));
    juce::Desktop::getInstance().getAnimator().animateComponent (&equaliser, target, open ? 1.0f : 0.0f, slideMs, true,
                                                                  1.0, 0.0);
}
