#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

// Looks at a few pixels of a component drawn into an image, for tests that
// check where a style puts its colours without comparing whole images.
namespace PixelProbe
{
    inline juce::Image snapshot (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    // Mostly red: the accent colour, or a blend of it over the dark surface.
    inline bool isReddish (juce::Colour c)
    {
        return c.getAlpha() > 0x40 && c.getRed() > 0x60 && c.getRed() > 2 * c.getGreen() + 0x20;
    }

    inline bool isWhitish (juce::Colour c, int minAlpha = 0x80)
    {
        return c.getAlpha() >= minAlpha && c.getRed() > 0xc0 && c.getGreen() > 0xc0 && c.getBlue() > 0xc0;
    }

    inline bool isNear (juce::Colour c, juce::Colour expected, int tolerance = 12)
    {
        return std::abs (c.getRed() - expected.getRed()) <= tolerance
            && std::abs (c.getGreen() - expected.getGreen()) <= tolerance
            && std::abs (c.getBlue() - expected.getBlue()) <= tolerance
            && std::abs (c.getAlpha() - expected.getAlpha()) <= tolerance;
    }

    // True when a pixel on a band of radii around the centre, between two
    // angles (clockwise from twelve o'clock), passes the test.
    inline bool anyOnArc (const juce::Image& image, juce::Point<float> centre, float radius,
                          float fromAngle, float toAngle, const std::function<bool (juce::Colour)>& test)
    {
        const auto steps = 200;
        for (int i = 0; i <= steps; ++i)
        {
            const auto a = fromAngle + (toAngle - fromAngle) * (float) i / (float) steps;
            for (float r = radius - 1.5f; r <= radius + 1.5f; r += 0.5f)
            {
                const auto x = (int) std::floor (centre.x + r * std::sin (a));
                const auto y = (int) std::floor (centre.y - r * std::cos (a));
                if (test (image.getPixelAt (x, y)))
                    return true;
            }
        }
        return false;
    }

    // The lightest grey level drawn inside the area: each pixel's darkest
    // channel, weighted by its opacity (white 255, the dark grey 0x57, an
    // untouched transparent pixel 0).
    inline int lightestIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        int lightest = 0;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                const int level = juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) * c.getAlpha() / 255;
                lightest = juce::jmax (lightest, level);
            }
        return lightest;
    }

    // Writes the picture as a PNG file, replacing what was there. False when
    // the file could not be opened or the picture not encoded.
    inline bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // The folder pictures for a person to look at go to: PELLMARCH_SHOTS_DIR
    // when that is set, else "shots" beside the test binary.
    inline juce::File shotsFolder()
    {
        const auto dir = juce::SystemStats::getEnvironmentVariable ("PELLMARCH_SHOTS_DIR", {});
        return dir.isNotEmpty() ? juce::File (dir)
                                : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                      .getParentDirectory().getChildFile ("shots");
    }

    // Keeps the picture as a PNG of that name in the shots folder, for a
    // person to look at. True when it was written.
    inline bool keep (const juce::Image& image, const juce::String& name)
    {
        return writePng (image, shotsFolder().getChildFile (name));
    }

    inline bool anyInArea (const juce::Image& image, juce::Rectangle<int> area,
                           const std::function<bool (juce::Colour)>& test)
    {
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (test (image.getPixelAt (x, y)))
                    return true;
        return false;
    }
}
