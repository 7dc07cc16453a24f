#include "app/ui/model/MainWindowGeometry.h"

#include "device/state/ProductRules.h"

#include <cstdlib>

namespace
{
    struct ProductLimits
    {
        double minWidth, minHeight, maxWidth, maxHeight;
    };

    bool limitsOf (int productId, bool showPatchesPanel, ProductLimits& out) noexcept
    {
        const double panel = showPatchesPanel ? MainWindowGeometry::patchesPanelWidth : 0;

        const auto traits = ProductRules::traits (productId);

        if (traits.isAmplifier)
            out = { 1250, 700, 2500, 1400 };
        else if (traits.isBoard)
            out = { 900, 700, 1800, 1400 };
        else if (traits.hasCabinetEditor)
            out = { (traits.cabinetChannels == 1 ? 525 : 700) + panel, 693, 1880 + panel, 1520 };
        else
            return false;

        return true;
    }
}

bool MainWindowGeometry::hasOwnLimits (int productId) noexcept
{
    ProductLimits unused;
    return limitsOf (productId, false, unused);
}

MainWindowGeometry::SizeLimits MainWindowGeometry::sizeLimitsFor (int productId, bool showPatchesPanel,
                                                                  juce::Rectangle<int> workArea,
                                                                  const SizeLimits& previous)
{
    auto result = previous;
    result.workArea = workArea;

    ProductLimits limits;
    if (! limitsOf (productId, showPatchesPanel, limits))
        return result;

    const auto w = (double) workArea.getWidth();
    const auto h = (double) workArea.getHeight();
    result.minWidth  = (int) juce::jmin (limits.minWidth, w);
    result.minHeight = (int) juce::jmin (limits.minHeight, h);
    result.maxWidth  = (int) juce::jmin (limits.maxWidth, w);
    result.maxHeight = (int) juce::jmin (limits.maxHeight, h);
    return result;
}

int MainWindowGeometry::widthForPatchesPanel (int currentWidth, bool panelShownNow, bool show) noexcept
{
    if (show == panelShownNow)
        return currentWidth;

    return show ? currentWidth + patchesPanelWidth
                : currentWidth - patchesPanelWidth;
}

double MainWindowGeometry::aspectRatio (int contentWidth, int contentHeight,
                                        int frameLeftRight, int frameTopBottom) noexcept
{
    const auto height = contentHeight + frameTopBottom;
    if (height <= 0)
        return 0.0;

    return (double) (contentWidth + frameLeftRight) / (double) height;
}

bool MainWindowGeometry::keepsRatio (int contentWidth, int contentHeight,
                                     int frameLeftRight, int frameTopBottom, double ratio) noexcept
{
    if (ratio <= 0.0)
        return true;

    const auto width = contentWidth + frameLeftRight;
    const auto height = contentHeight + frameTopBottom;
    if (width <= 0 || height <= 0)
        return true;

    return std::abs (juce::roundToInt (width / ratio) - height) <= 1
        || std::abs (juce::roundToInt (height * ratio) - width) <= 1;
}

juce::Rectangle<int> MainWindowGeometry::initialBounds (juce::Rectangle<int> displayArea) noexcept
{
    return juce::Rectangle<int> (initialWidth, initialHeight)
               .withCentre (displayArea.getCentre())
               .translated (0, 15);
}

juce::Rectangle<int> MainWindowGeometry::openingBounds (juce::Rectangle<int> displayArea,
                                                       const juce::String& storedState)
{
    // Read as the framework reads the state when it restores the window.
    juce::StringArray tokens;
    tokens.addTokens (storedState, false);
    tokens.removeEmptyStrings();
    tokens.trim();

    const int first = tokens[0].startsWithIgnoreCase ("fs") ? 1 : 0;
    if (tokens.size() >= first + 4)
    {
        const juce::Rectangle<int> stored (tokens[first].getIntValue(), tokens[first + 1].getIntValue(),
                                           tokens[first + 2].getIntValue(), tokens[first + 3].getIntValue());
        if (! stored.isEmpty())
            return stored;
    }

    return initialBounds (displayArea);
}
