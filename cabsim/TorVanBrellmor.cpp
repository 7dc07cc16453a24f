/*
 * Builds the one-channel cabinet view, stacks its sections and reacts to three broadcasters
 * through the bindings. A connection message resets the picture and the power amp. A cabinet-list
 * message only lays out again. A system-list message decides from the dismiss cross, the master EQ
 * button and the equaliser's visibility whether the equaliser slides in, slides out or stays.
 * resized and showEqualiser compute the same top-band height, so a slide ends where the layout
 * would put it.
 */
#include "cabsim/TorVanBrellmor.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "cabsim/model/EqualiserChoice.h"
#include "device/state/AmpConnection.h"

TorVanBrellmor::TorVanBrellmor (AmpConnection& c)
    : connection (c),
      visual (c, 1, false, true),
      powerAmp (c),
      cab (c, TRANS (inCapitals (UiStrings::cabOne)), 1, false),
      room (c, TRANS (inCapitals (UiStrings::room))),
      master (c, TRANS (inCapitals (UiStrings::master))),
      equaliser (c)
{
    // Back to front.
    for (juce::Component* child : std::initializer_list<juce::Component*> { &powerAmp, &cab, &room, &master, &visual,
                                                                            &equaliser })
        addAndMakeVisible (child);

    // Each handler runs when changeListenerCallback hands the bindings a message from that
    // broadcaster; a cabinet-list change can only alter sizes, so it just lays out and repaints.
    bindings.onChange (connection, [this] { followConnection(); });
    bindings.onChange (connection.getCabinetParams(), [this] { resized(); repaint(); });
    bindings.onChange (connection.getSystemParams(), [this] { followSettings(); });

    // Starts hidden and set to the master channel, the only channel this product's equaliser
    // serves; followConnection hides it again on every connection message.
    equaliser.setVisible (false);
    equaliser.setChannel (EqualiserModel::masterChannel);
}

TorVanBrellmor::~TorVanBrellmor() = default;

void TorVanBrellmor::resized()
{
    // With H = 600: topH = 180, rest = 420, ampH = 105 and gap = 5, so the power amp is 100 px
    // high from y = 180 and the strips are 315 px high from y = 285.
    const auto W = getWidth(), H = getHeight();
    const auto topH = juce::jmin (H, (int) (topShare * H));
    const auto rest = H - topH;
    const auto ampH = juce::jmin (rest, (int) (0.25 * rest));
    const auto gap = juce::jmin (ampH, (int) (0.05 * ampH));

    visual.setBounds (0, 0, W, topH);
    equaliser.setBounds (0, 0, W, topH);
    powerAmp.setBounds (0, topH, W, ampH - gap);

    juce::Rectangle<int> band (0, topH + ampH, W, rest - ampH);
    // Each strip gets a whole third of the width; with W = 901 each is 300 wide and the last pixel
    // column stays uncovered.
    const auto t = W / 3;
    for (auto* strip : { (juce::Component*) &cab, (juce::Component*) &room, (juce::Component*) &master })
        strip->setBounds (band.removeFromLeft (t));
}

void TorVanBrellmor::paint (juce::Graphics& g)
{
    // The 2 px divider uses the untruncated topShare height, so it can lie up to a pixel below
    // topH.
    const auto y = (float) (topShare * getHeight());
    g.setColour (juce::Colour (0xffffffff));
    g.drawLine (0.0f, y, (float) getWidth(), y, 2.0f);
}

void TorVanBrellmor::followConnection()
{
    // The power amp's selectors get the current variant, the picture goes to its one-channel
    // layout, and an open equaliser is hidden at once, without sliding.
    powerAmp.setVisible (true);
    powerAmp.handVariantToSelectors();
    visual.setTwoChannelLayout (false);
    equaliser.setVisible (false);

    resized();
    repaint();
}

void TorVanBrellmor::followSettings()
{
    using Choice = EqualiserChoice::OneChannel;
    // A dismiss means the cross was pressed: the picture comes back, the cross and the master EQ
    // button are reset silently so nothing is sent back, and the equaliser slides out.
    switch (EqualiserChoice::oneChannel (equaliser.isDismissOn(), master.isEqButtonOn(), equaliser.isVisible()))
    {
        case Choice::dismiss:
            visual.setVisible (true);
            equaliser.resetDismiss();
            master.eqButton.setToggleState (false, juce::dontSendNotification);
            showEqualiser (false);
            break;
        case Choice::keep:  break;
        case Choice::open:  showEqualiser (true); break;
        case Choice::close: showEqualiser (false); break;
    }

    resized();
    repaint();
}

void TorVanBrellmor::showEqualiser (bool show)
{
    const auto W = getWidth(), H = getHeight();
    const auto topH = juce::jmin (H, (int) (topShare * H));
    auto& animator = juce::Desktop::getInstance().getAnimator();

    // Opening: it is first placed above the view at y = 0.4 (topH - H), which is -168 for H = 600,
    // then slides to the top band while fading in, easing from full speed to rest.
    if (show)
    {
        // The picture is hidden before the slide starts, so only the equaliser shows in the band.
        visual.setVisible (false);
        equaliser.setBounds (0, (int) (0.4 * (topH - H)), W, topH);
        animator.animateComponent (&equaliser, { 0, 0, W, topH }, 1.0f, slideMs, true, 1.0, 0.0);
    }
    else
    {
        // Closing: it slides to y = -0.4 H (-240 for H = 600) while fading to alpha 0; the picture
        // is shown at once, under the moving equaliser.
        animator.animateComponent (&equaliser, { 0, -(int) (0.4 * H), W, topH }, 0.0f, slideMs, true, 1.0, 0.0);
        visual.setVisible (true);
    }
}
