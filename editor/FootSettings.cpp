/*
 * Lets the user choose what each of the footcontroller's four switches does. Every box lists the
 * same nine functions, and the first two add looper mode as a tenth. Switches 1 and 2 share one
 * system byte and switches 3 and 4 another: FootSwitchPacking unpacks a byte into the two boxes'
 * indices, and afterChoice merges one new choice into the byte the device holds. Bindings show
 * each pair's byte on construction and again at each report. comboBoxChanged computes the new
 * byte, shows it in both boxes, then sends it.
 */
#include "editor/FootSettings.h"

#include "base/AppFonts.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "editor/model/FootSwitchPacking.h"

#include <tuple>

namespace
{
    using Packing = FootSwitchPacking;

    // This order fixes each function's item index (0 to 8) in every box, and that index is what
    // showPair and afterChoice exchange with the device.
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
        // For example, index 9 selects looper mode on switch 1, but leaves switch 3, which has
        // only nine items, showing nothing.
        if (index >= 0 && index < box.getNumItems())
            box.setSelectedItemIndex (index, juce::dontSendNotification);
        else
            box.setSelectedId (0, juce::dontSendNotification);
    }

    void showPair (juce::ComboBox& high, juce::ComboBox& low, int value)
    {
        // The byte is split into the index shown in the first box and the index shown in the
        // second.
        const auto [first, second] = FootSwitchPacking::unpack (value);
        showIndex (high, first);
        showIndex (low, second);

        // The first box stands partly left of the panel (its place comes from
        // the panel's own x), and a box's own repaint stops at the panel's
        // edge, which left part of the earlier entry on the screen: the
        // panel's parent repaints where each box stands.
        for (auto* box : { &high, &low })
        {
            // Before the panel is placed in a window there is no parent to repaint, and only the
            // box's own state changes.
            auto* panel = box->getParentComponent();
            auto* window = panel != nullptr ? panel->getParentComponent() : nullptr;
            if (window != nullptr)
                window->repaint (box->getBounds() + panel->getPosition());
        }
    }
}

FootSettings::FootSettings (AmpConnection& connectionToUse)
    : connection (connectionToUse)
{
    // If the image cannot be decoded, it stays invalid and paint draws only the text.
    picture = juce::ImageCache::getFromMemory (BinaryData::TesselFootController_png, BinaryData::TesselFootController_pngSize);

    // Unclipped painting lets paint draw the picture and text at negative x, left of the panel's
    // own bounds.
    setPaintingIsUnclipped (true);
    juce::ComboBox* boxes[] = { &switchBox1, &switchBox2, &switchBox3, &switchBox4 };
    for (int b = 0; b < 4; ++b)
    {
        auto& box = *boxes[b];
        addAndMakeVisible (box);
        box.setName ("switch " + juce::String (b + 1));
        box.setSize (boxWidth, boxHeight);
        box.addListener (this);
        // Item IDs start at 1 because a ComboBox reserves ID 0 for "nothing selected".
        int id = 1;
        for (const auto& text : switchFunctions())
            box.addItem (TRANS (text), id++);
        // Only switches 1 and 2 can hold looper mode, as their tenth item (ID 10).
        if (b < 2)
            box.addItem (TRANS (UiStrings::looperMode), id);
    }

    // Each pair's two boxes show its byte, now and at each report of it.
    for (auto [id, high, low] : { std::make_tuple (Packing::firstPairId, &switchBox1, &switchBox2),
                                  std::make_tuple (Packing::secondPairId, &switchBox3, &switchBox4) })
        bindings.value (connection.getSystemParams(), id, [high = high, low = low] (unsigned char v) { showPair (*high, *low, v); });
    // Pushes the device's current bytes into the boxes right away, rather than waiting for the
    // next report.
    bindings.showAll();

    setSize (panelWidth, panelHeight);
}

FootSettings::~FootSettings() = default;

void FootSettings::comboBoxChanged (juce::ComboBox* box)
{
    // Without an identified model nothing is sent, and the box keeps the user's selection.
    if (connection.getModelRecord() == nullptr)
        return;

    const bool firstPair = box == &switchBox1 || box == &switchBox2;
    if (! firstPair && box != &switchBox3 && box != &switchBox4)
        return;

    const int id = firstPair ? Packing::firstPairId : Packing::secondPairId;
    // The other switch of the pair keeps the value the device holds. The flag tells afterChoice
    // whether the changed box is the first of its pair.
    const int value = Packing::afterChoice (id, connection.getSystemValue (id), box == &switchBox1 || box == &switchBox3,
                                            box->getSelectedItemIndex());
    // Showing the merged byte again keeps both boxes on exactly what is sent.
    showPair (firstPair ? switchBox1 : switchBox3, firstPair ? switchBox2 : switchBox4, value);
    connection.setSystemParameter (id, (unsigned char) value);
}

void FootSettings::resized()
{
    const int y = 265;
    // Positions come from the panel's own x in its parent. With getX() at 60, the boxes start at x
    // 5, 175, 480 and 660, each 150 wide.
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
        // The picture is drawn from x -55 within an 820-wide area the panel's height, left-aligned
        // and centred vertically. It is only ever shrunk to fit, never enlarged.
        g.drawImageWithin (picture, -55, 10, 820, getHeight(),
                           juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid | juce::RectanglePlacement::onlyReduceInSize);
    }

    g.setColour (juce::Colours::white);
    g.setFont (jostBookFont());
    // The explanation starts at x -60 on baseline 10 and wraps within 820 pixels.
    g.drawMultiLineText (TRANS (UiStrings::customiseFootController), -60, 10, 820, juce::Justification::left);
}
