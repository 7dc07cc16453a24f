#include "app/ui/WendlebryApplication.h"

START_JUCE_APPLICATION (WendlebryApplication)
