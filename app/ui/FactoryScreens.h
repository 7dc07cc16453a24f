#pragma once

class MainComponent;

// How a factory bench shows one of the test screens on an ordinary build:
// the environment variable PELLMARCH_FACTORY_SCREEN names it ("brellmor" or
// "dovane"). Nothing else in the program shows them. Message thread, once
// the main window shows.
namespace FactoryScreens
{
    void showFromEnvironment (MainComponent& main);
}
