#include <gtest/gtest.h>

#include "base/Resources.h"
#include "base/ShownDate.h"
#include "base/UiStrings.h"
#include "support/LatestVersionCheckerAndUpdater.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UpdateArchives.h"
#include "support/model/UpdateRules.h"
#include "widgets/ProgressWindow.h"

#include <mutex>

namespace
{
    using Checker = LatestVersionCheckerAndUpdater;

    // Under the record's size limit, and far deeper than any stack.
    juce::String singleQuotedDeepRecord()
    {
        const size_t n = 300000;
        const auto text = "{\"tag_name\": \"v9\", \"assets\": [ '" + std::string (n, ']') + "', "
                        + std::string (n, '[') + std::string (n, ']') + " ] }";
        return juce::String (text);
    }
    using Result = Checker::Result;

    struct Published
    {
        bool archive = true;
        bool checksum = true;
    };

    // The checker against a release service on this machine, with its boxes,
    // page openings and restarts recorded instead of shown or done.
    class UpdateCheckTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            bin.createDirectory();
            work.createDirectory();
            executable.replaceWithText ("old program");

            Checker::Hooks hooks;
            hooks.releasesUrl = [this] { return releasesUrl; };
            hooks.executable = [this] { return executable; };
            hooks.workFolder = [this] { return work; };
            hooks.folderIsWritable = [this] (const juce::File&) { return writable; };
            hooks.forceKeyHeld = [this] { return forced; };
            hooks.offerClosed = [this] { ++offersClosed; if (onOfferClosed) onOfferClosed(); };
            hooks.openPage = [this] (const juce::String& url) { pagesOpened.add (url); };
            hooks.replaceExecutableAndRestart = [this] (const juce::File& newExe, const juce::File& exe)
            {
                restarts.add (newExe.getFullPathName() + " -> " + exe.getFullPathName());
            };
            hooks.showBox = [this] (const Checker::Box& box)
            {
                std::lock_guard<std::mutex> l (boxLock);
                boxes.push_back (box);
            };
            checker->setHooks (hooks);
        }

        void TearDown() override { Checker::deleteInstance(); }

        // Publishes "latest" with the archive and its checksum at /a/zip and
        // /a/sum; returns the release record.
        juce::String publish (const juce::String& tag, Published what = {}, const juce::MemoryBlock& archive = UpdateArchives::release())
        {
            const auto version = ReleaseInfo::versionFromTag (tag);
            const auto name = UpdateRules::expectedAssetName ("Pellmarch", version);
            juce::String assets = R"({"name":"Pellmarch-)" + version.toString() + R"(-windows.zip","url":"x","size":1})";

            if (what.archive)
                assets << R"(,{"name":")" << name << R"(","url":")" << server.url() << R"(/a/zip","size":)"
                       << (juce::int64) archive.getSize() << "}";
            if (what.checksum)
                assets << R"(,{"name":")" << UpdateRules::checksumAssetName (name) << R"(","url":")" << server.url()
                       << R"(/a/sum","size":90})";

            const auto record = R"({"tag_name":")" + tag + R"(","body":"Better.","html_url":"https://example.org/release",)"
                              + R"("assets":[)" + assets + "]}";
            server.setText ("/releases/latest", record);
            server.setData ("/a/zip", archive);
            server.setText ("/a/sum", UpdateRules::sha256Of (archive.getData(), archive.getSize()) + "  " + name + "\n");
            return record;
        }

        // The release record sent a few bytes at a time, so slowly that it
        // never stalls and never ends within any test.
        void trickleRecord (const juce::String& record)
        {
            auto slow = LoopbackHttpServer::Response::text (200, record + juce::String::repeatedString (" ", 100000));
            slow.trickleBytes = 4;
            slow.trickleIntervalMs = 100;
            server.setAnswer ("/releases/latest", slow);
        }

        std::vector<Checker::Box> shownBoxes()
        {
            std::lock_guard<std::mutex> l (boxLock);
            return boxes;
        }

        // The check ends by itself (at the query's overall limit at the
        // latest); the wait's own limit only ends a test whose check hangs,
        // and leaves room for an instrumented build reading a large record.
        bool runCheck (bool background)
        {
            checker->checkForNewVersion (background);
            return SimulatedRig::waitUntil ([this] { return ! checker->isChecking(); }, 120000);
        }

        LoopbackHttpServer server;
        TemporaryFolder temp;
        juce::File bin = temp.root.getChildFile ("bin");
        juce::File work = temp.root.getChildFile ("work");
        juce::File executable = bin.getChildFile ("Pellmarch");
        juce::String releasesUrl = server.url() + "/releases/";
        bool writable = true;
        bool forced = false;
        int offersClosed = 0;
        std::function<void()> onOfferClosed;
        juce::StringArray pagesOpened, restarts;
        std::mutex boxLock;
        std::vector<Checker::Box> boxes;
        Checker* checker = Checker::getInstance();
    };
}

