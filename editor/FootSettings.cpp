#include "editor/FootSettings.h"

#include "base/AppFonts.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "editor/model/FootSwitchPacking.h"

namespace
{
    using Packing = FootSwitchPacking;

    const juce::StringArray& switchFunctions()
    {
        static const juce::StringArray list { UiStrings::modulationToggle, UiStrings::delayToggle, UiStrings::reverbToggle,
                                              UiStrings::allEffectsToggle, UiStrings::modulationTapTempo, UiStrings::delayTapTempo,
                                              UiStrings::bfsToggle, UiStrings::noiseGateToggle, UiStrings::effectsLoopToggle };
        return list;
    }

    // Silently selects the item at an index; where there is no item the box
    // shows nothing.
    void showIndex (juce::ComboBox& box, int index)
    {
        if (index >= 0 && index < box.getNumItems())
            box.setSelectedItemIndex (index, juce::dontSendNotification);
        else
            box.setSelectedId (0, juce::dontSendNotification);
    }
}

FootSettings::FootSettings (AmpConnection& connectionToUse)
    : connection (connectionToUse)
{
    picture = juce::ImageCache::getFromMemory (BinaryData::TesselFootController_png, BinaryData::TesselFootController_pngSize);

    setPaintingIsUnclipped (true);
    juce::ComboBox* boxes[] = { &switchBox1, &switchBox2, &switchBox3, &switchBox4 };
    for (int b = 0; b < 4; ++b)
    {
        auto& box = *boxes[b];
        addAndMakeVisible (box);
        box.setSize (boxWidth, boxHeight);
        box.addListener (this);
        int id = 1;
        for (const auto& text : switchFunctions())
            box.addItem (TRANS (text), id++);
        if (b < 2)
            box.addItem (TRANS (UiStrings::looperMode), id);
    }

    const auto [first, second] = Packing::unpack (connection.getSystemValue (Packing::firstPairId));
    const auto [third, fourth] = Packing::unpack (connection.getSystemValue (Packing::secondPairId));
    showIndex (switchBox1, first);
    showIndex (switchBox2, second);
    showIndex (switchBox3, third);
    showIndex (switchBox4, fourth);

    setSize (panelWidth, panelHeight);
}

FootSettings::~FootSettings() = default;

void FootSettings::comboBoxChanged (juce::ComboBox* box)
{
    if (connection.getModelRecord() == nullptr)
        return;

    if (box == &switchBox1 || box == &switchBox2)
    {
        const auto [first, second] = Packing::afterFirstPairChange (box == &switchBox1, switchBox1.getSelectedItemIndex(),
                                                                    switchBox2.getSelectedItemIndex());
        showIndex (switchBox1, first);
        showIndex (switchBox2, second);
        sendPair (Packing::firstPairId, switchBox1, switchBox2);
    }
    else if (box == &switchBox3 || box == &switchBox4)
    {
        sendPair (Packing::secondPairId, switchBox3, switchBox4);
    }
}

void FootSettings::sendPair (int parameterId, juce::ComboBox& high, juce::ComboBox& low)
{
    connection.setSystemParameter (parameterId, (unsigned char) Packing::pack (high.getSelectedItemIndex(), low.getSelectedItemIndex()));
}

void FootSettings::resized()
{
    const int y = 265;
    switchBox1.setTopLeftPosition (getX() - 55, y);
    switchBox2.setTopLeftPosition (switchBox1.getRight() + 20, y);
    switchBox3.setTopLeftPosition (switchBox2.getRight() + 155, y);
    switchBox4.setTopLeftPosition (switchBox3.getRight() + 30, y);
}

void FootSettings::paint (juce::Graphics& g)
{
    if (picture.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageWithin (picture, -55, 10, 820, getHeight(),
                           juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid | juce::RectanglePlacement::onlyReduceInSize);
    }

    g.setColour (juce::Colours::white);
    g.setFont (jostBookFont());
    g.drawMultiLineText (TRANS (UiStrings::customiseFootController), -60, 10, 820, juce::Justification::left);
}
