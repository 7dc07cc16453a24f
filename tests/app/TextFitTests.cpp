#include "app/ui/MainComponent.h"
#include "app/ui/PellmarchSettings.h"
#include "app/ui/model/MainWindowGeometry.h"
#include "app/TextFitChecks.h"
#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/Resources.h"
#include "base/UserSettings.h"
#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "device/state/AmpValues.h"
#include "editor/model/DelayPedalRules.h"
#include "editor/model/ModulationPedalRules.h"
#include "patches/FindPanel.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/ButtonWithOutline.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <map>

// Every text a view draws, in each of the four languages, measured as it is
// drawn: each component paints itself (without its children) into a
// renderer that notes where every glyph lands. A text must stand whole in
// its component (no glyph outside it or outside what its parents show, not
// cut short with dots nor cut off at an edge without them, not squeezed below
// the framework's 70 %), apart from every other text by at least a pixel (the
// lines of one text too), and a text in capitals must have all its letters in
// capitals.
namespace textFitTests
{

namespace
{
    using textFit::AppLook;
    using textFit::ScopedLanguage;
    using textFit::languageNames;
    using textFit::shownWithin;

    struct Glyph
    {
        int number;
        juce::Rectangle<float> ink;
        float baseline, height, horizontalScale;
        juce::Font font;
        float drawnHeight;   // the font's height as it lands, after every transform
    };

    // A software renderer that also notes each glyph's ink, in the
    // coordinates it was given at the start.
    class GlyphRecorder : public textFit::GlyphInkRenderer
    {
    public:
        using textFit::GlyphInkRenderer::GlyphInkRenderer;

        std::vector<Glyph> glyphs;

    private:
        void inked (int glyphNumber, const juce::Font& font, juce::Rectangle<float> ink, const juce::AffineTransform& whole) override
        {
            glyphs.push_back ({ glyphNumber, ink, whole.getTranslationY(), font.getHeight(), font.getHorizontalScale(), font,
                                juce::Point<float> (0.0f, 0.0f).transformedBy (whole)
                                    .getDistanceFrom (juce::Point<float> (0.0f, 1.0f).transformedBy (whole)) });
        }
    };

    // One run of glyphs on one line, drawn by one component.
    struct DrawnText
    {
        juce::Component* owner;
        juce::String where;            // the owner's path and text, for messages
        juce::Rectangle<float> ink;    // in the root's coordinates
        juce::Rectangle<int> place;    // what of the owner its parents show
        bool endsInDots = false;
        float narrowest = 1.0f;        // the smallest horizontal scale drawn
        float height = 0.0f;           // the font's height
        float drawnHeight = 0.0f;      // the smallest height a glyph of it lands in
        float capitals = 0.0f;         // how high a capital of its font lands
    };

    // The height of a capital's ink in a font, per unit of its height.
    float capitalsPerUnit (const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font.withHeight (100.0f), "H", 0.0f, 0.0f);
        juce::Path ink;
        glyphs.createPath (ink);
        return ink.getBounds().getHeight() / 100.0f;
    }

    juce::String shownTextOf (juce::Component& c)
    {
        if (auto* label = dynamic_cast<juce::Label*> (&c))
            return label->getText();
        if (auto* button = dynamic_cast<juce::Button*> (&c))
            return button->getButtonText();
        if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
            return box->getText().isNotEmpty() ? box->getText() : box->getTextWhenNothingSelected();
        if (dynamic_cast<FindPanel*> (&c) != nullptr)
            return TRANS (UiStrings::filterPlaceholder);   // drawn while the box is empty
        return {};
    }

    juce::String pathOf (juce::Component& c, juce::Component& root)
    {
        juce::String path;
        for (auto* p = &c; p != nullptr && p != &root; p = p->getParentComponent())
        {
            auto name = p->getName().isNotEmpty() ? p->getName() : juce::String (typeid (*p).name());
            path = "/" + name + path;
        }
        const auto text = shownTextOf (c);
        return path + (text.isNotEmpty() ? " \"" + text + "\"" : juce::String());
    }

