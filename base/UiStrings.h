/*
 * Holds the program's fixed texts as inline constants in three namespaces: UiStrings for the
 * wording users see and log lines carry, SettingsKeys for the names values are stored under, and
 * Endpoints for the network defaults. Because they are inline, each constant is a single object
 * for the whole program, however many files include the header. Code reads them by name. Where a
 * text passes through translation, its English wording is also its lookup key, so changing a word,
 * a blank or a line break changes the key a translation file must hold.
 */
#pragma once

#include <juce_core/juce_core.h>

// The program's shared texts, settings keys and default network addresses.
// Defined in this one place and referred to by name elsewhere; they stay
// fixed while the program runs. Never use one of them from another
// static initialiser: the order in which static objects in different files
// are built is not defined, so the constant may not exist yet.

// The interface's English wording, for screens, boxes and log lines alike;
// each user decides whether to pass one through TRANS. Blanks at either end
// matter: many texts are fragments glued to others.
namespace UiStrings
{
    // Amplifier panel
    inline const juce::String ampControlVoice { "Voice" };
    inline const juce::String ampControlGain { "Gain" };
    inline const juce::String ampControlVolume { "Volume" };
    inline const juce::String ampControlBass { "Bass" };
    inline const juce::String ampControlMiddle { "Middle" };
    inline const juce::String ampControlTreble { "Treble" };
    inline const juce::String ampControlKSH { "KSH" };
    inline const juce::String ampControlVXT { "VXT" };
    inline const juce::String ampControlPresence { "Presence" };
    inline const juce::String ampControlResonance { "Resonance" };
    inline const juce::String ampButtonBank { "Bank" };
    // Spelled out in full, while eq further down holds the short "EQ"; they are separate constants
    // and separate translation keys, so changing one leaves the other as it is.
    inline const juce::String ampLabelEQ { "Equalisation" };

    // Connection
    inline const juce::String notConnected { "Not Connected" };
    inline const juce::String ampConnection { "Amp Connection" };
    // Ends with a colon and a blank because it is a prefix: what the handshake goes to is appended
    // after it on the same line.
    inline const juce::String sendingHandshake { "Sending Handshake to: " };
    inline const juce::String upgradeFinished { "Upgrade Finished" };
    // The adjacent literals are joined at compile time into one string, "\n" included, so the
    // translation key is the whole two-line text and a translation file must hold it as one entry
    // with the break in place.
    inline const juce::String autoRestart {
        "By clicking OK, your device will try to Auto-restart.\n"
        "If the device doesn't automatically reconnect, please power your device off and on manually."
    };
    // Worded apart from autoRestart in its first sentence, and it keeps a blank before its line
    // break; that blank is part of the key, so a translation entry must match it exactly.
    inline const juce::String noAutoRestart {
        "Your device should have Auto-restarted! \n"
        "If the device doesn't automatically reconnect, please power your device off and on manually."
    };
    // model, range and version below all end in ": ", so each is a label with its value appended
    // after it on the same line.
    inline const juce::String model { "Model: " };
    inline const juce::String range { "Range: " };
    inline const juce::String version { "Version: " };
    // Keeps a blank after the dots, so text appended to it does not run into them.
    inline const juce::String disconnecting { "Disconnecting... " };
    inline const juce::String disconnectedWhileUpgrading { "Disconnected While FW Upgrading!" };
    inline const juce::String manualMode { "Manual Mode" };
    inline const juce::String currentPatch { "Current Patch" };

    // Amplifier voices
    inline const juce::String cleanWarmVoice { "Clean Warm" };
    inline const juce::String cleanBrightVoice { "Clean Bright" };
    inline const juce::String crunchVoice { "Crunch" };
    inline const juce::String superCrunchVoice { "Super Crunch" };
    inline const juce::String odOneVoice { "OD1" };
    inline const juce::String odTwoVoice { "OD2" };
    inline const juce::String acousticOneVoice { "Acoustic 1" };
    inline const juce::String acousticTwoVoice { "Acoustic 2" };
    inline const juce::String acousticSimOneVoice { "AC Sim 1" };
    inline const juce::String acousticSimTwoVoice { "Ac Sim 2" };
    inline const juce::String bassOneVoice { "Bass 1" };
    inline const juce::String bassTwoVoice { "Bass 2" };
    inline const juce::String allChannels { "All Channels" };

    // Application, legacy clean-up and start-up checks
    inline const juce::String arguments { "ARGUMENTS" };
    inline const juce::String logFinished { "Log finished " };
    inline const juce::String noDeviceConnected { "NO DEVICE CONNECTED" };
    inline const juce::String cantLoadPatch { "Can't load a patch without your amp connected to the USB! Please connect your amp and try again." };
    inline const juce::String removeKexts { "REMOVING KEXTS" };
    inline const juce::String lookingForKexts { "Looking for installed kexts..." };
    inline const juce::String foundKexts { "Found kexts " };
    // Four lines joined into one string with "\n" at each break, so the lines fall where the text
    // breaks them. deleteFilesWarning and filesToDelete start with two line breaks, which suits
    // them to be appended after it as further paragraphs.
    inline const juce::String exisitingWayfellSpeech {
        "An existing WAYFELL installation is present on your computer. In order for Tarnowick Pellmarch to correctly connect to your device\n"
        "WAYFELL must be uninstalled. Please use the buttons below to find and delete the following WAYFELL files before continuing.\n"
        "You may be prompted to enter your computer password to delete these files. Once deleted, click the 'CHECK AGAIN' button below\n"
        "to confirm that all required files have been successfully deleted, then restart your computer."
    };
    inline const juce::String deleteFilesWarning {
        "\n\n"
        "WARNING: Do not delete any files from your computer other than the Tarnowick files listed below. Removal of other files withi\n"
        "these folders could cause errors or other unknown behaviours with your computer, and cause other programs to stop working."
    };
    // Ends with a line break, so the first item appended to it starts on a line of its own.
    inline const juce::String filesToDelete { "\n\nFILES TO DELETE:\n" };
    inline const juce::String existingWayfell { "EXISTING WAYFELL INSTALLATION" };
    inline const juce::String showFiles { "Show Files" };
    inline const juce::String checkAgain { "Check Again" };
    inline const juce::String quit { "Quit" };
    inline const juce::String filesSuccessfullyDeleted { "All required files successfully deleted!" };
    // Starts with two line breaks, like deleteFilesWarning, so when appended to a text it opens a
    // new paragraph.
    inline const juce::String restartRequest {
        "\n\n"
        "Plese now restart your computer to complete the uninstallation and begin using Tarnowick Pellmarch."
    };
    inline const juce::String ok { "OK" };
    inline const juce::String currentPath { "CURRENT PATH" };
    inline const juce::String inProgramFiles { "PELLMARCH IN PROGRAM FILES" };
    // The escaped quotes put double quotes around the folder name in the text itself; they belong
    // to the translation key as well.
    inline const juce::String autoUpdateWarning { "Pellmarch auto-update feature might not work if Pellmarch is running from \"Program Files\", please move Pellmarch to another location (i.e. C:/Tarnowick/)" };
    // The self-update replaces the executable where it lies, so the warning
    // is about a folder the user cannot write to.
    inline const juce::String folderNotWritable { "PELLMARCH FOLDER NOT WRITABLE" };
    inline const juce::String folderNotWritableWarning { "Pellmarch auto-update feature might not work because the folder Pellmarch is running from is not writable by your user, please move Pellmarch to a folder you own (i.e. ~/Tarnowick/)" };

