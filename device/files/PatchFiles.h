#pragma once

#include "device/files/AmpPatchDocument.h"
#include "device/files/CabPatchDocument.h"
#include "device/files/PatchFilePrompts.h"
#include "device/files/PatchFileRoute.h"
#include "platform/Trash.h"

#include <functional>

class AmpConnection;
class ParameterList;

// Saving, loading, describing and renaming the patch files of both kinds
// (".tarnw" amplifier patches, ".torvan" cabinet patches) for the connected
// device. What the user is asked goes through the prompts.
//
// Writes are atomic: a file is either its old or its new content, and a
// write that fails says so and keeps the old file. A file that cannot be read
// changes nothing, sends nothing and returns false.
//
// Message thread: the save dialog, the overwrite question and the values'
// change messages belong there.
class PatchFiles
{
public:
    // savedPatchesFolder is "Saved Patches": patches go into its "Patches"
    // folder, the export before a firmware upgrade into "Local Backups".
    PatchFiles (AmpConnection& connection, PatchFilePrompts& prompts, const juce::File& savedPatchesFolder);

    // What the application plugs in for cabinet files at start-up.
    struct CabinetHooks
    {
        // Sends the cabinet state through the coefficient engine after a load.
        std::function<void()> sendCabinetState;

        // True while the engine is sending: a cabinet load is refused then.
        std::function<bool()> isSendingCabinet;
    };
    void setCabinetHooks (CabinetHooks hooks) { cabinetHooks = std::move (hooks); }

    // The time saves are stamped with (tests fix it).
    void setClock (std::function<juce::Time()> clock) { now = std::move (clock); }

    juce::File getPatchFolder() const { return savedPatches.getChildFile ("Patches"); }

    // The folder of the export before a firmware upgrade on that day:
    // "Local Backups/FW Upgrade - 16 May 2022".
    juce::File getExportFolder (juce::Time day) const;

    //==========================================================================
    enum class Outcome { saved, cancelled, failed };

    struct SaveResult
    {
        Outcome outcome;
        juce::File file;          // the file written or meant to be written
        juce::String error;       // why a write failed
    };

    // Asks for the patch description (defaultName, or the current patch name
    // when empty) and writes the amplifier patch of source into the patch
    // folder; an existing file is overwritten only when the user agrees.
    SaveResult saveAmpPatchFile (const ParameterList& source, const juce::String& defaultName);

    // The same for a cabinet patch. In exportMode nothing is asked but an
    // overwrite: the name and fixed descriptions go into the export folder.
    SaveResult saveCabPatchFile (const ParameterList& source, bool exportMode, const juce::String& name);

    //==========================================================================
    static bool isValidAmpPatch (const juce::XmlElement* root) { return AmpPatchDocument::isValid (root); }

    // The pre-amp values are required when the connected product has a
    // pre-amp (`hasPreAmp`) and the document is of its format version.
    bool isValidCabPatch (const juce::XmlElement* root) const;

    // Reads an amplifier patch file into target. A file that is not one, or
    // holds a value that is not a whole number within its parameter's range,
    // shows the corrupt-file box; a document for another generation asks
    // first. False, and target untouched, in these cases.
    bool loadAmpPatchFile (const juce::File& file, ParameterList& target, bool applyName);

    // Reads a cabinet patch file into target, then sends the cabinet state.
    // False, with nothing changed or sent, while the cabinet state is being
    // sent, for a file that is not a cabinet patch or holds a value outside
    // its range (a cabinet, microphone or room not in its list included:
    // corrupt-file box) and for a document of another format version that
    // the user declines.
    bool loadCabPatchFile (const juce::File& file, ParameterList& target, bool applyName);

    // Reads a factory preset's document text into target and sends the
    // cabinet state; no validation and no format question. False for a text
    // that is not XML or holds a value outside its range (logged).
    bool loadCabPresetText (const juce::String& text, ParameterList& target, bool applyName);

    // True when the file's FirmwareVersion is the connected device's
    // amplifier generation (or cabinet format version), or the user chooses
    // to load it anyway.
    bool checkAmpPatchGeneration (int fileValue);
    bool checkCabPatchFormatVersion (int fileValue);

    // Says the file is unreadable and, on request, puts it in the trash
    // when asked.
    void showCorruptPatchBox (const juce::File& file);

    // The folder whose "Trash" takes deleted files (the user's data folder;
    // tests give a temporary one).
    void setTrashHome (const juce::File& dataHome) { trashHome = dataHome; }

    // Tells the user why the file was not loaded. A damaged patch file gets
    // the corrupt-file box; anything else a message without deletion.
    // wanted: the kind the caller reads (damaged when either patch kind).
    void refuse (const juce::File& file, const juce::XmlElement* root, PatchFileRoute::Holds wanted);

    // Refuses a patch file whose values the device cannot take, as a damaged
    // one; the log says which value.
    void refuseValues (const juce::File& file, const juce::XmlElement& root, const SoundDocument::Reading& reading,
                       PatchFileRoute::Holds wanted);

    // The message for a file that is not loaded and not offered for deletion.
    void reportNotLoaded (const juce::File& file, PatchFileRoute::Holds holds, PatchFileRoute::Action action);

    // Shows the Info of an amplifier or cabinet patch file.
    void getPatchInfoText (const juce::File& file);

    // Gives an amplifier or cabinet patch file a new name in the same folder,
    // its Info included. The old file is removed only once the new one is
    // written; an existing other file is replaced only when the user agrees.
    enum class MoveOutcome { moved, cancelled, corrupt, failed };
    MoveOutcome movePatchFile (const juce::File& from, const juce::String& newName);

    // The longest name a rename writes into Info/Name.
    static constexpr int maxStoredNameLength = 21;

private:
    bool askLoadAnyway (int fileValue, int deviceValue);
    SaveResult write (const juce::XmlElement& root, const juce::File& file, const juce::String& name);
    static void store (ParameterList& target, const std::vector<SoundDocument::ValueWrite>& writes);
    void applyName (const juce::XmlElement& root, bool apply);
    void sendCabinetState();
    int firmwareVersionForSave() const;

    AmpConnection& connection;
    PatchFilePrompts& prompts;
    const juce::File savedPatches;
    CabinetHooks cabinetHooks;
    juce::File trashHome { Trash::defaultDataHome() };
    std::function<juce::Time()> now { [] { return juce::Time::getCurrentTime(); } };
};
