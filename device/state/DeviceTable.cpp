/*
 * Holds the product table's fixed data as constant arrays and record-building functions, and turns
 * them into records in two ways. Product records are built once, on the first call to
 * deviceTableProductRecords; each starts from a default record, and its function sets only what
 * differs. The constructor copies family and model rows into the table's vectors, families first,
 * because each model copies its family's fields by index. The static queries read the arrays and
 * product records directly, so they need no table object, and the model-row queries find the same
 * first match as findModel.
 */
#include "device/state/DeviceTable.h"

#include "base/UiStrings.h"
#include "device/state/ProductRules.h"

// The table's fixed knowledge, product by product: each product's record
// (what it has, how it is asked and answers), then the family rows and model
// rows in the table's order. Adding a product is one record here, its family
// and model rows below, and its entry in deviceTableProductRecords.
namespace
{
    // A record with the defaults every product starts from: asked with the
    // boot query alone, no range accepted, every trait off.
    ProductRecord productStartingFrom (int productId)
    {
        ProductRecord r;
        r.productId = productId;
        // Records that need the version query replace this list with their own rather than adding
        // to it, so the order they give is the whole list.
        r.handshakeQueries = { ProductRules::bootQuery };
        return r;
    }

    // Product 1: the "QX Series" and "Greymantle" amplifiers.
    ProductRecord qxSeriesAndGreymantleRecord()
    {
        // Only what differs from the defaults is set below; the range, picker and trait fields not
        // named keep their default values.
        auto r = productStartingFrom (1);
        r.versionReplyMinorFirst = true;
        r.ranges = ProductRecord::Ranges::modelRows;
        // Each choice pairs a shown name with a range id; all twelve ids here also appear among
        // product 1's model rows below, though listed in a different order.
        r.pickerChoices = { { "Greymantle Standard", 148 }, { "Greymantle Special", 178 }, { "Greymantle Deluxe", 228 },
                            { "Greymantle Ruridi Redoro", 229 }, { "Greymantle Roziza Zuvo", 230 },
                            { "QX:15VXT", 15 }, { "QX:30VXT", 30 }, { "QX:60VXT", 60 }, { "QX:60VXT-H", 61 },
                            { "QX:150VXT-H", 62 }, { "QX:100VXT", 100 }, { "QX:260VXT", 120 } };
        // A reference, so the assignments below land in the returned record; a plain auto copy
        // would drop them.
        auto& t = r.traits;
        t.isAmplifier = true;
        t.hasVxtSelector = true;
        t.patchHoldsVolume = true;
        t.patchHoldsVxtSwitch = true;
        t.maxDelayMs = 2000;
        t.modulationRateByCurve = true;
        t.restartsAfterUpgrade = true;
        t.firmwareLegacyDialogue = true;
        t.settingsNoiseGate = true;
        t.hasAudioModeChoice = true;
        t.hasSignalRouting = true;
        t.hasMidiAndEffectsLoop = true;
        t.hasStereoWidening = true;
        return r;
    }

    // What the three "QX:Cell" generations with six voice slots share.
    ProductRecord sixSlotCellRecord (int productId)
    {
        // Shared by products 16, 17 and 18 only; the high-power product and the twelve-voice
        // product start from productStartingFrom instead.
        auto r = productStartingFrom (productId);
        r.ranges = ProductRecord::Ranges::modelRows;
        auto& t = r.traits;
        t.isAmplifier = true;
        t.slotsFollowVoices = true;
        t.checksVoiceBeforeStore = true;
        t.storesIntoProposedSlot = true;
        t.hasTwoSwitchFootController = true;
        t.hasStereoWidening = true;
        return r;
    }

    // Product 16: "QX:Cell V1".
    ProductRecord cellV1Record()
    {
        auto r = sixSlotCellRecord (16);
        r.pickerChoices = { { "QX:Cell 10 V1", 10 }, { "QX:Cell 20 V1", 20 }, { "QX:Cell 40 V1", 40 },
                            { "QX:Cell 40 V1 Head", 41 } };
        // Of the three generations, only the first adds the audio-mode choice; the second also
        // sets the noise gate, and the third does not.
        r.traits.settingsNoiseGate = true;
        r.traits.hasAudioModeChoice = true;
        return r;
    }

