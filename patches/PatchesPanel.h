#pragma once

#include "patches/ConcertinaHeader.h"
#include "patches/model/PatchSections.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class AmpConnection;
class Backups;
class PatchFiles;

// The patch library at the right edge of the main window: the factory
// presets, the device's slots, the local patch files and the backups as
// sections that fold away in a concertina, each below a header carrying a
// title and an icon. The connected product decides the sections;
// every change the connection announces destroys the sections and their
// headers and builds them afresh. A header click opens its section over the
// whole height; the choice is remembered across rebuilds and reopened at
// each layout (the last section while the product has fewer sections; the
// choice itself stays for the next product that has it).
//
// It owns the concertina (which owns the sections) and the headers; the
// connection, the patch files and the backups are the application's.
// Message thread only.
class PatchesPanel : public juce::Component,
                     public juce::ChangeListener
{
public:
    struct Sources
    {
        AmpConnection& connection;
        PatchFiles& patchFiles;
        Backups& backups;
        juce::File savedPatchesFolder;   // "Saved Patches"
        juce::File backupsFolder;        // "Backups"
    };

    static constexpr juce::uint32 backgroundColour = 0xff231f20;
    static constexpr juce::uint32 lineColour = 0xffd80a2e;
    static constexpr int titleHeight = 50;

    explicit PatchesPanel (Sources sources);
    ~PatchesPanel() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Destroys every section and header and builds those of the connected
    // product.
    void rebuildSections();

    // What the "Create New Backup" button does: the binary cabinet backup
    // with Ctrl+F held on a product that keeps one, else the backup file;
    // both ask for a name first and write nothing without one (or without an
    // identified device, which is told so).
    void runBackupAction();

    // The sections present, top to bottom (parallel to the headers).
    const std::vector<PatchSections::Section>& getSections() const noexcept { return sections; }
    // The section component (wrapper) at a present index, or null.
    juce::Component* sectionAt (int index) const;
    // The wrapper of a section kind, or null when it is not present.
    juce::Component* sectionOf (PatchSections::Section kind) const;
    ConcertinaHeader* headerAt (int index) const { return headers[index]; }
    int getSelectedSection() const noexcept { return selectedSection; }

    juce::ConcertinaPanel concertina;
    juce::OwnedArray<ConcertinaHeader> headers;
    juce::Label titleLabel;

    // The key state the backup button reads at its click (tests replace it).
    struct BackupKeys
    {
        bool ctrl = false, shift = false, alt = false, fKey = false;
    };
    std::function<BackupKeys()> readBackupKeys;

private:
    void removeSections();
    bool cabinetFamily() const;

    Sources sources;
    std::vector<PatchSections::Section> sections;
    int selectedSection = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchesPanel)
};
