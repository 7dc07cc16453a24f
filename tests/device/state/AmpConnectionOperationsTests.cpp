/*
 * Drives AmpConnection through SimulatedRig, whose simulated device records each report it
 * receives, and compares those reports byte for byte with ones built by the message helper.
 * IdentifiedRig brings a device of a given product and range to the point where its model is
 * known, its patch list read and slot 1 current. KnownFill gives every free byte of a sent message
 * a known value, so whole reports can be compared. The tests begin with single edits and move on
 * to whole operations: upgrades, uploads, patch files and sends from several threads.
 */
#include "base/Crc16Xmodem.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "rigs/ChangeCounter.h"
#include "rigs/DeviceReports.h"
#include "rigs/RecordingSender.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampConnectionOperationsTests
{

namespace
{
    // This byte differs from the zero fill that some messages keep, so a message filled the wrong
    // way fails the comparison.
    constexpr std::uint8_t fillByte = 0xee;

    // Free message bytes get a known value, so whole messages can be compared.
    struct KnownFill
    {
        // Installs a fill source that writes fillByte into every free byte; the destructor removes
        // it again by installing an empty source, so later tests are not affected.
        KnownFill() { MessageFill::setSource ([] (std::uint8_t* b, int n) { std::fill (b, b + n, fillByte); }); }
        ~KnownFill() { MessageFill::setSource ({}); }
    };

    // Fill::zeros is for messages whose free bytes the connection sends as zero (rename, restart);
    // Fill::known is for those that take the fill source.
    enum class Fill { known, zeros };
    // Crc::over60 is for messages that carry a checksum of their 60 payload bytes in bytes 1 and
    // 2.
    enum class Crc { none, over60 };

    // Builds the 64-byte report the device should receive: head at bytes 0 to 3, payload from byte
    // 4, and every other byte in the chosen fill.
    sim::Report message (std::initializer_list<int> head, std::vector<int> payload = {},
                         Fill fill = Fill::known, Crc crc = Crc::none)
    {
        sim::Report m {};
        // Only bytes 4 onwards take the fill; head bytes not given stay 0 from the
        // value-initialised array.
        std::fill (m.begin() + 4, m.end(), fill == Fill::known ? fillByte : 0);
        size_t i = 0;
        for (auto b : head)
            m[i++] = (std::uint8_t) b;
        i = 4;
        for (auto b : payload)
            m[i++] = (std::uint8_t) b;
        if (crc == Crc::over60)
        {
            // CRC-16/XMODEM over bytes 4 to 63, with the high byte in byte 1 and the low byte in
            // byte 2; it overwrites whatever the head put there.
            const int c = crc16Xmodem (m.data() + 4, 60);
            m[1] = (std::uint8_t) (c >> 8);
            m[2] = (std::uint8_t) (c & 0xff);
        }
        return m;
    }

    std::vector<sim::SimulatedDevice::Received> receivedSince (const sim::SimulatedDevice& device, size_t from)
    {
        auto all = device.received();
        // A start past the end is clamped to the size, which gives an empty list instead of an
        // iterator beyond end.
        return { all.begin() + (std::ptrdiff_t) std::min (from, all.size()), all.end() };
    }

    // A device of that product plugged in, identified, every patch read and
    // its current slot (1) reported; free message bytes filled with fillByte
    // and the log kept off the console. `prepare` runs before the link starts.
    struct IdentifiedRig
    {
        // Waits for four signs that identification is done: a model record, a patch list equal to
        // the device's, current slot 1 and exactly one firmware check.
        IdentifiedRig (int productId, int rangeId, const std::function<void (SimulatedRig&)>& prepare = {})
        {
            device = rig.plug (productId, rangeId);
            // prepare runs after plugging and before start, so any hooks it sets are already in
            // place for the identification itself.
            if (prepare)
                prepare (rig);
            rig.start();
            const bool ready = SimulatedRig::waitUntil ([&] {
                return c.getModelRecord() != nullptr && rig.patchListMatches (*device)
                       && c.getCurrentSlot() == 1 && rig.firmwareChecks.load() == 1;
            });
            EXPECT_TRUE (ready);
        }

        // Member order matters here: fill and log are built before rig, so the fill source is set
        // before the link starts, and they are destroyed after it.
        KnownFill fill;
        ScopedLogCapture log;
        SimulatedRig rig;
        // This reference points into rig, which is valid because rig is declared above it.
        AmpConnection& c { rig.connection };
        std::shared_ptr<sim::SimulatedDevice> device;
    };

    // The cabinet settings' unsaved-edit mark, as the views read it.
    bool cabEdited (AmpConnection& c)
    {
        return (bool) c.getCabEditedValue().getValue();
    }

    // Checks that the flag and the value the views read agree before returning it, so each use of
    // edited tests both.
    bool edited (AmpConnection& c)
    {
        const bool flag = c.isPatchEdited();
        EXPECT_EQ (flag, (bool) c.getPatchEditedValue().getValue());
        return flag;
    }

    // Gives one int per char of text; the names here are ASCII, so each char is one byte of the
    // message.
    std::vector<int> toInts (const std::string& text)
    {
        return { text.begin(), text.end() };
    }
}

//==============================================================================
// Each edit or command, and the exact message the device receives for it.
TEST (AmpConnectionOperations, EditsReachTheDeviceAsTheirMessages)
{
    // Product 16, range 41 has six slots, as the select rows show: 6 is sent and 7 is refused.
    IdentifiedRig identified (16, 41);
    auto& c = identified.c;
    auto& device = identified.device;

    // The connection sends what it is asked whatever the product; the
    // amplifier behind it has neither cabinet nor lite cabinet.
    identified.rig.expectUnexpected ("which has no cabinet", "one amplifier takes every edit, the cabinet ones too");
    identified.rig.expectUnexpected ("which has no lite cabinet", "one amplifier takes every edit, the lite word too");

    // Values staged for a slot, as a patch file brings them (sending nothing yet).
    std::vector<int> staging;
    // The staged values run 3, 6, ..., 129 (id * 3), so the write-slot row shows its bytes came
    // from staging.
    for (int id = 1; id <= 43; ++id)
        staging.push_back (id * 3);
    AmpConnection::OperationHooks stage;
    // The reader stands in for a patch file: it fills the given list with the staged values and
    // touches nothing else.
    stage.readAmpPatch = [&staging] (const juce::File&, ParameterList& into, bool) {
        for (int id = 1; id <= 43; ++id)
            into.setValue (id, (unsigned char) staging[(size_t) id - 1], false);
        return true;
    };
    c.setOperationHooks (stage);
    const auto beforeStaging = device->receivedCount();
    // With this reader and no dialog hook set, saving a patch file only stages its values; the
    // check after it shows nothing is sent.
    c.savePatchFileToDevice (juce::File ("/tmp/Staged.tarnw"));
    EXPECT_EQ (device->receivedCount(), beforeStaging);

    // writtenLength 65 is the report id byte in front of the 64 message bytes, as the check of
    // written[0] below expects.
    struct Row
    {
        const char* what;
        std::function<void()> act;
        std::vector<sim::Report> expected;
        size_t writtenLength = 65;
    };

    // Worked tempo: 1500 is 0x5DC, sent as 220 (0xDC) to id 27 and 5 to id 28, while 0x7fff is
    // held at 0xfff, giving 0xff and 0x0f. Each lite-word row sends the whole four-byte word, so
    // the second row still carries the 0x5a from the first.
    const Row rows[] = {
        { "patch parameter", [&] { c.setPatchParameter (4, 77); },     { message ({ 0x03, 4, 0, 1 }, { 77 }) } },
        { "volume",          [&] { c.setPatchParameter (3, 200); },    { message ({ 0x03, 3, 0, 1 }, { 200 }) } },
        { "system",          [&] { c.setSystemParameter (12, 5); },    { message ({ 0x08, 12, 0, 1 }, { 5 }) } },
        { "cabinet",         [&] { c.setCabParameter (30, 9); },       { message ({ 0xa9, 30, 0, 1 }, { 9 }) } },
        { "delay tempo",     [&] { c.setDelayTempo (1500); },          { message ({ 0x03, 27, 0, 2 }, { 220, 5 }) } },
        { "tempo high bits", [&] { c.setDelayTempo (0x7fff); },        { message ({ 0x03, 27, 0, 2 }, { 0xff, 0x0f }) } },
        { "select",          [&] { c.selectPatch (3); },               { message ({ 0x02, 1, 3, 0 }) } },
        { "select last",     [&] { c.selectPatch (6); },               { message ({ 0x02, 1, 6, 0 }) } },
        { "select past end", [&] { c.selectPatch (7); },               {} },
        { "select none",     [&] { c.selectPatch (0); },               {} },
        { "select negative", [&] { c.selectPatch (-1); },              {} },
        { "rename",          [&] { c.renamePatch (2, "Crunch"); },
                             { message ({ 0x02, 2, 2, 6 }, toInts ("Crunch"), Fill::zeros) } },
        { "rename past end", [&] { c.renamePatch (7, "Crunch"); },    {} },
        { "rename none",     [&] { c.renamePatch (0, "Crunch"); },    {} },
        { "write slot",      [&] { c.writeSlotValues (4, true); },     { message ({ 0x02, 3, 4, 43 }, staging) } },
        { "write past end",  [&] { c.writeSlotValues (7, true); },     {} },
        { "write none",      [&] { c.writeSlotValues (0, false); },    {} },
        { "store cabinet",   [&] { c.storeCabPatch (2); },             { message ({ 0xaf, 2, 0, 0 }) } },
        { "store past end",  [&] { c.storeCabPatch (6); },             {} },
        { "store negative",  [&] { c.storeCabPatch (-1); },            {} },
        { "save cabinet",    [&] { c.saveCabState(); },                { message ({ 0xaf, 0, 0, 0 }) } },
        { "lite word",       [&] { c.setLiteWordByte (1, 0x5a); },
                             { message ({ 0xb0, 0, 0, 4 }, { 0, 0x5a, 0, 0 }, Fill::known, Crc::over60) } },
        { "lite word last",  [&] { c.setLiteWordByte (3, 0x07); },
                             { message ({ 0xb0, 0, 0, 4 }, { 0, 0x5a, 0, 7 }, Fill::known, Crc::over60) } },
        { "lite word past",  [&] { c.setLiteWordByte (4, 0x01); },     {} },
        { "lite word neg",   [&] { c.setLiteWordByte (-1, 0x01); },    {} },
        { "restart",         [&] { c.restartDevice(); },               { message ({ 0x9f, 0, 0, 0 }, {}, Fill::zeros) } },
        { "system change",   [&] { c.sendSystemChange(); },            {} },
        { "update mode",     [&] { c.enterUpdateMode(); },             { message ({ 0x04, 0, 0, 0 }) } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto before = device->receivedCount();
        row.act();
        // Rows that expect nothing wait for zero new reports, so deliverPending is what lets a
        // late send show up in the check below.
        device->waitForReceived (before + row.expected.size(), 2000);
        UiTestHelpers::deliverPending();   // anything the operation posted would send now

        const auto sent = receivedSince (*device, before);
        // An extra or missing report fails here, before the bytes are compared.
        ASSERT_EQ (sent.size(), row.expected.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ (sent[i].message, row.expected[i]);
            ASSERT_EQ (sent[i].written.size(), row.writtenLength);
            EXPECT_EQ (sent[i].written[0], 0);   // report id
        }
    }

    // What was stored on the way, silently.
    EXPECT_EQ (c.getPatchValue (4), 77);
    EXPECT_EQ (c.getSystemValue (12), 5);
    EXPECT_EQ (c.getCabValue (30), 9);
    // These hold the clamped tempo of the last tempo row: 0xfff split as 0xff and 0x0f.
    EXPECT_EQ (c.getPatchValue (27), 0xff);
    EXPECT_EQ (c.getPatchValue (28), 0x0f);
    EXPECT_EQ ((std::array<unsigned char, 4> { 0, 0x5a, 0, 7 }), c.getLiteWord());
    // The patch list is indexed from 0, so entry 1 is slot 2, the one renamed.
    EXPECT_EQ (c.getPatchName (1), "Crunch");
    EXPECT_EQ (device->slotName (2), "Crunch");
    // Entering update mode also marks an upgrade as running; the test clears that mark itself on
    // the next line.
    EXPECT_TRUE (c.isInUpdateMode());
    EXPECT_TRUE (c.isUpgradeRunning());
    c.setUpgradeRunning (false);
}

//==============================================================================
TEST (AmpConnectionOperations, PatchEditedFollowsTheNamedSound)
{
    IdentifiedRig identified (16, 41);
    auto& c = identified.c;
    auto& device = identified.device;
    identified.rig.expectUnexpected ("which has no cabinet", "a cabinet value edits the sound on any product");
    // Counts change messages of the patch list for the check at the end.
    ChangeCounter patchListChanges (c.getPatchList());

    // Slot 2 is made current through AmpConnectionTestSeam, and the sound starts unedited.
    AmpConnectionTestSeam::setCurrentSlot (c, 2);
    EXPECT_FALSE (edited (c));

    // The volume does not count as an edit of the sound.
    auto before = device->receivedCount();
    c.setPatchParameter (3, 90);
    // The volume still goes to the device as one message; it only leaves the mark alone.
    EXPECT_EQ (device->receivedCount(), before + 1);
    EXPECT_FALSE (edited (c));

    c.setPatchParameter (4, 91);
    EXPECT_TRUE (edited (c));

    // Manual mode without a patch file: nothing to save, so no edit.
    AmpConnectionTestSeam::setCurrentSlot (c, 0);
    EXPECT_FALSE (edited (c));
    c.setPatchParameter (4, 92);
    EXPECT_FALSE (edited (c));
    // Randomising does not set the mark either while nothing named is current.
    c.randomiseAmp();
    EXPECT_FALSE (edited (c));

    // A patch file is a named sound even in manual mode.
    c.setLocalPatch ("From a file");
    EXPECT_TRUE (c.isLocalPatchActive());
    EXPECT_EQ (c.getCurrentPatchName(), "From a file");
    c.setPatchParameter (4, 93);
    EXPECT_TRUE (edited (c));

    // Selecting clears it, also when nothing is selected and nothing sent.
    before = device->receivedCount();
    // Slot 0 sends nothing, as the count check shows, yet the mark is still cleared.
    c.selectPatch (0);
    EXPECT_EQ (device->receivedCount(), before);
    EXPECT_FALSE (edited (c));

    // A cabinet value edits the sound, not the cabinet settings.
    c.setCabParameter (5, 1);
    EXPECT_TRUE (edited (c));
    EXPECT_FALSE (cabEdited (c));

    // A new patch file starts a new named sound, so the mark is cleared.
    c.setLocalPatch ("Another");
    EXPECT_FALSE (edited (c));
    c.setDelayTempo (400);
    EXPECT_TRUE (edited (c));

    // Making a slot current also ends the patch file.
    AmpConnectionTestSeam::setCurrentSlot (c, 3);
    EXPECT_FALSE (edited (c));
    EXPECT_FALSE (c.isLocalPatchActive());
    c.randomiseEffects();
    EXPECT_TRUE (edited (c));

    // Change messages are posted, so they are pumped before being counted, and each one must have
    // come on the message thread.
    ChangeCounter::pump();
    EXPECT_GE (patchListChanges.calls(), 1);
    EXPECT_TRUE (patchListChanges.allOnMessageThread());
}

TEST (AmpConnectionOperations, WithoutAModelOnlySystemAndTempoAreSent)
{
    ScopedLogCapture log;
    RecordingSender sender;
    DeviceTable table;
    // A bare connection with no device behind it: no model record is ever set, only a recording
    // sender.
    AmpConnection c (table);
    c.setMessageSender (&sender);

    // Both hooks count their calls, so the refused operations are seen not to reach the reader or
    // the firmware check.
    bool readerCalled = false;
    AmpConnection::OperationHooks hooks;
    hooks.readAmpPatch = [&] (const juce::File&, ParameterList&, bool) { readerCalled = true; return true; };
    c.setOperationHooks (hooks);
    int firmwareChecks = 0;
    AmpConnection::Hooks lifeHooks;
    lifeHooks.checkFirmware = [&] (const DeviceModelRecord*, VersionNumber, bool) { ++firmwareChecks; };
    c.setHooks (lifeHooks);

    c.setPatchParameter (4, 50);
    c.setCabParameter (4, 50);
    c.randomiseAmp();
    c.randomiseEffects();
    c.enterUpdateMode();
    c.restartDevice();
    c.checkForFirmwareUpdate();
    c.selectPatch (1);
    // A patch file is not even read without a model, so readerCalled stays false.
    EXPECT_FALSE (c.loadPatchFile (juce::File ("/nonexistent/a.tarnw")));

    // None of the operations above sent, stored or marked anything.
    EXPECT_TRUE (sender.all().empty());
    EXPECT_EQ (c.getPatchValue (4), 0);
    EXPECT_EQ (c.getCabValue (4), 0);
    EXPECT_FALSE (readerCalled);
    EXPECT_EQ (firmwareChecks, 0);
    EXPECT_FALSE (c.isUpgradeRunning());
    EXPECT_FALSE (c.isPatchEdited());

    // System values and the delay tempo are the edits that go out without a model, and they go out
    // in call order.
    c.setSystemParameter (7, 3);
    c.setDelayTempo (1500);
    const auto sent = sender.all();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].message[0], 0x08);
    EXPECT_EQ (sent[1].message[0], 0x03);
    EXPECT_EQ (c.getSystemValue (7), 3);

    // The tempo's bits 8 to 11 go to id 28, bits 0 to 7 to id 27.
    EXPECT_EQ (c.getPatchValue (28), 5);
    EXPECT_EQ (c.getPatchValue (27), 220);
}

