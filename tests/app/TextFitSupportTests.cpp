#include "app/TextFitChecks.h"
#include "app/ui/BackupDialogs.h"
#include "app/ui/HandedFiles.h"
#include "app/ui/ModelDetectionWindow.h"
#include "app/ui/PatchFileDialogs.h"
#include "app/ui/MainComponent.h"
#include "app/ui/model/MainWindowGeometry.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/files/Backups.h"
#include "device/files/PatchFileRoute.h"
#include "device/files/PatchFiles.h"
#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"
#include "patches/Community.h"
#include "patches/PatchesPanel.h"
#include "support/BugReport.h"
#include "support/FeedbackJob.h"
#include "support/FirmwareUpdater.h"
#include "support/LatestVersionCheckerAndUpdater.h"
#include "support/Troubleshooter.h"
#include "support/model/FirmwareCatalogue.h"
#include "support/model/FirmwareOfferText.h"
#include "widgets/OKCancelBox.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "widgets/model/AlertTextBreaks.h"
#include "rigs/FakeCommunityBrowser.h"
#include "rigs/FakeViewSources.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/ModalScript.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedSettings.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

// The support windows and the library's headers in the four languages: the
// troubleshooter's every step, the backup restore's question and summaries,
// the feedback form and its sending window, the community page's error box,
// the firmware and update boxes, and the library with each section open.
// Each window is measured as TextFit measures the views (every text whole
// and apart), and a box's message keeps each number on the line of its word.
namespace textFitSupportTests
{
using namespace textFit;

namespace
{
    // Notes where each glyph and each filled shape lands while a component
    // paints itself, in the coordinates it started with.
    class InkRecorder : public GlyphInkRenderer
    {
    public:
        using GlyphInkRenderer::GlyphInkRenderer;

        struct Glyph
        {
            int number;
            float baseline;
            juce::Rectangle<float> ink;
            juce::Font font;
        };

        void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
        {
            if (! stack->fillType.isInvisible())
                shapes.push_back (path.getBoundsTransformed (stack->transform.getTransformWith (t)));
            juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
        }

        std::vector<Glyph> glyphs;
        std::vector<juce::Rectangle<float>> shapes;

    private:
        void inked (int glyphNumber, const juce::Font& font, juce::Rectangle<float> ink, const juce::AffineTransform& whole) override
        {
            glyphs.push_back ({ glyphNumber, whole.getTranslationY(), ink, font });
        }
    };

    std::unique_ptr<InkRecorder> recordPaintOf (juce::Component& c, juce::Image& image)
    {
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        auto recorder = std::make_unique<InkRecorder> (image);
        juce::Graphics g (*recorder);
        c.paint (g);
        return recorder;
    }

    // The lines of glyphs, top to bottom.
    std::vector<std::vector<InkRecorder::Glyph>> linesOf (std::vector<InkRecorder::Glyph> glyphs)
    {
        std::stable_sort (glyphs.begin(), glyphs.end(), [] (const auto& a, const auto& b) { return a.baseline < b.baseline; });
        std::vector<std::vector<InkRecorder::Glyph>> lines;
        for (const auto& g : glyphs)
        {
            if (lines.empty() || std::abs (lines.back().back().baseline - g.baseline) > 0.5f)
                lines.emplace_back();
            lines.back().push_back (g);
        }
        return lines;
    }

    bool isNumberGlyph (const InkRecorder::Glyph& g)
    {
        juce::Array<int> numbers;
        juce::Array<float> xs;
        g.font.getGlyphPositions ("0123456789.,:;)%", numbers, xs);
        return numbers.contains (g.number);
    }

    // The height of the box's first line (its title) and the font it is in.
    juce::String titleFontOf (juce::AlertWindow& alert)
    {
        juce::Image image;
        const auto lines = linesOf (recordPaintOf (alert, image)->glyphs);
        if (lines.empty())
            return {};
        const auto& font = lines.front().front().font;
        return font.getTypefaceName() + " " + juce::String (font.getHeight(), 2);
    }

    // One word: no gap between two neighbouring glyphs' ink as wide as a
    // blank leaves.
    bool isOneWord (std::vector<InkRecorder::Glyph> line)
    {
        std::sort (line.begin(), line.end(), [] (const auto& a, const auto& b) { return a.ink.getX() < b.ink.getX(); });
        for (size_t i = 1; i < line.size(); ++i)
            if (line[i].ink.getX() - line[i - 1].ink.getRight() > 0.2f * line[i].font.getHeight())
                return false;
        return true;
    }

