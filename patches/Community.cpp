#include "patches/Community.h"

Community::Community (const juce::String& pageAddress) : address (pageAddress)
{
    setVisible (false);
}

Community::~Community()
{
    removeAllChangeListeners();
}

void Community::visibilityChanged()
{
    sendChangeMessage();
}