    // Update check, download and installation
    inline const juce::String autoUpdater { "AUTO updater" };
    // checkingForNew ends with a blank and versionWithBackground starts with one, so a word fits
    // between them; versionWithBackground ends in ": " for a value after it.
    inline const juce::String checkingForNew { "Checking for new " };
    inline const juce::String versionWithBackground { " version with background: " };
    inline const juce::String t { "TRUE" };
    inline const juce::String f { "FALSE" };
    inline const juce::String n { "New " };
    inline const juce::String versionAvailable { " version available" };
    // currentVersion starts with a tab and latestVersion with a line break and a tab, and each
    // ends in blanks: appended in turn, each followed by a version, they make two indented lines.
    inline const juce::String currentVersion { "\tCurrent Version:   " };
    inline const juce::String latestVersion { "\n\tLatest Version:      " };
    // serverConnectionError, serverCommsError and serverCommsFailure are three separate texts and
    // keys; serverCommsFailure ends with a line break of its own after the dots.
    inline const juce::String serverConnectionError { "Error connecting to the server." };
    inline const juce::String serverCommsError { "Server Communication Error" };
    inline const juce::String serverCommsFailure {
        "Failed to communicate with the server.\n"
        "Please check you internet connection\n"
        "and try again in a few minutes...\n"
    };
    inline const juce::String noNewVersion { "No new version available. Current version is latest" };
    inline const juce::String upToDate { " is up to date" };
    // Ends with ": " for the version number; buildDate then starts with two line breaks, so when
    // appended after that number it puts its label two lines lower.
    inline const juce::String noNewVersion_Current { "No new version available.\nCurrent Version: " };
    inline const juce::String buildDate { "\n\nBuild Date: " };
    inline const juce::String downloadFailed { "Failed to find any new downloads" };
    inline const juce::String tryAgain { "Please try again in a few minutes." };
    inline const juce::String downloadInstall { "Download & Install" };
    inline const juce::String downloading { "Downloading..." };
    inline const juce::String installationFailed { "Installation Failed" };
    // An update archive refused before anything is unpacked; %1 is the bound.
    inline const juce::String updateArchiveTooLarge { "The downloaded archive would unpack to more than an update can hold (%1). Nothing was installed." };
    // Has no placeholder, unlike updateArchiveTooLarge above: nothing is substituted into it, and
    // a translation of it needs none.
    inline const juce::String updateArchiveTooManyEntries { "The downloaded archive holds more files than an update can hold. Nothing was installed." };
    // Starts with a blank and breaks its line partway: a name is put in front of it, and the
    // sentence then runs over two lines.
    inline const juce::String restartToCompleteUpdate { " will restart automatically\nto complete the update!" };
    inline const juce::String cancelledByUser { "Cancelled by user" };
    inline const juce::String failedDownloadFrom { "Failed to download from: " };
    inline const juce::String installing { "Installing..." };
    // downloadNotValid ends with a blank and file starts with one, so a word W put between them
    // reads "The downloaded file was not a valid W file!".
    inline const juce::String downloadNotValid { "The downloaded file was not a valid " };
    inline const juce::String file { " file!" };
    inline const juce::String noTemporaryFolder { "Couldn't create a temporary folder to unzip the new version!" };
    inline const juce::String cancelled { "Cancelled" };
    inline const juce::String overwriteFailure {
        "Could not overwrite the existing folder!\n"
        "\"This may happen if you are trying to download into a directory that requires administrator privileges to modify.\n"
        "Please select a folder that is writable by the current user."
    };
    // findExeFailure and setExeFailure end with a blank, so the file they concern follows on the
    // same line.
    inline const juce::String findExeFailure { "Failed to find executable file when setting permissions " };
    inline const juce::String setExeFailure { "Failed to set executable file permission for " };
    inline const juce::String rightsNotice { "Copyright Tarnowick. All rights reserved." };
    // These three end in ": ", so the detail that failed follows on the same line; each is a key
    // of its own.
    inline const juce::String updateSizeMismatch { "The downloaded file does not have the size its release states: " };
    inline const juce::String updateChecksumMismatch { "The downloaded file does not match its published checksum: " };
    inline const juce::String unsafeArchiveEntry { "The downloaded archive holds a file that would be written outside its folder: " };
    inline const juce::String helperNotStarted { "The update could not be started. Please try again." };
    inline const juce::String openReleasePage { "Open Release Page" };
    // Starts with two line breaks, so it is written to be appended after another text as a
    // paragraph of its own.
    inline const juce::String manualInstallOnly { "\n\nThis version cannot be installed automatically here. Open its release page to download it." };

    // Microphone types, rooms and the compact cabinet panel
    inline const juce::String dynamic { "Dynamic " };
    inline const juce::String condenser { "Condenser " };
    inline const juce::String ribbon { "Ribbon " };
    inline const juce::String smallRoom { "Small Room" };
    // Each damped room repeats the room's name with " - Damped" after it, as a whole text of its
    // own, so a translation needs one entry per room and one per damped room.
    inline const juce::String smallRoomDamped { "Small Room - Damped" };
    inline const juce::String mediumRoom { "Medium Room" };
    inline const juce::String mediumRoomDamped { "Medium Room - Damped" };
    inline const juce::String largeRoom { "Large Room" };
    inline const juce::String largeRoomDamped { "Large Room - Damped" };
    inline const juce::String torVanLite { "TOR VAN LITE" };

    // Cabinet descriptions and names
    inline const juce::String oneByTenComboDef { "Slight, open-backed and mid-range focused." };
    inline const juce::String oneByTwelveComboDef { "Vintage open-back with British character." };
    inline const juce::String oneByTwelveCabDef { "Nostalgic open-backed combo with pristine and full range." };
    inline const juce::String twoByTwelveOpenDef { "The classic British open-back combo sound, with a strong mid-range emphasis." };
    inline const juce::String twoByTwelveClosedDef { "Closed-back, American chime embodied by vibrant highs and lows." };
    inline const juce::String fourByTwelveClassicDef { "This closed-back cabinet offers a huge, but balanced response with unparalleled projection." };
    inline const juce::String fourByTwelveVintageDef { "10 inch drivers in this open-backed cabined provide bold presence and subdued mids." };
    inline const juce::String fourByTwelveModernDef { "The top end bite from this modern closed-back is accompanied by gutsy low mids." };
    inline const juce::String fourByTwelveOversizedDef { "An extended low end gives this closed-back cabinet an epic intensity and impression of might." };
    // The names are in capitals as they stand, and a translation entry must match those exact
    // capitals to be found.
    inline const juce::String oneByTenCombo { "1x10 COMBO" };
    inline const juce::String oneByTwelveCombo { "1x12 COMBO" };
    inline const juce::String oneByTwelveCab { "1x12 CABINET" };
    inline const juce::String twoByTwelveOpen { "2x12 OPEN BACK" };
    inline const juce::String twoByTwelveClosed { "2x12 CLOSED BACK" };
    inline const juce::String fourByTwelveClassic { "4x12 VINTAGE" };
    inline const juce::String fourByTwelveVintage { "4x12 CLASSIC" };
    inline const juce::String fourByTwelveModern { "4x12 MODERN" };
    inline const juce::String fourByTwelveOversized { "4x12 OVERSIZED" };

