/*
 * Table tests that pin, per product id, what ProductRules returns from its free functions and from
 * traits(). Each row lists expected values, and the stream or SCOPED_TRACE output names the
 * product of any failing row. Rows for ids 0 and 999, with no rules of their own in these tables,
 * fix the defaults unknown products get: all flags false, 32 firmware sectors, six voices, a 1000
 * ms delay and 3000 backup filter bytes. Several rows here match behaviour checked elsewhere, such
 * as the 85-byte block for 128 and 144 and the slot choices of products 16 to 18 and 32.
 */
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

TEST (ProductRules, HandshakeQueriesPerProduct)
{
    // The result is compared as a vector, so order counts: 144 and 128 query the same two codes in
    // opposite order. Product 90 sends only 0x07, and the six amplifiers send only 0x81.
    EXPECT_EQ (ProductRules::handshakeQueries (90), (std::vector<int> { 0x07 }));
    EXPECT_EQ (ProductRules::handshakeQueries (144), (std::vector<int> { 0x81, 0x07 }));
    EXPECT_EQ (ProductRules::handshakeQueries (128), (std::vector<int> { 0x07, 0x81 }));
    for (int product : { 1, 16, 17, 18, 32, 48 })
        EXPECT_EQ (ProductRules::handshakeQueries (product), (std::vector<int> { 0x81 })) << product;
}

TEST (ProductRules, ProductOneSendsItsVersionInAnotherOrder)
{
    // The first argument is the product and the other three are the reply's numbers. Product 1
    // reorders them, so (3, 2, 1) reads as 1.3.2, while product 16 keeps them as 3.2.1.
    const auto p1 = ProductRules::firmwareVersionFromReply (1, 3, 2, 1);
    EXPECT_EQ (p1.toString(), "1.3.2");
    const auto p16 = ProductRules::firmwareVersionFromReply (16, 3, 2, 1);
    EXPECT_EQ (p16.toString(), "3.2.1");
}

