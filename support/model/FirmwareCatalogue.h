#pragma once

#include <juce_core/juce_core.h>

// The firmware images carried in the program, one record per image, found by
// product id. The application creates it at start-up and deletes it last at
// shutdown. The images themselves join with the embedded resources; until
// then the catalogue is empty.
class FirmwareCatalogue
{
public:
    FirmwareCatalogue() = default;

private:
    JUCE_DECLARE_NON_COPYABLE (FirmwareCatalogue)
};