    // Names of the equaliser presets, in menu order
    inline const juce::String eqFlattened { "Flattened" };
    inline const juce::String eqCabInTheRoom { "Cab In The Room" };
    inline const juce::String eqFocussed { "Focussed" };
    inline const juce::String eqBassBoost { "Bass Boost" };
    inline const juce::String eqTrebleBoost { "Treble Boost" };
    inline const juce::String eqMidScoop { "Mid Scoop" };
    inline const juce::String eqCockedWah { "Cocked Wah" };
    inline const juce::String eqLoFi { "Lo-Fi" };
    // The last six are named after microphones (see dynamic, condenser and ribbon above); each is
    // a whole key of its own, so its translation need not match those prefixes.
    inline const juce::String eqDynamic57 { "Dynamic 57" };
    inline const juce::String eqDynamic421 { "Dynamic 421" };
    inline const juce::String eqCondenser67 { "Condenser 67" };
    inline const juce::String eqCondenser414 { "Condenser 414" };
    inline const juce::String eqRibbon121 { "Ribbon 121" };
    inline const juce::String eqRibbon160 { "Ribbon 160" };

    // Cabinet-simulation controls, equaliser and patch slots
    inline const juce::String low { "Low" };
    inline const juce::String high { "High" };
    inline const juce::String level { "Level" };
    // cabOne and cabTwo are spelled out, while cab1 and cab2 further down use digits; the four are
    // separate keys.
    inline const juce::String cabOne { "Cab One" };
    inline const juce::String cabTwo { "Cab Two" };
    // link and offset, like preAmp, ampVoice, powerAmp and speakerDrive, are in capitals in the
    // text itself.
    inline const juce::String link { "LINK" };
    inline const juce::String offset { "OFFSET" };
    inline const juce::String eq { "EQ" };
    inline const juce::String preAmp { "PRE AMP" };
    inline const juce::String ampVoice { "AMP VOICE" };
    inline const juce::String powerAmp { "POWER AMP" };
    // Differs from powerAmp only in case; they are separate constants, so code picks one of them
    // by name.
    inline const juce::String powerAmpKnob { "Power Amp" };
    inline const juce::String drive { "Drive" };
    inline const juce::String speakerDrive { "SPEAKER DRIVE" };
    inline const juce::String solo { "SOLO" };
    inline const juce::String mute { "MUTE" };
    inline const juce::String pan { "Pan" };
    inline const juce::String offAxis { "Off Axis" };
    inline const juce::String onAxis { "On Axis" };
    inline const juce::String internalLoad { "Internal Load" };
    inline const juce::String cabs { "Cabs" };
    inline const juce::String room { "Room" };
    inline const juce::String master { "Master" };
    inline const juce::String on { "On" };
    inline const juce::String cab1 { "Cab 1" };
    inline const juce::String cab2 { "Cab 2" };
    inline const juce::String mic1 { "Mic 1" };
    inline const juce::String mic2 { "Mic 2" };
    inline const juce::String mic { "Mic" };
    inline const juce::String cab { "Cab" };
    // An abbreviation whose full stop is part of the text, as with sens further down.
    inline const juce::String frequency { "Freq." };
    inline const juce::String q { "Q" };
    // Short band labels, ordered from the lowest band (LC) to the highest (HC), each a key of its
    // own.
    inline const juce::String lowCut { "LC" };
    inline const juce::String lowShelf { "LS" };
    inline const juce::String lowMidFreq { "LMF" };
    inline const juce::String highMidFreq { "HMF" };
    inline const juce::String highShelf { "HS" };
    inline const juce::String highCut { "HC" };
    // bypass and bypassed are in capitals and separate from eqBypassButton further down, which
    // reads "Bypass EQ".
    inline const juce::String bypass { "BYPASS" };
    inline const juce::String bypassed { "BYPASSED" };
    // These action descriptions end with no full stop and no trailing blank; each is a whole key.
    inline const juce::String showHideCabSelection { "Show/Hide the Cabinet Selection Window" };
    inline const juce::String showHideMicSelection { "Show/Hide the Microphone Selection Window" };
    inline const juce::String showHideEq { "Show/Hide the EQ panel" };
    inline const juce::String randomSelection { "Generate a random selection" };
    inline const juce::String randomCabMic { "Generate a random Cab/Mic combination" };

    // Model detection
    inline const juce::String cannotDetectModelTitle { "Cannot Detect Device Model!" };
    // Ends with "at " and no address: one is appended after it, so the sentence, and any
    // translation of it, must end where that address can follow.
    inline const juce::String cannotDetectModelText {
        "Pellmarch could not detect your amplifier's model. Please choose it below, or contact us at "
    };
    inline const juce::String selectDeviceModel { "Select Device Model" };
    inline const juce::String torvanPatchSelector { "TORVAN PATCH SELECTOR" };
    // Paragraphs separated by two line breaks each; the count of 3 slots and the numbered steps
    // are written into the text, so they change only by editing it.
    inline const juce::String torvanPatchesInfoMessage {
        "TorVan has 3 patch slots available.\n\n"
        "Each patch will store the Cabinet, Microphone, and Axis Orientation in memory.\n\n"
        "In order to save a new patch:\n\n"
        "1) Select the current slot you would like to overwrite (highlighted red when clicked).\n\n"
        "2) Rename your patch (if you wish) by clicking on the white space above the cabinets and pressing enter.\n\n"
        "3) Press the 'Save' button and follow the on-screen instructions."
    };
    inline const juce::String torvanPatchesInfo { "Torvan Patches Information" };
    inline const juce::String saveTorVanLite { "Save TorVan LITE to Amp" };

    // Room section and community errors
    inline const juce::String reverb { "Reverb" };
    inline const juce::String damping { "Damping" };
    inline const juce::String width { "Width" };
    inline const juce::String communityError { "Community ERROR" };
    inline const juce::String networkError { "Network Error" };
    // Has the same three-line form as serverCommsFailure, ending with a line break, but it is a
    // separate key with its own first line.
    inline const juce::String communityCommsFailure {
        "Failed to communicate with the Online Community.\n"
        "Please check your internet connection\n"
        "and try again in a few minutes...\n"
    };

    // Patch lists
    inline const juce::String cancel { "Cancel" };
    inline const juce::String stopping { "Stopping..." };
    inline const juce::String slot { "Slot" };
    inline const juce::String name { "Name" };
    inline const juce::String active { "Active" };
    inline const juce::String renamePatch { "Rename Patch" };
    inline const juce::String loadPatch { "Load Patch" };
    inline const juce::String saveLocalPatch { "Save as Local Patch" };
    // off, and on further up, are bare words shared by every switch that looks them up.
    inline const juce::String off { "Off" };

