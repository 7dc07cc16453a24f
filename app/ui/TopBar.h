#pragma once

#include "app/ui/model/TopBarLayout.h"
#include "app/ui/MainViewSources.h"
#include "app/ui/ShowSidePanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The bar along the top of the main component: the maker's logo, the
// product title, the current patch's name with its save button, and at the
// right the patches-library, compact-cabinet, community and settings
// buttons; while the community page is open, its Back, Forward and Close
// buttons. A logo click with F3 held puts a model chooser in the title's
// place: picking a model lets the program behave as though that model were
// plugged in, with no device present.
class TopBar : public juce::Component,
               public juce::ChangeListener,
               public juce::ComboBox::Listener,
               public juce::Button::Listener,
               public juce::Value::Listener
{
public:
    TopBar (juce::SidePanel& sidePanel, MainViewSources sources);
    ~TopBar() override;

    // Chooses the library (show) or, where the compact-cabinet button is
    // present, its panel, and stores the choice as showPatchesPanel.
    void setShowPatchesPanel (bool show);
    void updateButtons (bool identified, int productId);

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void valueChanged (juce::Value&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Whether F3, and Ctrl+F (Ctrl the only modifier), are held at the time
    // of a click; tests put their own keyboard here.
    std::function<bool()> isF3Down;
    std::function<bool()> isCtrlFDown;

    ShowSidePanelButton showSidePanelButton;
    juce::ShapeButton saveButton, communityButton, liteButton, patchesButton, logoButton,
                      closeCommunityButton, backButton, forwardButton;
    juce::Label titleLabel, patchLabel;
    juce::ComboBox modelChooser;

private:
    ViewSelection::Inputs state() const;
    bool communityVisible() const;
    void refreshStripToggles();
    void setStripToggles (TopBarLayout::StripToggles toggles);
    void showPatchState();

    MainViewSources sources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBar)
};