//==============================================================================
TEST_F (UpdateCheckTest, DecidesWhatToOfferFromTheLatestRelease)
{
    const struct { const char* why; juce::String tag; Published published; bool writableFolder; Result expected; } cases[] = {
        { "newer",                     "1.2.0",  {},              true,  Result::offerInstall },
        { "newer, tag with a v",       "v1.2.0", {},              true,  Result::offerInstall },
        { "newer major",               "2.0.0",  {},              true,  Result::offerInstall },
        { "same",                      "1.1.4",  {},              true,  Result::upToDate },
        { "older, larger last field",  "1.0.5",  {},              true,  Result::upToDate },
        { "no archive for this system", "1.2.0", { false, false }, true,  Result::noDownload },
        { "no checksum published",     "1.2.0",  { true, false }, true,  Result::offerPage },
        { "folder not writable",       "1.2.0",  {},              false, Result::offerPage },
    };

    for (const auto& c : cases)
    {
        publish (c.tag, c.published);
        writable = c.writableFolder;

        const auto outcome = checker->check (false);
        EXPECT_EQ (outcome.result, c.expected) << c.why;

        if (c.expected == Result::offerInstall)
        {
            EXPECT_EQ (outcome.asset.url, server.url() + "/a/zip") << c.why;
            EXPECT_EQ (outcome.checksumAsset.url, server.url() + "/a/sum") << c.why;
        }
        if (c.expected == Result::offerPage)
        {
            EXPECT_TRUE (outcome.reason.isNotEmpty()) << c.why;
        }
    }
}