    // What of the component its parents up to the root leave to be seen, in
    // the root's coordinates. A component that paints unclipped draws, and
    // lets its children draw, beyond its own bounds.
    juce::Rectangle<int> seenArea (juce::Component& c, juce::Component& root)
    {
        auto area = c.isPaintingUnclipped() ? root.getLocalBounds() : root.getLocalArea (&c, c.getLocalBounds());
        for (auto* p = c.getParentComponent(); p != nullptr && p != &root; p = p->getParentComponent())
            if (! p->isPaintingUnclipped())
                area = area.getIntersection (root.getLocalArea (p, p->getLocalBounds()));
        return area.getIntersection (root.getLocalBounds());
    }

    int dotGlyph (const juce::Font& font)
    {
        juce::Array<int> glyphs;
        juce::Array<float> xs;
        font.getGlyphPositions (".", glyphs, xs);
        return glyphs.isEmpty() ? -1 : glyphs[0];
    }

    // Splits one component's glyphs into runs: a line break or a gap wider
    // than the font's height ends a run.
    std::vector<DrawnText> runsOf (juce::Component& c, juce::Component& root, std::vector<Glyph> glyphs)
    {
        std::stable_sort (glyphs.begin(), glyphs.end(), [] (const Glyph& a, const Glyph& b)
        {
            if (std::abs (a.baseline - b.baseline) > 0.5f)
                return a.baseline < b.baseline;
            return a.ink.getX() < b.ink.getX();
        });

        std::vector<DrawnText> runs;
        std::vector<const Glyph*> current;
        const auto place = seenArea (c, root);
        const auto where = pathOf (c, root);

        auto finish = [&]
        {
            if (current.empty())
                return;
            DrawnText t { &c, where, current.front()->ink, place };
            t.height = current.front()->height;
            t.drawnHeight = current.front()->drawnHeight;
            for (auto* g : current)
            {
                t.ink = t.ink.getUnion (g->ink);
                t.narrowest = juce::jmin (t.narrowest, g->horizontalScale);
                t.drawnHeight = juce::jmin (t.drawnHeight, g->drawnHeight);
            }
            const auto n = current.size();
            if (n >= 3)
            {
                const auto dot = dotGlyph (current.back()->font);
                t.endsInDots = current[n - 1]->number == dot && current[n - 2]->number == dot && current[n - 3]->number == dot;
            }
            t.capitals = capitalsPerUnit (current.front()->font) * t.drawnHeight;
            runs.push_back (t);
            current.clear();
        };

        for (const auto& g : glyphs)
        {
            if (! current.empty())
            {
                const auto& last = *current.back();
                if (std::abs (g.baseline - last.baseline) > 0.5f || std::abs (g.height - last.height) > 0.01f
                    || g.ink.getX() - last.ink.getRight() > g.height)
                    finish();
            }
            current.push_back (&g);
        }
        finish();
        return runs;
    }

    // The glyphs of a text in a font, without its blanks (which leave no ink).
    juce::Array<int> inkGlyphsOf (const juce::String& text, const juce::Font& font)
    {
        juce::Array<int> glyphs;
        juce::Array<float> xs;
        font.getGlyphPositions (text.removeCharacters (" \t\r\n" + juce::String::charToString (0xa0)), glyphs, xs);
        return glyphs;
    }

    // The texts a component is known to show: its own text and its name (a
    // knob's caption), as given and in capitals.
    juce::StringArray knownTextsOf (juce::Component& c)
    {
        juce::StringArray known;
        for (const auto& text : { shownTextOf (c), c.getName() })
            if (text.trim().isNotEmpty())
            {
                known.addIfNotAlreadyThere (text.trim());
                known.addIfNotAlreadyThere (inCapitals (text.trim()));
            }
        return known;
    }