    // Device settings and footcontroller
    inline const juce::String noiseGate { "Noise Gate" };
    inline const juce::String stereoEmulatedRec { "Stereo Emulated Recording" };
    inline const juce::String monoEmulated_cleanRec { "Mono Emulated / Clean Recording" };
    inline const juce::String reamping { "Reamping" };
    inline const juce::String audioMode { "Audio Mode" };
    inline const juce::String defaultMode { "Default Mode" };
    inline const juce::String alternativeMode { "Alternative Mode" };
    inline const juce::String patchToggleMode { "Patch Toggle Mode" };
    inline const juce::String patchScrollMode { "Patch Scroll Mode" };
    inline const juce::String looperMode { "Looper Mode" };
    inline const juce::String reampingMode { "Reamping Mode" };
    inline const juce::String footControllerMode { "FootController Mode" };
    inline const juce::String vk21 { "VK-21 FOOTCONTROLLER SETTINGS" };
    inline const juce::String patch { "Patch" };
    inline const juce::String midiBasicChannel { "MIDI Basic Channel" };
    inline const juce::String broadfieldStereo { "Broadfield Stereo" };
    inline const juce::String backgroundNoiseReduction { "Background Noise Reduction" };
    inline const juce::String lineInEmulatedOut { "Line in to Emulated output" };
    inline const juce::String lineInPowerAmp { "Line in to Power Amp" };
    inline const juce::String usbInEmulatedOut { "USB in to Emulated output" };
    inline const juce::String usbInPowerAmp { "USB in to Power Amp" };
    inline const juce::String speakerMute { "Speaker Mute" };
    inline const juce::String effectsLoop { "Effects Loop" };
    inline const juce::String bias { "Bias" };
    // channel and voice end in ": " for a value after them; ampControlVoice ("Voice") at the top
    // is a separate key without the colon.
    inline const juce::String channel { "Channel: " };
    inline const juce::String voice { "Voice: " };
    // A heading, a blank line, then one item per line begun with " - "; the last line ends on a
    // colon.
    inline const juce::String saveManualSettingsInfo {
        "Saving manual settings will store the\n"
        "following current values for MANUAL MODE:\n\n"
        " - Bass, Middle, Treble\n"
        " - Resonance, Presence\n"
        " - Noise Gate Amount, Sensitivity\n"
        " - Noise Gate ON/OFF per Voice:"
    };
    inline const juce::String manualModeSettings { "Manual Mode Settings" };
    // Two headed groups with a blank line between them; it has no line break at its end, unlike
    // biasInstructions.
    inline const juce::String footControllerModesInfo {
        "DEFAULT MODE\n"
        "Switch 1 - Toggles between two selected patches\n"
        "Switch 2 - Toggles all saved patch effects on/off\n\n"
        "ALTERNATIVE MODE\n"
        "Switch 1 - Patch Down\n"
        "Switch 2 - Patch Up"
    };
    // Each instruction is a line begun with "- ", and the text ends with a line break.
    inline const juce::String biasInstructions {
        "In order to correctly determine the bias of your amplifier:\n\n"
        "- Ensure your speaker output is connected to speaker (or another load).\n"
        "- Plug a short guitar cable into the input of your amplifier and the output of your guitar.\n"
        "- Set both 'Power' and 'Standby' to their on positions (1).\n"
        "- Set the smaller 'Power' toggle to 50W.\n"
        "- Set the Master volume to its minimum value\n"
        "- Wait at least 2 minutes for the amplifier to warm up.\n"
    };
    inline const juce::String vk31Mode { "VK-31 Foot Controller Mode" };
    inline const juce::String save { "Save" };
    inline const juce::String patchSaver { "Patch Saver" };
    inline const juce::String saveSettings { "Saving Manual/Global Settings" };
    inline const juce::String settings { "Settings" };
    inline const juce::String footControllerSettings { "Footcontroller Settings" };
    inline const juce::String footControllerInfo { "Footcontroller Info" };
    inline const juce::String customiseFootController { "Customise the functions of the optional VK-21 5-button footcontroller and its extended options when used together with the included VK-31 2-button footcontroller" };

    // Footcontroller functions
    inline const juce::String modulationToggle { "Modulation ON/OFF" };
    inline const juce::String delayToggle { "Delay ON/OFF" };
    inline const juce::String reverbToggle { "Reverb ON/OFF" };
    inline const juce::String allEffectsToggle { "All Effects ON/OFF" };
    inline const juce::String modulationTapTempo { "Modulation Tap Tempo" };
    inline const juce::String delayTapTempo { "Delay Tap Tempo" };
    inline const juce::String bfsToggle { "BFS ON/OFF" };
    inline const juce::String noiseGateToggle { "OD Noise Gate ON/OFF" };

    // Feedback form
    inline const juce::String deviceModel { "\nDevice Model: " };
    inline const juce::String deviceVersion { "\nDevice Version: " };
    inline const juce::String send { "Send" };
    inline const juce::String sendFeedback { "Send Feedback" };
    // Ends with "to: " for an address appended after it; genericFeedbackNote is a separately
    // worded key that ends the same way.
    inline const juce::String feedbackNote { "NOTE: This form is anonymous in order to provide feedback and report bugs. For personal enquiries please send us an email (including your Device and OS version) to: " };
    inline const juce::String title { "Title" };
    inline const juce::String body { "Body" };
    inline const juce::String description { "Description:" };
    inline const juce::String bugReporter { "Bug Reporter" };
    inline const juce::String feedbackSendError { "ERROR SENDING FEEDBACK!" };
    inline const juce::String feedbackErrorInfo { "There was an error sending the form to our servers, check your internet connection and try again in a few minutes" };
    inline const juce::String feedbackThanks { "Thanks for your feedback!" };
    inline const juce::String genericFeedbackNote { "NOTE: This form is anonymous in order to provide feedback and report generic bugs.For personal enquiries please send us an email (including your Device model and OS version) to: " };
    // Ends with a line break, so the body appended to it starts on the next line.
    inline const juce::String responseBody { "Response Body: \n" };
    inline const juce::String titleLabel { "Title:" };
    inline const juce::String sendingFeedback { "Sending Feedback" };
    inline const juce::String feedbackNotSetUpTitle { "Feedback is not set up" };
    // Names the keys issuesUrl and issueTrackerToken of SettingsKeys by their text, so renaming
    // either key leaves this message naming the old one.
    inline const juce::String feedbackNotSetUp {
        "This copy of Pellmarch has no address or token for the feedback form, so nothing was sent. "
        "Add issuesUrl (an https address) and issueTrackerToken to the settings file, or write to us at: "
    };