// Anything but a release record ends the check: a server error when no
// answer came, a refused answer (logged as what it is, never as a failed
// connection) when one came that is no release record.
TEST_F (UpdateCheckTest, AnythingButAReleaseRecordIsAServerErrorOrARefusedAnswer)
{
    // Built in a stream: a string grown by appending copies itself at every
    // step, which took this test minutes on a loaded machine.
    juce::MemoryOutputStream crowdedText;
    crowdedText << "[";
    for (int object = 0; object < 96; ++object)
    {
        crowdedText << (object > 0 ? ",{" : "{");
        for (int key = 0; key < 1000; ++key)
            crowdedText << (key > 0 ? "," : "") << "\"k" << key << "\":1";
        crowdedText << "}";
    }
    crowdedText << "]";
    const auto crowded = crowdedText.toString();
    // One byte past what any release record may be: refused, as an answer
    // that came, before a byte of it is parsed.
    const auto oversized = "{\"tag_name\": \"1.2.0\", \"body\": \"" + juce::String::repeatedString ("x", (int) ReleaseInfo::maxBytes) + "\"}";

    const struct { const char* why; std::function<void()> arrange; Result expected; } cases[] = {
        { "bad JSON",            [this] { server.setText ("/releases/latest", "{\"tag_name\": \"1.2.0\", "); }, Result::answerRefused },
        { "HTML",                [this] { server.setText ("/releases/latest", "<html>busy</html>"); }, Result::answerRefused },
        { "96 objects of 1,000 keys", [&] { server.setText ("/releases/latest", crowded); }, Result::answerRefused },
        { "larger than any record", [&] { server.setText ("/releases/latest", oversized); }, Result::answerRefused },
        { "404 with a record",   [this] { server.setText ("/releases/latest", R"({"tag_name":"1.2.0","assets":[]})", 404); }, Result::serverError },
        { "404",                 [this] { server.setText ("/releases/latest", "Not Found", 404); }, Result::serverError },
        { "refused connection",  [this] { releasesUrl = LoopbackHttpServer::refusingUrl ("/releases/"); }, Result::serverError },
        { "plain http elsewhere", [this] { releasesUrl = "http://api.example.org/releases/"; }, Result::serverError },
        { "redirected to plain http elsewhere", [this] { server.setRedirect ("/releases/latest", "http://api.example.org/releases/latest"); },
          Result::serverError },
        { "single-quoted deep record", [this] { server.setText ("/releases/latest", singleQuotedDeepRecord()); }, Result::answerRefused },
        { "no address",          [this] { releasesUrl = {}; }, Result::serverError },
    };

    for (const auto& c : cases)
    {
        publish ("1.2.0");
        releasesUrl = server.url() + "/releases/";
        c.arrange();
        ScopedLogCapture log;
        EXPECT_EQ (checker->check (false).result, c.expected) << c.why;
        EXPECT_EQ (log.countContaining ("Release record refused: "), c.expected == Result::answerRefused ? 1 : 0) << c.why;
        EXPECT_EQ (log.countContaining ("larger than a release record can be"), juce::String (c.why) == "larger than any record" ? 1 : 0)
            << c.why;
    }
}

// The box a user who asked sees is the same for both; only a missing
// answer is logged as a failed connection.
TEST_F (UpdateCheckTest, ARefusedAnswerIsNotLoggedAsAFailedConnection)
{
    const auto oversized = juce::String::repeatedString ("x", (int) ReleaseInfo::maxBytes + 1);
    const struct { const char* why; bool answered; juce::String body; } cases[] = {
        { "HTML", true, "<html>busy</html>" },
        { "larger than any record", true, oversized },
        { "no connection", false, "<html>busy</html>" },
    };

    // Asked (a box) and in the background (none): the log says the same.
    for (const bool background : { false, true })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.why) + (background ? ", in the background" : ", asked"));
            publish ("1.2.0");
            releasesUrl = c.answered ? server.url() + "/releases/" : LoopbackHttpServer::refusingUrl ("/releases/");
            server.setText ("/releases/latest", c.body);
            ScopedLogCapture log;
            const auto boxesBefore = shownBoxes().size();
            ASSERT_TRUE (runCheck (background));

            EXPECT_EQ (log.countContaining (UiStrings::serverConnectionError), c.answered ? 0 : 1);
            EXPECT_EQ (log.countContaining ("Release record refused: "), c.answered ? 1 : 0);
            const auto shown = shownBoxes();
            ASSERT_EQ (shown.size(), boxesBefore + (background ? 0 : 1));
            if (! background)
                EXPECT_EQ (shown.back().title, UiStrings::serverCommsError);
        }
    }
}

// The record that once overflowed the checker thread's stack: the check, on
// its own thread, ends with the server error box and the program goes on.
TEST_F (UpdateCheckTest, ASingleQuotedDeepRecordIsAServerErrorOnTheCheckersThread)
{
    server.setText ("/releases/latest", singleQuotedDeepRecord());
    ASSERT_TRUE (runCheck (false));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, UiStrings::serverCommsError);
    EXPECT_FALSE (checker->isOfferOpen());
}

// A record that trickles in is given up at the query's overall limit: the
// check is a server error, not an offer made whenever the record is whole.
TEST_F (UpdateCheckTest, ARecordThatTricklesInEndsAtTheOverallLimit)
{
    trickleRecord (publish ("1.2.0"));

    EXPECT_EQ (checker->check (false, 2000).result, Result::serverError);
    EXPECT_TRUE (server.waitForClientGone (1)) << "the server saw the connection closed";
}