    // A box as the program shows it: every text whole and apart, its title
    // on one line (the screen holds every title), and no line of its
    // message that is a number alone, cut from its word, nor a paragraph's
    // last word alone below the rest of it.
    void measureBox (juce::AlertWindow& alert, const juce::String& view, const juce::String& shot)
    {
        expectEveryTextWholeAndApart (alert, view);

        juce::Image image;
        const auto lines = linesOf (recordPaintOf (alert, image)->glyphs);
        for (const auto& line : lines)
            EXPECT_FALSE (std::all_of (line.begin(), line.end(), isNumberGlyph))
                << view << ": a number stands alone on a line at y " << line.front().baseline;

        if (lines.empty())
            return;
        const auto titleFont = lines.front().front().font;
        EXPECT_EQ (std::count_if (lines.begin(), lines.end(), [&] (const auto& line) { return line.front().font == titleFont; }), 1)
            << view << ": the title stands on more than one line";

        // A line follows the one before in its paragraph when it stands a
        // line's height below it (a paragraph's break leaves more).
        for (size_t i = 1; i < lines.size(); ++i)
        {
            const auto& line = lines[i];
            const auto& before = lines[i - 1];
            const bool sameParagraph = before.front().font == line.front().font
                                    && line.front().baseline - before.front().baseline < 1.6f * line.front().font.getHeight();
            const bool paragraphEnds = i + 1 == lines.size()
                                    || lines[i + 1].front().baseline - line.front().baseline >= 1.6f * line.front().font.getHeight();
            EXPECT_FALSE (sameParagraph && paragraphEnds && isOneWord (line))
                << view << ": a last word stands alone on its line at y " << line.front().baseline;
        }

        PixelProbe::keep (alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f), shot + ".png");
    }

    // The message of a box with an icon (its text set left) breaks only
    // where the box has no room for the next word: every line that does not
    // end a line of the message as written could not have taken the next
    // line's first word within the box's own room (the box's width less the
    // framework's place for an icon and its edges, from where its text
    // begins). A translated title on one line widens the box; its message
    // must not stay broken at the width the English box had.
    void expectMessageBrokenAtBoxWidth (juce::AlertWindow& alert, const juce::String& written, const juce::String& view)
    {
        if (alert.getAlertType() == juce::MessageBoxIconType::NoIcon)
            return;

        juce::Image image;
        auto lines = linesOf (recordPaintOf (alert, image)->glyphs);
        if (lines.size() < 2)
            return;

        auto textLeft = std::numeric_limits<float>::max();
        for (const auto& line : lines)
            for (const auto& g : line)
                textLeft = std::min (textLeft, g.ink.getX());
        const auto limit = textLeft + (float) alert.getWidth() - 80.0f - 40.0f;
        lines.erase (lines.begin());   // the title

        // The words of each line as written, by how many drawn (inked)
        // letters each holds: every character but a blank draws one glyph.
        // Words that a box keeps on one line (a number and its word, a
        // paragraph's last two) count as one, their blank drawing nothing.
        const auto kept = AlertTextBreaks::keepLastWordsTogether (AlertTextBreaks::keepNumbersWithTheirWords (written));
        std::vector<std::vector<int>> paragraphs;
        for (const auto& line : juce::StringArray::fromTokens (kept, "\n", ""))
        {
            std::vector<int> words;
            bool inWord = false;
            for (auto p = line.getCharPointer(); ! p.isEmpty();)
            {
                const auto c = p.getAndAdvance();
                const bool blank = c == ' ' || c == '\t' || c == '\r';
                if (! blank && ! inWord)
                    words.push_back (0);
                if (! blank && c != 0xa0)
                    ++words.back();
                inWord = ! blank;
            }
            if (! words.empty())
                paragraphs.push_back (words);
        }

        const auto byX = [] (std::vector<InkRecorder::Glyph> line)
        {
            std::sort (line.begin(), line.end(), [] (const auto& a, const auto& b) { return a.ink.getX() < b.ink.getX(); });
            return line;
        };

        size_t paragraph = 0, word = 0;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const auto line = byX (lines[i]);
            int letters = 0;
            while (paragraph < paragraphs.size() && word < paragraphs[paragraph].size() && letters < (int) line.size())
                letters += paragraphs[paragraph][word++];
            if (paragraph >= paragraphs.size() || letters != (int) line.size())
            {
                ADD_FAILURE() << view << ": the message drawn does not follow its text as written";
                return;
            }
            if (word == paragraphs[paragraph].size())
            {
                ++paragraph;
                word = 0;
                continue;
            }
            // Broken inside a line as written: the next word did not fit.
            if (i + 1 == lines.size())
                break;
            const auto next = byX (lines[i + 1]);
            const auto nextLetters = (size_t) paragraphs[paragraph][word];
            if (nextLetters > next.size())
                continue;
            const auto nextWidth = next[nextLetters - 1].ink.getRight() - next.front().ink.getX();
            const auto space = line.front().font.getStringWidthFloat (" ");
            const auto right = line.back().ink.getRight();
            EXPECT_GT (right + space + nextWidth, limit - 3.0f)
                << view << ": a line broken at x " << right << " though its next word would end at "
                << right + space + nextWidth << ", within the box's room to " << limit;
        }
    }

    struct Visit
    {
        juce::String title;    // as shown (in capitals)
        juce::String answer;   // the caption of the button that answers it
        juce::String message = {};   // as written, when its breaks are measured
    };

    // Runs what shows the boxes (on the message thread, where each box runs
    // in a modal loop of its own) and measures each box once it is open,
    // then answers it.
    void measureBoxes (const juce::String& view, const juce::String& shot, std::vector<Visit> visits,
                       const std::function<void()>& show, std::vector<juce::String>* titleFonts = nullptr)
    {
        std::vector<ModalScript::Step> steps;
        for (size_t i = 0; i < visits.size(); ++i)
        {
            const auto visit = visits[i];
            const auto name = shot + "-" + juce::String ((int) i + 1);
            steps.push_back ({ visit.title, [=] (juce::AlertWindow& alert)
            {
                measureBox (alert, view + " \"" + visit.title + "\"", name);
                if (visit.message.isNotEmpty())
                    expectMessageBrokenAtBoxWidth (alert, visit.message, view + " \"" + visit.title + "\"");
                if (titleFonts != nullptr)
                    titleFonts->push_back (titleFontOf (alert));
                EXPECT_TRUE (UiTestHelpers::clickAlertButton (alert, visit.answer)) << view << ": " << visit.answer;
            } });
        }

        ModalScript script (steps);
        show();
        EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return script.finished() && UiTestHelpers::currentModalAlert() == nullptr; }))
            << view << ": " << script.stepsDone() << " of " << visits.size() << " boxes seen";
    }

    juce::String caps (const juce::String& untranslated)  { return inCapitals (TRANS (untranslated)); }

    juce::String nameOf (int language)  { return languageNames[language]; }

    class TextFitSupport : public ::testing::TestWithParam<int> {};
}