TEST (ProductRules, RangesEachProductAccepts)
{
    struct Case { int product, range; bool accepted; };
    // Acceptance is not a simple interval: product 1 takes 15 and 230 but refuses 10 and 150, and
    // 16 takes 41 while 17 refuses it. Product 90 accepts none of the ranges tried.
    const Case cases[] = {
        { 1, 15, true }, { 1, 230, true }, { 1, 150, false }, { 1, 10, false },
        { 16, 41, true }, { 16, 42, false }, { 17, 41, false }, { 18, 40, true },
        { 32, 10, true }, { 32, 20, false }, { 48, 80, true }, { 48, 160, true }, { 48, 10, false },
        { 128, 99, true }, { 144, 0, true }, { 90, 0, false }, { 90, 10, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ProductRules::acceptsRange (c.product, c.range), c.accepted) << c.product << "/" << c.range;

    // Products 128 and 144 map to range system 0 and product 1 to 10. acceptsRange(128, 99) holds
    // above even though hasRangeTable(128) is false.
    EXPECT_EQ (ProductRules::rangeSystemId (128), 0);
    EXPECT_EQ (ProductRules::rangeSystemId (144), 0);
    EXPECT_EQ (ProductRules::rangeSystemId (1), 10);
    EXPECT_FALSE (ProductRules::hasRangeTable (90));
    EXPECT_FALSE (ProductRules::hasRangeTable (128));
}

TEST (ProductRules, GenerationAndFormatNumbers)
{
    struct Case { int product, generation, format, block; bool cabSim; };
    // Only 128 and 144 have the 85-byte patch block and cabinet formats above 1 (3 and 2).
    // Generation differs from 1 only for 17, 18 and 48. Every product from 90 upward tested here
    // belongs to the cab-sim family.
    const Case cases[] = {
        { 1, 1, 1, 43, false }, { 16, 1, 1, 43, false }, { 17, 3, 1, 43, false }, { 18, 4, 1, 43, false },
        { 32, 1, 1, 43, false }, { 48, 2, 1, 43, false }, { 90, 1, 1, 43, true },
        { 128, 1, 3, 85, true }, { 144, 1, 2, 85, true }, { 112, 1, 1, 43, true }, { 114, 1, 1, 43, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ProductRules::ampGeneration (c.product), c.generation) << c.product;
        EXPECT_EQ (ProductRules::cabFormatVersion (c.product), c.format) << c.product;
        EXPECT_EQ (ProductRules::patchBlockSize (c.product), c.block) << c.product;
        EXPECT_EQ (ProductRules::isCabSimFamily (c.product), c.cabSim) << c.product;
    }
}

TEST (ProductRules, TraitsNameWhatSetsEachProductApart)
{
    struct Row { int product; bool cabSimFamily, cabinetEditor, liteCabinet, voiceFromZero, board, pedal,
                 vxt, resonance, secondBank; };
    // Product 144 is the only one whose voice value counts from zero and the only pedal, while 90
    // is the only board. Product 1 alone has the VXT selector, 18 alone resonance and presence
    // plus the lite cabinet, and 32 alone a second voice bank.
    const Row rows[] = {
        { 1,   false, false, false, false, false, false, true,  false, false },
        { 16,  false, false, false, false, false, false, false, false, false },
        { 17,  false, false, false, false, false, false, false, false, false },
        { 18,  false, false, true,  false, false, false, false, true,  false },
        { 32,  false, false, false, false, false, false, false, false, true  },
        { 48,  false, false, false, false, false, false, false, false, false },
        { 90,  true,  false, false, false, true,  false, false, false, false },
        { 112, true,  false, false, false, false, false, false, false, false },
        { 128, true,  true,  false, false, false, false, false, false, false },
        { 144, true,  true,  false, true,  false, true,  false, false, false },
        { 0,   false, false, false, false, false, false, false, false, false },
        { 999, false, false, false, false, false, false, false, false, false },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        EXPECT_EQ (t.cabSimFamily, row.cabSimFamily) << row.product;
        EXPECT_EQ (t.hasCabinetEditor, row.cabinetEditor) << row.product;
        EXPECT_EQ (t.hasLiteCabinet, row.liteCabinet) << row.product;
        EXPECT_EQ (t.voiceValueCountsFromZero, row.voiceFromZero) << row.product;
        EXPECT_EQ (t.isBoard, row.board) << row.product;
        EXPECT_EQ (t.isPedal, row.pedal) << row.product;
        EXPECT_EQ (t.hasVxtSelector, row.vxt) << row.product;
        EXPECT_EQ (t.hasResonanceAndPresence, row.resonance) << row.product;
        EXPECT_EQ (t.hasSecondVoiceBank, row.secondBank) << row.product;
    }
}

TEST (ProductRules, TraitsOfUpgradesPatchesAndCabinetFilters)
{
    struct Row
    {
        int product;
        bool restarts, selectsSlot, resumesUpgrade, preAmp, shortSets, longSets;
        int filterBytes, leading, trailing;
    };
    // Product 144 differs on almost every field: it restarts after an upgrade, selects the
    // reported slot at start, resumes an upgrade from the version reply, has a pre-amp and short
    // filter sets, and its backup filter is 1600 bytes with 16 leading zeros. Product 128 has long
    // filter sets and one trailing zero.
    const Row rows[] = {
        { 1,   true,  false, false, false, false, false, 3000, 0,  0 },
        { 18,  false, false, false, false, false, false, 3000, 0,  0 },
        { 90,  false, false, false, false, false, false, 3000, 0,  0 },
        { 128, false, false, false, false, false, true,  3000, 0,  1 },
        { 144, true,  true,  true,  true,  true,  false, 1600, 16, 0 },
        { 0,   false, false, false, false, false, false, 3000, 0,  0 },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        SCOPED_TRACE (row.product);
        EXPECT_EQ (t.restartsAfterUpgrade, row.restarts);
        EXPECT_EQ (t.selectsReportedSlotAtStart, row.selectsSlot);
        EXPECT_EQ (t.versionReplyResumesUpgrade, row.resumesUpgrade);
        EXPECT_EQ (t.hasPreAmp, row.preAmp);
        EXPECT_EQ (t.shortFilterSets, row.shortSets);
        EXPECT_EQ (t.longFilterSets, row.longSets);
        EXPECT_EQ (t.backupFilterBytes, row.filterBytes);
        EXPECT_EQ (t.backupLeadingZeros, row.leading);
        EXPECT_EQ (t.backupTrailingZeros, row.trailing);
    }
}

TEST (ProductRules, TraitsOfFirmwareUpgrades)
{
    struct Row { int product; bool legacy, singleHeader; int sectors; };
    // Only product 1 uses the legacy firmware dialogue. Product 144 alone takes a single header
    // and 8 sectors, and every other row gets 32.
    const Row rows[] = {
        { 1, true, false, 32 }, { 16, false, false, 32 }, { 18, false, false, 32 }, { 128, false, false, 32 },
        { 144, false, true, 8 }, { 0, false, false, 32 },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        SCOPED_TRACE (row.product);
        EXPECT_EQ (t.firmwareLegacyDialogue, row.legacy);
        EXPECT_EQ (t.firmwareSingleHeader, row.singleHeader);
        EXPECT_EQ (t.firmwareSectorCount, row.sectors);
    }
}

TEST (ProductRules, TraitsOfTheAmplifierPatches)
{
    struct Row
    {
        int product;
        bool followsVoices, checksVoice, singleChoice;
        int voices;
        bool volume, vxtSwitch, gateAndPresence;
        int maxDelay, flanger, chorus;
    };
    // Product 32 follows voices but skips the voice check and offers a single model choice among
    // 12 voices, unlike the six-voice rows. The flanger and chorus codes are nonzero only for 17,
    // 18 and 48, the rows whose modulation test marks a chorus-flanger. Product 1 alone allows a
    // 2000 ms delay.
    const Row rows[] = {
        { 1,   false, false, false, 6,  true,  true,  false, 2000, 0,  0 },
        { 16,  true,  true,  false, 6,  false, false, false, 1000, 0,  0 },
        { 17,  true,  true,  false, 6,  false, false, false, 1000, 50, 52 },
        { 18,  true,  true,  false, 6,  false, false, true,  1000, 50, 52 },
        { 32,  true,  false, true,  12, false, false, false, 1000, 0,  0 },
        { 48,  false, false, false, 6,  true,  false, false, 1000, 50, 51 },
        { 144, false, false, false, 6,  false, false, false, 1000, 0,  0 },
        { 999, false, false, false, 6,  false, false, false, 1000, 0,  0 },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        SCOPED_TRACE (row.product);
        EXPECT_EQ (t.slotsFollowVoices, row.followsVoices);
        EXPECT_EQ (t.checksVoiceBeforeStore, row.checksVoice);
        EXPECT_EQ (t.singleModelChoice, row.singleChoice);
        EXPECT_EQ (t.voiceCount, row.voices);
        EXPECT_EQ (t.patchHoldsVolume, row.volume);
        EXPECT_EQ (t.patchHoldsVxtSwitch, row.vxtSwitch);
        EXPECT_EQ (t.patchHoldsGateAndPresence, row.gateAndPresence);
        EXPECT_EQ (t.maxDelayMs, row.maxDelay);
        EXPECT_EQ (t.flangerLegendCode, row.flanger);
        EXPECT_EQ (t.chorusLegendCode, row.chorus);
    }
}

TEST (ProductRules, TheAmplifiersAreTheProductsWithAnAmpPanel)
{
    // The amplifier set is the same six products that send only query 0x81 in the handshake test.
    // Every cab-sim product, and the unknown ids, fall outside it.
    for (int product : { 1, 16, 17, 18, 32, 48 })
        EXPECT_TRUE (ProductRules::traits (product).isAmplifier) << product;
    for (int product : { 0, 90, 112, 114, 128, 144, 999 })
        EXPECT_FALSE (ProductRules::traits (product).isAmplifier) << product;
}

TEST (ProductRules, OnlyProduct144AnnouncesTheSystemListWhenAJobStarts)
{
    struct Row { int product; bool announces; };
    // Product 144 announces the system list at job launch; the other rows, including unknown id 0,
    // do not.
    const Row rows[] = { { 1, false }, { 18, false }, { 90, false }, { 128, false }, { 144, true }, { 0, false } };
    for (const auto& row : rows)
        EXPECT_EQ (ProductRules::traits (row.product).announcesSystemOnJobLaunch, row.announces) << row.product;
}

TEST (ProductRules, TraitsOfTheModulationPedal)
{
    struct Row { int product; bool chorusFlanger, envelope, octaver; int firstBass; bool harmonic, curve; };
    // Product 32 is the only one whose first bass voice is not 0; it is 10, within its 12 voices.
    // Only product 18 has a harmonic tremolo, and only product 1 sets the modulation rate by
    // curve.
    const Row rows[] = {
        { 1,   false, false, false, 0,  false, true },
        { 16,  false, false, false, 0,  false, false },
        { 17,  true,  true,  false, 0,  false, false },
        { 18,  true,  true,  false, 0,  true,  false },
        { 32,  false, false, false, 10, false, false },
        { 48,  true,  false, true,  0,  false, false },
        { 144, false, false, false, 0,  false, false },
        { 0,   false, false, false, 0,  false, false },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        SCOPED_TRACE (row.product);
        EXPECT_EQ (t.modulationHasChorusFlanger, row.chorusFlanger);
        EXPECT_EQ (t.modulationHasEnvelope, row.envelope);
        EXPECT_EQ (t.modulationHasOctaver, row.octaver);
        EXPECT_EQ (t.firstBassVoice, row.firstBass);
        EXPECT_EQ (t.tremoloHasHarmonic, row.harmonic);
        EXPECT_EQ (t.modulationRateByCurve, row.curve);
    }
}

TEST (ProductRules, TraitsOfTheDeviceSettingsPage)
{
    struct Row { int product; bool gate, bias, lineOut, audioMode, routing, midiLoop, reamping, twoSwitch, footModes, stereo; };
    // The rows for 90, 144 and 0 are all false. Product 128 shows only the bias readout and
    // line-out level, and the reamping switch appears only on 17, 18 and 48.
    const Row rows[] = {
        { 1,   true,  false, false, true,  true,  true,  false, false, false, true  },
        { 16,  true,  false, false, true,  false, false, false, true,  false, true  },
        { 17,  true,  false, false, false, false, false, true,  true,  false, true  },
        { 18,  false, false, false, false, false, false, true,  true,  false, true  },
        { 32,  true,  false, false, true,  false, false, false, true,  false, true  },
        { 48,  true,  false, false, false, false, false, true,  false, true,  true  },
        { 90,  false, false, false, false, false, false, false, false, false, false },
        { 128, false, true,  true,  false, false, false, false, false, false, false },
        { 144, false, false, false, false, false, false, false, false, false, false },
        { 0,   false, false, false, false, false, false, false, false, false, false },
    };
    for (const auto& row : rows)
    {
        const auto t = ProductRules::traits (row.product);
        EXPECT_EQ (t.settingsNoiseGate, row.gate) << row.product;
        EXPECT_EQ (t.hasBiasReadout, row.bias) << row.product;
        EXPECT_EQ (t.hasLineOutLevel, row.lineOut) << row.product;
        EXPECT_EQ (t.hasAudioModeChoice, row.audioMode) << row.product;
        EXPECT_EQ (t.hasSignalRouting, row.routing) << row.product;
        EXPECT_EQ (t.hasMidiAndEffectsLoop, row.midiLoop) << row.product;
        EXPECT_EQ (t.hasReampingSwitch, row.reamping) << row.product;
        EXPECT_EQ (t.hasTwoSwitchFootController, row.twoSwitch) << row.product;
        EXPECT_EQ (t.hasFootSwitchModes, row.footModes) << row.product;
        EXPECT_EQ (t.hasStereoWidening, row.stereo) << row.product;
    }
}

TEST (ProductRules, CabinetChannelsOfTheCabinetEditor)
{
    struct Row { int product; int channels; };
    // Only the two cabinet-editor products have cabinet channels, two on 128 and one on 144. The
    // other cab-sim products 90, 112 and 114 get 0, like the amplifiers.
    const Row rows[] = { { 128, 2 }, { 144, 1 }, { 18, 0 }, { 90, 0 }, { 112, 0 }, { 114, 0 }, { 1, 0 }, { 0, 0 }, { 999, 0 } };
    for (const auto& row : rows)
        EXPECT_EQ (ProductRules::traits (row.product).cabinetChannels, row.channels) << row.product;
}

TEST (ProductRules, OnlyProduct18OffersToSaveTheManualModeSettings)
{
    struct Row { int product; bool offers; };
    // Every other amplifier and both cabinet-editor products are listed as false, so any product
    // later given this offer must be added to this table.
    const Row rows[] = { { 18, true }, { 1, false }, { 16, false }, { 17, false }, { 32, false }, { 48, false },
                         { 128, false }, { 144, false }, { 0, false } };
    for (const auto& row : rows)
        EXPECT_EQ (ProductRules::offersManualModeSave (row.product), row.offers) << row.product;
}

// The save-to-slot dialog stores into the slot it proposed (the voice's) on
// the six-slot amplifiers only; the twelve-slot one follows its chooser.
TEST (ProductRules, WhichProductsStoreIntoTheProposedSlot)
{
    for (int product : { 16, 17, 18 })
        EXPECT_TRUE (ProductRules::traits (product).storesIntoProposedSlot) << product;
    // Products 128 and 144 are false here too, matching the cabinet rows of the PatchToAmpResult
    // table, which store into the chosen slot.
    for (int product : { 0, 1, 32, 48, 90, 112, 128, 144, 999 })
        EXPECT_FALSE (ProductRules::traits (product).storesIntoProposedSlot) << product;
}