    // Connection troubleshooter
    inline const juce::String troubleshooting { "Troubleshooting" };
    // Ends with two line breaks, as most step questions and remedies below do, so a text after it
    // begins a new paragraph.
    inline const juce::String beginTroubleshooting { "Do you want to begin connectivity troubleshooting?\n\n" };
    // Ends with a blank for the number of the step.
    inline const juce::String step { "Step " };
    inline const juce::String yes { "Yes" };
    inline const juce::String no { "No" };
    inline const juce::String stillCantConnect { "YES, BUT I STILL CAN'T CONNECT" };
    inline const juce::String stepOneQuestion { "Does your device have the power cable plugged into the back?\n\n" };
    inline const juce::String stepOneRemedy {
        "Insert the power cable into the power socket on your device.\n\n"
        "Make sure the plug on the other end of the cable is plugged into the wall.\n\n"
        "Switch on the wall's power socket.\n\n"
    };
    inline const juce::String stepTwoQuestion { "Is the device's power switch in the 'On' position?\n\n" };
    inline const juce::String stepTwoRemedy { "Move the power switch on the device to the 'On' position.\n\n" };
    inline const juce::String stepThreeQuestion { "Do the lights on your device turn on when the device has power?\n\n" };
    // Unlike the remedies before it, ends with "at: ": an address follows, and toResolveYourIssue,
    // which starts with a blank, completes the sentence after it.
    inline const juce::String stepThreeRemedy {
        "Ensure that you have power to your device (repeat steps 1 and 2). \n\n"
        "If your device has a 'Voice' control, check if its lights change with movement.\n\n"
        " Otherwise, if your device has a channel control, check that the LEDs light up with movement.\n\n"
        "If there are still no lights visible, send us an email at: "
    };
    inline const juce::String toResolveYourIssue { " to resolve your issue.\n\n" };
    inline const juce::String stepFourQuestion { "Is the USB cable plugged into both the device and the computer?\n\n" };
    inline const juce::String stepFourRemedy {
        "Ensure that the smaller end of the USB cable is plugged into the 'USB' port on your device.\n\n"
        "Now, make sure the larger end of the USB cable is plugged into the USB port on your computer\n\n"
    };
    // Ends with two line breaks and then a blank; the blank is part of the key.
    inline const juce::String stepFiveQuestion {
        "On your computer, open 'Sound Settings' and see if your device name appears as an input and output device.\n\n"
        "Does your computer recognise the device as a USB device?\n\n "
    };
    inline const juce::String stepFiveRemedy {
        "1) Try a new USB port on your computer. Ensure this is a direct port and you are NOT connecting through a USB hub.\n"
        "If you are using a tower Desktop computer, please try the USB ports on the back of it.\n\n"
        "2) Please try another USB cable. Ensure that your USB cable has data lines, as Pellmarch requires this type of cable to function. "
        "You may need to contact the manufacturer of the cable to acquire this information.\n\n"
    };
    // Numbered 3) after the 1) and 2) of stepFiveRemedy, so it reads as their continuation when
    // put after them; the rule file's path and the command are written into the text itself.
    inline const juce::String stepFiveRemedyLinux {
        "3) On Linux, your user may open the device only through the udev rule that Pellmarch's set-up installs "
        "(/etc/udev/rules.d/70-pellmarch.rules). Check that the file exists, then unplug the device and plug it in again. "
        "'ls -l /dev/hidraw*' should then list a node you can read and write.\n\n"
    };
    inline const juce::String emailUs { "EMAIL US" };
    // emailUsStart ends with an opening single quote and emailUsEnd starts with the closing one,
    // so the address goes between them in quotes.
    inline const juce::String emailUsStart { "Send us an email explaining your connectivity issue to the address: '" };
    inline const juce::String emailUsEnd {
        "' and we'll do our best to get you up and running.\n\n"
        "In your email, please include your device's model, your computer's operating system and the troubleshooting step you were unable to complete.\n\n"
        "To quickly diagnose the issue you are experiencing, it would be useful for us to have your app's log file. "
        "For more information on how to generate this file, navigate to the Settings Panel > 'Settings and Feedback' > click 'Send Pellmarch Log' and then follow the instructions there."
    };

    // Save window, side panel and top bar
    inline const juce::String saveManualSettings { "Save Manual Mode Settings" };
    inline const juce::String openSettings { "Open Settings Panel" };
    inline const juce::String showRandomise { "Show Randomise Buttons" };
    inline const juce::String showTap { "Show FX Tap Buttons" };
    inline const juce::String showSliderPopupValues { "Show Slider Popup Values" };
    // Its wording is quoted in sendLogStepsStart, as is settingsAndFeedback's; changing the label
    // here leaves that text quoting the old one.
    inline const juce::String generateLog { "Generate Pellmarch Log on App Start Up" };
    inline const juce::String openCommunity { "Open Tarnowick's Online Community" };
    inline const juce::String saveCurrentPatch { "Save Current Patch" };
    inline const juce::String yourCurrentPatch { "Your current patch name" };
    inline const juce::String showHidePatches { "Show/Hide the Patches Library" };
    inline const juce::String showHideTorVan { "Show/Hide TorVan LITE panel" };
    inline const juce::String showPatchesLibrary { "Show the Patches Library" };
    inline const juce::String showTorVanLite { "Show TorVan LITE panel" };

    // Patch panels
    inline const juce::String community { "Community" };
    inline const juce::String showInfo { "Show Info" };
    inline const juce::String saveToDevice { "Save To Device" };
    inline const juce::String rename { "Rename" };
    inline const juce::String showFile { "Show File" };
    inline const juce::String patchInfo { "Patches Info" };
    inline const juce::String uploadCommunity { "Upload to Community" };
    inline const juce::String collapse { "Collapse all folders" };
    inline const juce::String expand { "Expand all folders" };
    inline const juce::String duplicateFolder { "Duplicate Folder" };
    inline const juce::String duplicatePatch { "Duplicate Patch" };
    inline const juce::String renameFolder { "Rename Folder" };
    inline const juce::String tarnowickPresets { "Tarnowick Presets" };
    inline const juce::String amplifierPatches { "Amplifier Patches" };
    inline const juce::String devicePatches { "Device Patches" };
    inline const juce::String localPatches { "Local Patches" };
    inline const juce::String backups { "Backups" };
    inline const juce::String createBackup { "Create New Backup" };
    inline const juce::String patchesTitle { "PATCHES" };

    // Firmware
    inline const juce::String updatingFW { "Updating Firmware" };
    inline const juce::String doNotUnplug {
        "Please do not unplug your device's USB\n"
        "or POWER connection during this process."
    };
    inline const juce::String newFWAvailable { "New Firmware Available!" };
    inline const juce::String currentFWVersion { "Current FW Version: " };
    inline const juce::String latestFWVersion { "Latest FW Version: " };
    // The square brackets are part of the text and of its key.
    inline const juce::String releaseNotes { "[Release Notes]" };
    inline const juce::String upgrade { "Upgrade" };
    inline const juce::String backupPatchesBeforeUpgrade { "Backup patches before upgrading FW" };
    inline const juce::String storePatchesBeforeUpgrade { "Store patches locally before upgrading firmware" };
    inline const juce::String fwUpgrade { "FW Upgrade" };
    inline const juce::String noNewFW { "No New FW Available" };
    // Ends with a blank: with a model name after it, and then waitsInUpdateMode, which starts with
    // a blank, it makes one sentence.
    inline const juce::String your { "Your " };
    inline const juce::String error { "Error" };
    inline const juce::String invalidFWModel { "Can't run Firmware Updater on an Invalid Model!" };
    inline const juce::String firmwareUpgradeFailed { "Firmware Upgrade Failed" };
    inline const juce::String firmwareLinkLost { "The connection to the device was lost during the upgrade. Plug the device in again to repeat the upgrade." };
    inline const juce::String firmwareImageRefused { "The firmware image failed its check, so nothing was sent to the device." };
    // Ends with "your " so that the device model can follow.
    inline const juce::String noFirmwareImage { "This build carries no firmware image for your " };
    inline const juce::String deviceInUpdateMode { "Device in Update Mode" };
    inline const juce::String waitsInUpdateMode { " is in update mode: it waits for new firmware and cannot be used until it gets it." };
    inline const juce::String cannotRestoreUpdateMode { "This build carries no firmware image for it, so it cannot restore the device." };
    // Files handed over while the device waits in update mode, which no
    // upgrade of ours holds: nothing ends by itself, the device waits for
    // firmware. %1 is the file, or the files as a list ("a", "b").
    inline const juce::String fileNotOpened { "File not opened" };
    inline const juce::String filesNotOpened { "Files not opened" };
    // Here %1 sits inside double quotes, while updateModeFilesNotOpened puts its list after a
    // colon and before the full stop, so each text takes its own form of %1.
    inline const juce::String updateModeFileNotOpened { "The device is in update mode and cannot be used until it gets firmware, so \"%1\" was not opened." };
    inline const juce::String updateModeFilesNotOpened { "The device is in update mode and cannot be used until it gets firmware, so these files were not opened: %1." };
    inline const juce::String backupFailedBeforeUpgrade { "The backup of your patches failed. Upgrade the firmware anyway?" };