    // A known text of the component drawn only in part, its end cut off at
    // the edge without dots: some run of its glyphs starts like the text and
    // ends before the text does, and the whole text is drawn nowhere. Empty
    // when none is.
    juce::String textCutWithoutDots (juce::Component& c, std::vector<Glyph> glyphs)
    {
        const auto known = knownTextsOf (c);
        if (known.isEmpty() || glyphs.empty())
            return {};

        std::stable_sort (glyphs.begin(), glyphs.end(), [] (const Glyph& a, const Glyph& b)
        {
            if (std::abs (a.baseline - b.baseline) > 0.5f)
                return a.baseline < b.baseline;
            return a.ink.getX() < b.ink.getX();
        });

        // Each typeface's glyphs in reading order; -1 where a run ends.
        std::map<juce::Typeface*, std::pair<juce::Font, std::vector<int>>> drawn;
        std::map<juce::Typeface*, const Glyph*> lastOf;
        for (const auto& g : glyphs)
        {
            auto* face = g.font.getTypefacePtr().get();
            auto& entry = drawn.emplace (face, std::make_pair (g.font, std::vector<int>())).first->second;
            if (auto* last = lastOf[face])
                if (std::abs (g.baseline - last->baseline) > 0.5f || g.ink.getX() - last->ink.getRight() > g.height)
                    entry.second.push_back (-1);
            entry.second.push_back (g.number);
            lastOf[face] = &g;
        }

        for (const auto& [face, fontAndGlyphs] : drawn)
        {
            const auto& seq = fontAndGlyphs.second;
            std::vector<int> joined;
            for (auto n : seq)
                if (n >= 0)
                    joined.push_back (n);

            for (const auto& text : known)
            {
                const auto whole = inkGlyphsOf (text, fontAndGlyphs.first);
                if (whole.size() < 2)
                    continue;
                if (std::search (joined.begin(), joined.end(), whole.begin(), whole.end()) != joined.end())
                    continue;

                // A run that is the text's beginning and nothing more.
                for (size_t start = 0; start < seq.size(); ++start)
                {
                    if (seq[start] < 0 || (start > 0 && seq[start - 1] >= 0))
                        continue;
                    size_t k = 0;
                    while (start + k < seq.size() && (int) k < whole.size() && seq[start + k] == whole[(int) k])
                        ++k;
                    const bool runEnds = start + k == seq.size() || seq[start + k] < 0;
                    if (k >= 2 && (int) k < whole.size() && runEnds)
                        return text;
                }
            }
        }
        return {};
    }

    // Every text drawn by the root and the components inside it that show;
    // a known text of a component that it draws cut without dots is noted
    // in `cut`.
    std::vector<DrawnText> textsDrawnIn (juce::Component& root, juce::StringArray* cut = nullptr)
    {
        std::vector<DrawnText> texts;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (! shownWithin (c, root))
                return;

            const auto seen = seenArea (c, root);
            if (! seen.isEmpty())
            {
                juce::Image image (juce::Image::ARGB, juce::jmax (1, root.getWidth()), juce::jmax (1, root.getHeight()), true);
                GlyphRecorder recorder (image);
                recorder.setOrigin (root.getLocalPoint (&c, juce::Point<int>()));
                {
                    juce::Graphics g (recorder);
                    c.paint (g);
                    c.paintOverChildren (g);
                }
                for (auto& run : runsOf (c, root, recorder.glyphs))
                    texts.push_back (run);
                if (cut != nullptr)
                {
                    const auto text = textCutWithoutDots (c, recorder.glyphs);
                    if (text.isNotEmpty())
                        cut->add (pathOf (c, root) + " draws \"" + text + "\" cut short without dots");
                }
            }

            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
        return texts;
    }