// The blank before a number, and between a plain number and its short unit,
// holds; every other blank, line break and leading blank stays.
TEST (AlertTextBreaks, KeepsEachNumberOnTheLineOfItsWord)
{
    const juce::String nb = juce::String::charToString (0xa0);
    struct Case { const char* name; juce::String text, kept; };
    const Case cases[] = {
        { "a family name's number",   "para Tollen 10.",               "para Tollen" + nb + "10." },
        { "a slot's number",          "en la ranura 1.",               "en la ranura" + nb + "1." },
        { "a number and its unit",    "wait 500 ms now",               "wait" + nb + "500" + nb + "ms now" },
        { "a per-cent sign",          "at 50 % volume",                "at" + nb + "50" + nb + "% volume" },
        { "a number before a word",   "10 patches",                    "10 patches" },
        { "a list number at a line",  "\n2) Please try",               "\n2) Please try" },
        { "a leading blank",          "\n\n Otherwise, if",            "\n\n Otherwise, if" },
        { "two blanks",               "slot  1",                       "slot  1" },
        { "a version",                "Version: 1.2.3",                "Version:" + nb + "1.2.3" },
        { "no number",                "plain words only",              "plain words only" },
        { "accented words",           juce::String::fromUTF8 ("posição 3 é"), juce::String::fromUTF8 ("posição") + nb + "3" + nb + juce::String::fromUTF8 ("é") },
        { "empty",                    "",                              "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (AlertTextBreaks::keepNumbersWithTheirWords (c.text), c.kept) << c.name;
}

// A box's fields (the backup's name, the save dialog's fields, the feedback
// form's, the model-detection window's list) stand in a column under its
// text, in a box widened for a longer translation too.
TEST_P (TextFitSupport, TheFieldsOfEachBoxBeginWhereItsTextBegins)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    const auto check = [&] (juce::AlertWindow& window, const juce::String& what)
    {
        juce::Image image;
        const auto recorder = recordPaintOf (window, image);
        ASSERT_FALSE (recorder->glyphs.empty()) << what;
        auto textLeft = std::numeric_limits<float>::max();
        for (const auto& g : recorder->glyphs)
            textLeft = juce::jmin (textLeft, g.ink.getX());

        for (auto* child : window.getChildren())
        {
            // The window's hidden label is for screen readers only.
            if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Label*> (child) != nullptr
                || ! child->isVisible())
                continue;
            EXPECT_NEAR ((float) child->getX(), textLeft, 4.0f)
                << nameOf (language) << " " << what << ": " << typeid (*child).name() << " at " << child->getX()
                << ", the text at " << textLeft;
        }
        PixelProbe::keep (window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f),
                          "fields-" + what.replaceCharacter (' ', '-') + "-" + nameOf (language) + ".png");
    };

    check (*BackupDialogs::makeNameWindow(), "backup name");
    check (*PatchFileDialogs::createSaveDialog ("Lead", "Ann"), "save local");

    BugReport::Setup setup;
    setup.issuesUrl = "https://127.0.0.1:9/issues";
    setup.token = "token";
    BugReport form (setup);
    check (form.getWindow(), "feedback form");

    SimulatedRig rig;
    ModelDetectionWindow detection (rig.connection);
    check (detection.getAlert(), "model detection");
}

