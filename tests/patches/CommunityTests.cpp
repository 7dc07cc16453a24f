#include "patches/Community.h"

#include "base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/ChangeCounter.h"
#include "rigs/FakeCommunityBrowser.h"
#include "rigs/ModalScript.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/PixelProbe.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace communityTests
{

namespace
{
    using Response = LoopbackHttpServer::Response;

    // The application's look-and-feel, noting each alert window it makes:
    // title, text, first button and the number of buttons.
    struct RecordingLookAndFeel : public WendlebryLookAndFeel
    {
        juce::StringArray made;

        juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                              const juce::String& button1, const juce::String& button2,
                                              const juce::String& button3, juce::MessageBoxIconType iconType,
                                              int numButtons, juce::Component* associated) override
        {
            made.add (title + "|" + message + "|" + button1 + "|" + juce::String (numButtons));
            return WendlebryLookAndFeel::createAlertWindow (title, message, button1, button2, button3,
                                                            iconType, numButtons, associated);
        }
    };

    juce::String patchText()
    {
        return samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    }

    struct CommunityTest : public ::testing::Test
    {
        LoopbackHttpServer server { [] (const LoopbackHttpServer::Request& request)
        {
            const auto& target = request.path;
            if (target.startsWith ("/getfile.php"))
                return Response::text (200, patchText());
            if (target.startsWith ("/broken/getfile.php"))
                return Response::text (200, "<html>nothing here</html>");
            if (target.startsWith ("/stall/getfile.php"))
                return Response::silence();
            return Response::text (404, {});
        } };

        TemporaryFolder documents;
        juce::File folder = documents.root.getChildFile ("Saved Patches/Community");
        FakeCommunityBrowser* browser = nullptr;

        // What the prompts were asked and how they answer.
        juce::StringArray asked;
        bool replaceAnswer = false, loadAnswer = false, deviceTakesPatch = true;
        juce::Array<juce::File> loaded;

        std::unique_ptr<Community> page;

        CommunityTest()
        {
            folder.createDirectory();

            Community::Setup setup;
            setup.pageAddress = server.url ("/community");
            setup.folder = folder;
            setup.loadPatch = [this] (const juce::File& file)
            {
                loaded.add (file);
                return deviceTakesPatch;
            };
            setup.prompts.confirmReplace = [this] (const juce::String& fileName)
            {
                asked.add ("replace " + fileName);
                return replaceAnswer;
            };
            setup.prompts.offerLoad = [this] (const juce::String& patchName)
            {
                asked.add ("load " + patchName);
                return loadAnswer;
            };
            setup.prompts.showError = [this] (const juce::String& title, const juce::String& text)
            {
                asked.add ("error " + title + ": " + text);
            };
            setup.makeBrowser = FakeCommunityBrowser::maker (browser);
            page = std::make_unique<Community> (std::move (setup));
            page->setSize (800, 600);
        }

        void show()
        {
            page->setVisible (true);
            ASSERT_NE (browser, nullptr);
        }

        // A click on a link: true when the view may follow it.
        bool click (const juce::String& address)
        {
            return browser->onPageAboutToLoad (address);
        }

        // A click on a download link; returns once its result is handled.
        void download (const juce::String& pathAndQuery)
        {
            EXPECT_FALSE (click (server.url (pathAndQuery))) << "the page must stay where it is";
            EXPECT_TRUE (UiTestHelpers::pumpUntil ([this] { return ! page->isDownloading(); }));
        }

        juce::Array<juce::File> savedFiles() const
        {
            return documents.root.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, true);
        }
    };
}

