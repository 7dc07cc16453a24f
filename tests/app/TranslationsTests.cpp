#include <gtest/gtest.h>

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
        static const std::regex literal (R"re("((?:[^"\\]|\\.)*)")re");
        std::string joined;

        for (std::sregex_iterator it (text.begin(), text.end(), literal), end; it != end; ++it)
            joined += unescape ((*it)[1].str());

        return joined;
    }

    // Name -> text of every shared text.
    std::map<std::string, std::string> sharedTexts()
    {
        const auto header = sourceRoot.getChildFile ("base/UiStrings.h").loadFileAsString().toStdString();
        static const std::regex definition (R"(inline const juce::String (\w+) \{([^;]*)\};)");
        std::map<std::string, std::string> texts;

        for (std::sregex_iterator it (header.begin(), header.end(), definition), end; it != end; ++it)
            texts[(*it)[1].str()] = joinedLiterals ((*it)[2].str());

        return texts;
    }

    struct Key
    {
        std::string text;
        std::string foundIn;
    };

    std::vector<Key> translatedKeys()
    {
        const auto texts = sharedTexts();
        static const std::regex sharedCall (R"((?:TRANS|translate)\s*\(\s*UiStrings::(\w+)\s*\))");
        static const std::regex literalCall (R"re((?:TRANS|translate)\s*\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
        std::vector<Key> keys;

        for (const char* folder : { "app", "device", "platform", "editor", "cabsim", "patches", "support" })
        {
            const auto dir = sourceRoot.getChildFile (folder);

            if (! dir.isDirectory())
                continue;

            for (const auto& file : dir.findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
            {
                const auto source = file.loadFileAsString().toStdString();
                const auto where = file.getRelativePathFrom (sourceRoot).toStdString();

                for (std::sregex_iterator it (source.begin(), source.end(), sharedCall), end; it != end; ++it)
                {
                    const auto name = (*it)[1].str();
                    const auto found = texts.find (name);

                    if (found == texts.end())
                        ADD_FAILURE() << "UiStrings::" << name << " in " << where << " is not a shared text";
                    else
                        keys.push_back ({ found->second, where + " (UiStrings::" + name + ")" });
                }

                for (std::sregex_iterator it (source.begin(), source.end(), literalCall), end; it != end; ++it)
                    keys.push_back ({ joinedLiterals ((*it)[1].str()), where });
            }
        }

        return keys;
    }

    juce::LocalisedStrings languageFile (const char* data, int size)
    {
        return juce::LocalisedStrings (juce::String::fromUTF8 (data, size), false);
    }
}

TEST (Translations, SharedTextsAreReadFromTheirHeader)
{
    const auto texts = sharedTexts();
    EXPECT_GT (texts.size(), 300u);
    EXPECT_EQ (texts.at ("ok"), "OK");
    EXPECT_EQ (texts.at ("doNotUnplug"), "Please do not unplug your device's USB\nor POWER connection during this process.");
}

TEST (Translations, EveryTranslatedTextIsInEveryLanguage)
{
    const auto keys = translatedKeys();
    ASSERT_FALSE (keys.empty());

    const std::pair<const char*, juce::LocalisedStrings> languages[] = {
        { "French", languageFile (BinaryData::French_txt, BinaryData::French_txtSize) },
        { "Portuguese", languageFile (BinaryData::Portuguese_txt, BinaryData::Portuguese_txtSize) },
        { "Spanish", languageFile (BinaryData::Spanish_txt, BinaryData::Spanish_txtSize) },
    };

    for (const auto& [name, strings] : languages)
    {
        EXPECT_EQ (strings.getLanguageName(), name);
        const auto translated = strings.getMappings().getAllKeys();

        for (const auto& key : keys)
            EXPECT_TRUE (translated.contains (juce::String::fromUTF8 (key.text.c_str())))
                << name << " lacks \"" << key.text << "\" used in " << key.foundIn;
    }
}

TEST (Translations, TemplateListsEveryTranslatedText)
{
    const auto templateText = juce::String::fromUTF8 (BinaryData::TranslationTemplate_txt,
                                                      BinaryData::TranslationTemplate_txtSize);

    for (const auto& key : translatedKeys())
    {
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
    for (const auto& [name, text] : sharedTexts())
        known.insert (juce::String::fromUTF8 (text.c_str()));
    for (const auto& key : translatedKeys())
        known.insert (juce::String::fromUTF8 (key.text.c_str()));

    for (const auto& [name, data, size] : { std::tuple { "French", BinaryData::French_txt, BinaryData::French_txtSize },
                                            std::tuple { "Portuguese", BinaryData::Portuguese_txt, BinaryData::Portuguese_txtSize },
                                            std::tuple { "Spanish", BinaryData::Spanish_txt, BinaryData::Spanish_txtSize } })
    {
        const auto strings = languageFile (data, size);

        for (const auto& key : strings.getMappings().getAllKeys())
            EXPECT_TRUE (known.count (key) > 0) << name << " translates unknown text \"" << key << "\"";
    }
}
