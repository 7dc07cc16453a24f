#pragma once

// What sets one product apart from the others, asked by name. The product
// rules fill it from the USB product id (ProductRules::traits); everything
// above the device table asks these names instead of comparing product ids.
// A product id the program does not know has every trait off.
struct ProductTraits
{
    // One of the cabinet-simulation family: the board (90), the two
    // cabinet-simulator products (128, 144) and their kin (112, 114).
    bool cabSimFamily = false;

    // One of the amplifiers the program edits with its amp panel (1, 16,
    // 17, 18, 32, 48).
    bool isAmplifier = false;

    // A cabinet-simulator product with its own cabinet editor and 85-value
    // cabinet patches in its slots (128, 144).
    bool hasCabinetEditor = false;

    // The amplifier family with the compact cabinet panel and the lite
    // coefficient upload (18).
    bool hasLiteCabinet = false;

    // The board (90): one view of its own and no patch library.
    bool isBoard = false;

    // The cabinet simulator in pedal form (144): its own editor view, and
    // patches are saved "to the pedal".
    bool isPedal = false;

    // The amplifier panel's extra controls: the VXT valve selector (1), the
    // resonance and presence knobs (18), the second voice bank behind the
    // Bank button (32).
    bool hasVxtSelector = false;
    bool hasResonanceAndPresence = false;
    bool hasSecondVoiceBank = false;

    // The voice selector's marker sits at the value itself, not at value - 1
    // (144, whose voice values count from 0).
    bool voiceValueCountsFromZero = false;

    // Restarts by itself once told the firmware upgrade is complete; the
    // others are asked to restart after the user's OK (1, 144).
    bool restartsAfterUpgrade = false;

    // After start-up, the first current-slot report selects its slot too; in
    // update mode a version reply starts the upgrade (144).
    bool selectsReportedSlotAtStart = false;
    bool versionReplyResumesUpgrade = false;

    // Cabinet patch files carry the "PreAmp_" values (144).
    bool hasPreAmp = false;

    // The cabinet filter sets: short (12 sections, a 24-value room block, 144)
    // or long (32 sections, a 31-value room block, 128).
    bool shortFilterSets = false;
    bool longFilterSets = false;

    // The binary cabinet backup: filter bytes per slot (0 = no such backup),
    // zero bytes before the first slot and after the last (128, 144).
    int backupFilterBytes = 0;
    int backupLeadingZeros = 0;
    int backupTrailingZeros = 0;

    // The slots follow the voices: a sound goes into the slot of its voice
    // (16, 17, 18, 32); for some of them the voice is checked before a store
    // (16, 17, 18).
    bool slotsFollowVoices = false;
    bool checksVoiceBeforeStore = false;

    // The model chooser's one entry stands for the whole product: any item
    // chosen means that model (32).
    bool singleModelChoice = false;

    // Number of voices the voice control offers (12 on 32, else 6).
    int voiceCount = 6;

    // The model's patches hold the volume (1, 48); the VXT switch state
    // (1); presence, resonance and the noise gate (18).
    bool patchHoldsVolume = false;
    bool patchHoldsVxtSwitch = false;
    bool patchHoldsGateAndPresence = false;

    // The longest delay time in ms (2000 on 1, else 1000).
    int maxDelayMs = 1000;

    // Codes of the product's own flanger and chorus in a patch file's
    // modulation legend; 0 when it has none (17, 18: 50, 52; 48: 50, 51).
    int flangerLegendCode = 0;
    int chorusLegendCode = 0;

    // The system list's listeners are told when a long job with a progress
    // window starts, so the views refresh while it runs (144).
    bool announcesSystemOnJobLaunch = false;

    // How a firmware image reaches the device: a boot-loader dialogue of
    // word blocks and HEX records (1); all sectors of an 8-sector flash after
    // one header (144); otherwise a header before each of 32 sectors.
    bool firmwareLegacyDialogue = false;
    bool firmwareSingleHeader = false;
    int firmwareSectorCount = 32;
    // The modulation pedal's second and third effects: a chorus-flanger in
    // place of the flanger (17, 18, 48); an envelope in place of the chorus
    // (17, 18) or an octaver (48); on the bass voices, from this voice value
    // on, the envelope in place of the flanger (10 on 32; 0 = none).
    bool modulationHasChorusFlanger = false;
    bool modulationHasEnvelope = false;
    bool modulationHasOctaver = false;
    int firstBassVoice = 0;

    // The tremolo has a harmonic mode behind a toggle (18).
    bool tremoloHasHarmonic = false;

    // The modulation speed maps to its rate by a curve, not by the device's
    // rate tables (1).
    bool modulationRateByCurve = false;
    // The device settings page's controls: the noise gate choice (1, 16, 17,
    // 32, 48); the bias readout and the line-out level with its save (128);
    // the audio mode choice (1, 16, 32); the signal routings and background
    // noise reduction (1); the MIDI channel and the effects loop (1, some
    // ranges excepted); the reamping switch (17, 18, 48); the two-switch
    // footcontroller with its patch pickers and speaker mute (16, 17, 18,
    // 32); the footswitch modes and the five-button footcontroller (48);
    // stereo widening (1, 16, 17, 18, 32, 48).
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
    // Cabinet channels of the cabinet editor: 2 on the two-channel
    // simulator (128), 1 on the pedal (144), 0 elsewhere.
    int cabinetChannels = 0;
};
