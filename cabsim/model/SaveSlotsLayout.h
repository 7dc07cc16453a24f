#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the save window's slot chooser puts things: the name row at the top,
// then one column a slot (a third of the width each), each with its caption,
// its slot button at the bottom and one picture area per cabinet channel,
// and the information button at the right of the name row. Plain
// arithmetic on the chooser's size; the framework's rectangle cuts (never
// below 0).
struct SaveSlotsLayout
{
    struct Slot
    {
        juce::Rectangle<int> caption, button;
        juce::Rectangle<int> pictureOne, pictureTwo;   // two stays empty with one channel
    };

    juce::Rectangle<int> name, info;
    std::vector<Slot> slots;

    static SaveSlotsLayout compute (int width, int height, int slotCount, bool twoChannels);

    // Where a channel's cabinet and microphone are drawn inside its picture
    // area, for the stored cabinet, microphone and axis (channel 1 or 2).
    struct Drawing
    {
        juce::Rectangle<int> cabinet, microphone;
    };

    static Drawing drawingIn (juce::Rectangle<int> picture, bool twoChannels, int cabinet, int microphone,
                              bool offAxis);
};