    // Effects and tuner
    inline const juce::String delay { "Delay" };
    inline const juce::String linearDelay { "Linear" };
    inline const juce::String analogueDelay { "Analogue" };
    inline const juce::String tapeDelay { "Tape" };
    inline const juce::String multiDelay { "Multi" };
    // A shortened word with an apostrophe, separate from userFeedback ("Feedback") further down.
    inline const juce::String feedback { "F'back" };
    inline const juce::String time { "Time" };
    inline const juce::String ms { "ms" };
    inline const juce::String distortion { "Distortion" };
    inline const juce::String modern { "Modern" };
    inline const juce::String fuzz { "Fuzz" };
    inline const juce::String blend { "Blend" };
    inline const juce::String modulation { "Modulation" };
    inline const juce::String phaser { "Phaser" };
    inline const juce::String flanger { "Flanger" };
    inline const juce::String chorus { "Chorus" };
    inline const juce::String chorusFlanger { "Chorus-Flanger" };
    inline const juce::String envelope { "Envelope" };
    inline const juce::String octaver { "Octaver" };
    inline const juce::String tremolo { "Tremolo" };
    inline const juce::String pitch { "Pitch" };
    inline const juce::String manual { "Manual" };
    inline const juce::String depth { "Depth" };
    inline const juce::String speed { "Speed" };
    inline const juce::String harmonic { "Harmonic" };
    inline const juce::String mix { "Mix" };
    inline const juce::String morph { "Morph" };
    inline const juce::String sens { "Sens." };
    inline const juce::String xOver { "XOver" };
    inline const juce::String amount { "Amount" };
    inline const juce::String hall { "Hall" };
    inline const juce::String spring { "Spring" };
    inline const juce::String plate { "Plate" };
    inline const juce::String size { "Size" };
    inline const juce::String tuner { "Tuner" };

    // Device message log
    inline const juce::String messager { "Messager" };
    // Ends with "address: " for a value after it; the double hyphen is part of the text.
    inline const juce::String programInfo { "ProgrammingInfo -- address: " };
    inline const juce::String length { "Length" };

    // Backups, patch files and saving to the device
    inline const juce::String loadingBackup { "Loading Backup" };
    inline const juce::String backupYourAmp { "Backup your Amp" };
    inline const juce::String backupInfo { "This will backup all your current amplifier patches into a single file to be used as setlists, backups..." };
    inline const juce::String create { "Create" };
    inline const juce::String loadBackup { "Load backup to amp" };
    // Two paragraphs, the second in capitals, held in one key.
    inline const juce::String overwriteAllPatchesWarning {
        "This will overwrite all your current device patches\n\n"
        "ARE YOU SURE?"
    };
    inline const juce::String invalidBackup { "backup not valid" };
    inline const juce::String backupNotValidFor { "This backup is not valid for your " };
    // deviceLabel, creation and patches end in ": ", each a label for a value put after it.
    inline const juce::String deviceLabel { "Device: " };
    inline const juce::String creation { "Creation: " };
    inline const juce::String patches { "Patches: " };
    inline const juce::String patchAlreadyExists { "Patch already exists" };
    // The name goes between aPatchNamed, which ends with a line break and an opening quote, and
    // existsInLocation, which starts with a line break; aBackupNamed uses existsInLocation in the
    // same way.
    inline const juce::String aPatchNamed { "A patch named \n\"" };
    inline const juce::String existsInLocation { "\n already exists in the same location!" };
    inline const juce::String corruptPatch { "Corrupt Patch File" };
    // Ends with a line break for the detail after it; wantToDelete, which starts with two, can
    // then follow as a question of its own.
    inline const juce::String patchReadError { "Error Reading Patch File:\n" };
    inline const juce::String wantToDelete { "\n\nDo you want to delete it?" };
    inline const juce::String d { "Delete" };

    // Files that cannot be loaded as they are (no deletion is offered for these)
    inline const juce::String cantOpenFile { "Can't Open File" };
    // No text in this group holds a placeholder: each is a whole sentence that names no file.
    inline const juce::String fileMissing { "There is no file of this name." };
    inline const juce::String fileIsFolder { "This is a folder, not a patch file." };
    inline const juce::String fileNotOrdinary { "This is not an ordinary file." };
    inline const juce::String fileUnreadable { "The file cannot be read. Please check its permissions." };
    inline const juce::String fileEmpty { "The file is empty." };
    inline const juce::String fileOtherEncoding { "The file is not UTF-8 text, so it is not a patch file this program can read." };
    inline const juce::String fileNotPatch { "This file is not a patch or backup file." };
    inline const juce::String fileTooLarge { "This file is too large to be a patch or backup file." };
    inline const juce::String fileTooManyNames { "This file holds far more than any patch or backup file, so it is not read." };
    // A file named as a backup whose text is no backup document: cut short
    // while it was written, or changed since.
    inline const juce::String backupDamaged { "This backup file is damaged, so it cannot be loaded." };
    inline const juce::String patchNotForDevice { "Patch not for this device" };
    inline const juce::String ampPatchOnCabinet { "This is an amplifier patch. The connected device takes cabinet patches (.torvan) only." };
    inline const juce::String cabPatchOnAmp { "This is a cabinet patch for the cabinet simulators. The connected device cannot load it." };
    inline const juce::String backupNotPatch { "This is a backup of a whole device, not a single patch." };
    // notMovedToTrash and deleteForGood end with a line break, so whatever is listed after them
    // starts on a line of its own.
    inline const juce::String notMovedToTrash { "The file could not be moved to the trash:\n" };
    inline const juce::String cannotMoveToTrash { "Cannot Move To Trash" };
    inline const juce::String deleteForGood { "These entries could not be moved to the trash. Delete them for good? This cannot be undone.\n" };
    inline const juce::String backupAlreadyExists { "Backup already exists" };
    inline const juce::String aBackupNamed { "A backup named \n\"" };
    inline const juce::String communityPatch { "Community Patch" };
    inline const juce::String downloadPatch { "Download Patch" };
    // Starts with " - ", for a name put in front of it.
    inline const juce::String downloaded { " - downloaded!" };
    inline const juce::String loadPatchToDevice { "Do you also want to load the patch into the amp?" };
    inline const juce::String load { "Load" };
    inline const juce::String patchUploadError { "Error Uploading Patch!" };
    // Breaks its lines with "\r\n" where most texts here use "\n"; the carriage returns are part
    // of the key, and patchCreatedUsingDifferentRange mixes both.
    inline const juce::String communityCommsError {
        "An error has occurred whilst communicating with the Tarnowick Online Community.\r\n"
        "\r\n"
        "Please check your internet connection and try again."
    };
    inline const juce::String saveLocal { "Save Local Patch" };
    inline const juce::String creator { "Creator" };
    inline const juce::String genre { "Genre" };
    inline const juce::String subGenre { "Sub-Genre" };
    inline const juce::String searchTags { "Search Tags" };
    inline const juce::String about { "About" };
    // The save dialog's field for what the patch is about, which a language
    // words apart from a program's "About"; "About" where none has it.
    inline const juce::String aboutThePatch { "About the patch" };
    // Ends with a blank, for what the patch was made for.
    inline const juce::String patchNotCreatedFor { "Patch not created for " };
    inline const juce::String patchCreatedUsingDifferentRange {
        "This patch was created using a different device range and\n"
        "may not sound the same as intended when applied to your\n"
        "device. The Effects selection may be different.\r\n"
        "\r\n"
        "Do you wish to load this patch?"
    };
    inline const juce::String loadAnyway { "Load Anyway" };
    // readingPatch and readingPatches end with a blank, so whatever follows stays apart from them.
    inline const juce::String readingPatch { "Reading patch " };
    inline const juce::String readingPatches { "Reading patches " };
    inline const juce::String savePatchToDevice { "Save Patch to Device" };
    inline const juce::String patchName { "Patch Name" };
    // These texts end or start with blanks and line breaks where a voice or a slot goes between
    // them, as with thisPatchHas, then a voice, then voiceSelected.
    inline const juce::String thisPatchHas { "This patch has " };
    inline const juce::String voiceSelected { " voice selected" };
    inline const juce::String needsStoredInSlot { "so needs to be stored in slot " };
    inline const juce::String savingPatchWrongSlot { "Saving Patch to wrong slot!" };
    inline const juce::String thisSlotCanOnlyStore { "This slot can only store patches \nfor " };
    inline const juce::String incorrectVoiceSlot { " voice!" };
    inline const juce::String wantToSavePatch { "\nDo you want to save this patch \nin " };
    inline const juce::String correctVoiceSlot { " slot instead?" };
    inline const juce::String overwrite { "OVERWRITE" };
    inline const juce::String saving { "Saving" };
    // Ends in ": " for the slot after it.
    inline const juce::String inSlot { "in slot: " };