TEST (AmpConnectionOperations, DelayTempoIsSentAsTheTwelveBitsTheDeviceKeeps)
{
    // Product 1, range 60; the reports of identification are handled before anything is counted.
    IdentifiedRig identified (1, 60);
    auto& c = identified.c;
    auto& device = identified.device;
    ASSERT_TRUE (identified.rig.waitForReportsHandled());
    // Counts change messages of the patch values for the check after the send.
    ChangeCounter patchValues (c.getPatchParams());

    const auto before = device->receivedCount();
    c.setDelayTempo (1500);

    const auto sent = receivedSince (*device, before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].message, message ({ 0x03, 27, 0, 2 }, { 220, 5 }));
    EXPECT_EQ (c.getPatchValue (28), 5);
    EXPECT_EQ (c.getPatchValue (27), 220);
    // The simulated device stores both values too, so it read the message as ids 27 and 28.
    EXPECT_EQ (device->patchValue (28), 5);
    EXPECT_EQ (device->patchValue (27), 220);
    EXPECT_TRUE (edited (c));

    // The view that made the edit shows it already: no change message.
    ChangeCounter::pump();
    EXPECT_EQ (patchValues.calls(), 0);

    // A time outside the 12 bits the device keeps is held at the nearest end,
    // never wrapped round to a short one.
    struct Case { int value; unsigned char high, low; };
    // Worked: 4095 is 0xfff, the top of 12 bits, giving 255 low and 15 high. 5000 and 70000 are
    // held there too, and -1 is held at 0 for both.
    for (const auto& t : { Case { 4095, 15, 255 }, Case { 5000, 15, 255 }, Case { 70000, 15, 255 }, Case { -1, 0, 0 } })
    {
        SCOPED_TRACE (t.value);
        const auto first = device->receivedCount();
        c.setDelayTempo (t.value);
        const auto each = receivedSince (*device, first);
        ASSERT_EQ (each.size(), 1u);
        EXPECT_EQ (each[0].message, message ({ 0x03, 27, 0, 2 }, { t.low, t.high }));
        EXPECT_EQ (c.getPatchValue (28), t.high);
        EXPECT_EQ (c.getPatchValue (27), t.low);
    }
}

