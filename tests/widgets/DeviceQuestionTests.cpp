#include "widgets/DeviceQuestion.h"

#include "rigs/DeviceReports.h"
#include "rigs/ModalScript.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "widgets/OKCancelBox.h"

#include <gtest/gtest.h>

namespace deviceQuestionTests
{
namespace
{
// The load-anyway box as the program asks it: true for "Load Anyway".
bool askLoadAnyway()
{
    bool load = false;
    showMessageBox ("Patch not created for QX", "Do you wish to load this patch?", 2, "Load Anyway", true, true,
                    [&load] { load = true; });
    return load;
}
} // namespace

// Pulling the cable while the box is open closes it as cancelled: nobody
// has to answer a question about a device that is gone.
TEST (DeviceQuestion, ABoxAskedAboutTheDeviceClosesAsCancelledWhenItGoes)
{
    ScopedLogCapture log;
    OfflineConnection offline (1, 15);
    ASSERT_NE (offline.connection.getModelRecord(), nullptr);

    ModalScript script ({ { "Patch not created for QX", [&offline] (juce::AlertWindow&) { DeviceReports::linkLost (offline.connection); } } });
    EXPECT_FALSE (DeviceQuestion::ask (&offline.connection, askLoadAnyway));
    EXPECT_TRUE (script.finished());
    EXPECT_EQ (ModalScript::topAlert(), nullptr);
    EXPECT_EQ (log.countContaining ("The device went while it was asked about; the question closes as cancelled"), 1);
}

// A link lost and the same model identified again in between: the answer is
// about the device that went, so it counts as Cancel even when the user
// gave it.
TEST (DeviceQuestion, AnAnswerGivenAfterAnotherLinkOpenedCountsAsCancel)
{
    ScopedLogCapture log;
    OfflineConnection offline (1, 15);

    DeviceQuestion question (offline.connection);
    EXPECT_FALSE (question.deviceWent());
    DeviceReports::linkOpened (offline.connection, 1);   // a new link, the model record unchanged
    EXPECT_TRUE (question.deviceWent());
}

// With the device still there, the answer is the user's.
TEST (DeviceQuestion, WhileTheDeviceStaysTheAnswerCounts)
{
    ScopedLogCapture log;
    OfflineConnection offline (1, 15);

    ModalScript yes ({ { "Patch not created for QX", ModalScript::click ("LOAD ANYWAY") } });
    EXPECT_TRUE (DeviceQuestion::ask (&offline.connection, askLoadAnyway));

    ModalScript no ({ { "Patch not created for QX", ModalScript::click ("CANCEL") } });
    EXPECT_FALSE (DeviceQuestion::ask (&offline.connection, askLoadAnyway));

    // No connection: only the answer counts.
    ModalScript alone ({ { "Patch not created for QX", ModalScript::click ("LOAD ANYWAY") } });
    EXPECT_TRUE (DeviceQuestion::ask (nullptr, askLoadAnyway));
}
} // namespace deviceQuestionTests