// Quitting while the check waits on a trickling record ends the query at
// once: the connection is closed by the check's own thread, which returns
// without showing or posting anything.
TEST_F (UpdateCheckTest, QuittingDuringASlowCheckEndsItsQuery)
{
    trickleRecord (publish ("1.2.0"));
    checker->checkForNewVersion (true);
    ASSERT_TRUE (server.waitForTrickleStarted (1));
    ASSERT_TRUE (checker->isChecking());

    Checker::deleteInstance();

    EXPECT_TRUE (server.waitForClientGone (1)) << "the server saw the connection closed";
    EXPECT_TRUE (shownBoxes().empty());
    EXPECT_TRUE (pagesOpened.isEmpty());
    EXPECT_EQ (offersClosed, 0);
}

TEST_F (UpdateCheckTest, ForcedOffersTheLatestWhateverItsVersion)
{
    publish ("1.1.4");
    EXPECT_EQ (checker->check (true).result, Result::offerInstall);
    publish ("1.0.0");
    EXPECT_EQ (checker->check (true).result, Result::offerInstall);
}

TEST_F (UpdateCheckTest, BackgroundChecksShowOnlyOffers)
{
    const struct { const char* why; std::function<void()> arrange; bool background; juce::String title; } cases[] = {
        { "up to date, shown",      [this] { publish ("1.1.4"); },                  false, "Pellmarch" + UiStrings::upToDate },
        { "up to date, background", [this] { publish ("1.1.4"); },                  true,  {} },
        { "server error, shown",    [this] { server.setText ("/releases/latest", "x"); }, false, UiStrings::serverCommsError },
        { "server error, background", [this] { server.setText ("/releases/latest", "x"); }, true, {} },
        { "no download, shown",     [this] { publish ("1.2.0", { false, false }); }, false, UiStrings::downloadFailed },
        { "no download, background", [this] { publish ("1.2.0", { false, false }); }, true, {} },
    };

    for (const auto& c : cases)
    {
        {
            std::lock_guard<std::mutex> l (boxLock);
            boxes.clear();
        }
        c.arrange();
        ASSERT_TRUE (runCheck (c.background)) << c.why;

        const auto shown = shownBoxes();
        if (c.title.isEmpty())
            EXPECT_TRUE (shown.empty()) << c.why;
        else
        {
            ASSERT_EQ (shown.size(), 1u) << c.why;
            EXPECT_EQ (shown[0].title, c.title) << c.why;
            EXPECT_FALSE (shown[0].hasCancel) << c.why;
        }
        EXPECT_FALSE (checker->isOfferOpen()) << c.why;
    }

    // The up-to-date box names the running version.
    publish ("1.1.4");
    boxes.clear();
    ASSERT_TRUE (runCheck (false));
    ASSERT_EQ (shownBoxes().size(), 1u);
    EXPECT_TRUE (shownBoxes()[0].text.startsWith (UiStrings::noNewVersion_Current + "1.1.4" + UiStrings::buildDate));
}

// The up-to-date box gives the build date in the language shown: a French
// box says "déc.", never "Dec".
TEST_F (UpdateCheckTest, TheUpToDateBoxGivesTheBuildDateInTheLanguageShown)
{
    publish ("1.1.4");
    const auto built = juce::Time::getCompilationDate();
    struct Installed
    {
        explicit Installed (int index) { installLanguage (index); }
        ~Installed() { installLanguage (1); }
    };
    for (const int language : { 1, 2, 3, 4 })
    {
        Installed installed (language);
        boxes.clear();
        ASSERT_TRUE (runCheck (false)) << language;
        ASSERT_EQ (shownBoxes().size(), 1u) << language;
        const auto text = shownBoxes()[0].text;
        const auto date = juce::String (built.getDayOfMonth()) + " " + ShownDate::month (built.getMonth()) + " "
                        + juce::String (built.getYear()) + " " + built.formatted ("%H:%M");
        EXPECT_TRUE (text.contains (TRANS (UiStrings::buildDate) + date)) << language << ": " << text;
        if (language != 1)
            EXPECT_FALSE (text.contains (" " + ShownDate::englishMonth (built.getMonth()) + " ")) << language << ": " << text;
    }
}