//==============================================================================
TEST (AmpConnectionOperations, RenameTakesNamesThatFitTheMessage)
{
    IdentifiedRig identified (16, 41);
    auto& c = identified.c;
    auto& device = identified.device;

    // U+00C4 takes two bytes in UTF-8, so names built from it count bytes and characters
    // differently.
    const juce::String umlaut = juce::String::charToString ((juce::juce_wchar) 0xc4);   // two bytes as sent

    struct Row
    {
        const char* what;
        juce::String name;
        bool accepted;
    };

    // The limit is 21 bytes, not 21 characters. Ten two-byte characters plus "c" make 21 bytes and
    // pass; eleven make 22 bytes and are refused.
    const Row rows[] = {
        { "21 characters", juce::String::repeatedString ("A", 21), true },
        { "22 characters", juce::String::repeatedString ("B", 22), false },
        { "empty",         {}, true },
        { "21 bytes",      juce::String::repeatedString (umlaut, 10) + "c", true },
        { "22 bytes, 11 characters", juce::String::repeatedString (umlaut, 11), false },
    };

    // One slot per row, from 2 to 6 in turn; the wrap back to 2 would only come into play with
    // more rows.
    int slot = 1;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ++slot;
        if (slot > 6)
            slot = 2;
        // getPatchName is indexed from 0, so slot - 1 is the entry for slot.
        const auto oldName = c.getPatchName (slot - 1);
        const auto deviceName = device->slotName (slot);
        const auto before = device->receivedCount();

        EXPECT_EQ (c.renamePatch (slot, row.name), row.accepted);

        const auto sent = receivedSince (*device, before);
        if (row.accepted)
        {
            ASSERT_EQ (sent.size(), 1u);
            const auto bytes = (int) row.name.getNumBytesAsUTF8();
            // Byte 3 carries the name's length in bytes, for example 21 for the umlaut row, and
            // the UTF-8 bytes follow from byte 4.
            EXPECT_EQ (sent[0].message[3], bytes);
            EXPECT_EQ (0, std::memcmp (sent[0].message.data() + 4, row.name.toRawUTF8(), (size_t) bytes));
            EXPECT_EQ (c.getPatchName (slot - 1), row.name);
            // The device keeps raw bytes, so its name is read back as UTF-8 before the comparison.
            EXPECT_EQ (juce::String::fromUTF8 (device->slotName (slot).c_str()), row.name);
        }
        else
        {
            // A refused name sends nothing and leaves both the list entry and the device's slot as
            // they were.
            EXPECT_TRUE (sent.empty());
            EXPECT_EQ (c.getPatchName (slot - 1), oldName);
            EXPECT_EQ (device->slotName (slot), deviceName);
        }
    }

    // With a patch file current the name goes to the device only.
    c.setLocalPatch ("Local");
    // Entry 2 is slot 3, the slot renamed next.
    const auto oldName = c.getPatchName (2);
    EXPECT_TRUE (c.renamePatch (3, "Device only"));
    EXPECT_EQ (device->slotName (3), "Device only");
    EXPECT_EQ (c.getPatchName (2), oldName);
}

