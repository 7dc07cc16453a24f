#include "app/ui/MainWindow.h"

MainWindow::MainWindow (const juce::String& title)
    : DocumentWindow (title, juce::Colour (0xff231f20), DocumentWindow::allButtons)
{
    // Our own title bar: without a window manager (and on some desktops) a
    // native one would not show.
    setUsingNativeTitleBar (false);
    setResizable (true, true);
    centreWithSize (1000, 700);
}

MainWindow::~MainWindow() = default;

void MainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
