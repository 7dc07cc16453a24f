#include "app/ui/WendlebryApplication.h"
#include "platform/GraphicalDisplay.h"
#include "platform/HidapiBackend.h"
#include "platform/OsText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

// The program talks to the device through the system's hidapi library; tests
// build the application object with a simulated bus instead.
class PellmarchApplication : public WendlebryApplication
{
public:
    PellmarchApplication() : WendlebryApplication (std::make_unique<HidapiBackend>()) {}
};

static juce::JUCEApplicationBase* createPellmarch()  { return new PellmarchApplication(); }

// Typed text reaches the program through Xlib, which hands each key's
// character over in the encoding of the environment's locale, and the
// framework reads it as UTF-8. Where the environment names no UTF-8 locale
// (an empty one, as a minimal container or service has), anything beyond
// ASCII would arrive garbled or not at all, so the character type becomes
// C.UTF-8, which every Debian system has; the locale's other parts stay.
static void useUtf8CharacterType()
{
    const bool utf8 = std::setlocale (LC_CTYPE, "") != nullptr && std::strcmp (nl_langinfo (CODESET), "UTF-8") == 0;
    std::setlocale (LC_CTYPE, "C");

    if (utf8)
        return;

    // LC_ALL outranks LC_CTYPE; its choice still holds for the other parts as LANG.
    if (const char* all = std::getenv ("LC_ALL"); all != nullptr && *all != 0)
    {
        setenv ("LANG", all, 1);
        unsetenv ("LC_ALL");
    }

    setenv ("LC_CTYPE", "C.UTF-8", 1);
}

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

    useUtf8CharacterType();
    // File names are bytes: the arguments are kept as given, whatever their
    // encoding, and the program reads them from there. The framework takes
    // its first argument for ASCII (it asks whether it starts its web view's
    // process) and asserts on any other byte: it is given none of them then.
    OsText::storeArguments (argc, argv);
    bool ascii = true;
    for (int i = 1; i < argc; ++i)
        for (const char* c = argv[i]; *c != 0; ++c)
            ascii = ascii && (unsigned char) *c < 0x80;

    juce::JUCEApplicationBase::createInstance = &createPellmarch;
    return juce::JUCEApplicationBase::main (ascii ? argc : 1, const_cast<const char**> (argv));
}