//==============================================================================
// Many seeded presses of both buttons on the simulated device: each sends one
// whole patch, the values the connection now holds, inside their ranges, and
// leaves every other id as it was.
TEST (AmpConnectionOperations, RandomiseSendsOneWholePatchOfValuesInRange)
{
    // For each product: the number of voices id 1 may take, the lowest volume for id 3 (-1 where
    // the volume is not drawn) and the delay time bound.
    struct Product { int productId, rangeId, voices, volumeLow, delayLimit; };
    const Product products[] = { { 1, 60, 6, 50, 2000 }, { 32, 10, 12, -1, 1000 }, { 48, 160, 6, 50, 1000 } };

    for (const auto& p : products)
    {
        SCOPED_TRACE (p.productId);
        IdentifiedRig identified (p.productId, p.rangeId);
        auto& c = identified.c;
        auto& device = identified.device;

        // All 43 ids start at 200, above every drawn range checked here, so a drawn id that kept
        // 200 would fail its range check.
        for (int id = 1; id <= 43; ++id)
            c.getPatchParams().setValue (id, 200, false);

        std::atomic<juce::int64> seed { 11 };
        // Each new random source gets a seed 104729 above the previous one, so runs repeat while
        // each press draws differently.
        AmpConnectionTestSeam::setRandomSourceFactory (c, [&seed] { return std::make_unique<Randomiser::JuceSource> (seed += 104729); });

        const std::set<int> ampIds { 1, 2, 3, 4, 5, 6, 7, 8 };
        const std::set<int> effectIds { 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 };
        std::set<int> voices;

        // Presses alternate: even presses randomise the amplifier ids 1 to 8, odd presses the
        // effect ids 15 to 32.
        for (int press = 0; press < 300; ++press)
        {
            const bool amp = press % 2 == 0;
            // Takes the values of ids 1 to 43, indexed from 0, before the press, so the ids it
            // must not touch can be checked.
            const auto previous = c.getPatchParams().getValues (1);
            const auto before = device->receivedCount();

            if (amp)
                c.randomiseAmp();
            else
                c.randomiseEffects();

            const auto sent = receivedSince (*device, before);
            ASSERT_EQ (sent.size(), 1u);
            const auto& m = sent[0].message;
            // Each press sends one patch-values message for ids 1 to 43 starting at id 1, so the
            // value of id n is in byte 3 + n.
            ASSERT_EQ (m[0], 0x03);
            ASSERT_EQ (m[1], 1);
            ASSERT_EQ (m[3], 43);

            const auto& drawn = amp ? ampIds : effectIds;
            for (int id = 1; id <= 43; ++id)
            {
                const int v = m[(size_t) (3 + id)];
                ASSERT_EQ (v, c.getPatchValue (id)) << id;
                // Ids outside the drawn set keep their value, and so does the volume (id 3) on
                // products that do not draw it.
                if (drawn.count (id) == 0 || (id == 3 && p.volumeLow < 0))
                {
                    ASSERT_EQ (v, previous[(size_t) id - 1]) << "untouched id " << id;
                }
            }

            if (amp)
            {
                // Byte 4 is id 1, the voice; the set gathers every voice drawn and is checked
                // against the product's count at the end.
                voices.insert (m[4]);
                EXPECT_LT (m[4], p.voices);
                // Byte 5 is id 2 and byte 6 is id 3; byte 11 below is id 8.
                EXPECT_GE (m[5], 30);     EXPECT_LE (m[5], 127);
                if (p.volumeLow > 0)
                {
                    EXPECT_GE (m[6], 50);
                    EXPECT_LE (m[6], 127);
                }
                for (int id : { 4, 5, 6, 7 })
                    EXPECT_LE (m[(size_t) (3 + id)], 127);
                EXPECT_LE (m[11], 5);
            }
            else
            {
                // Bytes 18 to 20 are ids 15 to 17, each 0 or 1, and at least one must be on.
                EXPECT_GE (m[18] + m[19] + m[20], 1);
                for (int id : { 15, 16, 17 })
                    EXPECT_LE (m[(size_t) (3 + id)], 1);
                for (int id : { 18, 23, 29 })
                    EXPECT_LE (m[(size_t) (3 + id)], 3);
                for (int id : { 19, 24, 30 })
                    EXPECT_LE (m[(size_t) (3 + id)], 32);
                for (int id : { 20, 22, 25, 31 })
                    EXPECT_LE (m[(size_t) (3 + id)], 127);
                for (int id : { 21, 26, 32 })
                {
                    EXPECT_GE (m[(size_t) (3 + id)], 10);
                    EXPECT_LE (m[(size_t) (3 + id)], 127);
                }
                // When id 18 (byte 21) is 3, id 20 (byte 23) must be 0 or 1.
                if (m[21] == 3)
                {
                    EXPECT_LE (m[23], 1);
                }
                // The delay time is 256 * id 28 (byte 31) + id 27 (byte 30). For example, 5 and
                // 220 give 1500, inside 100 to 1998 for the first product.
                const int time = m[31] * 256 + m[30];
                EXPECT_GE (time, 100);
                EXPECT_LE (time, p.delayLimit - 2);
            }
        }

        // The 150 amplifier presses must reach every voice the product has.
        EXPECT_EQ ((int) voices.size(), p.voices);

        // The device holds what the connection holds.
        for (int id = 1; id <= 43; ++id)
            EXPECT_EQ (device->patchValue (id), c.getPatchValue (id)) << id;
    }
}