    // Product 17: "QX:Cell V2".
    ProductRecord cellV2Record()
    {
        auto r = sixSlotCellRecord (17);
        // The generation is set to 3 here, 4 for product 18 and 2 for product 48; products 1 and
        // 16 keep the default.
        r.ampGeneration = 3;
        r.pickerChoices = { { "QX:Cell 10 V2", 10 }, { "QX:Cell 20 V2", 20 }, { "QX:Cell 40 V2", 40 } };
        auto& t = r.traits;
        // Products 17 and 18 use 52 for the chorus code, whereas product 48 uses 51.
        t.flangerLegendCode = 50;
        t.chorusLegendCode = 52;
        t.modulationHasChorusFlanger = true;
        t.modulationHasEnvelope = true;
        t.settingsNoiseGate = true;
        t.hasReampingSwitch = true;
        return r;
    }

    // Product 18: "QX:Cell V3", with the compact cabinet panel.
    ProductRecord cellV3Record()
    {
        auto r = sixSlotCellRecord (18);
        r.ampGeneration = 4;
        r.offersManualModeSave = true;
        r.pickerChoices = { { "QX:Cell 10 V3", 10 }, { "QX:Cell 20 V3", 20 }, { "QX:Cell 40 V3", 40 } };
        auto& t = r.traits;
        t.hasLiteCabinet = true;
        t.hasResonanceAndPresence = true;
        t.patchHoldsGateAndPresence = true;
        t.flangerLegendCode = 50;
        t.chorusLegendCode = 52;
        t.modulationHasChorusFlanger = true;
        t.modulationHasEnvelope = true;
        t.tremoloHasHarmonic = true;
        t.hasReampingSwitch = true;
        return r;
    }

    // Product 48: "QX:Cell High Power".
    ProductRecord cellHighPowerRecord()
    {
        auto r = productStartingFrom (48);
        r.ampGeneration = 2;
        r.ranges = ProductRecord::Ranges::modelRows;
        r.pickerChoices = { { "QX:Cell Stereo 100", 80 }, { "QX:Cell Stereo 150", 160 } };
        auto& t = r.traits;
        t.isAmplifier = true;
        t.patchHoldsVolume = true;
        t.flangerLegendCode = 50;
        t.chorusLegendCode = 51;
        t.modulationHasChorusFlanger = true;
        t.modulationHasOctaver = true;
        t.settingsNoiseGate = true;
        t.hasReampingSwitch = true;
        t.hasFootSwitchModes = true;
        t.hasStereoWidening = true;
        return r;
    }

    // Product 32: "QX:Cell VANTLE", twelve voices in two banks.
    ProductRecord cellVantleRecord()
    {
        auto r = productStartingFrom (32);
        r.ranges = ProductRecord::Ranges::modelRows;
        r.pickerChoices = { { "QX:Cell Vantle", 10 } };
        auto& t = r.traits;
        t.isAmplifier = true;
        t.singleModelChoice = true;
        t.slotsFollowVoices = true;
        // With getVoiceName, voice 10 falls past the six-entry first bank and maps to
        // secondBank[10 % 6 = 4], the first bass text.
        t.voiceCount = 12;
        t.hasSecondVoiceBank = true;
        t.firstBassVoice = 10;
        t.settingsNoiseGate = true;
        t.hasAudioModeChoice = true;
        t.hasTwoSwitchFootController = true;
        t.hasStereoWidening = true;
        return r;
    }

