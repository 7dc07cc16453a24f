/*
 * Builds one channel's grid of cabinet tiles and keeps its buttons, fitted outlines and the
 * device's cabinet value in step. The constructor loads each outline from the drawing store and
 * binds to the cabinet list, so changes from the device run selectFromList, which toggles buttons
 * quietly and repaints. User choices reach buttonClicked directly or through mouseDown on a tile.
 * A choice writes the parameter and uploads only when its button is on and its tile differs from
 * selectedTile, which starts as an empty rectangle that no laid-out tile equals.
 */
#include "cabsim/TorvanCabSelectComponent.h"

#include "cabsim/SelectionWindow.h"
#include "cabsim/model/CabinetDrawing.h"
#include "cabsim/model/CabinetLists.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanCoeffs.h"

namespace
{
    // One shared id puts every cabinet button in a single radio group, so turning one on turns the
    // rest off.
    constexpr int radioGroup = 2;
    constexpr juce::uint32 chosenColour = 0xffd80a2e;

    // Returns a copy of source scaled, proportions kept, into area with the given justification.
    // An empty source or area gives an empty path, so a tile too small for its outline draws
    // nothing.
    juce::Path fitted (const juce::Path& source, juce::Rectangle<int> area, juce::Justification where)
    {
        auto shown = source;
        // Negative sizes clamp to zero so they count as empty: an area 30 wide inset by 40 becomes
        // 0 wide, not -10.
        const auto target = area.withWidth (juce::jmax (0, area.getWidth())).withHeight (juce::jmax (0, area.getHeight()));
        if (! shown.isEmpty() && ! target.isEmpty())
            shown.applyTransform (shown.getTransformToScaleToFit (target.toFloat(), true, where));
        else
            shown.clear();
        return shown;
    }
}

TorvanCabSelectComponent::TorvanCabSelectComponent (AmpConnection& connectionToUse, int channelToUse)
    : channel (channelToUse),
      cabinetParamId (CabParam::ofChannel (channelToUse, CabParam::cabinet).id),
      connection (connectionToUse)
{
    const auto& names = cabinetModels();

    for (int i = 0; i < cabinetCount; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (names[i]);
        b.setRadioGroupId (radioGroup);
        b.addListener (this);
        b.setLookAndFeel (&buttonStyle);
        b.setClickingTogglesState (true);

        juce::Path mask;
        // Only the line outline is kept; the mask is thrown away.
        CabinetDrawing::getCabinetIcons (outlines[(size_t) i], mask, i);
    }

    // Any change to this channel's cabinet value reruns selectFromList; the passed byte is ignored
    // and the value is read again from the connection.
    bindings.value (connection.getCabinetParams(), cabinetParamId, [this] (unsigned char) { selectFromList(); });

    // The initial choice is shown without notification, so building the chooser sends nothing to
    // the device.
    const int current = connection.getCabValue (cabinetParamId);
    if (current < cabinetCount)
        buttons[(size_t) current].setToggleState (true, juce::dontSendNotification);

    // setSize runs resized, which fills the tiles before any click can be tested against them.
    setSize (SelectionWindow::cabinetWidth, SelectionWindow::cabinetHeight);
}