TEST (AmpConnectionOperations, RandomisedValuesAreAnnounced)
{
    IdentifiedRig identified (16, 41);
    auto& c = identified.c;
    ChangeCounter patchValues (c.getPatchParams());

    // Unlike an edit made in a view, randomising posts change messages, and they must arrive on
    // the message thread.
    c.randomiseEffects();
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return patchValues.calls() >= 1; }));
    EXPECT_TRUE (patchValues.allOnMessageThread());
}

//==============================================================================
TEST (AmpConnectionOperations, UpgradeFinishedEndsWithTheProductsMessage)
{
    struct Row { int productId, rangeId; bool restartsItself; };
    // The true rows, products 1 and 144, end with the CRC-checked 0x87 message and the
    // noAutoRestart text. The other rows end with the zero-filled 0x9f restart and the autoRestart
    // text.
    const Row rows[] = { { 1, 60, true }, { 144, 0, true }, { 16, 41, false }, { 18, 10, false }, { 128, 21, false }, { 48, 160, false } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.productId);
        IdentifiedRig identified (row.productId, row.rangeId);
        auto& c = identified.c;
        auto& device = identified.device;

        juce::String title, text;
        size_t sentWhenBoxShown = 0;
        AmpConnection::OperationHooks hooks;
        // Records the box and how many reports the device had received at that moment, to show
        // that the box comes before the final message.
        hooks.showBlockingMessage = [&] (const juce::String& t, const juce::String& x) {
            title = t;
            text = x;
            sentWhenBoxShown = device->receivedCount();
        };
        c.setOperationHooks (hooks);

        // The transfer left the device in its update mode.
        c.setUpgradeRunning (true);
        c.sendEnterUpdateMode();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->inUpdateMode(); }));
        const auto before = device->receivedCount();

        // The upgrade worker calls it.
        std::thread worker ([&] { c.firmwareUpgradeFinished(); });
        worker.join();

        // Finishing clears both the running mark and update mode.
        EXPECT_FALSE (c.isUpgradeRunning());
        EXPECT_FALSE (c.isInUpdateMode());
        EXPECT_EQ (title, "Upgrade Finished");
        EXPECT_EQ (text, row.restartsItself ? UiStrings::noAutoRestart : UiStrings::autoRestart);
        EXPECT_EQ (sentWhenBoxShown, before);   // the box comes first

        const auto sent = receivedSince (*device, before);
        ASSERT_EQ (sent.size(), 1u);
        if (row.restartsItself)
        {
            EXPECT_EQ (sent[0].message, message ({ 0x87, 0, 0, 0 }, {}, Fill::known, Crc::over60));
            // The simulated device checks the CRC of bytes 4 to 63 and finds it correct.
            EXPECT_TRUE (sent[0].crcChecked && sent[0].crcOk);
        }
        else
        {
            EXPECT_EQ (sent[0].message, message ({ 0x9f, 0, 0, 0 }, {}, Fill::zeros));
        }
    }
}

TEST (AmpConnectionOperations, RestartAfterALossDuringTheUpgradeUsesTheProductsFamily)
{
    IdentifiedRig identified (16, 41);
    auto& c = identified.c;
    auto& device = identified.device;

    // The model is forgotten on a loss during an upgrade; the product stays.
    c.setUpgradeRunning (true);
    // Losing the link while an upgrade runs forgets the model record but keeps the product id.
    c.disconnected();
    ASSERT_EQ (c.getModelRecord(), nullptr);
    ASSERT_EQ (c.getProductId(), 16);

    const auto before = device->receivedCount();
    // With no model, the finish still chooses by product 16 and sends the same 0x9f restart as
    // product 16's row above.
    c.firmwareUpgradeFinished();
    const auto sent = receivedSince (*device, before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].message[0], 0x9f);
}

