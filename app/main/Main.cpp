#include "app/ui/WendlebryApplication.h"
#include "platform/HidapiBackend.h"

// The program talks to the device through the system's hidapi library; tests
// build the application object with a simulated bus instead.
class PellmarchApplication : public WendlebryApplication
{
public:
    PellmarchApplication() : WendlebryApplication (std::make_unique<HidapiBackend>()) {}
};

START_JUCE_APPLICATION (PellmarchApplication)