TorvanCabSelectComponent::~TorvanCabSelectComponent()
{
    // The buttons are cleared of the style first because buttonStyle, declared after them, is
    // destroyed before them.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

// The radio group leaves at most one button on; the lowest index that is on wins.
int TorvanCabSelectComponent::getChosenCabinet() const
{
    for (int i = 0; i < cabinetCount; ++i)
        if (buttons[(size_t) i].getToggleState())
            return i;
    return -1;
}

// Points in the band under a tile, where its button sits, give -1.
int TorvanCabSelectComponent::tileAt (juce::Point<int> point) const
{
    for (int i = 0; i < cabinetCount; ++i)
        if (tiles[(size_t) i].contains (point))
            return i;
    return -1;
}

void TorvanCabSelectComponent::buttonClicked (juce::Button* button)
{
    for (int k = 0; k < cabinetCount; ++k)
    {
        if (button != &buttons[(size_t) k])
            continue;

        // A button that ends up off sends nothing; only one that is now on, on a new tile, writes
        // the parameter and uploads once.
        if (tiles[(size_t) k] != selectedTile && buttons[(size_t) k].getToggleState())
        {
            connection.setCabParameter (cabinetParamId, (unsigned char) k);
            connection.getCoefficientEngine().sendAll();
        }

        // Remembered even when nothing was sent, so mouseDown ignores later clicks on this tile.
        selectedTile = tiles[(size_t) k];
        repaint();
        return;
    }
}

void TorvanCabSelectComponent::mouseDown (const juce::MouseEvent& e)
{
    const int k = tileAt (e.position.roundToInt());
    // A click outside every tile, or on the tile chosen last here, does nothing.
    if (k < 0 || tiles[(size_t) k] == selectedTile)
        return;

    // Setting an already-on button on fires no notification, hence the direct call; otherwise the
    // synchronous notification reaches buttonClicked.
    auto& b = buttons[(size_t) k];
    if (b.getToggleState())
        buttonClicked (&b);   // already shown as chosen: still a choice in this chooser
    else
        b.setToggleState (true, juce::sendNotificationSync);
}

void TorvanCabSelectComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // A 6 x 4 grid. For 600 x 400: colW 100, rowH 100, g 30, tiles 100 x 70, buttons 90 x 30
    // starting 65 pixels below the tile top.
    const int colW = W / 6, rowH = H / 4;
    const int g = juce::jmin ((int) (rowH * 0.3), rowH);

    for (int r = 0; r < 4; ++r)
    {
        for (int j = 0; j < 6; ++j)
        {
            // Row-major, so cabinet 6 is the first tile of the second row.
            const int i = 6 * r + j;
            const juce::Rectangle<int> tile (j * colW, r * rowH, colW, rowH - g);
            tiles[(size_t) i] = tile;
            buttons[(size_t) i].setBounds (tile.getX() + 5, tile.getY() + rowH - g - 5, juce::jmax (colW - 10, 0), juce::jmax (g, 0));

            const int x = tile.getX(), y = tile.getY(), tw = tile.getWidth(), th = tile.getHeight();
            // The first 15 cabinets are inset 20 pixels and dropped by an eighth of the tile; for
            // a 100 x 70 tile that is 60 x 22 at 28 pixels down.
            const auto area = i < 15 ? juce::Rectangle<int> (x + 20, y + th / 8 + 20, tw - 40, th - th / 8 - 40)
                                     : juce::Rectangle<int> (x + 15, y + 15, tw - 30, th - 30);
            outlinesShown[(size_t) i] = fitted (outlines[(size_t) i], area, juce::Justification::centred);
        }
    }

    // "DI" stands smaller, against the right edge of its tile.
    const auto t0 = tiles[0];
    // "DI" is fitted again after the loop, replacing index 0; a 70-high tile gives drop 24 and a
    // 16-high area.
    const int drop = (int) (0.35 * t0.getHeight());
    outlinesShown[0] = fitted (outlines[0],
                               { t0.getX() + 15, t0.getY() + drop + 15, t0.getWidth() - 30, t0.getHeight() - drop - 30 },
                               juce::Justification::centredRight);
}

void TorvanCabSelectComponent::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const int colW = W / 6, rowH = H / 4;

    // The grid lines follow the same column and row sizes as resized.
    g.fillAll (juce::Colour (SelectionWindow::backgroundColour));

    g.setColour (juce::Colours::white.withAlpha (0.5f));
    for (int k = 1; k <= 5; ++k)
        g.fillRect (k * colW, 0, 1, H + 30);
    for (int k = 1; k <= 3; ++k)
        g.fillRect (0, k * rowH, W, 1);

    // Every outline is painted white first, then the chosen one again in chosenColour on top.
    g.setColour (juce::Colours::white);
    for (const auto& outline : outlinesShown)
        g.fillPath (outline);

    // -1 when the device's value is past the list, so nothing is highlighted.
    const int chosen = getChosenCabinet();
    if (chosen >= 0)
    {
        g.setColour (juce::Colour (chosenColour));
        g.fillPath (outlinesShown[(size_t) chosen]);
    }
}

void TorvanCabSelectComponent::selectFromList()
{
    // All off first, so a value past the list leaves none on.
    for (auto& b : buttons)
        b.setToggleState (false, juce::dontSendNotification);

    const int current = connection.getCabValue (cabinetParamId);
    // No notification: following the device sends nothing back, and selectedTile keeps the tile
    // chosen last here.
    if (current < cabinetCount)
        buttons[(size_t) current].setToggleState (true, juce::dontSendNotification);

    repaint();
}

void TorvanCabSelectComponent::visibilityChanged()
{
    // Each show or hide asks the connection for a system change.
    connection.sendSystemChange();
}