TEST (AmpConnectionOperations, FirmwareCheckFromTheSidePanelIsNotInTheBackground)
{
    std::vector<bool> backgrounds;
    // The hook is set in prepare, so it also records the check made during identification.
    IdentifiedRig identified (17, 20, [&] (SimulatedRig& rig) {
        rig.hooks.checkFirmware = [&] (const DeviceModelRecord* model, VersionNumber, bool background) {
            EXPECT_NE (model, nullptr);
            backgrounds.push_back (background);
            ++rig.firmwareChecks;
        };
    });

    identified.c.checkForFirmwareUpdate();
    // The check made during identification runs in the background (true); the one asked for here
    // does not (false).
    EXPECT_EQ (backgrounds, (std::vector<bool> { true, false }));
}

//==============================================================================
TEST (AmpConnectionOperations, CoefficientsUploadWithinTheirBuffers)
{
    // words is the coefficient count and bytes the expected upload size: 4 per word, plus 4 for
    // the lite word on product 18. So 49 words give 200 bytes, 450 give 1800 and 499 give 1996. 50
    // words on product 18 and 500 on product 128 are refused.
    struct Row { int productId, rangeId, words; bool accepted; size_t bytes; };
    const Row rows[] = {
        { 18, 10, 49, true, 200 },     // the lite word in front
        { 18, 10, 50, false, 0 },
        { 128, 21, 450, true, 1800 },
        { 144, 0, 499, true, 1996 },
        { 128, 21, 500, false, 0 },
        { 16, 41, 10, true, 0 },       // no coefficients on this product
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.productId) + " " + juce::String (row.words));
        IdentifiedRig identified (row.productId, row.rangeId);
        auto& c = identified.c;
        auto& device = identified.device;

        // These two lite-word bytes should come first in product 18's upload.
        if (row.productId == 18)
        {
            c.setLiteWordByte (0, 0x11);
            c.setLiteWordByte (3, 0x44);
        }
        if (row.productId == 16)
            identified.rig.expectUnexpected ("which has no cabinet", "every row saves the cabinet state first");
        // Saving first clears the cabinet edited mark, so a mark seen after the upload comes from
        // the upload.
        c.saveCabState();
        ASSERT_FALSE (cabEdited (c));

        std::vector<float> words ((size_t) row.words);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = 0.5f + (float) i * -0.25f;

        const auto uploadsBefore = device->uploads().size();
        c.sendCabCoefficients (words.data(), row.words);
        // An accepted upload marks the cabinet settings as edited, and a refused one leaves them
        // saved. Product 16 accepts the call and sets the mark, yet uploads nothing.
        EXPECT_EQ (cabEdited (c), row.accepted);

        if (row.bytes == 0)
        {
            // Waits for the messager to finish any upload and delivers posted calls before
            // checking that no upload reached the device.
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! c.getMessager().isUploading(); }));
            UiTestHelpers::deliverPending();
            EXPECT_EQ (device->uploads().size(), uploadsBefore);
            continue;
        }

        // An upload counts only once the device reports it complete.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            const auto u = device->uploads();
            return u.size() > uploadsBefore && u.back().complete;
        }));
        const auto upload = device->uploads().back();
        EXPECT_EQ (upload.error, "");
        ASSERT_EQ (upload.data.size(), row.bytes);

        size_t offset = 0;
        if (row.productId == 18)
        {
            EXPECT_EQ (upload.data[0], 0x11);
            EXPECT_EQ (upload.data[3], 0x44);
            offset = 4;
        }
        // Each word comes back as four bytes, least significant first, after the offset.
        for (size_t i = 0; i < words.size(); ++i)
        {
            std::uint32_t bits = 0;
            for (int b = 0; b < 4; ++b)
                bits |= (std::uint32_t) upload.data[offset + i * 4 + (size_t) b] << (8 * b);
            float value;
            std::memcpy (&value, &bits, 4);
            ASSERT_EQ (value, words[i]) << i;
        }
    }
}

TEST (AmpConnectionOperations, StoringACabinetPatchCopiesTheValuesSavingTheStateDoesNot)
{
    IdentifiedRig identified (128, 21);
    auto& c = identified.c;
    auto& device = identified.device;

    // Cabinet ids 0 to 84 get the values 1 to 85, each one above its id.
    for (int id = 0; id < 85; ++id)
        c.getCabinetParams().setValue (id, (unsigned char) (id + 1), false);

    auto before = device->receivedCount();
    // Storing at index 0 copies cabinet id n into entry n + 1 of patch 0, which leaves entry 0
    // out.
    c.storeCabPatch (0);
    auto slot1 = c.getPatchList().getPatch (0);
    for (int id = 0; id < 85; ++id)
        ASSERT_EQ (slot1.getValue (id + 1), id + 1) << id;

    for (int id = 0; id < 85; ++id)
        c.getCabinetParams().setValue (id, 7, false);
    // Saving the state sends a message but copies nothing, so patch 0 keeps 1 rather than 7.
    c.saveCabState();
    EXPECT_EQ (c.getPatchList().getPatch (0).getValue (1), 1);

    // Both send the same message.
    const auto sent = receivedSince (*device, before);
    ASSERT_EQ (sent.size(), 2u);
    // Storing at index 0 and saving the state share opcode 0xaf with byte 1 at zero.
    EXPECT_EQ (sent[0].message, message ({ 0xaf, 0, 0, 0 }));
    EXPECT_EQ (sent[1].message, sent[0].message);

    // Slot 3 goes to the last slot; the other slots are left alone.
    c.storeCabPatch (2);
    // Index 2 now holds the 7 of cabinet id 84 at entry 85.
    EXPECT_EQ (c.getPatchList().getPatch (2).getValue (85), 7);
    // Index 1 is slot 2 and still matches the device's own data, whose slot data is indexed from
    // 0, so [84] is entry 85.
    EXPECT_EQ (c.getPatchList().getPatch (1).getValue (85), device->slotData (2)[84]);

    // Saving the state clears the mark a filter upload set.
    const std::vector<float> words (30, 0.5f);
    // With 30 coefficients the upload is accepted and sets the mark.
    c.sendCabCoefficients (words.data(), (int) words.size());
    EXPECT_TRUE (cabEdited (c));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! c.getMessager().isUploading(); }));
    c.saveCabState();
    EXPECT_FALSE (cabEdited (c));
}

