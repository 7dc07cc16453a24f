#include "app/ui/WendlebryApplication.h"
#include "platform/GraphicalDisplay.h"
#include "platform/HidapiBackend.h"

#include <cstdio>

// The program talks to the device through the system's hidapi library; tests
// build the application object with a simulated bus instead.
class PellmarchApplication : public WendlebryApplication
{
public:
    PellmarchApplication() : WendlebryApplication (std::make_unique<HidapiBackend>()) {}
};

static juce::JUCEApplicationBase* createPellmarch()  { return new PellmarchApplication(); }

int main (int argc, char* argv[])
{
    // Started from a terminal without a desktop (over ssh, DISPLAY unset),
    // say why nothing shows rather than stopping inside the first window.
    if (! GraphicalDisplay::isReachable())
    {
        std::fprintf (stderr, "Pellmarch needs a graphical desktop: the X display \"%s\" cannot be opened.\n",
                      std::getenv ("DISPLAY") != nullptr ? std::getenv ("DISPLAY") : "");
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &createPellmarch;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