TEST_F (UpdateCheckTest, AnOfferShowsInBackgroundModeAndStaysOpenUntilAnswered)
{
    publish ("1.2.0");
    ASSERT_TRUE (runCheck (true));
    EXPECT_TRUE (checker->isOfferOpen());   // before the box is even up
    ASSERT_TRUE (SimulatedRig::waitUntil ([this] { return ! shownBoxes().empty(); }));

    const auto offer = shownBoxes()[0];
    EXPECT_EQ (offer.title, "New Pellmarch version available");
    EXPECT_EQ (offer.text, "\tCurrent Version:   1.1.4\n\tLatest Version:      1.2.0\n\nBetter.");
    EXPECT_EQ (offer.okText, UiStrings::downloadInstall);
    EXPECT_TRUE (offer.hasCancel);
    EXPECT_EQ (offer.iconType, 1);
    EXPECT_TRUE (checker->isOfferOpen());
    EXPECT_EQ (offersClosed, 0);

    offer.onCancel();
    EXPECT_FALSE (checker->isOfferOpen());
    EXPECT_EQ (offersClosed, 1);
    EXPECT_EQ (checker->getDownloadJob(), nullptr);
}

TEST_F (UpdateCheckTest, WithoutAChecksumTheOfferOpensTheReleasePage)
{
    publish ("1.2.0", { true, false });
    ASSERT_TRUE (runCheck (true));
    ASSERT_TRUE (SimulatedRig::waitUntil ([this] { return ! shownBoxes().empty(); }));

    const auto offer = shownBoxes()[0];
    EXPECT_EQ (offer.okText, UiStrings::openReleasePage);
    EXPECT_TRUE (offer.text.endsWith (UiStrings::manualInstallOnly));

    offer.onOk();
    EXPECT_EQ (pagesOpened, juce::StringArray ({ "https://example.org/release" }));
    EXPECT_FALSE (checker->isOfferOpen());
    EXPECT_EQ (offersClosed, 1);
    EXPECT_EQ (checker->getDownloadJob(), nullptr);
    EXPECT_EQ (server.countRequests ("/a/zip"), 0);
}

TEST_F (UpdateCheckTest, ASecondRequestWhileCheckingIsIgnored)
{
    publish ("1.1.4");
    checker->checkForNewVersion (false);
    checker->checkForNewVersion (false);
    ASSERT_TRUE (SimulatedRig::waitUntil ([this] { return ! checker->isChecking(); }));
    EXPECT_EQ (server.countRequests ("/releases/latest"), 1);
}

// The device link holds back its firmware check while an offer is open and
// runs it once the offer is answered, without waiting on its own thread.
TEST_F (UpdateCheckTest, TheFirmwareCheckAfterIdentificationRunsOnceTheOfferIsAnswered)
{
    SimulatedRig rig;
    rig.hooks.isUpdateOfferOpen = [this] { return checker->isOfferOpen(); };
    onOfferClosed = [&rig] { rig.connection.offerAnswered(); };

    publish ("1.2.0");
    ASSERT_TRUE (runCheck (true));
    ASSERT_TRUE (SimulatedRig::waitUntil ([this] { return ! shownBoxes().empty(); }));

    auto device = rig.plug (1, 100);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }));
    EXPECT_EQ (rig.firmwareChecks.load(), 0);

    // The held-back check runs with the answer, and only once.
    shownBoxes()[0].onCancel();
    EXPECT_EQ (rig.firmwareChecks.load(), 1);
    rig.connection.offerAnswered();
    EXPECT_EQ (rig.firmwareChecks.load(), 1);
}

