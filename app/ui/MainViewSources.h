#pragma once

#include "app/ui/model/ViewSelection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class AmpConnection;
class Backups;
class PatchFiles;
class WendlebryLookAndFeel;

// What the main window and its views watch and read: the connection's and
// its system list's broadcasters, the community page, the connection's state
// and the settings file. The application fills it from its own services;
// tests fill it with their own, so the views are tried without a device.
struct MainViewSources
{
    juce::ChangeBroadcaster* connection = nullptr;
    juce::ChangeBroadcaster* systemList = nullptr;
    juce::Component* communityPage = nullptr;
    juce::ChangeBroadcaster* communityChanges = nullptr;

    // The connection the editors, the top bar and the side panel read and
    // send through; without it the editors' places stay empty.
    AmpConnection* ampConnection = nullptr;

    // The patch library's services; without both the patches place stays
    // empty. Backups' base folder holds "Saved Patches" and "Backups".
    PatchFiles* patchFiles = nullptr;
    Backups* backups = nullptr;

    // The look-and-feel whose variant follows the connection (the
    // application's own); none: nothing is handed over.
    WendlebryLookAndFeel* lookAndFeel = nullptr;

    // True while the application has not finished starting; empty: started.
    std::function<bool()> isStartingUp;

    // The connection's state: identified, productId, traits, cabSimFamily,
    // updateMode and upgradeRunning (the other fields are not read).
    std::function<ViewSelection::Inputs()> readConnection;

    // The settings file: a key and a default, as UserSettings has them.
    std::function<juce::var (const juce::Identifier&, const juce::var&)> readSetting;
    std::function<void (const juce::Identifier&, const juce::var&)> writeSetting;

    // What the top bar and the side panel start elsewhere; the parts of the
    // program that own those windows fill them, and an empty one does nothing.
    struct Actions
    {
        std::function<void()> openSaveWindow;
        std::function<void()> writeCabBackup;        // the cabinet backup without a name
        std::function<void()> communityBack, communityForward;
        std::function<void (bool shown)> modelChooserShown;
        std::function<void()> checkForNewVersion;    // reports also an up-to-date result
        std::function<void()> openFeedbackForm;
    };
    Actions actions;

    // The sources of a real connection: its broadcasters and its state.
    static MainViewSources forConnection (AmpConnection& connection);

    ViewSelection::Inputs connectionState() const
    {
        return readConnection ? readConnection() : ViewSelection::Inputs {};
    }

    juce::var setting (const juce::Identifier& key, const juce::var& defaultValue) const
    {
        return readSetting ? readSetting (key, defaultValue) : defaultValue;
    }

    void storeSetting (const juce::Identifier& key, const juce::var& value) const
    {
        if (writeSetting)
            writeSetting (key, value);
    }

    // Tells the views that show setting-dependent elements to read them again.
    void announceSystemChange() const
    {
        if (systemList != nullptr)
            systemList->sendChangeMessage();
    }
};
