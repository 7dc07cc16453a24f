/*
 * Reads PELLMARCH_FACTORY_SCREEN, trimmed and lower-cased, and shows the matching factory test
 * screen; any other value, or none, shows nothing.
 */
#include "app/ui/FactoryScreens.h"

#include "app/ui/MainComponent.h"

void FactoryScreens::showFromEnvironment (MainComponent& main)
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("PELLMARCH_FACTORY_SCREEN", {}).trim().toLowerCase();

    if (name == "brellmor")
        main.setFactoryScreenShown (MainComponent::ViewId::brellmorTest, true);
    else if (name == "dovane")
        main.setFactoryScreenShown (MainComponent::ViewId::dovaneTest, true);
}
