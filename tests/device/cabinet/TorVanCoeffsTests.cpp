/*
 * Tests TorVanCoeffs, which builds the upload for a cabinet and room pair from stored coefficient
 * sets and pauses the editor while it goes out. Product 144 takes 12-section sets (49-word blocks)
 * and product 128 takes 32-section sets (129 words). Out-of-range choices fall back and log under
 * "Cabinet Coefficients". The room block puts the shorter reflection set first, zero-padded,
 * followed by a parameter block. sendAll joins two cabinet blocks and one room block, disables the
 * content and calls the static windows hook. It then waits for the device's completion or for the
 * bound set by setPauses. Offline connections check the words, and a simulated rig checks what the
 * device reassembles.
 */
#include <gtest/gtest.h>

#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/link/DeviceMessages.h"
#include "device/cabinet/ErCoefficientSet.h"
#include "device/cabinet/IrCoefficientSet.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/CoefficientUploads.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/UiTestHelpers.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanCoeffsTests
{

using namespace CoefficientUploads;

namespace
{
    // The engine reaches the selection windows only through its hook; each
    // test leaves it empty.
    class TorVanCoeffsEngine : public ::testing::Test
    {
    protected:
        // The hook is set on the class rather than on an instance, so without this reset a test's
        // recording lambda would outlive its captures and fire in later tests.
        void TearDown() override { TorVanCoeffs::setWindowsEnabledHook ({}); }
    };

    // Supplies the second OfflineConnection argument per product: 0 for 144, 21 for 128 and 10 for
    // any other.
    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : productId == 128 ? 21 : 10; }

    // Loads the room's left or right reflection set and returns its flattened delay and gain
    // values.
    std::vector<float> valuesOf (int roomType, bool right)
    {
        return ErCoefficientSet::fromResource (CoefficientSets::reflectionSetName (roomType, right)).getValues();
    }

    // Copies count elements starting at from; the caller must keep from + count within v.
    std::vector<float> slice (const std::vector<float>& v, size_t from, size_t count)
    {
        return { v.begin() + (long) from, v.begin() + (long) (from + count) };
    }

    // Writes cabinet parameters by index: 0 to 2 for the first cabinet, microphone and axis, 28 to
    // 30 for the second, and 56 for the room type.
    void setCabinetValues (AmpConnection& c, int cab1, int mic1, int axis1, int cab2, int mic2, int axis2, int room)
    {
        const std::pair<int, int> values[] { { 0, cab1 }, { 1, mic1 }, { 2, axis1 }, { 28, cab2 }, { 29, mic2 }, { 30, axis2 }, { 56, room } };
        for (const auto& [id, value] : values)
            c.getCabinetParams().setValue (id, (unsigned char) value, false);
    }

    // Enabled, and taking clicks on itself and its children, or neither.
    bool editable (juce::Component& c)
    {
        // Also checks that the mouse interception of the component and its children matches its
        // enabled state, so a half-disabled editor fails here.
        bool self = false, children = false;
        c.getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, children);
        EXPECT_EQ (self, c.isEnabled());
        return c.isEnabled();
    }
}

//==============================================================================
TEST_F (TorVanCoeffsEngine, CabinetBlocksComeFromTheSetOfTheProductsForm)
{
    // logged marks the rows where a fallback message is expected.
    struct Row { int product, cabinet, microphone; bool offAxis; const char* set; bool logged; };
    const Row rows[] {
        { 144, 3, 2, true,  "1x12 GB 25 - Condenser 67 - Off Axis - 12C.ircoefs", false },
        { 128, 3, 2, true,  "1x12 GB 25 - Condenser 67 - Off Axis.ircoefs", false },
        { 144, 23, 5, false, "4x12 White 75 - Ribbon 160 - On Axis - 12C.ircoefs", false },
        { 128, 1, 1, false, "1x10 Black Cha - Dynamic 421 - On Axis.ircoefs", false },
        // no cabinet: the first cabinet's dynamic on-axis set, whatever else
        { 144, 0, 4, true,  "1x10 Black Cha - Dynamic 57 - On Axis - 12C.ircoefs", false },
        { 128, 0, 3, true,  "1x10 Black Cha - Dynamic 57 - On Axis.ircoefs", false },
        // the one long-form set stored with a blank before its extension
        { 128, 15, 0, true, "2x12 Valmsey - Dynamic 57 - Off Axis .ircoefs", false },
        { 144, 15, 0, true, "2x12 Valmsey - Dynamic 57 - Off Axis - 12C.ircoefs", false },
        // out of range: the first cabinet's dynamic off-axis set
        { 144, 24, 0, false, "1x10 Black Cha - Dynamic 57 - Off Axis - 12C.ircoefs", true },
        { 144, 2, 6, false, "1x10 Black Cha - Dynamic 57 - Off Axis - 12C.ircoefs", true },
        { 128, 200, 0, false, "1x10 Black Cha - Dynamic 57 - Off Axis.ircoefs", true },
        { 128, -1, 0, false, "1x10 Black Cha - Dynamic 57 - Off Axis.ircoefs", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + " " + row.set);
        ScopedLogCapture log;
        OfflineConnection offline (row.product, rangeOf (row.product));
        TorVanCoeffs engine (offline.connection, {});

        const auto words = engine.selectCabMicCoefficients (row.cabinet, row.microphone, row.offAxis);
        // 144 uses the short form (4·12+1 = 49 words) and 128 the long form (4·32+1 = 129).
        EXPECT_EQ (words.size(), row.product == 144 ? 49u : 129u);
        EXPECT_EQ (words, blockOf (row.set));
        // Only the rows that are out of range log.
        EXPECT_EQ (log.messagesOf ("Cabinet Coefficients").size() > 0, row.logged);
    }
}

