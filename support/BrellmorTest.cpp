/*
 * Builds the one-channel factory test screen from controls it owns. The device's captions and
 * values sit in three rows. Three switch indicators form a radio group the user cannot click, and
 * a toggle button writes the test-mode cabinet parameter. A shared layout function places
 * everything, sized by the model's patch count.
 */
#include "support/BrellmorTest.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "support/model/TestScreenLayout.h"

namespace
{
    // Caption texts are translated first and then put in capitals, in the medium font and
    // right-aligned against their value column.
    void makeCaption (juce::Label& label, const juce::String& text)
    {
        label.setText (inCapitals (TRANS (text)), juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centredRight);
        label.setFont (jostMediumFont());
    }
}

BrellmorTest::BrellmorTest (AmpConnection& c)
    : connection (c)
{
    for (size_t i = 0; i < switchIndicators.size(); ++i)
    {
        auto& indicator = switchIndicators[i];
        indicator.setButtonText ("Switch Position " + juce::String ((int) i));
        indicator.setClickingTogglesState (true);
        // The shared radio group keeps at most one indicator on. Since the buttons ignore the
        // mouse, only code changes their state.
        indicator.setRadioGroupId (1);
        indicator.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (indicator);
    }

    makeCaption (captions[0], UiStrings::range);
    makeCaption (captions[1], UiStrings::model);
    makeCaption (captions[2], UiStrings::version);
    for (size_t i = 0; i < captions.size(); ++i)
    {
        values[i].setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (captions[i]);
        addAndMakeVisible (values[i]);
    }

    testModeButton.setClickingTogglesState (true);
    addAndMakeVisible (testModeButton);

    // Every listener added here is removed in the destructor.
    connection.addChangeListener (this);
    connection.getCabinetParams().addChangeListener (this);
    connection.getPatchList().addChangeListener (this);

    testModeButton.onClick = [this]
    {
        // The toggle state has already flipped when onClick runs, so the device receives the new
        // state as 1 or 0.
        connection.setCabParameter (testModeCabParameter, testModeButton.getToggleState() ? 1 : 0);
    };

    // The model's patch count decides how many indicators are cleared, with notification, and the
    // array size caps it. A count of 3 clears indicators 0 and 1. Indicator 0 is then switched on
    // without notification.
    if (auto* model = connection.getModelRecord())
        for (int i = 0; i <= model->patchCount - 2 && i < (int) switchIndicators.size(); ++i)
            switchIndicators[(size_t) i].setToggleState (false, juce::sendNotification);
    switchIndicators[0].setToggleState (true, juce::dontSendNotification);

    setSize (600, 800);
}

BrellmorTest::~BrellmorTest()
{
    connection.removeChangeListener (this);
    connection.getCabinetParams().removeChangeListener (this);
    connection.getPatchList().removeChangeListener (this);
}

int BrellmorTest::indicatorCount() const
{
    auto* model = connection.getModelRecord();
    // With no model record the count is 0, and that is passed on to the layout.
    return model != nullptr ? model->patchCount : 0;
}

void BrellmorTest::resized()
{
    const auto l = TestScreenLayout::oneChannel (getWidth(), getHeight(), indicatorCount());

    for (size_t i = 0; i < l.rows.size(); ++i)
    {
        captions[i].setBounds (l.rows[i].caption);
        values[i].setBounds (l.rows[i].value);
    }

    testModeButton.setBounds (l.testMode);

    for (size_t i = 0; i < switchIndicators.size(); ++i)
        switchIndicators[i].setBounds (l.indicators[i]);
}
