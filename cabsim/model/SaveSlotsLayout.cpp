/*
 * Lays out the save-slot page: a name row with an info button at its right, then one column per
 * slot, a third of the width each. Each column holds a caption, a picture area and a bottom bar.
 * drawingIn then places the cabinet and microphone drawings inside one picture area.
 */
#include "cabsim/model/SaveSlotsLayout.h"

#include "cabsim/model/CabinetDrawing.h"

SaveSlotsLayout SaveSlotsLayout::compute (int width, int height, int slotCount, bool twoChannels)
{
    const int w = juce::jmax (0, width);
    const int h = juce::jmax (0, height);

    SaveSlotsLayout layout;
    const int top = juce::jmin (h, 10);
    const int nameRow = juce::jmin (h - top, 50);
    const int rest = h - top - nameRow;
    // For example, h 300 gives top 10, a name row of 50, rest 240 and tiles 210 high.
    const int tileH = rest - juce::jmin (rest, 30);   // the bottom 30 stay free

    layout.name = { 150, top + 10, juce::jmax (0, w - 300), juce::jmax (0, nameRow - 20) };

    const int infoSide = juce::jmin (w, 30);
    layout.info = { w - infoSide + 5, top + 5, juce::jmax (0, infoSide - 10), juce::jmax (0, nameRow - 10) };

    juce::Rectangle<int> columns (0, top + nameRow, w, tileH);
    for (int i = 0; i < slotCount; ++i)
    {
        const auto column = columns.removeFromLeft (w / 3);
        auto tile = juce::Rectangle<int> (column.getX() + 10, top + nameRow + 10,
                                          juce::jmax (0, column.getWidth() - 20), juce::jmax (0, tileH - 20));
        Slot slot;

        slot.caption = tile.removeFromTop (30);

        // A bar 40 high whose bottom is 10 above the tile's, 10 in from its sides.
        const int l = juce::jmax (0, tile.getHeight() - 20);
        // With tiles 210 high, the tile is 190 after its margins and 160 below the caption. Then l
        // is 140 and b is 40, so the button spans tile y+110 to y+150, ten above the bottom.
        const int b = juce::jmin (l, 40);
        slot.button = { tile.getX() + 10, tile.getY() + l - b + 10, juce::jmax (0, tile.getWidth() - 20), b };

        const int x = tile.getX(), y = tile.getY(), tw = tile.getWidth(), th = tile.getHeight();
        if (twoChannels)
        {
            // With th 160, half is 80: picture one spans y-10 to y+30, and picture two spans y+50
            // to y+90.
            const int half = juce::jmin (th, (int) (0.5 * th));
            slot.pictureOne = { x, y - 10, tw, juce::jmax (0, half - 40) };
            slot.pictureTwo = { x, y + half - 30, tw, juce::jmax (0, th - half - 40) };
        }
        else
        {
            slot.pictureOne = { x, y, tw, juce::jmax (0, th - 80) };
        }

        layout.slots.push_back (slot);
    }

    return layout;
}

SaveSlotsLayout::Drawing SaveSlotsLayout::drawingIn (juce::Rectangle<int> picture, bool twoChannels, int cabinet,
                                                     int microphone, bool offAxis)
{
    const double f1 = twoChannels ? 0.475 : 0.625;
    const double f2 = twoChannels ? 0.3125 : 0.5;
    const int x = picture.getX(), y = picture.getY(), w = picture.getWidth(), h = picture.getHeight();

    auto cabinetArea = CabinetDrawing::getCabinetDrawArea (cabinet, picture.toFloat());
    if (! twoChannels)
        cabinetArea.setTop (juce::jmin (cabinetArea.getY() + 20.0f, cabinetArea.getBottom()));

    // The microphone area starts f1 of the height down and loses f2 of the width. For example, a
    // 160-high two-channel picture starts it 76 down.
    const juce::Rectangle<int> micArea (x, y + (int) (h * f1), juce::jmax (0, w - (int) (w * f2)),
                                        juce::jmax (0, h - (int) (h * f1)));
    const auto micRect = CabinetDrawing::getMicDrawArea (microphone, offAxis, twoChannels, micArea.toFloat());

    return { cabinetArea.toNearestInt(), micRect.toNearestInt() };
}
