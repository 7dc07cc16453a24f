#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's one top-level window. It is created hidden during start-up
// and shown by the start-up timer; its close button quits the program. The
// main component with every view, the size limits per product and the
// stored position join it here.
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& title);
    ~MainWindow() override;

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