// The blank before each paragraph's last word holds, and before the word
// a mark alone ends; a paragraph of one word, line breaks and other blanks
// stay.
// A message broken at a room: each paragraph filled word by word up to the
// room, the blanks inside each line holding; blanks that hold stay whole,
// a word wider than the room stands alone, paragraphs and their leading
// and trailing blanks stay. Here every character is one unit wide.
TEST (AlertTextBreaks, BreaksEachParagraphAtTheRoom)
{
    const juce::String nb = juce::String::charToString (0xa0);
    const auto width = [] (const juce::String& line) { return (float) line.length(); };
    struct Case { const char* name; juce::String text; float room; juce::String broken; };
    const Case cases[] = {
        { "fits whole",               "ab cd ef",                 8.0f,  "ab" + nb + "cd" + nb + "ef" },
        { "filled to the room",       "ab cd ef gh",              6.0f,  "ab" + nb + "cd\nef" + nb + "gh" },
        { "a held blank holds",       "ab cd" + nb + "ef",        6.0f,  "ab\ncd" + nb + "ef" },
        { "a number with its word",   "version" + nb + "1.2.10",  9.0f,  "version" + nb + "1.2.10" },
        { "a word past the room",     "abcdefgh ij kl",           5.0f,  "abcdefgh\nij" + nb + "kl" },
        { "paragraphs and blanks",    " ab cd\n\nef \n",          9.0f,  " ab" + nb + "cd\n\nef \n" },
        { "several blanks hold",      "\tab:   1.2 cd",            9.0f,  "\tab:   1.2\ncd" },
        { "empty",                    "",                         5.0f,  "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (AlertTextBreaks::wrapAt (c.text, width, c.room), c.broken) << c.name;
}

TEST (AlertTextBreaks, KeepsEachParagraphsLastWordOnTheLineOfTheWordBefore)
{
    const juce::String nb = juce::String::charToString (0xa0);
    struct Case { const char* name; juce::String text, kept; };
    const Case cases[] = {
        { "one paragraph",            "cancel it.",                     "cancel" + nb + "it." },
        { "each paragraph",           "a b\n\nc d e",                   "a" + nb + "b\n\nc d" + nb + "e" },
        { "a French mark alone",      "voulez-vous enregistrer ?",      "voulez-vous" + nb + "enregistrer" + nb + "?" },
        { "trailing blanks and breaks", "save it?\n\n",                  "save" + nb + "it?\n\n" },
        { "a paragraph of one word",  "Done.\r\nok then",                "Done.\r\nok" + nb + "then" },
        { "two blanks",               "a  b",                           "a  b" },
        { "a leading blank",          "\n b",                           "\n b" },
        { "accented words",           juce::String::fromUTF8 ("le patch précédent."),
                                      "le patch" + nb + juce::String::fromUTF8 ("précédent.") },
        { "empty",                    "",                               "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (AlertTextBreaks::keepLastWordsTogether (c.text), c.kept) << c.name;
}

// Every window of the walk, with "No" at each step (its remedy, then the
// question again) and the last window; the title keeps one face and size
// from the first window to the last.
TEST_P (TextFitSupport, EveryTroubleshooterWindowStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    juce::ChangeBroadcaster connection;
    Troubleshooter walk (connection, "support@example.com");

    const auto yes = caps (UiStrings::yes), no = caps (UiStrings::no), ok = caps (UiStrings::ok);
    std::vector<Visit> visits { { caps (UiStrings::troubleshooting), yes } };
    for (int step = 1; step <= TroubleshooterSteps::lastStep; ++step)
    {
        const auto title = inCapitals (TRANS (UiStrings::step) + juce::String (step));
        visits.push_back ({ title, no });
        visits.push_back ({ title, ok });
        visits.push_back ({ title, step == TroubleshooterSteps::lastStep ? caps (UiStrings::stillCantConnect) : yes });
    }
    visits.push_back ({ caps (UiStrings::emailUs), ok });

    std::vector<juce::String> titleFonts;
    measureBoxes (nameOf (language) + " troubleshooter", "troubleshooter-" + nameOf (language), visits, [&] { walk.run(); },
                  &titleFonts);

    ASSERT_EQ (titleFonts.size(), visits.size());
    for (size_t i = 1; i < titleFonts.size(); ++i)
        EXPECT_EQ (titleFonts[i], titleFonts.front()) << nameOf (language) << " troubleshooter: the title of window "
                                                      << i + 1 << " (" << visits[i].title << ")";
}

// The backup's summary, the restore question, the refusal of a backup made
// by another device and, on a cabinet simulator, the refusal to restore.
TEST_P (TextFitSupport, TheRestoreQuestionAndSummariesStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    struct Product { int id, range; };
    for (const auto product : { Product { 1, 15 }, Product { 144, 0 } })
    {
        const auto view = nameOf (language) + " product " + juce::String (product.id);
        SCOPED_TRACE (view);
        SimulatedRig rig;
        rig.plug (product.id, product.range);
        ASSERT_TRUE (startAndIdentify (rig));

        TemporaryFolder documents;
        Backups backups { rig.connection, documents.root, BackupDialogs::make (&rig.connection) };
        const auto written = backups.createBackupFile ("Mine 2");
        ASSERT_EQ (written.status, Backups::Outcome::Status::written);

        const auto foreign = documents.root.getChildFile ("Other 10.btarnw");
        ASSERT_TRUE (foreign.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n"
                                              R"(<Backup TIMESTAMP="16 May 2022 9:05:07" GENERATION="9" AMPRANGE="Elsewhere"/>)"));

        const auto shot = "restore-" + nameOf (language) + "-" + juce::String (product.id);
        const auto restoreAnswer = ProductRules::hasCabinetPatches (product.id) ? caps (UiStrings::ok) : caps (UiStrings::cancel);
        measureBoxes (view, shot,
                      { { inCapitals (written.file.getFileNameWithoutExtension()), caps (UiStrings::ok) },
                        { caps (UiStrings::loadBackup), restoreAnswer },
                        { caps (UiStrings::invalidBackup), caps (UiStrings::ok) } },
                      [&]
                      {
                          backups.readBackupInfo (written.file);
                          EXPECT_FALSE (backups.restoreBackup (written.file));
                          EXPECT_FALSE (backups.restoreBackup (foreign));
                      });
    }
}

// The form, its sending window, and the box of a form that cannot send.
TEST_P (TextFitSupport, TheFeedbackFormAndItsSendingWindowStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    const auto view = nameOf (language) + " feedback";

    BugReport::Setup setup;
    setup.issuesUrl = "https://127.0.0.1:9/issues";
    setup.token = "token";
    setup.supportEmail = "support@example.com";
    setup.appVersion = "1.1.4";
    setup.osName = "Linux";
    setup.modelName = "Tollen 10 Dual";
    setup.firmwareVersion = "1.0.0";
    {
        // Texts carried over from a failed send, with descenders and accents
        // on the last line of each editor: a plain title (drawn in Jost), an
        // accented one and the description (in the application font).
        for (const auto& title : { juce::String ("Knob jumps"), juce::String (juce::CharPointer_UTF8 ("M\xc3\xa9lodie jug\xc3\xa9""e \xc3\xa7""a")) })
        {
            BugReport form (setup, title, juce::CharPointer_UTF8 ("The knob jumps.\nM\xc3\xa9lodie jug\xc3\xa9""e \xc3\xa7""a"));
            // Measured as drawn: after every font the program gives a text
            // once the form is up (the window's rules, posted or at once,
            // and the look-and-feel's at the first drawing), the note too.
            auto& window = form.getWindow();
            UiTestHelpers::deliverPending();
            window.createComponentSnapshot (window.getLocalBounds());
            UiTestHelpers::deliverPending();
            measureBox (window, view + " form \"" + title + "\"", "feedback-form-" + nameOf (language)
                                                                              + (title.containsNonWhitespaceChars() && isPlainAsciiText (title) ? "" : "-accented"));
        }
    }

    // The sending window, as the application shows each job.
    ProgressWindow::setButtonLayout ([] (juce::AlertWindow& w, bool clear) { layoutAlertButtons (w, clear); });
    {
        FeedbackJob job (setup.issuesUrl, setup.token, "{}", {}, FeedbackJob::Limits {});
        ProgressWindow window (job);
        window.jobStarted (job.getStatusMessage());
        window.showProgress (job.getProgress());
        measureBox (*window.getAlertWindow(), view + " sending", "feedback-sending-" + nameOf (language));
        window.jobEnded();
    }
    ProgressWindow::setButtonLayout ({});

    setup.token = {};
    measureBoxes (view, "feedback-not-set-up-" + nameOf (language),
                  { { caps (UiStrings::feedbackNotSetUpTitle), caps (UiStrings::ok) } },
                  [&] { BugReport::showBugReport (setup); });
}

// The box that tells the community page could not be reached.
TEST_P (TextFitSupport, TheCommunityPagesErrorBoxStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    FakeCommunityBrowser* browser = nullptr;
    Community::Setup setup;
    setup.pageAddress = "http://127.0.0.1:9/community";
    setup.makeBrowser = FakeCommunityBrowser::maker (browser);
    Community page (std::move (setup));
    page.setSize (400, 300);
    page.setVisible (true);
    ASSERT_NE (browser, nullptr);

    measureBoxes (nameOf (language) + " community", "community-error-" + nameOf (language),
                  { { Community::networkErrorTitle(), caps (UiStrings::ok) } },
                  [&] { browser->onPageLoadFailed ("Could not connect: Connection refused"); });
}

// The firmware check's boxes for every family the table knows (nothing new,
// no image in this build, no model), and the offer of each carried image.
TEST_P (TextFitSupport, TheFirmwareBoxesStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    const auto view = nameOf (language) + " firmware";

    std::set<juce::String> families;
    for (const auto& model : DeviceTable().getModelList())
        families.insert (model.familyName);

    // As the application tells the firmware check's findings.
    const auto tell = [] (const juce::String& title, const juce::String& text, int icon)
    {
        return [=] { showMessageBox (title, text, icon, {}, false, true); };
    };
    const auto ok = caps (UiStrings::ok);
    for (const auto& family : families)
    {
        measureBoxes (view + " " + family, "firmware-" + nameOf (language) + "-" + family.replaceCharacters (" :/", "___"),
                      { { caps (UiStrings::noNewFW), ok }, { caps (UiStrings::noNewFW), ok },
                        { caps (UiStrings::deviceInUpdateMode), ok } },
                      [&]
                      {
                          tell (TRANS (UiStrings::noNewFW), FirmwareOfferText::upToDate (family, { 1, 2, 10 }), 3)();
                          tell (TRANS (UiStrings::noNewFW), FirmwareOfferText::noImage (family), 3)();
                          tell (TRANS (UiStrings::deviceInUpdateMode), FirmwareOfferText::updateModeWithoutImage (family), 2)();
                      });
    }
    measureBoxes (view, "firmware-no-model-" + nameOf (language), { { caps (UiStrings::error), ok } },
                  tell (TRANS (UiStrings::error), TRANS (UiStrings::invalidFWModel), 2));

    // The offer, as the updater makes it for a device older than its image.
    ScopedSettings settings;
    const auto catalogue = FirmwareCatalogue::createFromEmbeddedImages();
    ASSERT_NE (catalogue, nullptr);
    const DeviceTable table;
    for (const auto& model : table.getModelList())
    {
        if (catalogue->findForProduct (model.productId) == nullptr || families.count (model.familyName) == 0)
            continue;
        families.erase (model.familyName);   // one offer per family

        SimulatedRig rig;
        FirmwareUpdater updater (*catalogue, rig.connection, {});
        updater.checkForUpdates (&model, { 0, 0, 1 }, false);
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return updater.getOfferWindow() != nullptr; })) << model.familyName;
        measureBox (*updater.getOfferWindow(), view + " offer " + model.familyName,
                    "firmware-offer-" + nameOf (language) + "-" + juce::String (model.productId));
        updater.getOfferWindow()->exitModalState (0);
        UiTestHelpers::deliverPending();
    }
}

