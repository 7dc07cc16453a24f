#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// Base of the panels that offer a dice button to randomise their values. It
// owns that button, puts it in a top corner, and shows it while the setting
// showRandomButtons is on. The subclass attaches the button's click action,
// and calls resized and changeListenerCallback of this class from its own.
class RandomWrapper : public juce::Component,
                      public juce::ChangeListener
{
public:
    // Listens to the connection and to its system list until destroyed.
    RandomWrapper (bool buttonOnRight, AmpConnection& connection);
    ~RandomWrapper() override;

    // The button at (width - 50, 10) on the right, else at (20, 10), 30 x 30.
    void resized() override;

    // A broadcast of the system list shows or hides the button by the
    // setting; the connection's own broadcasts change nothing here.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::ImageButton randomButton;
    const bool buttonOnRight;

protected:
    AmpConnection& connection;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomWrapper)
};