TEST_F (TorVanCoeffsEngine, RoomBlocksPutTheShorterSetFirstPaddedAndEndWithTheParameters)
{
    // pairs is the count each side is padded to, and rightFirst tells which side's set leads.
    struct Row { int product, roomType; int pairs; bool rightFirst; };
    const Row rows[] {
        { 144, 0, 40, true },    // equal counts: right first
        { 128, 1, 40, true },
        { 144, 2, 36, true },    // right set (35) padded by one pair
        { 128, 3, 36, true },
        { 144, 4, 33, false },   // left set (32) padded by one pair
        { 128, 5, 33, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + " room " + juce::String (row.roomType));
        OfflineConnection offline (row.product, rangeOf (row.product));
        TorVanCoeffs engine (offline.connection, {});
        const auto words = engine.computeRoomCoefficients (row.roomType);
        // The parameter block is 24 words on 144 and 31 on 128.
        const size_t parameters = row.product == 144 ? 24 : 31;
        const size_t n = (size_t) row.pairs;

        // For example, 144 with room 2 gives 1 + 4·36 + 24 = 169 words.
        ASSERT_EQ (words.size(), 1 + 4 * n + parameters);
        // The first word is the padded pair count, stored as a float.
        EXPECT_EQ (words[0], (float) row.pairs);

        auto first = valuesOf (row.roomType, row.rightFirst);
        const auto second = valuesOf (row.roomType, ! row.rightFirst);
        ASSERT_EQ (second.size(), 2 * n);
        // The leading set is the shorter one: in room 2 it has 70 values against 72, so the
        // padding is 2 floats, one pair.
        const auto padding = 2 * n - first.size();
        EXPECT_EQ (padding, row.roomType / 2 == 0 ? 0u : 2u);
        // resize appends exactly padding elements, so the -99 filler is overwritten by the zeros
        // on the next line.
        first.resize (2 * n, -99.0f);
        std::fill (first.end() - (long) padding, first.end(), 0.0f);

        EXPECT_EQ (slice (words, 1, 2 * n), first);
        EXPECT_EQ (slice (words, 1 + 2 * n, 2 * n), second);

        // The parameter block: values at 0 to 11 and the last three, zeros between.
        const auto p = slice (words, 1 + 4 * n, parameters);
        // Indices from 12 up to the fourth from last are all expected zero.
        for (size_t i = 12; i < parameters - 3; ++i)
            EXPECT_EQ (p[i], 0.0f) << i;
        // Words 2 and 3 repeat words 0 and 1, and words 6 and 7 repeat words 4 and 5.
        EXPECT_EQ (p[0], p[2]);
        EXPECT_EQ (p[1], p[3]);
        EXPECT_EQ (p[4], p[6]);
        EXPECT_EQ (p[5], p[7]);
        // The second-to-last word is the same for every room and product.
        EXPECT_EQ (p[parameters - 2], 0.0033445f);
    }
}