// The boxes of files that were not opened: handed over while the device
// waits in update mode (one file, several), and refused by what they hold
// (a backup cut short while it was written, a file holding far more than any
// patch), each as the program shows it, with a path as long as a user's.
TEST_P (TextFitSupport, TheBoxesOfFilesNotOpenedStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    const auto view = nameOf (language) + " files not opened";

    const auto one = HandedFiles::notOpenedInUpdateMode ({ "Friday night lead.tarnw" });
    const auto several = HandedFiles::notOpenedInUpdateMode ({ "Friday night lead.tarnw", "Warm room.torvan", "Before the upgrade.btarnw" });
    const juce::String folder ("/home/ann/Documents/Pellmarch/Backups/QXCell V2/");
    const auto cannotOpen = [&] (const juce::String& name, PatchFileRoute::Holds holds)
    {
        return folder + name + "\n\n" + TRANS (PatchFileRoute::explain (holds, PatchFileRoute::Action::tellCannotOpen));
    };
    const auto ok = caps (UiStrings::ok);

    measureBoxes (view, "files-not-opened-" + nameOf (language),
                  { { inCapitals (one.title), ok }, { inCapitals (several.title), ok },
                    { caps (UiStrings::cantOpenFile), ok }, { caps (UiStrings::cantOpenFile), ok } },
                  [&]
                  {
                      showMessageBox (one.title, one.text, 2, {}, false, true);
                      showMessageBox (several.title, several.text, 2, {}, false, true);
                      // As PatchFileDialogs::showCannotLoad shows them.
                      showMessageBox (TRANS (UiStrings::cantOpenFile), cannotOpen ("Gig Friday.btarnw", PatchFileRoute::Holds::damaged),
                                      2, {}, false, true);
                      showMessageBox (TRANS (UiStrings::cantOpenFile), cannotOpen ("Piled.btarnw", PatchFileRoute::Holds::tooManyNames),
                                      2, {}, false, true);
                  });
}