TEST_F (CommunityTest, TheWebViewIsMadeOnFirstShowAndReloadsOnEachLaterOne)
{
    EXPECT_FALSE (page->isVisible());
    EXPECT_EQ (browser, nullptr);

    ChangeCounter changes (*page);
    show();
    ChangeCounter::pump();
    EXPECT_EQ (browser->calls, juce::StringArray ({ "go " + server.url ("/community") }));

    // Until its first page has loaded the view is not shown: the page is the
    // editor's dark ground, not the view's empty white.
    EXPECT_FALSE (page->isShowingPage());
    EXPECT_LE (PixelProbe::lightestIn (PixelProbe::snapshot (*page), page->getLocalBounds()), 0x30);
    browser->onPageFinished ("about:blank");   // the empty page a new view opens with
    EXPECT_FALSE (page->isShowingPage());
    browser->onPageFinished (server.url ("/community"));
    EXPECT_TRUE (page->isShowingPage());
    EXPECT_EQ (browser->view.getBounds(), page->getLocalBounds());

    // The view's native window follows only the component tree: a hidden
    // page takes its view out of it.
    page->setVisible (false);
    EXPECT_FALSE (page->isShowingPage());
    ChangeCounter::pump();
    page->setVisible (true);
    EXPECT_TRUE (page->isShowingPage());
    ChangeCounter::pump();
    page->goBack();
    page->goForward();
    const juce::StringArray expected { "go " + server.url ("/community"), "refresh", "back", "forward" };
    EXPECT_EQ (browser->calls, expected);
    EXPECT_EQ (changes.calls(), 3) << "every change of visibility is announced";
}

TEST_F (CommunityTest, ADownloadIsSavedAndLoadedOnRequest)
{
    show();
    loadAnswer = true;
    ChangeCounter changes (*page);

    download ("/getfile.php?name=Blues%20Lead&id=7");
    ChangeCounter::pump();

    const auto saved = folder.getChildFile ("Blues Lead.tarnw");
    EXPECT_EQ (saved.loadFileAsString(), patchText());
    EXPECT_EQ (asked, juce::StringArray ({ "load Blues Lead" }));
    EXPECT_EQ (loaded, juce::Array<juce::File> ({ saved }));
    EXPECT_FALSE (page->isVisible()) << "a loaded patch hides the page";
    EXPECT_EQ (changes.calls(), 1);
}

TEST_F (CommunityTest, ADeclinedOrRefusedLoadKeepsTheFileAndThePage)
{
    show();

    struct Case { bool load; bool deviceTakes; int loads; };
    const Case cases[] = { { false, true, 0 }, { true, false, 1 } };

    for (const auto& c : cases)
    {
        loadAnswer = c.load;
        deviceTakesPatch = c.deviceTakes;
        loaded.clear();
        folder.getChildFile ("Blues.tarnw").deleteFile();

        download ("/getfile.php?name=Blues");

        EXPECT_TRUE (folder.getChildFile ("Blues.tarnw").existsAsFile());
        EXPECT_EQ (loaded.size(), c.loads);
        EXPECT_TRUE (page->isVisible());
    }
}

TEST_F (CommunityTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    show();
    const auto existing = folder.getChildFile ("Blues.tarnw");

    for (bool replace : { false, true })
    {
        existing.replaceWithText ("the user's own");
        replaceAnswer = replace;
        asked.clear();

        download ("/getfile.php?name=Blues");

        EXPECT_EQ (existing.loadFileAsString(), replace ? patchText() : juce::String ("the user's own"));
        EXPECT_EQ (asked[0], "replace Blues.tarnw");
        EXPECT_EQ (asked.size(), replace ? 2 : 1) << "the load is offered only for a saved file";
    }
}