    // A text meant in capitals: two ASCII capitals or more and no small
    // ASCII letter. One capital before accented letters ("Sí") is a word
    // written as a word, not a capitalised one.
    bool hasAsciiCapitalAndNoSmall (const juce::String& text)
    {
        int capitals = 0;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c >= 'a' && c <= 'z')
                return false;
            capitals += (c >= 'A' && c <= 'Z') ? 1 : 0;
        }
        return capitals >= 2;
    }

    // The shown parts inside the root that draw a box's edge around their
    // place (a choice box, a text field with an outline, a value box), with
    // what of them is seen.
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> boxesIn (juce::Component& root)
    {
        std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> boxes;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (! shownWithin (c, root))
                return;
            bool box = dynamic_cast<juce::ComboBox*> (&c) != nullptr;
            if (auto* label = dynamic_cast<juce::Label*> (&c))
                box = ! label->findColour (juce::Label::outlineColourId).isTransparent();
            if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))   // a box's fields have no outline
                box = dynamic_cast<juce::AlertWindow*> (editor->getParentComponent()) == nullptr
                      && ! editor->findColour (juce::TextEditor::outlineColourId).isTransparent();
            if (box && &c != &root && ! seenArea (c, root).isEmpty())
                boxes.emplace_back (&c, seenArea (c, root));
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
        return boxes;
    }

    // How many pixels of the root one pixel of the component is high.
    float scaleWithin (juce::Component& c, juce::Component& root)
    {
        return (float) root.getLocalArea (&c, juce::Rectangle<int> (0, 0, 1000, 1000)).getHeight() / 1000.0f;
    }

    // The checks, with the view's name in each failure.
    void expectEveryTextWholeAndApart (juce::Component& root, const juce::String& view)
    {
        juce::StringArray cut;
        const auto texts = textsDrawnIn (root, &cut);
        for (const auto& c : cut)
            ADD_FAILURE() << view << ": " << c;
        EXPECT_FALSE (texts.empty()) << view << " draws no text; shown " << (int) root.isVisible() << " at "
                                     << root.getBounds().toString() << " with " << root.getNumChildComponents() << " parts";

        for (const auto& t : texts)
        {
            const auto place = t.place.toFloat().expanded (0.5f);
            EXPECT_TRUE (place.contains (t.ink)) << view << ": " << t.where << " drawn at " << t.ink.toString()
                                                 << " beyond its place " << t.place.toString();
            auto text = shownTextOf (*t.owner);
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (t.owner))   // a box's message may end in dots of its own
                text = alert->getDescription();
            if (! text.trimEnd().endsWith ("...") && ! text.trimEnd().endsWith (juce::String::charToString (0x2026)))
                EXPECT_FALSE (t.endsInDots) << view << ": " << t.where << " is cut short";
            EXPECT_GE (t.narrowest, 0.69f) << view << ": " << t.where << " is squeezed";

            // A round button's caption keeps the height its style gives a
            // caption that fits ("BANK"): a longer one is narrowed, never
            // shrunk until it no longer reads ("BANQUE").
            if (auto* button = dynamic_cast<juce::Button*> (t.owner);
                button != nullptr && dynamic_cast<ButtonWithOutline*> (&button->getLookAndFeel()) != nullptr)
            {
                const auto wanted = ButtonWithOutline::captionHeight (button->getButtonText(), button->isDown())
                                  * scaleWithin (*button, root);
                EXPECT_GE (t.drawnHeight, wanted - 0.05f) << view << ": " << t.where << " is drawn " << t.drawnHeight
                                                          << " high, its style's captions " << wanted;
            }
        }

        // No text touches the edge of a box it is not drawn by (an accent or
        // a cedilla of a name above a field): a pixel of ground between them.
        // A text inside a box, clear of its edge, is the box's content.
        const auto boxes = boxesIn (root);
        for (const auto& t : texts)
            for (const auto& [box, area] : boxes)
            {
                const auto edge = area.toFloat();
                if (t.owner == box || box->isParentOf (t.owner) || edge.reduced (1.0f).contains (t.ink))
                    continue;
                EXPECT_FALSE (t.ink.intersects (edge.expanded (1.0f)))
                    << view << ": " << t.where << " at " << t.ink.toString() << " touches the box "
                    << pathOf (*box, root) << " at " << area.toString();
            }

        // Apart: no two texts overlap, and two texts side by side on one line
        // stand at least half a letter's height apart, wider than the space
        // between two words, so that they do not read as one.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
            {
                const auto& a = texts[i];
                const auto& b = texts[j];
                const bool sideBySide = a.ink.getY() < b.ink.getBottom() && b.ink.getY() < a.ink.getBottom();
                const auto gap = 0.5f * juce::jmax (a.height, b.height);
                EXPECT_FALSE (sideBySide ? a.ink.getRight() + gap > b.ink.getX() && b.ink.getRight() + gap > a.ink.getX()
                                         : a.ink.intersects (b.ink))
                    << view << ": " << a.where << " at " << a.ink.toString() << " touches "
                    << b.where << " at " << b.ink.toString();

                // Two lines of one text, one above the other, keep a pixel
                // between their letters: an accent, a cedilla or a descender
                // must not meet the next line.
                const bool stackedAndOverlapping = ! sideBySide && a.owner == b.owner
                                                   && a.ink.getX() < b.ink.getRight() && b.ink.getX() < a.ink.getRight();
                if (stackedAndOverlapping && ! a.ink.intersects (b.ink))
                {
                    const auto between = juce::jmax (b.ink.getY() - a.ink.getBottom(), a.ink.getY() - b.ink.getBottom());
                    EXPECT_GE (between, 1.0f) << view << ": the lines " << a.where << " at " << a.ink.toString()
                                              << " and at " << b.ink.toString() << " touch";
                }
            }

        // A text shown in capitals has every letter in capitals, a choice
        // box's entries too.
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (! shownWithin (c, root))
                return;
            juce::StringArray shown { shownTextOf (c), dynamic_cast<juce::Slider*> (&c) != nullptr ? c.getName() : juce::String() };
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                for (int i = 0; i < box->getNumItems(); ++i)
                    shown.add (box->getItemText (i));
            for (const auto& text : shown)
                if (hasAsciiCapitalAndNoSmall (text))
                    EXPECT_EQ (inCapitals (text), text) << view << ": " << pathOf (c, root);
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
    }

    // Every entry of every choice box within the root, shown or not, reads
    // in the language installed: an entry that the language words otherwise
    // is English left untranslated (a list translated before the language
    // was set, or never).
    void expectEveryEntryInTheLanguageShown (juce::Component& root, const juce::String& view)
    {
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                for (int i = 0; i < box->getNumItems(); ++i)
                {
                    const auto entry = box->getItemText (i);
                    EXPECT_EQ (TRANS (entry), entry) << view << ": " << box->getName() << " entry " << i
                                                     << " is shown in English";
                }
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
    }

    // Each entry of every choice box shown, put in the box without telling
    // anyone (nothing goes to the device), measured with what stands around
    // the box; then the box shows what it showed before.
    void expectEveryChoiceWholeAndApart (juce::Component& root, const juce::String& view)
    {
        std::vector<juce::ComboBox*> boxes;
        std::function<void (juce::Component&)> find = [&] (juce::Component& c)
        {
            if (! shownWithin (c, root))
                return;
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
                boxes.push_back (box);
            for (auto* child : c.getChildren())
                find (*child);
        };
        find (root);

        for (auto* box : boxes)
        {
            // Measured with what stands around it: a parent that paints
            // unclipped lets the box stand beyond its bounds, in its own parent.
            auto* around = box->getParentComponent();
            while (around != &root && around->isPaintingUnclipped() && around->getParentComponent() != nullptr)
                around = around->getParentComponent();
            // The entry's capitals stand no higher than a plain entry's in
            // the box's label, and its ink ends the gap before the arrow.
            juce::Label* label = nullptr;
            for (auto* child : box->getChildren())
                if (auto* l = dynamic_cast<juce::Label*> (child))
                    label = l;
            const auto plainCapitals = label == nullptr ? 0.0f
                : capitalsPerUnit (jostBookFont()) * 0.5f * (float) label->getHeight();
            const auto textEnd = (float) box->getWidth() - WendlebryLookAndFeel::comboArrowLeftInset
                               - WendlebryLookAndFeel::comboTextArrowGap;

            const auto before = box->getSelectedId();
            for (int i = 0; i < box->getNumItems(); ++i)
            {
                box->setSelectedItemIndex (i, juce::dontSendNotification);
                const auto state = view + " choosing " + box->getItemText (i);
                expectEveryTextWholeAndApart (*around, state);
                if (label == nullptr || label->isBeingEdited())
                    continue;
                for (const auto& t : textsDrawnIn (*box))   // in the box's own pixels
                    if (t.owner == label)
                    {
                        EXPECT_LE (t.capitals, plainCapitals + 0.5f) << state << ": " << t.where << " has capitals "
                                                                     << t.capitals << " high, a plain entry " << plainCapitals;
                        EXPECT_LE (t.ink.getRight(), textEnd + 0.01f) << state << ": " << t.where << " ends at "
                                                                      << t.ink.getRight() << ", less than the gap before the arrow";
                    }
            }
            box->setSelectedId (before, juce::dontSendNotification);
        }
    }

    // The equaliser's switches and preset box as they read: a switch's
    // caption stands at least 60 % of its style's height (not two lines
    // shrunk into one's room), and the preset box's hint stands clear of the
    // box's outline and of its arrow.
    void expectEqualiserCaptionsReadable (juce::Component& root, const juce::String& view)
    {
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (! shownWithin (c, root))
                return;
            if (auto* button = dynamic_cast<juce::TextButton*> (&c); button != nullptr && button->getButtonText().isNotEmpty())
            {
                const auto styleHeight = button->getLookAndFeel().getTextButtonFont (*button, button->getHeight()).getHeight();
                for (const auto& t : textsDrawnIn (*button))
                    EXPECT_GE (t.drawnHeight, 0.6f * styleHeight) << view << ": " << t.where << " drawn " << t.drawnHeight
                                                                  << " px high, its style " << styleHeight;
            }
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c); box != nullptr && box->getSelectedId() == 0)
                for (const auto& t : textsDrawnIn (*box))
                    if (t.owner == box)
                    {
                        EXPECT_GE (t.ink.getX(), 5.0f) << view << ": " << t.where << " begins " << t.ink.getX()
                                                       << " px from the box's edge";
                        EXPECT_LE (t.ink.getRight(), (float) box->getWidth() - WendlebryLookAndFeel::comboArrowLeftInset - 6.0f)
                            << view << ": " << t.where << " ends " << (float) box->getWidth() - WendlebryLookAndFeel::comboArrowLeftInset - t.ink.getRight()
                            << " px before the arrow";
                    }
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
    }

    struct Product
    {
        int id;
        int range;
    };

    class TextFit : public ::testing::TestWithParam<int> {};

    // One language and one product a test case: each case stays short
    // enough for the slow instrumented builds, and the cases run side by side.
    class TextFitOfProduct : public ::testing::TestWithParam<std::tuple<int, Product>> {};
    class TextFitOfEffects : public ::testing::TestWithParam<std::tuple<int, Product>> {};

    std::string nameOfCase (const ::testing::TestParamInfo<std::tuple<int, Product>>& info)
    {
        const auto& [language, product] = info.param;
        return std::string (languageNames[language]) + "_" + std::to_string (product.id) + "_" + std::to_string (product.range);
    }

    const Product everyProduct[] = { { 1, 15 }, { 1, 148 }, { 16, 40 }, { 17, 40 }, { 18, 40 }, { 32, 10 }, { 48, 80 },
                                     { 90, 0 }, { 128, 10 }, { 144, 0 } };
    const Product productsWithEffectsOrEqualisers[] = { { 1, 15 }, { 16, 40 }, { 17, 40 }, { 18, 40 }, { 32, 10 },
                                                        { 48, 80 }, { 128, 10 }, { 144, 0 } };

    // How a case names its product in a failure message.
    [[maybe_unused]] void PrintTo (const Product& product, std::ostream* os)
    {
        *os << "product " << product.id << " range " << product.range;
    }
}