    // Settings page
    inline const juce::String language { "Language" };
    inline const juce::String visibility { "Visibility" };
    inline const juce::String userFeedback { "Feedback" };

    // Version numbers
    inline const juce::String versionRetriveFailure { "Failure retrieving version" };

    // Cabinet coefficients
    inline const juce::String cabinetCoefficients { "Cabinet Coefficients" };

    // Top bar, side panel and settings page
    inline const juce::String settingsAndFeedback { "Settings and Feedback" };
    inline const juce::String comingSoon { "Coming Soon..." };
    inline const juce::String pellmarchLog { "PELLMARCH LOG" };
    inline const juce::String sendPellmarchLog { "SEND PELLMARCH LOG" };
    inline const juce::String sendLogTitle { "SEND US YOUR LOG FILE" };
    // The log folder goes between the two halves.
    inline const juce::String sendLogStepsStart {
        "For us to quickly diagnose any issue you may be having, it is helpful for us to have the log from when your issue occured.\n\n"
        "In order to generate this log file:\n\n"
        "1) Navigate to the Settings Panel > 'Settings and Feedback' > Turn on 'Generate Pellmarch Log on App Start Up' (the button will turn red).\n\n"
        "2) Restart Pellmarch with your device connected and turned on and provoke the issue to occur.\n\n"
        "3) Pellmarch will generate a LOG file located in: \n\n"
        "              - LINUX: "
    };
    // Starts with two line breaks after the folder that comes before it, and ends with "at: " for
    // an address after it.
    inline const juce::String sendLogStepsEnd {
        "\n\n'.config' is a hidden folder. You will need to show hidden folders in your file manager.\n\n"
        "4) Please locate your most recent log and send it to our enquiries email at: "
    };

    // Patch documents
    inline const juce::String patchManager { "Patch Manager" };
    inline const juce::String patchNotSaved { "Patch not saved" };
    // patchWriteError and backupWriteFailed below end with a line break for the detail of the
    // failure after them.
    inline const juce::String patchWriteError { "The patch file could not be written:\n" };
    // Backups
    inline const juce::String backupNotWritten { "Backup not written" };
    inline const juce::String backupWriteFailed { "The backup could not be written:\n" };
    inline const juce::String backupNeedsDevice { "Connect your device before making or loading a backup." };
    inline const juce::String cabinetBackupNotLoadable { "Backups cannot be loaded into a cabinet simulator. Load cabinet patch files and save them to the device one at a time." };
    // An operation on the device cut short by the loss of the link. Whole
    // sentences: %1 and %2 are replaced after translation.
    inline const juce::String patchNotLoaded { "Patch not loaded" };
    inline const juce::String patchDidNotReachDevice { "The connection to the device was lost while the patch \"%1\" was being sent, so it did not reach the device. Plug the device in again and load the patch once more." };
    inline const juce::String saveCutBeforeName { "The connection to the device was lost before the patch \"%1\" was sent, so slot %2 keeps its previous patch. Plug the device in again and save the patch once more." };
    // Uses %2 before %1: the numbers name the values, not their order, so a translation can put
    // either one first.
    inline const juce::String saveCutAfterName { "The connection to the device was lost after slot %2 was given the name \"%1\" and before its values were sent, so the slot may have the new name with its previous values. Plug the device in again and save the patch once more." };
    inline const juce::String patchNotRenamed { "Patch not renamed" };
    inline const juce::String renameCut { "The connection to the device was lost while slot %1 was being renamed, so its name on the device may not have changed. Plug the device in again and rename it once more." };
    // Its only placeholder is the slot, %1, while the save texts above use %1 for the name and %2
    // for the slot.
    inline const juce::String cabSaveCut { "Your patch was not saved in Patch Slot %1: the connection to the device was lost while saving. Plug the device in again and save once more." };
    inline const juce::String backupNotFullyLoaded { "Backup not fully loaded" };
    inline const juce::String restoreLinkLost { "The connection to the device was lost while the backup was being loaded." };
    inline const juce::String restoreStopped { "Loading the backup was stopped before every slot was written." };
    inline const juce::String restoreSkippedEntries { "The backup was loaded, but some of its entries were skipped." };
    // %1 stands for a list of slots, as in restoreNotReached; restoreNoneWritten, which has no
    // placeholder, says the same when no slot was written at all.
    inline const juce::String restoreWritten { "These slots were written: %1." };
    inline const juce::String restoreNoneWritten { "No slot was written." };
    inline const juce::String restoreIncomplete { "Slot %1 may be incomplete: its name may have changed without its values." };
    inline const juce::String restoreNotReached { "These slots were not reached and keep their previous patches: %1." };
    // Two placeholders: %1 is the entry and %2 its slot, each inside quotes.
    inline const juce::String restoreSkippedBadSlot { "The entry \"%1\" was skipped because its slot \"%2\" is not one of this device's slots." };
    // The range 0 to 255 is written into the text itself.
    inline const juce::String restoreSkippedBadValues { "Slot %1 was skipped because its values are not whole numbers from 0 to 255." };
    inline const juce::String restoreSkippedTooFewValues { "Slot %1 was skipped because the backup holds fewer values for it than a patch has." };
    inline const juce::String restoreSkippedTooManyValues { "Slot %1 was skipped because the backup holds more values for it than a patch has." };
    // The two "again" texts have no placeholder and end on a full stop: one follows a lost
    // connection, the other a stop.
    inline const juce::String restoreAgainAfterLoss { "Plug the device in again and load the backup once more to write the slots that were not written." };
    inline const juce::String restoreAgainAfterStop { "Load the backup once more to write the slots that were not written." };
    // A file the user opens while an operation of several messages holds
    // the device (the slots being read, a restore, a cabinet upload, a
    // firmware upgrade): not opened, and it can be opened again once that
    // operation has ended. A device waiting in update mode is no such
    // operation (updateModeFileNotOpened). %1 is the file.
    inline const juce::String deviceBusy { "Device busy" };
    // %1 sits inside double quotes, like the file in updateModeFileNotOpened.
    inline const juce::String deviceBusyText { "The device is busy with another operation, so \"%1\" was not opened. Open it again once that operation has ended." };
    // A save of the current sound before the device has reported it.
    inline const juce::String soundNotReceived { "Sound not received" };
    inline const juce::String soundNotReceivedText { "The device has not sent the sound it plays now, so the editor does not show it and there is nothing to save yet. Choose a patch on the device, or load a patch file, then save again." };
    // Device settings page: save confirmation, bias window, footcontroller
    inline const juce::String settingsSaved { "Settings Saved Successfully!" };
    inline const juce::String settingsSavedInfo { "Your settings have successfully been saved to your device." };
    inline const juce::String biasInformation { "Bias Information" };
    inline const juce::String valmseyBias { "Valmsey Bias" };
    inline const juce::String requestBiasInfo { "Request Bias Info" };
    inline const juce::String biasHot { "Hot" };
    inline const juce::String biasCold { "Cold" };
    inline const juce::String effectsLoopToggle { "Effects Loop IN/OUT" };
    // Patch library sections
    inline const juce::String filterPlaceholder { "Filter..." };
    inline const juce::String add { "Add" };
    inline const juce::String patchNameTooLong { "Name too long" };
    // patchNameTooLongText and patchNameNotSavedText share their first sentence and differ in the
    // last; the 21 is written into both, so a changed limit means editing both, and
    // patchNameCountsBytes puts the count in %1.
    inline const juce::String patchNameTooLongText {
        "The device keeps patch names of up to 21 characters, and accented letters and symbols count as two or more. "
        "The patch keeps its name."
    };
    inline const juce::String patchNameNotSavedText {
        "The device keeps patch names of up to 21 characters, and accented letters and symbols count as two or more. "
        "Nothing was saved."
    };
    inline const juce::String patchNameCountsBytes {
        "Accented letters and symbols count as two characters or more: this name counts %1."
    };
    // A date's month as it shows, by its English abbreviation where no
    // language has it: looked up under keys of their own, since "Mar" or
    // "May" may mean something else in a list of words.
    inline const juce::String monthJan { "Jan (month)" };
    // ShownDate::month refers to each of these by name in a table of its own, so their order here
    // carries no meaning; the "(month)" part never shows, since that function falls back to the
    // plain English abbreviation when a key has no entry.
    inline const juce::String monthFeb { "Feb (month)" };
    inline const juce::String monthMar { "Mar (month)" };
    inline const juce::String monthApr { "Apr (month)" };
    inline const juce::String monthMay { "May (month)" };
    inline const juce::String monthJun { "Jun (month)" };
    inline const juce::String monthJul { "Jul (month)" };
    inline const juce::String monthAug { "Aug (month)" };
    inline const juce::String monthSep { "Sep (month)" };
    inline const juce::String monthOct { "Oct (month)" };
    inline const juce::String monthNov { "Nov (month)" };
    inline const juce::String monthDec { "Dec (month)" };
    // Equaliser section
    inline const juce::String eqBypassButton { "Bypass EQ" };
    // eqLowCutButton and eqHighCutButton are capitals with a hyphen, while eqLowCutKnob and
    // eqHighCutKnob further down read "Low Cut" and "High Cut": four separate keys.
    inline const juce::String eqLowCutButton { "LO-CUT" };
    inline const juce::String eqHighCutButton { "HI-CUT" };
    inline const juce::String eqPresetsPrompt { "EQ Presets" };
    inline const juce::String eqCabOneTitle { "Cab One EQ" };
    inline const juce::String eqCabTwoTitle { "Cab Two EQ" };
    inline const juce::String eqMasterTitle { "Master EQ" };
    // The band and cut-knob names come from the amp lists (eqBandNames,
    // cutFilterNames) and are translated where shown; these keep their keys.
    // The outer bands are looked up under keys of their own, their English
    // names being the list's: "Low" and "High" are also the noise gate's
    // levels, which a language may word otherwise than the bands (Spanish
    // "Bajo" beside "Medios graves").
    inline const juce::String eqLowBand { "Low band" };
    inline const juce::String eqLowMidsBand { "Low Mids" };
    inline const juce::String eqHighMidsBand { "High Mids" };
    inline const juce::String eqHighBand { "High band" };
    inline const juce::String eqLowCutKnob { "Low Cut" };
    inline const juce::String eqHighCutKnob { "High Cut" };
    // Menu item texts; eqMenuZeroAll is worded on its own rather than built from eqMenuZeroFader.
    inline const juce::String eqMenuSetValue { "Set Value" };
    inline const juce::String eqMenuZeroFader { "Zero Fader" };
    inline const juce::String eqMenuZeroAll { "Zero All EQ Faders" };
} // namespace UiStrings

