/*
 * Checks that the program's translatable texts and its three embedded language files agree,
 * reading the C++ sources and the shared-text header from disk with regexes. Keys come from the
 * shared-text definitions plus every lookup call found under a fixed list of source folders. The
 * language files are parsed by juce::LocalisedStrings, while the translation template is read line
 * by line by hand. The tests compare these sets in both directions and check that each translation
 * keeps the edge blanks, %N places, quote marks and line layout of its English text. Each test
 * rebuilds its data, so the source tree must exist at PELLMARCH_SOURCE_DIR when the tests run.
 */
#include <gtest/gtest.h>

#include "base/Capitals.h"
#include "base/Resources.h"

#include <juce_core/juce_core.h>

#include <map>
#include <regex>
#include <set>

// Every text that the program passes through the translation lookup must be
// translated in every language file. The keys are found by scanning the
// sources for TRANS(...) and translate(...) calls on shared texts or literals.

namespace
{
    // Every scanned path is resolved against this directory, which is fixed when the test is
    // built.
    const juce::File sourceRoot { PELLMARCH_SOURCE_DIR };

    std::string unescape (const std::string& literal)
    {
        std::string out;

        for (size_t i = 0; i < literal.size(); ++i)
        {
            if (literal[i] != '\\' || i + 1 == literal.size())
            {
                out += literal[i];
                continue;
            }

            // Pre-incrementing consumes the escaped character, so the loop does not visit it
            // again.
            switch (const auto c = literal[++i])
            {
                case 'n':  out += '\n'; break;
                case 't':  out += '\t'; break;
                case 'r':  out += '\r'; break;
                default:   out += c;    break;
            }
        }

        return out;
    }