// The view shown while no device is connected.
TEST_P (TextFit, TheNotConnectedViewStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;

    FakeViewSources fake;
    MainComponent main (fake.make());
    main.setSize (1250, 700);
    FakeViewSources::pump();
    expectEveryTextWholeAndApart (main, juce::String (languageNames[language]) + " not connected");
}

// Each product's views with the device's values, the library beside them
// and the side panel with the device's settings.
TEST_P (TextFitOfProduct, EveryTextOfEveryViewStandsWholeAndApart)
{
    const auto language = std::get<0> (GetParam());
    const auto product = std::get<1> (GetParam());
    ScopedLanguage installed (language);
    AppLook look;

    {
        const auto view = juce::String (languageNames[language]) + " product " + juce::String (product.id)
                        + " range " + juce::String (product.range);
        SCOPED_TRACE (view);

        textFit::ViewsWithLibrary views (product.id, product.range);
        auto& rig = views.rig;
        auto& fake = views.fake;
        auto& main = *views.main;
        // The window's smallest size for the product, as it opens.
        const juce::Rectangle<int> screen (0, 0, 2560, 1440);
        auto limits = MainWindowGeometry::sizeLimitsFor (product.id, false, screen, {});
        main.setSize (limits.minWidth, limits.minHeight);
        rig.start();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));
        if (rig.connection.getPatchList().getSlotCount() > 0)
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getCurrentSlot() != 0; }));
        ASSERT_TRUE (rig.waitForReportsHandled());
        FakeViewSources::pump();

        expectEveryTextWholeAndApart (main, view);
        expectEveryChoiceWholeAndApart (main, view);
        const auto shot = juce::String (languageNames[language]) + "-" + juce::String (product.id) + "-" + juce::String (product.range);
        PixelProbe::keep (main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f), "views-" + shot + ".png");

        // With the library beside the views, in the window widened for it
        // where the product's window widens.
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;
        limits = MainWindowGeometry::sizeLimitsFor (product.id, true, screen, limits);
        main.setSize (limits.minWidth, limits.minHeight);
        rig.connection.getSystemParams().sendChangeMessage();
        FakeViewSources::pump();
        if (! rig.connection.getTraits().isBoard)
        {
            ASSERT_TRUE (main.view (MainComponent::ViewId::patches).isVisible());
            expectEveryTextWholeAndApart (main, view + " with the library");
            PixelProbe::keep (main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f), "library-" + shot + ".png");
        }

        main.sidePanel.showOrHide (true);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        ASSERT_TRUE (UiTestHelpers::waitFor ("the side panel's settings", [&] { return main.sidePanelContent.deviceSettings.isVisible(); }));
        FakeViewSources::pump();
        expectEveryTextWholeAndApart (main.sidePanel, view + " side panel");
        expectEveryChoiceWholeAndApart (main.sidePanel, view + " side panel");
        expectEveryEntryInTheLanguageShown (main.sidePanelContent.deviceSettings, view + " side panel");
        PixelProbe::keep (main.sidePanel.createComponentSnapshot (main.sidePanel.getLocalBounds(), true, 1.0f), "side-panel-" + shot + ".png");
        main.sidePanel.showOrHide (false);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
    }
}