TEST_F (TorVanCoeffsEngine, RoomParameterValuesFollowTheRoomAndItsDamping)
{
    // One engine serves every row, because the parameter block is taken from the end of each
    // result.
    OfflineConnection offline (144, 0);
    TorVanCoeffs engine (offline.connection, {});

    struct Row { int roomType; float p0, p1, p4, p5, p8, p9, p10, p11, last3, last1; };
    const Row rows[] {
        { 0, 0.025667f, 0.3f,  0.00733f, 0.5f,  0.0115565f, -0.08695656f, 0.0130615f, 0.1204014f,  -30, 1 },
        { 1, 0.025667f, 0.0f,  0.00733f, 0.05f, 0.0115565f, -0.08695656f, 0.0130615f, 0.1204014f,  -30, 1 },
        { 2, 0.025667f, 0.4f,  0.00733f, 0.75f, 0.0118121f, -0.1939799f,  0.0130201f, 0.1705686f,  -20, 19 },
        { 3, 0.025667f, 0.3f,  0.00733f, 0.7f,  0.0118121f, -0.1939799f,  0.0130201f, 0.1705686f,  -20, 19 },
        { 4, 0.028333f, 0.4f,  0.022f,   0.45f, 0.011208f,  0.2909698f,   0.130201f,  -0.0501672f, -15, 22 },
        { 5, 0.028333f, 0.25f, 0.022f,   0.35f, 0.011208f,  0.2909698f,   0.130201f,  -0.0501672f, -15, 22 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.roomType);
        const auto words = engine.computeRoomCoefficients (row.roomType);
        // On product 144 the last 24 words are the parameter block.
        const auto p = slice (words, words.size() - 24, 24);
        const std::vector<float> head { row.p0, row.p1, row.p0, row.p1, row.p4, row.p5, row.p4, row.p5,
                                        row.p8, row.p9, row.p10, row.p11 };
        EXPECT_EQ (slice (p, 0, 12), head);
        // p[21] is the third from last and p[23] the last. Rooms 0/1, 2/3 and 4/5 differ only in
        // p1 and p5.
        EXPECT_EQ (p[21], row.last3);
        EXPECT_EQ (p[23], row.last1);
    }

    // A room type out of range gives the first room, and says so.
    ScopedLogCapture log;
    // Room types 6 and -1 both give room 0's words, and each bad call logs.
    EXPECT_EQ (engine.computeRoomCoefficients (6), engine.computeRoomCoefficients (0));
    EXPECT_EQ (engine.computeRoomCoefficients (-1), engine.computeRoomCoefficients (0));
    EXPECT_GE (log.messagesOf ("Cabinet Coefficients").size(), 2);
}

TEST_F (TorVanCoeffsEngine, PayloadSizesPerProductAndRoom)
{
    struct Row { int product, roomType, words; };
    // For example, 144 with room 0 gives 49 + 49 + (1 + 4·40 + 24) = 283, and 128 with room 0
    // gives 129 + 129 + (1 + 160 + 31) = 450.
    const Row rows[] {
        { 144, 0, 283 }, { 144, 1, 283 }, { 144, 2, 267 }, { 144, 3, 267 }, { 144, 4, 255 }, { 144, 5, 255 },
        { 128, 0, 450 }, { 128, 1, 450 }, { 128, 2, 434 }, { 128, 3, 434 }, { 128, 4, 422 }, { 128, 5, 422 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + " room " + juce::String (row.roomType));
        OfflineConnection offline (row.product, rangeOf (row.product));
        TorVanCoeffs engine (offline.connection, {});
        // The second axis is 2, which is off axis, and the room comes from the row.
        setCabinetValues (offline.connection, 7, 2, 0, 19, 4, 2, row.roomType);

        engine.sendAll();
        // Each word is uploaded as four bytes.
        EXPECT_EQ (lastUploadBytes (offline), row.words * 4);
    }
}

TEST_F (TorVanCoeffsEngine, SendWithoutAModelDoesNothing)
{
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };
    connection.setMessageSender (&sender);
    // Connected, but with no model identified.
    AmpConnectionTestSeam::connectTo (connection, 144);   // connected, but no model identified

    juce::Component content;
    TorVanCoeffs engine (connection, [&] { return &content; });
    ChangeCounter changes (connection.getCabinetParams());
    // Taking the count here leaves out the messages sent while connecting.
    const auto before = sender.all().size();

    engine.sendAll();
    // Delivers pending change messages so that calls() reflects them.
    ChangeCounter::pump();

    EXPECT_EQ (sender.all().size(), before);
    EXPECT_TRUE (content.isEnabled());
    EXPECT_FALSE (engine.isEditorPaused());
    // Without a model, nothing is sent, the editor keeps its state and no change message is
    // posted.
    EXPECT_EQ (changes.calls(), 0);
}