TEST_F (CommunityTest, HostileNamesAreSavedInsideTheCommunityFolder)
{
    show();

    struct Case { const char* query; const char* fileName; };
    const Case cases[] = {
        { "name=..%2Fx", "_x.tarnw" },
        { "name=..%2F..%2F..%2Fescape", "_.._.tarnw" },
        { "name=%2Fabs", "_abs.tarnw" },
        { "name=.hidden", "hidden.tarnw" },
        { "NAME=Upper", "Upper.tarnw" },
        { "id=3", "CommunityPatch.tarnw" },
    };

    for (const auto& c : cases)
    {
        download (juce::String ("/getfile.php?") + c.query);
        EXPECT_TRUE (folder.getChildFile (c.fileName).existsAsFile()) << c.query;
    }

    // Nothing anywhere else, and nothing hidden.
    for (const auto& file : documents.root.findChildFiles (juce::File::findFiles, true))
        EXPECT_EQ (file.getParentDirectory(), folder) << file.getFullPathName();
    EXPECT_EQ (savedFiles().size(), (int) std::size (cases));
}

TEST_F (CommunityTest, AFailedDownloadWritesNothingAndSaysWhy)
{
    show();

    struct Case { const char* path; juce::String text; };
    const Case cases[] = {
        { "/missing/getfile.php?name=A", TRANS (UiStrings::communityCommsError) },
        { "/broken/getfile.php?name=B", TRANS (UiStrings::fileNotPatch) },
    };

    for (const auto& c : cases)
    {
        asked.clear();
        download (c.path);
        EXPECT_EQ (asked, juce::StringArray ({ "error " + TRANS (UiStrings::downloadPatch) + ": " + c.text })) << c.path;
    }

    EXPECT_TRUE (savedFiles().isEmpty());
}

// One download at a time: a second link while one runs starts nothing.
// Closing the page (as quitting does) ends a download that waits on a silent
// server without waiting for it, and nothing is written or asked afterwards.
TEST_F (CommunityTest, OneDownloadAtATimeAndClosingThePageEndsIt)
{
    show();
    const juce::String slow ("/stall/getfile.php?name=Slow"), other ("/getfile.php?name=Other");

    EXPECT_FALSE (click (server.url (slow)));
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return server.countRequests (slow) == 1; }));
    EXPECT_TRUE (page->isDownloading());
    EXPECT_FALSE (click (server.url (other)));

    page.reset();
    // Messages arrive in order: anything the download posted comes before this.
    bool marker = false;
    juce::MessageManager::callAsync ([&] { marker = true; });
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return marker; }));

    EXPECT_TRUE (asked.isEmpty()) << asked.joinIntoString ("; ");
    EXPECT_TRUE (savedFiles().isEmpty());
    EXPECT_EQ (server.countRequests (other), 0);
}

TEST_F (CommunityTest, OtherLinksAreOrdinaryNavigation)
{
    show();

    const juce::String links[] = {
        "https://evil.example.org/getfile.php?name=x",                   // another host
        "http://localhost:" + juce::String (server.port()) + "/getfile.php?name=x",
        server.url ("/profile.php?id=4"),
        "https://community.example.com/profile.php?id=4",                // stays https
    };

    for (const auto& link : links)
        EXPECT_TRUE (click (link)) << link;

    EXPECT_FALSE (page->isDownloading());
    EXPECT_TRUE (server.paths().isEmpty());
    EXPECT_EQ (browser->calls.size(), 1) << "no address is rewritten or reloaded";
}

// The box's words, exactly, line breaks included.
static const char* const networkErrorWords =
    "Failed to communicate with the Online Community.\n"
    "Please check your internet connection\n"
    "and try again in a few minutes...\n";