// The pedals in each effect type the device can choose (the reverb's and
// the distortion's types with them), the tremolo with its harmonic mode on
// and off, and the bass voices where a product changes its effects there:
// each type gives the knobs captions and the pedal a name of its own. Then
// the cabinet simulators with their equaliser open.
TEST_P (TextFitOfEffects, EveryEffectTypeAndTheOpenEqualiserStandWholeAndApart)
{
    const auto language = std::get<0> (GetParam());
    const auto product = std::get<1> (GetParam());
    ScopedLanguage installed (language);
    AppLook look;

    {
        const auto view = juce::String (languageNames[language]) + " product " + juce::String (product.id);
        SCOPED_TRACE (view);

        SimulatedRig rig;
        auto device = rig.plug (product.id, product.range);
        FakeViewSources fake;
        MainComponent main (fake.makeFor (rig.connection));
        const juce::Rectangle<int> screen (0, 0, 2560, 1440);
        const auto limits = MainWindowGeometry::sizeLimitsFor (product.id, false, screen, {});
        main.setSize (limits.minWidth, limits.minHeight);
        ASSERT_TRUE (textFit::startAndIdentify (rig));
        FakeViewSources::pump();

        const auto shot = juce::String (languageNames[language]) + "-" + juce::String (product.id);
        auto& effects = main.view (MainComponent::ViewId::effects);
        if (effects.isVisible())
        {
            const auto firstBass = rig.connection.getTraits().firstBassVoice;
            for (int voice : { 1, firstBass })
            {
                if (voice <= 1 && firstBass > 0 && voice == firstBass)
                    continue;
                if (voice > 1 || firstBass > 0)
                    device->turnKnob (AmpValue::voice.id, (std::uint8_t) juce::jmax (1, voice));
                for (int type = 0; type < ModulationPedalRules::typeCount; ++type)
                    for (int harmonicValue : { 0, 1 })
                    {
                        device->turnKnob (ModulationPedalRules::typeParameter, (std::uint8_t) type);
                        device->turnKnob (DelayPedalRules::typeParameter, (std::uint8_t) type);
                        device->turnKnob (AmpValue::reverbType.id, (std::uint8_t) type);
                        device->turnKnob (ModulationPedalRules::knob20Parameter, (std::uint8_t) harmonicValue);
                        ASSERT_TRUE (rig.waitForReportsHandled());
                        FakeViewSources::pump();
                        const auto state = view + " voice " + juce::String (voice) + " type " + juce::String (type)
                                         + " knob 20 at " + juce::String (harmonicValue);
                        expectEveryTextWholeAndApart (effects, state);
                        PixelProbe::keep (main.createComponentSnapshot (main.getLocalArea (&effects, effects.getLocalBounds()), true, 1.0f),
                                          "pedals-" + shot + "-voice" + juce::String (voice) + "-type" + juce::String (type)
                                              + "-k20-" + juce::String (harmonicValue) + ".png");
                    }
                if (firstBass <= 0)
                    break;
            }
        }

        // The cabinet simulators' equaliser opens from the master strip's
        // EQ button.
        for (auto id : { MainComponent::ViewId::dovane, MainComponent::ViewId::brellmor })
        {
            auto& cabinet = main.view (id);
            if (! cabinet.isVisible())
                continue;
            juce::Button* eqButton = nullptr;
            std::function<void (juce::Component&)> find = [&] (juce::Component& c)
            {
                if (auto* b = dynamic_cast<juce::ShapeButton*> (&c); b != nullptr && b->getName() == "EQ" && shownWithin (*b, cabinet)
                    && eqButton == nullptr)
                    eqButton = b;
                for (auto* child : c.getChildren())
                    find (*child);
            };
            find (cabinet);
            if (eqButton == nullptr)
                continue;   // the view has none at this size
            eqButton->triggerClick();
            FakeViewSources::pump();
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
            FakeViewSources::pump();
            expectEveryTextWholeAndApart (cabinet, view + " with the equaliser open");
            expectEqualiserCaptionsReadable (cabinet, view + " with the equaliser open");
            PixelProbe::keep (main.createComponentSnapshot (main.getLocalArea (&cabinet, cabinet.getLocalBounds()), true, 1.0f),
                              "equaliser-" + shot + ".png");
        }
    }
}