//==============================================================================
// An accepted offer: download, verification and installation end either in
// the restart with the new executable beside the old one, or in the
// "Installation Failed" box with nothing left behind.
TEST_F (UpdateCheckTest, TheDownloadEndsInARestartOnlyWhenEverythingChecksOut)
{
    const auto archive = UpdateArchives::release ("#!/bin/sh\necho fresh\n");
    auto shorter = archive;
    shorter.setSize (archive.getSize() - 1);
    auto longer = archive;
    longer.append ("!", 1);

    const auto base = server.url();
    const struct { const char* why; std::function<void()> arrange; juce::String error; } cases[] = {
        { "good",               [] {},                                                               {} },
        { "shorter than stated", [&] { server.setData ("/a/zip", shorter); },                        UiStrings::updateSizeMismatch },
        { "longer than stated", [&] { server.setData ("/a/zip", longer); },                          UiStrings::updateSizeMismatch },
        { "wrong checksum",     [&] { server.setText ("/a/sum", UpdateRules::sha256Of ("x", 1)); },  UiStrings::updateChecksumMismatch },
        { "not a checksum",     [&] { server.setText ("/a/sum", "<html>hi</html>"); },               UiStrings::updateChecksumMismatch },
        { "checksum missing",   [&] { server.setText ("/a/sum", "Not Found", 404); },                UiStrings::failedDownloadFrom + base + "/a/sum" },
        { "archive missing",    [&] { server.setText ("/a/zip", "Not Found", 404); },                UiStrings::failedDownloadFrom + base + "/a/zip" },
        { "two redirects",      [&] { server.setRedirect ("/a/zip", base + "/r1");
                                      server.setRedirect ("/r1", base + "/r2");
                                      server.setData ("/r2", archive); },                            UiStrings::failedDownloadFrom + base + "/a/zip" },
        // The checksum protects nothing when it comes the same way as the archive.
        { "archive redirected to plain http elsewhere",
                                [&] { server.setRedirect ("/a/zip", "http://api.example.org/a/zip"); },  UiStrings::failedDownloadFrom + "http://api.example.org/a/zip" },
        { "checksum redirected to plain http elsewhere",
                                [&] { server.setRedirect ("/a/sum", "http://api.example.org/a/sum"); },  UiStrings::failedDownloadFrom + "http://api.example.org/a/sum" },
    };

    for (const auto& c : cases)
    {
        publish ("1.2.0", {}, archive);
        c.arrange();
        boxes.clear();
        restarts.clear();
        offersClosed = 0;

        const auto outcome = checker->check (false);
        ASSERT_EQ (outcome.result, Result::offerInstall) << c.why;
        checker->startDownload (outcome.asset, outcome.checksumAsset);
        EXPECT_TRUE (checker->isOfferOpen()) << c.why;

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! restarts.isEmpty() || ! shownBoxes().empty(); })) << c.why;
        EXPECT_FALSE (checker->isOfferOpen()) << c.why;
        EXPECT_EQ (offersClosed, 1) << c.why;

        const auto newExecutable = bin.getChildFile ("Pellmarch_new");
        if (c.error.isEmpty())
        {
            EXPECT_EQ (restarts, juce::StringArray ({ newExecutable.getFullPathName() + " -> " + executable.getFullPathName() }));
            EXPECT_EQ (newExecutable.loadFileAsString(), "#!/bin/sh\necho fresh\n");
            EXPECT_TRUE (shownBoxes().empty()) << c.why;
        }
        else
        {
            ASSERT_EQ (shownBoxes().size(), 1u) << c.why;
            EXPECT_EQ (shownBoxes()[0].title, UiStrings::installationFailed) << c.why;
            EXPECT_TRUE (shownBoxes()[0].text.startsWith (c.error)) << c.why << ": " << shownBoxes()[0].text;
            EXPECT_TRUE (restarts.isEmpty()) << c.why;
            EXPECT_FALSE (newExecutable.exists()) << c.why;
        }

        newExecutable.deleteFile();
        EXPECT_EQ (executable.loadFileAsString(), "old program") << c.why;
        EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.why;
    }

    // The archive was asked for as bytes, not as the service's description of it.
    bool askedForBytes = false;
    for (const auto& r : server.requests())
        if (r.path == "/a/zip")
            askedForBytes = askedForBytes || r.header ("Accept").containsIgnoreCase ("application/octet-stream");
    EXPECT_TRUE (askedForBytes);
}