//==============================================================================
TEST (AmpConnectionOperations, PatchFilesGoThroughTheReaders)
{
    IdentifiedRig identified (1, 60);
    auto& c = identified.c;
    auto& device = identified.device;

    bool readable = true;
    std::vector<bool> applyNames;
    struct Dialog { juce::String name; int slot; bool fromStaging; };
    std::vector<Dialog> dialogs;

    AmpConnection::OperationHooks hooks;
    // Fills ids 1 to 43 with 101 to 143 and, when asked to apply the name, makes the file the
    // current patch.
    hooks.readAmpPatch = [&] (const juce::File& file, ParameterList& into, bool applyName) {
        applyNames.push_back (applyName);
        if (! readable)
            return false;
        for (int id = 1; id <= 43; ++id)
            into.setValue (id, (unsigned char) (100 + id), true);
        if (applyName)
            c.setLocalPatch (file.getFileNameWithoutExtension());
        return true;
    };
    // The reading starts the upload, after which the device asks for the
    // block: a request that comes while the file is still read is answered.
    bool askWhileReading = true;
    // Feeds a request for the cabinet block while the file is still being read; a refused read is
    // returned only after that request.
    hooks.readCabPatch = [&] (const juce::File&, ParameterList&, bool) {
        if (askWhileReading)
            DeviceReports::feed (c, { DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
        return readable;
    };
    hooks.showPatchToAmp = [&] (const juce::String& name, int slot, bool fromStaging) { dialogs.push_back ({ name, slot, fromStaging }); };
    c.setOperationHooks (hooks);

    // Loading sends the whole patch.
    auto before = device->receivedCount();
    // Only the last extension is removed: "Lead.tone.tarnw" becomes "Lead.tone".
    EXPECT_TRUE (c.loadPatchFile (juce::File ("/home/u/Saved Patches/Lead.tone.tarnw")));
    std::vector<int> values;
    for (int id = 1; id <= 43; ++id)
        values.push_back (100 + id);
    auto sent = receivedSince (*device, before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].message, message ({ 0x03, 1, 0, 43 }, values));
    EXPECT_EQ (c.getCurrentPatchName(), "Lead.tone");

    // An unreadable file sends nothing.
    readable = false;
    before = device->receivedCount();
    EXPECT_FALSE (c.loadPatchFile (juce::File ("/tmp/broken.tarnw")));
    EXPECT_EQ (device->receivedCount(), before);

    // ...and opens no save dialog over values left from before.
    c.savePatchFileToDevice (juce::File ("/tmp/broken.tarnw"));
    EXPECT_TRUE (dialogs.empty());

    // Storing a file: the name is the file name without its extension; the
    // slot 1 while a patch file is current, else the current slot.
    readable = true;
    // Lead.tone is still the current patch file, since the failed load returned before naming
    // anything, so the dialog offers slot 1.
    c.savePatchFileToDevice (juce::File ("/home/u/My.Patches/Clean.v2.tarnw"));
    // Making slot 5 current ends the patch file, so the next save offers slot 5.
    AmpConnectionTestSeam::setCurrentSlot (c, 5);
    c.savePatchFileToDevice (juce::File ("/home/u/noextension"));
    ASSERT_EQ (dialogs.size(), 2u);
    EXPECT_EQ (dialogs[0].name, "Clean.v2");
    EXPECT_EQ (dialogs[0].slot, 1);
    EXPECT_TRUE (dialogs[0].fromStaging);
    EXPECT_EQ (dialogs[1].name, "noextension");
    EXPECT_EQ (dialogs[1].slot, 5);
    // Loads ask the reader to apply the name and saves do not: two loads, then the broken,
    // Clean.v2 and noextension saves.
    EXPECT_EQ (applyNames, (std::vector<bool> { true, true, false, false, false }));

    // The current sound: slot 0 while a patch file is current.
    ChangeCounter patchListChanges (c.getPatchList());
    // With slot 5 current, the dialog shows slot 5's name (entry 4) and does not come from
    // staging.
    c.saveCurrentPatchToDevice();
    c.setLocalPatch ("Local");
    c.saveCurrentPatchToDevice();
    ASSERT_EQ (dialogs.size(), 4u);
    EXPECT_EQ (dialogs[2].name, c.getPatchName (4));
    EXPECT_EQ (dialogs[2].slot, 5);
    EXPECT_FALSE (dialogs[2].fromStaging);
    EXPECT_EQ (dialogs[3].name, "Local");
    EXPECT_EQ (dialogs[3].slot, 0);
    ChangeCounter::pump();
    EXPECT_GE (patchListChanges.calls(), 1);

    // Writing the staged values into a slot.
    before = device->receivedCount();
    // Writes the staged 101 to 143 into slot 9; the device's slot data is indexed from 0, so [42]
    // is id 43, which holds 143.
    c.writeSlotValues (9, true);
    sent = receivedSince (*device, before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].message, message ({ 0x02, 3, 9, 43 }, values));
    EXPECT_EQ (device->slotData (9)[42], 143);

    // A cabinet file is sent when the device next asks for the block (the
    // amplifier behind it takes the block as it takes any message).
    identified.rig.expectUnexpected ("which has no cabinet", "the cabinet block answers the request played here");
    // Counts the cabinet-value messages the device received; one block arrives as two of them.
    const auto blocks = [&device] {
        int n = 0;
        for (const auto& r : device->received())
            n += r.message[0] == DeviceOpcodes::MSG_CAB_PARAMS ? 1 : 0;
        return n;
    };
    EXPECT_TRUE (c.loadCabPatchFile (juce::File ("/tmp/a.torvan")));
    // The request fed during reading is answered with both halves of the block.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return blocks() == 2; }));

    // A file that cannot be read takes the mark back: the next request goes unanswered.
    readable = false;
    askWhileReading = false;
    EXPECT_FALSE (c.loadCabPatchFile (juce::File ("/tmp/a.torvan")));
    DeviceReports::feed (c, { DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
    // Waits out the block delay, so an answer, had there been one, would be counted.
    UiTestHelpers::waitForTicksBehind (Messager::cabBlockDelayMs, 1);   // an answer would have gone out by now
    EXPECT_EQ (blocks(), 2);
}

// Nothing stores in a slot a sound the program has not received: not before
// the device has reported the sound it plays, nor after a single value of it,
// nor on a new link after the old one had it. The save says so instead of
// opening its dialog, and the slot keeps its patch. A sound the device
// reported whole, or one the program sent whole (a patch file), is stored.
TEST (AmpConnectionOperations, ASoundNeverReceivedIsNeverStoredInASlot)
{
    std::vector<juce::String> told;
    // Each refused save reports through tellIncomplete, which is recorded by title.
    IdentifiedRig identified (1, 60, [&told] (SimulatedRig& rig) {
        rig.hooks.tellIncomplete = [&told] (const juce::String& title, const juce::String&) { told.push_back (title); };
    });
    auto& c = identified.c;
    auto& device = identified.device;

    int dialogs = 0;
    AmpConnection::OperationHooks hooks;
    // Counts dialogs for the current sound only; a file save passes true and is not counted.
    hooks.showPatchToAmp = [&dialogs] (const juce::String&, int, bool fromFile) { dialogs += fromFile ? 0 : 1; };
    hooks.readAmpPatch = [] (const juce::File&, ParameterList& into, bool) { into.setValue (2, 77, true); return true; };
    c.setOperationHooks (hooks);

    // Keeps slot 3 as it was, to show that a refused write leaves it untouched.
    const auto slot3 = device->slotData (3);
    // Tries the save and a direct write of the current sound into slot 3;
    // true when the dialog opened and the values went out.
    const auto stores = [&]
    {
        const int dialogsBefore = dialogs;
        const auto toldBefore = told.size();
        const auto before = device->receivedCount();
        c.saveCurrentPatchToDevice();
        c.writeSlotValues (3, false);
        EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return c.isLinkOpen(); }));
        const bool opened = dialogs > dialogsBefore;
        bool wrote = false;
        for (const auto& received : receivedSince (*device, before))
            wrote = wrote || (received.message[0] == 0x02 && received.message[1] == 3);   // a slot's values
        // The dialog and the direct write must agree: either both store or both are refused.
        EXPECT_EQ (opened, wrote) << "the dialog and the write disagree";
        EXPECT_EQ (told.size() - toldBefore, opened ? 0u : 1u) << "a refused save says so once, a stored one not at all";
        if (! opened && ! told.empty())
            EXPECT_EQ (told.back(), TRANS (UiStrings::soundNotReceived));
        return opened && wrote;
    };

    EXPECT_FALSE (stores()) << "before the device reported its sound";
    EXPECT_EQ (device->slotData (3), slot3);

    const unsigned char gain = 90;
    // A single value, for id 2, is not the whole sound.
    DeviceReports::patchValues (c, 2, 1, &gain);
    EXPECT_FALSE (stores()) << "after one value of the sound";

    // The simulated device now reports all of its current sound.
    device->sendCurrentSound();
    ASSERT_TRUE (identified.rig.waitForReportsHandled());
    EXPECT_TRUE (stores()) << "the device reported its whole sound";

    device->unplug();
    // Unplugging drops the model. The replug wait below needs a fresh read of the patches, so the
    // list and the slot come from the new link.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() == nullptr; }));
    const auto readsBefore = identified.rig.readPatchesStarted.load();
    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        return c.getModelRecord() != nullptr && identified.rig.readPatchesStarted.load() > readsBefore
               && identified.rig.patchListMatches (*device) && c.getCurrentSlot() != 0;
    }));
    ASSERT_TRUE (identified.rig.waitForReportsHandled());
    EXPECT_FALSE (stores()) << "on a new link, with the old link's sound in the list";

    // Loading a patch file sends the whole sound, which counts as received.
    EXPECT_TRUE (c.loadPatchFile (juce::File ("/tmp/sound.tarnw")));
    EXPECT_TRUE (stores()) << "after the program sent a whole patch file";
}