// The application update check's boxes: the server not answering, nothing
// new, no download for this system, and the two offers.
TEST_P (TextFitSupport, TheUpdateBoxesStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    const auto view = nameOf (language) + " update";

    using Checker = LatestVersionCheckerAndUpdater;
    LoopbackHttpServer server;
    TemporaryFolder temp;
    juce::String releasesUrl = LoopbackHttpServer::refusingUrl ("/releases/");
    std::vector<Checker::Box> boxes;
    std::mutex boxLock;

    auto* checker = Checker::getInstance();
    Checker::Hooks hooks;
    hooks.releasesUrl = [&] { return releasesUrl; };
    hooks.executable = [&] { return temp.root.getChildFile ("Pellmarch"); };
    hooks.workFolder = [&] { return temp.root; };
    hooks.folderIsWritable = [] (const juce::File&) { return true; };
    hooks.openPage = [] (const juce::String&) {};
    hooks.showBox = [&] (const Checker::Box& box)
    {
        std::lock_guard<std::mutex> l (boxLock);
        boxes.push_back (box);
    };
    checker->setHooks (hooks);

    const auto check = [&]
    {
        checker->checkForNewVersion (false);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! checker->isChecking(); }));
    };
    check();   // refused
    releasesUrl = server.url() + "/releases/";
    const auto installedVersion = Checker::installedVersion().toString();
    server.setText ("/releases/latest", R"({"tag_name":"v)" + installedVersion + R"(","body":"Same.","assets":[]})");
    check();   // up to date
    server.setText ("/releases/latest", R"({"tag_name":"v99.0.0","body":"Better sound.\n- 10 new voices","html_url":"https://example.org/r","assets":[]})");
    check();   // nothing to download here

    Checker::Outcome offer;
    offer.release.version = VersionNumber (99, 0, 0);
    offer.release.notes = "Better sound.\n- 10 new voices";
    offer.release.pageUrl = "https://example.org/r";
    for (auto result : { Checker::Result::offerInstall, Checker::Result::offerPage })
    {
        offer.result = result;
        checker->showUpdateOffer (offer);
    }
    Checker::deleteInstance();

    std::vector<Checker::Box> shown;
    {
        std::lock_guard<std::mutex> l (boxLock);
        shown = boxes;
    }
    ASSERT_EQ (shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const auto& box = shown[i];
        const auto okText = box.okText.isNotEmpty() ? box.okText : TRANS (UiStrings::ok);
        measureBoxes (view, "update-" + nameOf (language) + "-" + juce::String ((int) i + 1),
                      { { inCapitals (box.title), box.hasCancel ? caps (UiStrings::cancel) : inCapitals (okText), box.text } },
                      [&] { showMessageBox (box.title, box.text, box.iconType, box.okText, box.hasCancel, true); });
    }
}

