/*
 * Draws the icon as a dark rounded card with the logo in white, scaled to fit inside a margin with
 * its proportions kept. drawAll renders one image per entry of sizes, in that order, and pngFiles
 * encodes each image, pairing it with its width.
 */
#include "base/AppIcon.h"

namespace AppIcon
{
    juce::Image draw (const juce::Path& logo, int size)
    {
        // Cleared to transparent, so the corners outside the rounded card stay see-through.
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        const auto bounds = juce::Rectangle<float> ((float) size, (float) size);

        g.setColour (juce::Colour (0xff231f20));
        // The inset is 3% and the corner radius 18% of the size: at 256 px, about 7.7 px and 46
        // px.
        g.fillRoundedRectangle (bounds.reduced ((float) size * 0.03f), (float) size * 0.18f);

        if (! logo.isEmpty())
        {
            g.setColour (juce::Colours::white);
            // The logo fits a box inset 14% per side, keeping its proportions: at 32 px that box
            // is about 23 px square.
            g.fillPath (logo, logo.getTransformToScaleToFit (bounds.reduced ((float) size * 0.14f), true));
        }
        return image;
    }

    std::vector<juce::Image> drawAll (const juce::Path& logo)
    {
        std::vector<juce::Image> images;
        for (auto size : sizes)
            images.push_back (draw (logo, size));
        return images;
    }

    std::vector<std::pair<int, juce::MemoryBlock>> pngFiles (const std::vector<juce::Image>& images)
    {
        std::vector<std::pair<int, juce::MemoryBlock>> files;
        for (const auto& image : images)
        {
            juce::MemoryOutputStream out;
            juce::PNGImageFormat().writeImageToStream (image, out);
            files.emplace_back (image.getWidth(), out.getMemoryBlock());
        }
        return files;
    }
}
