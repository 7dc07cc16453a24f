/*
 * Builds and runs the start-up splash window. The picture may be decoded ahead on another thread.
 * The window goes on the desktop without taking focus, sized to the picture times scale and
 * centred on the display that holds the main window's centre. broughtToFront marks the first real
 * map, paint notes the first picture drawn after it, and onFrame then posts onShown once.
 * timerCallback deletes the object once displayTime has passed since construction.
 */
#include "app/ui/WendlebrySplashScreen.h"

#include "base/AppFonts.h"
#include "base/Resources.h"
#include "widgets/NativeWindowHints.h"

namespace
{
    constexpr int labelWidth = 250, labelHeight = 30, margin = 30;
}

juce::String WendlebrySplashScreen::versionText (const juce::String& version, juce::Time t)
{
    // With version "1.1.4" and a build time of 16 May 2022 16:19 this gives "v1.1.4 - 16 May 2022
    // 16:19"; getMonthName (true) gives the three-letter month name.
    return "v" + version + " - " + juce::String (t.getDayOfMonth()) + " " + t.getMonthName (true)
         + " " + juce::String (t.getYear()) + " " + t.formatted ("%H:%M");
}

juce::Image WendlebrySplashScreen::loadImage()
{
    return juce::ImageCache::getFromMemory (BinaryData::PellmarchSplashScreen_png,
                                            BinaryData::PellmarchSplashScreen_pngSize);
}

std::future<juce::Image> WendlebrySplashScreen::loadImageAhead()
{
    try
    {
        // std::async throws std::system_error when no thread can be started; the fallback then
        // decodes on the caller's thread and hands back a future that is already ready.
        return std::async (std::launch::async, &loadImage);
    }
    catch (const std::system_error&)
    {
        std::promise<juce::Image> decoded;
        decoded.set_value (loadImage());
        return decoded.get_future();
    }
}

WendlebrySplashScreen::WendlebrySplashScreen (const juce::String& makerAddress, juce::Rectangle<int> mainWindowBounds)
    : WendlebrySplashScreen (loadImage(), makerAddress, mainWindowBounds)
{
}

WendlebrySplashScreen::WendlebrySplashScreen (const juce::Image& splashImage, const juce::String& makerAddress,
                                              juce::Rectangle<int> mainWindowBounds)
    : lookAndFeel (std::make_unique<WendlebryLookAndFeel>()),
      image (splashImage)
{
    setLookAndFeel (lookAndFeel.get());
    // Opaque only when a valid picture fills every pixel; a picture with an alpha channel needs
    // what lies behind it drawn.
    setOpaque (image.isValid() && ! image.hasAlphaChannel());

    creationTime = juce::Time::currentTimeMillis();

    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForPoint (mainWindowBounds.getCentre());
    // When no display holds the main window's centre, the primary display's work area is used.
    const auto area = display != nullptr ? display->userArea : displays.getPrimaryDisplay()->userArea;

    setAlwaysOnTop (true);
    // A 1000 x 600 picture at scale 0.8 gives an 800 x 480 window.
    setSize ((int) ((float) image.getWidth() * scale), (int) ((float) image.getHeight() * scale));
    setCentrePosition (area.getCentre());
    // Put on the desktop hidden, so that the window manager learns before the
    // map that this window takes no keyboard focus: the user stays in the
    // program they are in. Mapped, it is on top of its layer; bringing it to
    // the front through the framework would ask the manager to activate it.
    addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    NativeWindowHints::declineFocus (*this);
    setVisible (true);

    addAndMakeVisible (versionLabel);
    versionLabel.setText (versionText (JUCE_APPLICATION_VERSION_STRING, juce::Time::getCompilationDate()),
                          juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::right);
    versionLabel.setFont (jostMediumFont());

    addAndMakeVisible (addressLabel);
    addressLabel.setText (makerAddress, juce::dontSendNotification);
    addressLabel.setJustificationType (juce::Justification::right);
    addressLabel.setFont (jostMediumFont());
    // Set last, so that raises during addToDesktop and setVisible above are not taken for the map.
    constructed = true;
}

WendlebrySplashScreen::~WendlebrySplashScreen()
{
    // The look-and-feel is detached before it is released, so the component never refers to a
    // destroyed one.
    setLookAndFeel (nullptr);
    lookAndFeel = nullptr;
    image = {};
    stopTimer();
}

void WendlebrySplashScreen::resized()
{
    // Both labels are 250 x 30 and inset 30 px from the right edge: at width 800 they start at x =
    // 520, the version 30 px from the top, the address 30 px from the bottom.
    addressLabel.setBounds (getWidth() - labelWidth - margin, getHeight() - labelHeight - margin,
                            labelWidth, labelHeight);
    versionLabel.setBounds (getWidth() - labelWidth - margin, margin, labelWidth, labelHeight);
}

void WendlebrySplashScreen::broughtToFront()
{
    if (! constructed || mapped)
        return;

    // A picture painted before the map may never have reached the screen.
    mapped = true;
    repaint();
}

void WendlebrySplashScreen::onFrame()
{
    if (! paintedMapped || onShown == nullptr)
        return;

    // std::exchange empties onShown, so it can run only once; callAsync runs it after this frame
    // callback has returned.
    juce::MessageManager::callAsync (std::exchange (onShown, nullptr));
}

void WendlebrySplashScreen::timerCallback()
{
    // Nothing may touch the object after delete this; the timer itself is started from outside.
    if ((double) juce::Time::currentTimeMillis() > (double) creationTime + displayTime.inMilliseconds())
        delete this;
}

void WendlebrySplashScreen::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    // Becomes true only in a paint after the map, and then stays true.
    paintedMapped = paintedMapped || mapped;
}