TEST_F (CommunityTest, APageThatCannotLoadClosesThePageAndSaysSo)
{
    show();
    click (server.url ("/community/page2"));
    ChangeCounter changes (*page);

    // A load that another replaced is no failure.
    browser->onPageLoadFailed ("Load request cancelled");
    ChangeCounter::pump();
    EXPECT_TRUE (page->isVisible());
    EXPECT_FALSE (page->hasLoadFailed());
    EXPECT_TRUE (asked.isEmpty());

    browser->onPageLoadFailed ("Could not connect: Connection refused");
    browser->onPageFinished (server.url ("/community/page2"));   // a failed load finishes too
    EXPECT_FALSE (page->isVisible()) << "the page gives way to the editor";
    EXPECT_FALSE (page->isShowingPage());
    EXPECT_TRUE (asked.isEmpty()) << "the box waits until the view's notification has returned";
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([this] { return ! asked.isEmpty(); }));
    EXPECT_EQ (asked, juce::StringArray ({ juce::String ("error NETWORK ERROR: ") + networkErrorWords }));
    EXPECT_GE (changes.calls(), 1) << "the top bar hears of it";

    // Showing the page again loads the page that failed, not a reload of
    // whatever the view kept.
    browser->calls.clear();
    show();
    EXPECT_EQ (browser->calls, juce::StringArray ({ "go " + server.url ("/community/page2") }));
    // The view kept nothing to show: it shows once the page has loaded.
    EXPECT_FALSE (page->isShowingPage());
    click (server.url ("/community/page2"));
    browser->onPageFinished (server.url ("/community/page2"));
    EXPECT_TRUE (page->isShowingPage());

    // Back and Forward drive the view again once it shows.
    browser->calls.clear();
    click (server.url ("/community/page3"));
    EXPECT_FALSE (page->hasLoadFailed());
    page->goBack();
    EXPECT_EQ (browser->calls, juce::StringArray ({ "back" }));
}

// The application's box: titled "NETWORK ERROR", the words exactly as above,
// the warning kind, kept on top, one "OK" button that does nothing more.
TEST (CommunityNetworkError, TheBoxHasItsExactTitleWordsAndOneOkButton)
{
    RecordingLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    FakeCommunityBrowser* browser = nullptr;
    Community::Setup setup;
    setup.pageAddress = "http://127.0.0.1:9/community";
    setup.makeBrowser = FakeCommunityBrowser::maker (browser);

    {
        Community page (std::move (setup));   // the application's message boxes
        page.setSize (400, 300);
        page.setVisible (true);
        ASSERT_NE (browser, nullptr);

        int buttons = -1;
        bool onTop = false, warning = false;
        ModalScript script ({ { "NETWORK ERROR", [&] (juce::AlertWindow& alert)
        {
            buttons = alert.getNumButtons();
            onTop = alert.isAlwaysOnTop();
            warning = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon;
            EXPECT_TRUE (UiTestHelpers::clickAlertButton (alert, "OK"));
        } } });

        browser->onPageLoadFailed ("Could not connect: Connection refused");
        EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return script.finished() && UiTestHelpers::currentModalAlert() == nullptr; }));
        EXPECT_EQ (buttons, 1);
        EXPECT_TRUE (onTop);
        EXPECT_TRUE (warning);
        EXPECT_FALSE (page.isVisible());
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    ASSERT_EQ (lookAndFeel.made.size(), 1);
    EXPECT_EQ (lookAndFeel.made[0], juce::String ("NETWORK ERROR|") + networkErrorWords + "|OK|1");
}

// The application's question after a download: the patch's name, and whether
// to load it into the amp, with LOAD and Cancel.
TEST (CommunityDownloadPrompt, AsksWhetherToLoadThePatchIntoTheAmp)
{
    RecordingLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    const auto prompts = Community::Prompts::messageBoxes();

    struct Case { const char* click; bool load; };
    for (const auto& c : { Case { "LOAD", true }, Case { "CANCEL", false } })
    {
        ModalScript script ({ { "BLUES LEAD - DOWNLOADED!", ModalScript::click (c.click) } });
        EXPECT_EQ (prompts.offerLoad ("Blues Lead"), c.load) << c.click;
        EXPECT_TRUE (script.finished()) << c.click;
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    ASSERT_EQ (lookAndFeel.made.size(), 2);
    for (const auto& made : lookAndFeel.made)
        EXPECT_EQ (made, "Blues Lead - downloaded!|Do you also want to load the patch into the amp?|Load|2");
}
} // namespace communityTests