// A small archive that would unpack to far more than an update holds is
// refused from its entry list, before anything is written.
TEST_F (UpdateCheckTest, AnArchiveBombIsRefusedWithNothingLeftBehind)
{
    const juce::String zeros = juce::String::repeatedString ("0", 40 << 20);
    const auto bomb = UpdateArchives::zip ({ { "Pellmarch/Pellmarch", "new" }, { "Pellmarch/padding", zeros } });
    ASSERT_LT (bomb.getSize(), (size_t) 1 << 20);

    publish ("1.2.0", {}, bomb);
    const auto outcome = checker->check (false);
    ASSERT_EQ (outcome.result, Result::offerInstall);
    checker->startDownload (outcome.asset, outcome.checksumAsset);

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! shownBoxes().empty(); }));
    EXPECT_EQ (shownBoxes()[0].title, UiStrings::installationFailed);
    EXPECT_TRUE (shownBoxes()[0].text.startsWith (TRANS (UiStrings::updateArchiveTooLarge).upToFirstOccurrenceOf ("%1", false, false))) << shownBoxes()[0].text;
    EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (bin.getChildFile ("Pellmarch_new").exists());
    EXPECT_TRUE (restarts.isEmpty());
}

// Cancel during a download that arrives a few bytes at a time ends it at
// once, not after the next full piece: the server sees the connection closed
// and the box says the user cancelled.
TEST_F (UpdateCheckTest, CancelEndsATricklingDownload)
{
    publish ("1.2.0");
    auto slow = LoopbackHttpServer::Response::data (UpdateArchives::release());
    slow.trickleBytes = 16;
    slow.trickleIntervalMs = 125;
    server.setAnswer ("/a/zip", slow);

    const auto outcome = checker->check (false);
    ASSERT_EQ (outcome.result, Result::offerInstall);
    checker->startDownload (outcome.asset, outcome.checksumAsset);
    ASSERT_TRUE (server.waitForTrickleStarted (1));

    auto* job = checker->getDownloadJob();
    ASSERT_NE (job, nullptr);
    ASSERT_NE (ProgressWindow::of (*job)->getAlertWindow(), nullptr);
    juce::TextButton* cancel = nullptr;
    for (auto* child : ProgressWindow::of (*job)->getAlertWindow()->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            cancel = button;
    ASSERT_NE (cancel, nullptr);
    cancel->triggerClick();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! shownBoxes().empty(); }));
    EXPECT_TRUE (server.waitForClientGone (1)) << "the server saw the connection closed";
    EXPECT_EQ (shownBoxes()[0].title, UiStrings::installationFailed);
    EXPECT_EQ (shownBoxes()[0].text, UiStrings::cancelledByUser);
    EXPECT_FALSE (bin.getChildFile ("Pellmarch_new").exists());
    EXPECT_EQ (executable.loadFileAsString(), "old program");
}

TEST_F (UpdateCheckTest, AnArchiveThatClimbsOutOfItsFolderIsRefusedWhole)
{
    publish ("1.2.0", {}, UpdateArchives::zip ({ { "Pellmarch/Pellmarch", "new" }, { "Pellmarch/../../escaped", "x" } }));
    const auto outcome = checker->check (false);
    ASSERT_EQ (outcome.result, Result::offerInstall);
    checker->startDownload (outcome.asset, outcome.checksumAsset);

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! shownBoxes().empty(); }));
    EXPECT_TRUE (shownBoxes()[0].text.startsWith (UiStrings::unsafeArchiveEntry));
    EXPECT_FALSE (temp.root.getChildFile ("escaped").exists());
    EXPECT_FALSE (bin.getChildFile ("Pellmarch_new").exists());
    EXPECT_TRUE (restarts.isEmpty());
}
