#pragma once

// What sets one product apart from the others, asked by name. Each product's
// traits are written out once, in its record in the device table
// (DeviceTable::productRecord), beside its family and model rows; the product
// rules hand them out (ProductRules::traits), and everything above the device
// table asks these names instead of comparing product ids. A product id the
// program does not know has every trait off (the numbers at their defaults).
struct ProductTraits
{
    // One of the cabinet-simulation family: the board, the two cabinet
    // simulators and their kin that the program never opens.
    bool cabSimFamily = false;

    // One of the amplifiers the program edits with its amp panel.
    bool isAmplifier = false;

    // A cabinet simulator with its own cabinet editor and 85-value cabinet
    // patches in its slots.
    bool hasCabinetEditor = false;

    // Cabinet channels of the cabinet editor: 2 or 1 on a cabinet simulator,
    // 0 elsewhere. The count picks the cabinet view (two-channel or
    // one-channel), the strips' titles and the master equaliser's ids.
    int cabinetChannels = 0;

    // The amplifier family with the compact cabinet panel and the lite
    // coefficient upload.
    bool hasLiteCabinet = false;

    // The board: one view of its own and no patch library.
    bool isBoard = false;

    // The cabinet simulator in pedal form: patches are saved "to the pedal",
    // the device settings page has no title, the patch library no presets.
    bool isPedal = false;

    // The amplifier panel's extra controls: the VXT valve selector, the
    // resonance and presence knobs, the second voice bank behind the Bank
    // button.
    bool hasVxtSelector = false;
    bool hasResonanceAndPresence = false;
    bool hasSecondVoiceBank = false;

    // The voice selector's marker sits at the value itself, not at value - 1
    // (voice values counting from 0).
    bool voiceValueCountsFromZero = false;

    // Restarts by itself once told the firmware upgrade is complete; the
    // others are asked to restart after the user's OK.
    bool restartsAfterUpgrade = false;

    // After start-up, the first current-slot report selects its slot too; in
    // update mode a version reply starts the upgrade.
    bool selectsReportedSlotAtStart = false;
    bool versionReplyResumesUpgrade = false;

    // Cabinet patch files carry the "PreAmp_" values.
    bool hasPreAmp = false;

    // The cabinet filter sets: short (12 sections, a 24-value room block)
    // or long (32 sections, a 31-value room block).
    bool shortFilterSets = false;
    bool longFilterSets = false;

    // The binary cabinet backup: filter bytes per slot (what the product's
    // filter sets take: 1600 for the short sets; an amplifier's coefficient
    // engine runs the long sets, so its records take 3000 as the long sets
    // do), zero bytes before the first slot and after the last.
    int backupFilterBytes = 3000;
    int backupLeadingZeros = 0;
    int backupTrailingZeros = 0;

    // The slots follow the voices: a sound goes into the slot of its voice;
    // for some of them the voice is checked before a store, and the
    // save-to-slot dialog stores into the slot it proposed, whatever its
    // slot chooser shows.
    bool slotsFollowVoices = false;
    bool checksVoiceBeforeStore = false;
    bool storesIntoProposedSlot = false;

    // The model chooser's one entry stands for the whole product: any item
    // chosen means that model.
    bool singleModelChoice = false;

    // Number of voices the voice control offers.
    int voiceCount = 6;

    // The model's patches hold the volume; the VXT switch state; presence,
    // resonance and the noise gate.
    bool patchHoldsVolume = false;
    bool patchHoldsVxtSwitch = false;
    bool patchHoldsGateAndPresence = false;

    // The longest delay time in ms.
    int maxDelayMs = 1000;

    // Codes of the product's own flanger and chorus in a patch file's
    // modulation legend; 0 when it has none.
    int flangerLegendCode = 0;
    int chorusLegendCode = 0;

    // The system list's listeners are told when a long job with a progress
    // window starts, so the views refresh while it runs.
    bool announcesSystemOnJobLaunch = false;

    // How a firmware image reaches the device: a boot-loader dialogue of
    // word blocks and HEX records; all sectors of an 8-sector flash after
    // one header; otherwise a header before each of 32 sectors.
    bool firmwareLegacyDialogue = false;
    bool firmwareSingleHeader = false;
    int firmwareSectorCount = 32;

    // The modulation pedal's second and third effects: a chorus-flanger in
    // place of the flanger; an envelope in place of the chorus, or an
    // octaver; on the bass voices, from this voice value on, the envelope in
    // place of the flanger (0 = none).
    bool modulationHasChorusFlanger = false;
    bool modulationHasEnvelope = false;
    bool modulationHasOctaver = false;
    int firstBassVoice = 0;

    // The tremolo has a harmonic mode behind a toggle.
    bool tremoloHasHarmonic = false;

    // The modulation speed maps to its rate by a curve, not by the device's
    // rate tables.
    bool modulationRateByCurve = false;

    // The device settings page's controls: the noise gate choice; the bias
    // readout and the line-out level with its save; the audio mode choice;
    // the signal routings and background noise reduction; the MIDI channel
    // and the effects loop (some ranges excepted); the reamping switch; the
    // two-switch footcontroller with its patch pickers and speaker mute; the
    // footswitch modes and the five-button footcontroller; stereo widening.
    bool settingsNoiseGate = false;
    bool hasBiasReadout = false;
    bool hasLineOutLevel = false;
    bool hasAudioModeChoice = false;
    bool hasSignalRouting = false;
    bool hasMidiAndEffectsLoop = false;
    bool hasReampingSwitch = false;
    bool hasTwoSwitchFootController = false;
    bool hasFootSwitchModes = false;
    bool hasStereoWidening = false;
};