TEST (AmpConnectionOperations, SlotsFollowTheVoiceOnSixAndTwelveSlotModels)
{
    // Products 16 and 32 are the six-slot and twelve-slot models.
    for (const auto& [productId, rangeId] : { std::pair<int, int> { 16, 41 }, { 32, 10 } })
    {
        SCOPED_TRACE (productId);
        IdentifiedRig identified (productId, rangeId);
        auto& c = identified.c;

        std::vector<int> slots;
        AmpConnection::OperationHooks hooks;
        hooks.readAmpPatch = [&] (const juce::File&, ParameterList& into, bool) { into.setValue (1, 2, true); return true; };
        hooks.showPatchToAmp = [&] (const juce::String&, int slot, bool) { slots.push_back (slot); };
        c.setOperationHooks (hooks);

        c.setLocalPatch ("Local");
        c.savePatchFileToDevice (juce::File ("/tmp/x.tarnw"));   // voice 2: slot 3, whatever is current
        // The device reports a whole sound whose voice is 4.
        DeviceReports::wholeSound (c, 4);
        c.saveCurrentPatchToDevice();                            // voice 4: slot 5
        // The slot offered is the voice plus one: voice 2 goes to slot 3 and voice 4 to slot 5.
        EXPECT_EQ (slots, (std::vector<int> { 3, 5 }));
    }
}

//==============================================================================
// Edits from several threads at once arrive whole: each send has its own message.
TEST (AmpConnectionOperations, ConcurrentSendersDoNotGarbleEachOther)
{
    IdentifiedRig identified (1, 60);
    auto& c = identified.c;
    auto& device = identified.device;
    // A delay on each write widens the time the senders overlap, so interleaved bytes would show.
    device->setWriteDelay (std::chrono::microseconds (50));
    const auto before = device->receivedCount();

    // All 300 expected messages differ: patch values carry i, system values carry 100 + i, and
    // names carry their number.
    std::set<sim::Report> expected;
    for (int i = 0; i < 100; ++i)
    {
        expected.insert (message ({ 0x03, 1 + i % 40, 0, 1 }, { i }));
        expected.insert (message ({ 0x08, 20 + i % 20, 0, 1 }, { 100 + i }));
        const auto name = "Name " + std::to_string (i);
        expected.insert (message ({ 0x02, 2, 1 + i % 100, (int) name.size() }, toInts (name), Fill::zeros));
    }

    // Three senders run at once: renames on this thread, system values on the next, and patch
    // values on the test thread.
    std::thread renamer ([&] {
        for (int i = 0; i < 100; ++i)
            c.renamePatch (1 + i % 100, "Name " + juce::String (i));
    });
    std::thread system ([&] {
        for (int i = 0; i < 100; ++i)
            c.setSystemParameter (20 + i % 20, (unsigned char) (100 + i));
    });
    for (int i = 0; i < 100; ++i)
        c.setPatchParameter (1 + i % 40, (unsigned char) i);
    renamer.join();
    system.join();

    const auto sent = receivedSince (*device, before);
    // Every send arrives as a message of its own, with none lost or split into two.
    ASSERT_EQ (sent.size(), 300u);
    // Each received report must equal one of the expected whole messages.
    for (const auto& r : sent)
        EXPECT_EQ (expected.count (r.message), 1u);
}
} // namespace ampConnectionOperationsTests