TEST_F (TorVanCoeffsEngine, EditorWaitsForTheUploadWithinItsBound)
{
    OfflineConnection offline (128, 21);   // nothing answers: the upload never ends by itself
    juce::Component content;
    std::vector<bool> windowsEnabled;   // each call of the selection windows' hook
    // Records every call of the static hook in order.
    TorVanCoeffs::setWindowsEnabledHook ([&windowsEnabled] (bool enabled) { windowsEnabled.push_back (enabled); });

    TorVanCoeffs engine (offline.connection, [&] { return &content; });
    ChangeCounter changes (offline.connection.getCabinetParams());
    const int pause = 30;
    // The first value is the pause and the second the bound; this bound is long enough that only
    // the upload's completion ends the pause here.
    engine.setPauses (pause, 600000);

    engine.sendAll();
    // sendAll disables the editor at once and calls the hook with false.
    EXPECT_FALSE (editable (content));
    EXPECT_EQ (windowsEnabled, std::vector<bool> ({ false }));
    EXPECT_TRUE (offline.connection.getMessager().isUploading());

    // Past the pause, the upload is still under way: the editor waits. The
    // engine's first tick falls due after the pause, before the second of a
    // timer of that interval started now.
    UiTestHelpers::waitForTicksBehind (pause, 2);
    ChangeCounter::pump();
    EXPECT_FALSE (editable (content));
    // By this point exactly one change message has been posted.
    EXPECT_EQ (changes.calls(), 1);

    // The device reports the upload complete.
    offline.completeUpload();
    // Completion ends the pause, re-enables the content and calls the hook with true.
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return ! engine.isEditorPaused(); }));
    EXPECT_TRUE (editable (content));
    EXPECT_EQ (windowsEnabled, std::vector<bool> ({ false, true }));

    // An upload that never ends keeps the editor only until the bound.
    engine.setPauses (30, 150);
    engine.sendAll();
    EXPECT_FALSE (editable (content));
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return ! engine.isEditorPaused(); }));
    EXPECT_TRUE (editable (content));
    // The editor is released by the bound while the upload itself is still under way.
    EXPECT_TRUE (offline.connection.getMessager().isUploading());
    // Each pause produces a false call followed by a true call.
    EXPECT_EQ (windowsEnabled, std::vector<bool> ({ false, true, false, true }));
}

//==============================================================================
// Against the simulated device: the upload arrives whole, its CRC matches,
// and the device's completion report ends it.
TEST_F (TorVanCoeffsEngine, SendAllUploadsWhatTheDeviceReassembles)
{
    for (int product : { 144, 128 })
    {
        SCOPED_TRACE (product);
        SimulatedRig rig;
        auto device = rig.plug (product, rangeOf (product));
        rig.start();
        auto& c = rig.connection;
        // Waits for a model record and patch list, since sendAll does nothing without a model.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

        juce::Component content;
        TorVanCoeffs engine (c, [&] { return &content; });
        engine.setPauses (30, 10000);
        // First cabinet 12, microphone 3, axis 2; second cabinet 5, microphone 5, on axis; room 2.
        setCabinetValues (c, 12, 3, 2, 5, 5, 0, 2);   // an axis of 2 is off axis

        const auto uploadsBefore = device->uploads().size();
        engine.sendAll();
        EXPECT_FALSE (content.isEnabled());

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            const auto u = device->uploads();
            // Waits for a new, complete upload and for the connection to stop uploading.
            return u.size() > uploadsBefore && u.back().complete && ! rig.connection.getMessager().isUploading();
        }));
        const auto upload = device->uploads().back();
        EXPECT_EQ (upload.error, "");   // CRC and chunks as announced

        // The expected payload is the first cabinet block, then the second, then the room block.
        auto expected = engine.selectCabMicCoefficients (12, 3, true);
        const auto two = engine.selectCabMicCoefficients (5, 5, false);
        const auto room = engine.computeRoomCoefficients (2);
        expected.insert (expected.end(), two.begin(), two.end());
        expected.insert (expected.end(), room.begin(), room.end());
        // 144 gives 49 + 49 + 169 = 267 words, and 128 gives 129 + 129 + (1 + 144 + 31) = 434.
        ASSERT_EQ (expected.size(), product == 144 ? 267u : 434u);
        ASSERT_EQ (upload.data.size(), expected.size() * 4);

        EXPECT_EQ (floatsOf (upload.data), expected);

        // The completion report (0xAE) ended the upload, and with it the pause.
        EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return content.isEnabled(); }));
    }
}
} // namespace torVanCoeffsTests