    // Product 144: "Tollen 10", the cabinet simulator in pedal form with one
    // cabinet channel and a pre-amp.
    ProductRecord tollenRecord()
    {
        auto r = productStartingFrom (144);
        // Asks the boot query before the version query; product 128 asks the same two in the
        // opposite order.
        r.handshakeQueries = { ProductRules::bootQuery, ProductRules::versionQuery };
        r.identifiedByVersionReply = true;
        // Any range is accepted here, unlike the amplifiers' modelRows.
        r.ranges = ProductRecord::Ranges::any;
        r.cabFormatVersion = 2;
        auto& t = r.traits;
        t.cabSimFamily = true;
        t.hasCabinetEditor = true;
        t.isPedal = true;
        t.cabinetChannels = 1;
        t.hasPreAmp = true;
        t.shortFilterSets = true;
        t.backupFilterBytes = 1600;
        t.backupLeadingZeros = 16;
        t.voiceValueCountsFromZero = true;
        t.selectsReportedSlotAtStart = true;
        t.announcesSystemOnJobLaunch = true;
        t.restartsAfterUpgrade = true;
        t.versionReplyResumesUpgrade = true;
        t.firmwareSingleHeader = true;
        t.firmwareSectorCount = 8;
        return r;
    }

    // Product 128: "Valmsey", the two-channel cabinet simulator.
    ProductRecord valmseyRecord()
    {
        auto r = productStartingFrom (128);
        r.handshakeQueries = { ProductRules::versionQuery, ProductRules::bootQuery };
        r.ranges = ProductRecord::Ranges::any;
        r.cabFormatVersion = 3;
        auto& t = r.traits;
        t.cabSimFamily = true;
        t.hasCabinetEditor = true;
        t.cabinetChannels = 2;
        t.longFilterSets = true;
        t.backupTrailingZeros = 1;
        t.hasBiasReadout = true;
        t.hasLineOutLevel = true;
        return r;
    }

    // Product 90: the "Orlan Board", identified by its version reply.
    ProductRecord orlanBoardRecord()
    {
        auto r = productStartingFrom (90);
        // Only the version query is asked, and the ranges keep their default; this product's
        // family row has 0 patch slots.
        r.handshakeQueries = { ProductRules::versionQuery };
        r.identifiedByVersionReply = true;
        auto& t = r.traits;
        t.cabSimFamily = true;
        t.isBoard = true;
        return r;
    }

    // Products 112 and 114: counted among the cabinet-simulation family, but
    // they have no family row, so the transport never opens them.
    ProductRecord cabinetKinRecord (int productId)
    {
        // Starting from defaults and setting only the family flag leaves every other trait off.
        auto r = productStartingFrom (productId);
        r.traits.cabSimFamily = true;
        return r;
    }

    // The function-local static is initialised once, and C++ makes that first initialisation safe
    // across threads. Each product id appears once, so productRecord's first match is the only
    // match.
    const std::vector<ProductRecord>& deviceTableProductRecords()
    {
        // Built on first use: the picker's names are strings, and the rules
        // may be asked from any thread.
        static const std::vector<ProductRecord> records {
            qxSeriesAndGreymantleRecord(), cellV1Record(), cellV2Record(), cellV3Record(),
            cellHighPowerRecord(), cellVantleRecord(), tollenRecord(), valmseyRecord(), orlanBoardRecord(),
            cabinetKinRecord (112), cabinetKinRecord (114),
        };
        return records;
    }

    struct ModelEntry
    {
        // A FamilyIndex value, used as a position in familyEntries; it must match that array's
        // order.
        int familyIndex;
        int rangeId;
        const char* modelName;
        // An entry that leaves this out gets ModelTraits' defaults: the MIDI channel and loop
        // kept, no interlock, no VXT switch, slot 4.
        ModelTraits traits {};
    };

    // The smaller amplifiers of product 1 have neither the MIDI channel nor
    // the effects loop; on two "Greymantle" models the loop governs the
    // line-in and USB-in routings.
    constexpr ModelTraits withoutMidiOrLoop { false, false };
    // Aggregate initialisation fills members in declaration order, so { true, true } keeps the
    // MIDI channel and loop and turns the interlock on; the line above, { false, false }, clears
    // both. Each leaves the VXT switch off and the slot at 4.
    constexpr ModelTraits routingInterlock { true, true };

    // The QX Series models have the VXT switch beside their valve selector.
    constexpr ModelTraits withVxtSwitch (ModelTraits t = {})
    {
        // Taking the traits by value lets this be layered on another set: withVxtSwitch
        // (withoutMidiOrLoop) gives the loop off and the switch on.
        t.hasVxtSwitch = true;
        return t;
    }