// The program's own settings page in its window.
TEST_P (TextFit, TheSettingsPageStandsWholeAndApart)
{
    const auto language = GetParam();
    ScopedLanguage installed (language);
    AppLook look;
    FakeViewSources fake;

    std::unique_ptr<juce::AlertWindow> window (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        inCapitals (TRANS (UiStrings::settingsAndFeedback)), {}, inCapitals (TRANS (UiStrings::ok)), {}, {},
        juce::MessageBoxIconType::InfoIcon, 1, nullptr));
    PellmarchSettings page (fake.make());
    window->addCustomComponent (&page);
    layoutAlertButtons (*window, false);

    expectEveryTextWholeAndApart (*window, juce::String (languageNames[language]) + " settings page");
    PixelProbe::keep (window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f),
                      juce::String ("settings-page-") + languageNames[language] + ".png");
    window->removeCustomComponent (0);
}

INSTANTIATE_TEST_SUITE_P (FourLanguages, TextFit, ::testing::Values (1, 2, 3, 4),
                          [] (const ::testing::TestParamInfo<int>& info) { return std::string (languageNames[info.param]); });
INSTANTIATE_TEST_SUITE_P (FourLanguages, TextFitOfProduct,
                          ::testing::Combine (::testing::Values (1, 2, 3, 4), ::testing::ValuesIn (everyProduct)), nameOfCase);
INSTANTIATE_TEST_SUITE_P (FourLanguages, TextFitOfEffects,
                          ::testing::Combine (::testing::Values (1, 2, 3, 4), ::testing::ValuesIn (productsWithEffectsOrEqualisers)),
                          nameOfCase);

}

// The measure for the other test files that measure windows.
void textFit::expectEveryTextWholeAndApart (juce::Component& root, const juce::String& view)
{
    textFitTests::expectEveryTextWholeAndApart (root, view);
}

void textFit::expectEveryChoiceWholeAndApart (juce::Component& root, const juce::String& view)
{
    textFitTests::expectEveryChoiceWholeAndApart (root, view);
}

std::pair<float, juce::String> textFit::smallestText (juce::Component& root)
{
    std::pair<float, juce::String> smallest { std::numeric_limits<float>::max(), {} };
    for (const auto& t : textFitTests::textsDrawnIn (root))
        if (t.drawnHeight < smallest.first)
            smallest = { t.drawnHeight, t.where };
    return smallest;
}