    std::string joinedLiterals (const std::string& text)
    {
        // Matches one double-quoted literal, letting escaped characters (including \") sit inside
        // it; group 1 is the body without quotes.
        static const std::regex literal (R"re("((?:[^"\\]|\\.)*)")re");
        std::string joined;

        // Adjacent literals are concatenated as the compiler would, so "a" "b" gives ab; anything
        // outside quotes is ignored.
        for (std::sregex_iterator it (text.begin(), text.end(), literal), end; it != end; ++it)
            joined += unescape ((*it)[1].str());

        return joined;
    }

    // Name -> text of every shared text.
    std::map<std::string, std::string> sharedTexts()
    {
        const auto header = sourceRoot.getChildFile ("base/UiStrings.h").loadFileAsString().toStdString();
        // Only definitions of the form inline const juce::String name { ... }; with no semicolon
        // inside the braces are seen.
        static const std::regex definition (R"(inline const juce::String (\w+) \{([^;]*)\};)");
        std::map<std::string, std::string> texts;

        // A name defined twice keeps its last text.
        for (std::sregex_iterator it (header.begin(), header.end(), definition), end; it != end; ++it)
            texts[(*it)[1].str()] = joinedLiterals ((*it)[2].str());

        return texts;
    }

    // text is the English key exactly as it is looked up; foundIn names the file and, for shared
    // texts, how it was used, for failure messages.
    struct Key
    {
        std::string text;
        std::string foundIn;
    };

    std::vector<Key> translatedKeys()
    {
        const auto texts = sharedTexts();
        // translate (key, text if not found) as well as TRANS (key).
        static const std::regex sharedCall (R"((?:TRANS|translate)\s*\(\s*UiStrings::(\w+)\s*[),])");
        // One or more adjacent literals followed directly by a closing parenthesis; a literal call
        // with a second argument or an expression around the literal is not matched.
        static const std::regex literalCall (R"re((?:TRANS|translate)\s*\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
        // Some titles are looked up already in capitals: their key is the
        // shared text in capitals, which the language files must hold too.
        static const std::regex capitalsCall (R"((?:TRANS|translate)\s*\(\s*inCapitals\s*\(\s*UiStrings::(\w+)\s*\)\s*\))");
        std::vector<Key> keys;

        // Folders that do not exist are skipped without a failure.
        for (const char* folder : { "app", "device", "platform", "editor", "cabsim", "patches", "support" })
        {
            const auto dir = sourceRoot.getChildFile (folder);

            if (! dir.isDirectory())
                continue;

            for (const auto& file : dir.findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
            {
                const auto source = file.loadFileAsString().toStdString();
                const auto where = file.getRelativePathFrom (sourceRoot).toStdString();

                // A name missing from the shared texts records a non-fatal failure and scanning
                // continues. With capitals set, the key is the shared text passed through
                // inCapitals via a UTF-8 juce::String.
                auto addShared = [&] (const std::regex& call, bool capitals)
                {
                    for (std::sregex_iterator it (source.begin(), source.end(), call), end; it != end; ++it)
                    {
                        const auto name = (*it)[1].str();
                        const auto found = texts.find (name);

                        if (found == texts.end())
                            ADD_FAILURE() << "UiStrings::" << name << " in " << where << " is not a shared text";
                        else if (capitals)
                            keys.push_back ({ inCapitals (juce::String::fromUTF8 (found->second.c_str())).toStdString(),
                                              where + " (UiStrings::" + name + " in capitals)" });
                        else
                            keys.push_back ({ found->second, where + " (UiStrings::" + name + ")" });
                    }
                };

                addShared (sharedCall, false);
                addShared (capitalsCall, true);

                // Repeated uses are each pushed, so every occurrence is reported with its own
                // file.
                for (std::sregex_iterator it (source.begin(), source.end(), literalCall), end; it != end; ++it)
                    keys.push_back ({ joinedLiterals ((*it)[1].str()), where });

            }
        }

        return keys;
    }

    juce::LocalisedStrings languageFile (const char* data, int size)
    {
        // false makes keys case-sensitive, so a key must match the source text letter for letter.
        return juce::LocalisedStrings (juce::String::fromUTF8 (data, size), false);
    }

    struct LanguageFile
    {
        const char* name;
        juce::LocalisedStrings strings;
    };

    std::vector<LanguageFile> shippedLanguages()
    {
        std::vector<LanguageFile> files;
        // Each name must equal the language line inside its file, which the test of every
        // translated text checks.
        files.push_back ({ "French", languageFile (BinaryData::French_txt, BinaryData::French_txtSize) });
        files.push_back ({ "Portuguese", languageFile (BinaryData::Portuguese_txt, BinaryData::Portuguese_txtSize) });
        files.push_back ({ "Spanish", languageFile (BinaryData::Spanish_txt, BinaryData::Spanish_txtSize) });
        return files;
    }
}

TEST (Translations, SharedTextsAreReadFromTheirHeader)
{
    const auto texts = sharedTexts();
    // The lower bound catches a definition regex that silently matches only a few entries.
    EXPECT_GT (texts.size(), 300u);
    EXPECT_EQ (texts.at ("ok"), "OK");
    // Confirms that the \n escape is decoded and that the apostrophe survives unescaping.
    EXPECT_EQ (texts.at ("doNotUnplug"), "Please do not unplug your device's USB\nor POWER connection during this process.");
}

TEST (Translations, EveryTranslatedTextIsInEveryLanguage)
{
    const auto keys = translatedKeys();
    // Stops here, because with no keys the loops below would pass without checking anything.
    ASSERT_FALSE (keys.empty());

    for (const auto& language : shippedLanguages())
    {
        EXPECT_EQ (language.strings.getLanguageName(), language.name);
        const auto translated = language.strings.getMappings().getAllKeys();

        for (const auto& key : keys)
            EXPECT_TRUE (translated.contains (juce::String::fromUTF8 (key.text.c_str())))
                << language.name << " lacks \"" << key.text << "\" used in " << key.foundIn;
    }
}

TEST (Translations, TemplateListsEveryTranslatedText)
{
    const auto templateText = juce::String::fromUTF8 (BinaryData::TranslationTemplate_txt,
                                                      BinaryData::TranslationTemplate_txtSize);

    for (const auto& key : translatedKeys())
    {
        // Re-escapes the key as the template writes it, doing backslashes first so that the
        // backslashes added for quotes and control characters are not doubled: a"b followed by a
        // newline becomes "a\"b\n".
        const auto quoted = "\"" + juce::String::fromUTF8 (key.text.c_str())
                                       .replace ("\\", "\\\\").replace ("\"", "\\\"")
                                       .replace ("\n", "\\n").replace ("\r", "\\r").replace ("\t", "\\t") + "\"";
        EXPECT_TRUE (templateText.contains (quoted)) << "template lacks " << quoted;
    }
}

TEST (Translations, LanguageFilesTranslateOnlyKnownTexts)
{
    // A key that matches no shared text and no literal in the sources is a
    // typo that would never be looked up.
    std::set<juce::String> known;
    // Every shared text counts as known, even one that no scanned call uses.
    for (const auto& [name, text] : sharedTexts())
        known.insert (juce::String::fromUTF8 (text.c_str()));
    for (const auto& key : translatedKeys())
        known.insert (juce::String::fromUTF8 (key.text.c_str()));

    for (const auto& language : shippedLanguages())
        for (const auto& key : language.strings.getMappings().getAllKeys())
            EXPECT_TRUE (known.count (key) > 0) << language.name << " translates unknown text \"" << key << "\"";
}

// What callers join a translated piece by must survive its translation: the
// blanks and line breaks at its ends, the %1-style places that are filled
// in, and the quote marks around a name that follows. A piece that becomes
// closing punctuation ("!", "?", ".") may take the word before it directly.
namespace
{
    // The template's entries have no translation, which the framework's
    // reader drops: each line's first quoted text is read here, unescaped as
    // the framework unescapes it.
    juce::StringArray templateEntries()
    {
        // Lines not starting with a quote, such as the language header, are skipped.
        juce::StringArray entries;

        for (const auto& line : juce::StringArray::fromLines (juce::String::fromUTF8 (BinaryData::TranslationTemplate_txt,
                                                                                      BinaryData::TranslationTemplate_txtSize)))
        {
            if (! line.startsWithChar ('"'))
                continue;

            // Walks from just after the opening quote to the next unescaped quote, jumping two
            // places at a backslash; for "a\"b" it stops at index 5 and takes a\"b. Without a
            // closing quote, the rest of the line is taken.
            int close = 1;
            while (close < line.length() && line[close] != '"')
                close += line[close] == '\\' ? 2 : 1;

            entries.add (line.substring (1, close).replace ("\\\"", "\"").replace ("\\'", "'")
                             .replace ("\\t", "\t").replace ("\\r", "\r").replace ("\\n", "\n"));
        }

        return entries;
    }

    bool isEdgeSpace (juce::juce_wchar c)  { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // For " to %1\n" this returns " ", and trailingSpace returns "\n".
    juce::String leadingSpace (const juce::String& text)
    {
        int n = 0;
        while (n < text.length() && isEdgeSpace (text[n]))
            ++n;
        return text.substring (0, n);
    }

    juce::String trailingSpace (const juce::String& text)
    {
        int n = text.length();
        while (n > 0 && isEdgeSpace (text[n - 1]))
            --n;
        return text.substring (n);
    }

    // Collects each % followed by a digit as two characters and sorts them, so "%2 of %1" gives %1
    // %2 and a translation may reorder places but must keep their count. A place such as %10 is
    // read as %1.
    juce::StringArray placesToFill (const juce::String& text)
    {
        juce::StringArray places;
        for (int i = text.indexOfChar ('%'); i >= 0 && i + 1 < text.length(); i = text.indexOfChar (i + 1, '%'))
            if (juce::CharacterFunctions::isDigit (text[i + 1]))
                places.add (text.substring (i, i + 2));
        places.sort (false);
        return places;
    }

    // Counts lines that split into exactly one whitespace-separated token; blank lines count as
    // zero.
    int linesOfOneWord (const juce::String& text)
    {
        int count = 0;
        for (const auto& line : juce::StringArray::fromLines (text))
            if (juce::StringArray::fromTokens (line, false).size() == 1)
                ++count;
        return count;
    }
}

TEST (Translations, EveryLanguageTranslatesEveryEntryOfTheTemplateAndNoOther)
{
    const auto entries = templateEntries();
    // Guards against a template parse that reads only a few lines.
    ASSERT_GT (entries.size(), 400);

    for (const auto& language : shippedLanguages())
    {
        const auto& mappings = language.strings.getMappings();

        for (const auto& entry : entries)
            EXPECT_TRUE (mappings.containsKey (entry) && mappings[entry].isNotEmpty())
                << language.name << " does not translate \"" << entry << "\"";

        for (const auto& key : mappings.getAllKeys())
            EXPECT_TRUE (entries.contains (key)) << language.name << " translates \"" << key << "\", which the template lacks";
    }
}

TEST (Translations, EveryEntryKeepsWhatCallersJoinItBy)
{
    const auto entries = templateEntries();

    for (const auto& language : shippedLanguages())
    {
        const auto& mappings = language.strings.getMappings();

        for (const auto& english : entries)
        {
            if (! mappings.containsKey (english))
                continue;   // reported by the test above

            const auto translated = mappings[english];
            SCOPED_TRACE (juce::String (language.name) + ": \"" + english + "\" = \"" + translated + "\"");

            // The leading blank may be dropped only where the English starts with exactly one
            // space and the translation starts with punctuation, such as "!" attaching to the word
            // before it.
            const bool becomesPunctuation = leadingSpace (english) == " "
                                         && juce::String ("!?.,;:").containsChar (translated[0]);
            if (! becomesPunctuation)
                EXPECT_EQ (leadingSpace (translated), leadingSpace (english));
            // Trailing blanks and line breaks must match exactly, with no punctuation exception.
            EXPECT_EQ (trailingSpace (translated), trailingSpace (english));
            // Comparing the joined, sorted lists compares the places as a multiset.
            EXPECT_EQ (placesToFill (translated).joinIntoString (" "), placesToFill (english).joinIntoString (" "));
            // Only the number of double quotes is compared, not where they stand.
            EXPECT_EQ (translated.retainCharacters ("\"").length(), english.retainCharacters ("\"").length());
        }
    }
}

// The boxes wrap their texts by themselves; a hard line break of a
// translation is where the English breaks a sentence in two, and it must not
// strand a single word or number on a line of its own.
TEST (Translations, NoHardLineBreakLeavesAWordAlone)
{
    const auto entries = templateEntries();

    for (const auto& language : shippedLanguages())
        for (const auto& english : entries)
        {
            // A missing key yields an empty string, which has no line break and so is skipped.
            const auto translated = language.strings.getMappings()[english];
            if (! translated.containsChar ('\n'))
                continue;
            // The translation may not have more one-word lines than the English: "Unplug it\nand
            // wait." has none, so a translation whose second line is a single word fails.
            EXPECT_LE (linesOfOneWord (translated), linesOfOneWord (english))
                << language.name << ": \"" << translated << "\" leaves a word alone on a line";
        }
}