    // The Cell models' Resonance and Presence each have a place of their
    // own in the manual-mode block; every other model shares the last one.
    constexpr ModelTraits manualModeSlot (int slot)
    {
        // Starts from the defaults, so these models keep the MIDI channel and loop, and only the
        // slot changes.
        ModelTraits t;
        t.manualModeSlot = slot;
        return t;
    }

    struct FamilyEntry
    {
        const char* familyName;
        int productId;
        int patchCount;
    };

    // Product 1 has two rows, so findFamily (1) returns the first; the order must match
    // FamilyIndex below, position by position.
    const FamilyEntry familyEntries[] = {
        { "QX Series", 1, 128 },
        { "Greymantle", 1, 128 },
        { "QX:Cell V1", 16, 6 },
        { "QX:Cell V2", 17, 6 },
        { "QX:Cell V3", 18, 6 },
        { "QX:Cell High Power", 48, 36 },
        { "QX:Cell VANTLE", 32, 12 },
        { "Tollen 10", 144, 3 },
        { "Valmsey", 128, 3 },
        { "Orlan Board", 90, 0 },
    };

    // Each name's value (0 to 9) is its row's position in familyEntries, so a new family needs
    // both in the same place.
    enum FamilyIndex { qxSeries, greymantle, cellV1, cellV2, cellV3, cellHighPower, cellVantle, tollen, valmsey, orlan };

    // Range ids repeat across products (10 is used by products 16, 17, 18, 32 and 128), so every
    // lookup needs both ids; this order is the order of getModelList.
    const ModelEntry modelEntries[] = {
        { qxSeries, 15, "QX:15VXT", withVxtSwitch (withoutMidiOrLoop) },
        { qxSeries, 30, "QX:30VXT", withVxtSwitch (withoutMidiOrLoop) },
        { qxSeries, 60, "QX:60VXT", withVxtSwitch() },
        { qxSeries, 61, "QX:60VXT-H", withVxtSwitch() },
        { qxSeries, 62, "QX:150VXT-H", withVxtSwitch() },
        { qxSeries, 100, "QX:100VXT", withVxtSwitch() },
        { qxSeries, 120, "QX:260VXT", withVxtSwitch() },
        { greymantle, 148, "Greymantle Standard", withoutMidiOrLoop },
        { greymantle, 178, "Greymantle Special", withoutMidiOrLoop },
        { greymantle, 228, "Greymantle Deluxe" },
        { greymantle, 229, "Greymantle Ruridi Redoro", routingInterlock },
        { greymantle, 230, "Greymantle Roziza Zuvo", routingInterlock },
        { cellV1, 41, "QX:Cell Stereo 40 Head", manualModeSlot (3) },
        { cellV1, 40, "QX:Cell Stereo 40", manualModeSlot (2) },
        { cellV1, 20, "QX:Cell Stereo 20", manualModeSlot (1) },
        { cellV1, 10, "QX:Cell Stereo 10", manualModeSlot (0) },
        { cellV2, 40, "QX:Cell Stereo 40 V2", manualModeSlot (2) },
        { cellV2, 20, "QX:Cell Stereo 20 V2", manualModeSlot (1) },
        { cellV2, 10, "QX:Cell Stereo 10 V2", manualModeSlot (0) },
        { cellV3, 40, "QX:Cell Stereo 40 V3", manualModeSlot (2) },
        { cellV3, 20, "QX:Cell Stereo 20 V3", manualModeSlot (1) },
        { cellV3, 10, "QX:Cell Stereo 10 V3", manualModeSlot (0) },
        { cellHighPower, 80, "QX:Cell Stereo 100" },
        { cellHighPower, 160, "QX:Cell Stereo 150" },
        { cellVantle, 10, "QX:Cell VANTLE" },
        { tollen, 0, "Tollen 10 Dual" },
        { valmsey, 10, "Valmsey 50/6L6" },
        { valmsey, 11, "Valmsey 50/6L6 Head" },
        { valmsey, 20, "Valmsey 50/EL34" },
        { valmsey, 21, "Valmsey 50/EL34 Head" },
        { orlan, 0, "Orlan Vada Zudir Izor" },
    };
}

