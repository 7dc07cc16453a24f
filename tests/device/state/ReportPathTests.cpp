#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/ChangeCounter.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/RecordingSender.h"
#include "rigs/SimulatedRig.h"

#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
    // A name reply for slot 2 and a system report of one value (id 20, away
    // from the ids that identify a model).
    void nameReport (AmpConnection& c)
    {
        const unsigned char name[] { 'L', 'e', 'a', 'd' };
        DeviceReports::feed (c, { DeviceOpcodes::MSG_PATCH, DeviceOpcodes::PATCH_READ_NAME, 2, 4 }, name, 4);
    }

    void systemReport (AmpConnection& c)
    {
        const unsigned char value = 77;
        DeviceReports::systemValues (c, 20, 1, &value);
    }

    // Refuses every message; when asked, as a write to an unplugged device
    // does, it first takes the link down.
    struct RefusingSender : MessageSender
    {
        AmpConnection* connection = nullptr;
        bool takesLinkDown = false;

        bool sendMessage (int, const DeviceMessage&) override
        {
            if (takesLinkDown && connection != nullptr)
                DeviceReports::linkLost (*connection);
            return false;
        }
    };
}

//==============================================================================
// A report is read as the identified model's; a connected product not yet
// identified has it read as its family's (which knows no slots yet); with
// neither it is dropped and nothing changes.
TEST (ReportPath, ReportsFollowTheModelElseTheFamilyElseAreDropped)
{
    enum class Setup { model, familyOnly, nothing, lost };
    struct Row { const char* name; Setup setup; bool systemTaken; bool nameTaken; };
    const Row rows[] = {
        { "identified model",      Setup::model,      true,  true },
        { "family, no model yet",  Setup::familyOnly, true,  false },
        { "no product",            Setup::nothing,    false, false },
        { "after the link's loss", Setup::lost,       false, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        DeviceTable table;
        AmpConnection c (table);
        RecordingSender sender;
        c.setMessageSender (&sender);

        if (row.setup != Setup::nothing)
            AmpConnectionTestSeam::connectTo (c, 16);
        if (row.setup == Setup::model || row.setup == Setup::lost)
            AmpConnectionTestSeam::identifyModel (c, 40);
        if (row.setup == Setup::lost)
            c.disconnected();

        ChangeCounter::pump();
        const auto sentBefore = sender.all().size();
        const auto modelBefore = c.getModelRecord();
        ChangeCounter systemChanges (c.getSystemParams());
        ChangeCounter connectionChanges (c);

        systemReport (c);
        nameReport (c);
        ChangeCounter::pump();

        EXPECT_EQ (c.getSystemValue (20), row.systemTaken ? 77 : 0);
        EXPECT_EQ (systemChanges.calls() > 0, row.systemTaken);
        EXPECT_EQ (c.getPatchName (1), row.nameTaken ? "Lead" : "");
        EXPECT_EQ (c.getModelRecord(), modelBefore);
        EXPECT_EQ (connectionChanges.calls(), 0);
        EXPECT_EQ (sender.all().size(), sentBefore);   // a report is never answered by an echo
        c.setMessageSender (nullptr);
    }
}

//==============================================================================
// The device's completion report ends only a load whose own upload it
// completes: one for an upload begun before the load, or one that arrives
// before the device has asked for every chunk of the upload under way,
// belongs to an earlier upload.
TEST (CabinetUploadSession, ACompletionOfAnEarlierUploadDoesNotEndTheLoad)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    const std::vector<float> words (100, 1.5f);
    int done = 0;
    bool reached = false;

    c.sendCabCoefficients (words.data(), (int) words.size());   // a knob's upload, still under way
    AmpConnectionTestSeam::beginCabinetLoad (c, "Warm room", [&] (bool r) { ++done; reached = r; });
    offline.completeUpload();
    ChangeCounter::pump();
    EXPECT_EQ (done, 0);

    // The load's own upload: a completion before any of its chunks was asked for is a stale one.
    c.sendCabCoefficients (words.data(), (int) words.size());
    DeviceReports::uploadDone (c);
    ChangeCounter::pump();
    EXPECT_EQ (done, 0);
    EXPECT_TRUE (c.getMessager().isUploading());

    offline.completeUpload();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return done == 1; }));
    EXPECT_TRUE (reached);
    EXPECT_FALSE (c.getMessager().isUploading());

    // Ended: a later upload is no longer the load's.
    c.sendCabCoefficients (words.data(), (int) words.size());
    offline.completeUpload();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! c.getMessager().isUploading(); }));
    ChangeCounter::pump();
    EXPECT_EQ (done, 1);
}

//==============================================================================
// A watch is lost only by a write that failed and took the link down (or by
// another link); a message refused while the link stays up, such as a
// zero-length write, or one with no transport behind the connection, is not
// a lost link.
TEST (LinkWatch, OnlyAWriteThatTookTheLinkDownIsLost)
{
    enum class Sender { accepting, refusingLinkUp, none, failingLinkDown };
    struct Row { const char* name; Sender sender; bool lost; };
    const Row rows[] = {
        { "written",                        Sender::accepting,       false },
        { "refused, the link stays up",     Sender::refusingLinkUp,  false },
        { "no transport",                   Sender::none,            false },
        { "write failed, the link went down", Sender::failingLinkDown, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        DeviceTable table;
        AmpConnection c (table);
        RecordingSender accepting;
        RefusingSender refusing;
        refusing.connection = &c;
        refusing.takesLinkDown = row.sender == Sender::failingLinkDown;

        c.setMessageSender (&accepting);
        DeviceReports::linkOpened (c, 1);
        AmpConnectionTestSeam::identifyModel (c, 15);

        if (row.sender == Sender::refusingLinkUp || row.sender == Sender::failingLinkDown)
            c.setMessageSender (&refusing);
        else if (row.sender == Sender::none)
            c.setMessageSender (nullptr);

        const auto watch = c.watchLink();
        c.setSystemParameter (5, 1);
        EXPECT_EQ (watch.lost(), row.lost);
        c.setMessageSender (nullptr);
        ChangeCounter::pump();
    }
}

//==============================================================================
// A cabinet load ended by a loss noticed on the HID thread: its values go
// back into the cabinet list on the message thread, where the views read
// them, and not at all once another link is open (that device reports its
// own).
TEST (CabinetLoad, ALoadLostOffTheMessageThreadPutsItsValuesBackThere)
{
    struct Row { const char* name; bool plugInAgain; int valueAfter; };
    for (const auto& row : { Row { "same link", false, 40 }, Row { "a device plugged in since", true, 101 } })
    {
        SCOPED_TRACE (row.name);
        OfflineConnection offline (144, 0);
        auto& c = offline.connection;
        c.getCabinetParams().setValue (3, 40, false);

        int done = 0;
        bool reached = true;
        AmpConnectionTestSeam::beginCabinetLoad (c, "Warm room", [&] (bool r) { ++done; reached = r; });
        c.getCabinetParams().setValue (3, 101, false);   // as the file's reading does

        std::thread hid ([&] {
            DeviceReports::linkLost (c);
            if (row.plugInAgain)
                DeviceReports::linkOpened (c, 144);
        });
        hid.join();

        EXPECT_EQ (c.getCabValue (3), 101);   // untouched by the HID thread

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return done == 1; }));
        EXPECT_FALSE (reached);
        EXPECT_EQ (c.getCabValue (3), row.valueAfter);
    }
}