// Keys under which the settings file stores its values.
namespace SettingsKeys
{
    // Each Identifier's text is the name a value is stored under in the settings file: renaming
    // one leaves a value saved under the old name unread.
    inline const juce::Identifier lastWindowPosition { "lastWindowPosition" };
    inline const juce::Identifier justUpdated { "justUpdated" };
    // A name of its own beside justUpdated, so the two values are stored and read separately; the
    // capitals are part of the name.
    inline const juce::Identifier FWjustUpdated { "FWjustUpdated" };
    inline const juce::Identifier patchCreator { "patchCreator" };
    inline const juce::Identifier showRandomButtons { "showRandomButtons" };
    inline const juce::Identifier showTapButtons { "showTapButtons" };
    inline const juce::Identifier showPatchesPanel { "showPatchesPanel" };
    inline const juce::Identifier showKnobsValues { "showKnobsValues" };
    inline const juce::Identifier localPatchesState { "localPatchesState" };
    inline const juce::Identifier exportPatchesState { "exportPatchesState" };
    inline const juce::Identifier exportOnFWUpgrade { "exportOnFWUpgrade" };
    inline const juce::Identifier createLogs { "createLogs" };
    // Has the same letters as UiStrings::language but is a juce::Identifier in another namespace:
    // this one is a key in the file, the other a text.
    inline const juce::Identifier language { "language" };

    // Overrides of the network addresses in Endpoints (read through
    // EndpointSettings), and the issue-tracker token, which has no default.
    inline const juce::Identifier communityUrl { "communityUrl" };
    // Named inside UiStrings::feedbackNotSetUp, so a new name here must be written there too.
    inline const juce::Identifier issuesUrl { "issuesUrl" };
    inline const juce::Identifier releasesUrl { "releasesUrl" };
    inline const juce::Identifier supportEmail { "supportEmail" };
    inline const juce::Identifier makerWebsite { "makerWebsite" };
    inline const juce::Identifier issueTrackerToken { "issueTrackerToken" };
} // namespace SettingsKeys

// Network services. These are defaults only: the settings file may override
// each of them (tests point them at a local server on 127.0.0.1).
namespace Endpoints
{
    // Each of the first five has a key of the same name in SettingsKeys; uploadCheckUrl and
    // uploadUrl have no key there.
    inline const juce::String communityUrl { "https://community.example.com/community" };
    inline const juce::String issuesUrl    { "https://api.example.org/repos/TarnowickDigitalTeam/WendlebryReleases/issues" };
    // Ends with a slash, unlike issuesUrl, so a path appended to it needs no separator of its own.
    inline const juce::String releasesUrl  { "https://api.example.org/repos/TarnowickDigitalTeam/WendlebryReleases/releases/" };
    // A bare address with no scheme, unlike the https entries around it.
    inline const juce::String supportEmail { "support@example.com" };
    // Shown on the splash screen.
    inline const juce::String makerWebsite { "www.example.com" };
    // The maker's patch upload service. Nothing in the program calls it.
    // Kept over https like every other address, and without the service's
    // access key: a key does not belong in the sources.
    inline const juce::String uploadCheckUrl { "https://upload.example.com/site/uploadcheck.php?source=pellmarch" };
    inline const juce::String uploadUrl      { "https://upload.example.com/site/upload.php" };
} // namespace Endpoints