DeviceTable::DeviceTable()
{
    // Families are filled first because each model below copies its family's fields from
    // families[familyIndex]; the reserves size each vector exactly, so filling never reallocates.
    families.reserve (std::size (familyEntries));
    for (const auto& entry : familyEntries)
        families.emplace_back (entry.productId, entry.patchCount, juce::String (entry.familyName));

    models.reserve (std::size (modelEntries));
    for (const auto& entry : modelEntries)
        models.emplace_back (families[(size_t) entry.familyIndex], entry.rangeId, juce::String (entry.modelName));
}

DeviceTable::~DeviceTable() = default;

// A linear walk from the front; the returned pointer stays valid because nothing alters the vector
// after construction.
const DeviceFamilyRecord* DeviceTable::findFamily (int productId) const
{
    for (const auto& family : families)
        if (family.productId == productId)
            return &family;

    return nullptr;
}

bool DeviceTable::hasFamily (int productId) const
{
    return findFamily (productId) != nullptr;
}

// Both ids must match: (17, 10) and (16, 10) are different models.
const DeviceModelRecord* DeviceTable::findModel (int productId, int rangeId) const
{
    for (const auto& model : models)
        if (model.productId == productId && model.rangeId == rangeId)
            return &model;

    return nullptr;
}

// Returns a copy, so a caller can reorder or edit it without touching the table.
std::vector<DeviceModelRecord> DeviceTable::getModelList() const
{
    return models;
}

juce::String DeviceTable::getVoiceName (int voiceNumber)
{
    // Built on first use rather than as statics: the shared texts are
    // themselves static objects of another file.
    static const juce::StringArray firstBank { UiStrings::cleanWarmVoice, UiStrings::cleanBrightVoice,
                                               UiStrings::crunchVoice, UiStrings::superCrunchVoice,
                                               UiStrings::odOneVoice, UiStrings::odTwoVoice };
    static const juce::StringArray secondBank { UiStrings::acousticOneVoice, UiStrings::acousticTwoVoice,
                                                UiStrings::acousticSimOneVoice, UiStrings::acousticSimTwoVoice,
                                                UiStrings::bassOneVoice, UiStrings::bassTwoVoice };

    // Needed before the modulo below, because C++ gives a negative remainder for a negative number
    // (-1 % 6 == -1), which would index out of the bank.
    if (voiceNumber < 0)
        return {};

    if (voiceNumber < firstBank.size())
        return firstBank[voiceNumber];

    // Voices 6 to 11 map to second-bank entries 0 to 5; higher numbers wrap, so 13 gives 13 % 6 =
    // 1, the same entry as voice 7.
    return secondBank[voiceNumber % secondBank.size()];
}

const std::vector<ModelDetectionChoices::Choice>& DeviceTable::pickerChoices (int productId)
{
    return productRecord (productId).pickerChoices;
}

const ProductRecord& DeviceTable::productRecord (int productId)
{
    for (const auto& record : deviceTableProductRecords())
        if (record.productId == productId)
            return record;

    // Built once and static, so the reference stays valid for the program's life; it asks only the
    // boot query, and every trait is off.
    static const ProductRecord unknown = productStartingFrom (0);
    return unknown;
}

const std::vector<ProductRecord>& DeviceTable::productRecords()
{
    return deviceTableProductRecords();
}

namespace
{
    // Reads the constant arrays instead of a table's vectors. The models are built in this order
    // and take their product id from their family, so the first match here is the one findModel
    // finds.
    const ModelEntry* findModelEntry (int productId, int rangeId)
    {
        for (const auto& entry : modelEntries)
            if (familyEntries[entry.familyIndex].productId == productId && entry.rangeId == rangeId)
                return &entry;

        return nullptr;
    }
}

bool DeviceTable::hasModelRow (int productId, int rangeId)
{
    return findModelEntry (productId, rangeId) != nullptr;
}

ModelTraits DeviceTable::modelTraits (int productId, int rangeId)
{
    const auto* entry = findModelEntry (productId, rangeId);
    // A range with no row, such as any range product 144 reports, gets the defaults: the MIDI
    // channel and loop kept, and slot 4.
    return entry != nullptr ? entry->traits : ModelTraits {};
}