// The library with each of its sections open in turn, on an amplifier and
// on each cabinet simulator; the slot table's sort arrow stands apart from
// its column's name.
TEST_P (TextFitSupport, TheLibrarySectionsAndHeadersStandWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    struct Product { int id, range; };
    for (const auto product : { Product { 1, 15 }, Product { 128, 10 }, Product { 144, 0 } })
    {
        const auto view = nameOf (language) + " product " + juce::String (product.id) + " library";
        SCOPED_TRACE (view);

        ViewsWithLibrary views (product.id, product.range);
        auto& rig = views.rig;
        auto& main = *views.main;
        views.fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;
        const juce::Rectangle<int> screen (0, 0, 2560, 1440);
        const auto narrow = MainWindowGeometry::sizeLimitsFor (product.id, false, screen, {});
        const auto limits = MainWindowGeometry::sizeLimitsFor (product.id, true, screen, narrow);
        main.setSize (limits.minWidth, limits.minHeight);
        rig.start();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getCurrentSlot() != 0; }));
        ASSERT_TRUE (rig.waitForReportsHandled());
        FakeViewSources::pump();
        rig.connection.getSystemParams().sendChangeMessage();
        FakeViewSources::pump();

        auto& library = main.view (MainComponent::ViewId::patches);
        ASSERT_TRUE (library.isVisible());
        std::function<PatchesPanel* (juce::Component&)> findPanel = [&] (juce::Component& c) -> PatchesPanel*
        {
            if (auto* p = dynamic_cast<PatchesPanel*> (&c))
                return p;
            for (auto* child : c.getChildren())
                if (auto* p = findPanel (*child))
                    return p;
            return nullptr;
        };
        auto* panel = findPanel (library);
        ASSERT_NE (panel, nullptr);

        for (int i = 0; i < (int) panel->getSections().size(); ++i)
        {
            panel->concertina.expandPanelFully (panel->sectionAt (i), false);
            FakeViewSources::pump();
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
            FakeViewSources::pump();
            const auto state = view + " section " + juce::String (i + 1);
            expectEveryTextWholeAndApart (*panel, state);
            PixelProbe::keep (main.createComponentSnapshot (main.getLocalArea (panel, panel->getLocalBounds()), true, 1.0f),
                              "library-sections-" + nameOf (language) + "-" + juce::String (product.id) + "-"
                                  + juce::String (i + 1) + ".png");
        }

        // Each slot table's header: its column names stand apart from the
        // sort arrow, by half the names' height at least, as two texts do.
        int headersSeen = 0;
        std::function<void (juce::Component&)> visitHeaders = [&] (juce::Component& c)
        {
            if (! c.isVisible())
                return;
            if (auto* header = dynamic_cast<juce::TableHeaderComponent*> (&c))
            {
                ++headersSeen;
                juce::Image image;
                const auto ink = recordPaintOf (*header, image);
                EXPECT_FALSE (ink->shapes.empty()) << view << ": the header draws no sort arrow";
                for (const auto& arrow : ink->shapes)
                    for (const auto& g : ink->glyphs)
                    {
                        const auto gap = 0.5f * g.font.getHeight();
                        const bool beside = g.ink.getY() < arrow.getBottom() && arrow.getY() < g.ink.getBottom();
                        EXPECT_FALSE (beside && g.ink.getRight() + gap > arrow.getX() && arrow.getRight() + gap > g.ink.getX())
                            << view << ": a letter at " << g.ink.toString() << " touches the sort arrow at " << arrow.toString();
                    }
            }
            for (auto* child : c.getChildren())
                visitHeaders (*child);
        };
        panel->concertina.expandPanelFully (panel->sectionAt (0), false);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        FakeViewSources::pump();
        visitHeaders (*panel);
        EXPECT_GT (headersSeen, 0) << view;
    }
}

INSTANTIATE_TEST_SUITE_P (FourLanguages, TextFitSupport, ::testing::Values (1, 2, 3, 4),
                          [] (const ::testing::TestParamInfo<int>& info) { return std::string (languageNames[info.param]); });

}
