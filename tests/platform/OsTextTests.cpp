#include "platform/FolderEntries.h"
#include "platform/OsText.h"
#include "platform/RegularFile.h"
#include "base/WriteLog.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    juce::String chars (std::initializer_list<juce::juce_wchar> list)
    {
        juce::String text;
        for (auto c : list)
            text += juce::String::charToString (c);
        return text;
    }
}

// Bytes from outside become text that says which bytes they were: valid
// UTF-8 as it is, each other byte a mark of its own, given back whole to the
// system, drawn as U+FFFD and written to the log as \xNN.
TEST (OsText, EveryByteStringComesBackAsItsBytes)
{
    const juce::String replacement = juce::String::charToString (0xfffd);
    struct Case { const char* what; std::string bytes; juce::String text, shown, logged; };
    const std::vector<Case> cases {
        { "ASCII",                  "/a/Lead.tarnw",            "/a/Lead.tarnw", "/a/Lead.tarnw", "/a/Lead.tarnw" },
        { "UTF-8",                  "Cr\xc3\xa8me \xe2\x80\x9c" "x" "\xe2\x80\x9d",
                                    juce::CharPointer_UTF8 ("Cr\xc3\xa8me \xe2\x80\x9cx\xe2\x80\x9d"),
                                    juce::CharPointer_UTF8 ("Cr\xc3\xa8me \xe2\x80\x9cx\xe2\x80\x9d"),
                                    juce::CharPointer_UTF8 ("Cr\xc3\xa8me \xe2\x80\x9cx\xe2\x80\x9d") },
        { "a Latin-1 byte",         "only\xff" "bad.tarnw",     "only" + chars ({ 0xdcff }) + "bad.tarnw",
                                    "only" + replacement + "bad.tarnw", "only\\xffbad.tarnw" },
        { "Latin-1 e acute",        "caf\xe9",                  "caf" + chars ({ 0xdce9 }), "caf" + replacement, "caf\\xe9" },
        { "an overlong slash",      "a\xc0\xaf" "b",            "a" + chars ({ 0xdcc0, 0xdcaf }) + "b",
                                    "a" + replacement + replacement + "b", "a\\xc0\\xafb" },
        { "an encoded surrogate",   "\xed\xb3\xbf",             chars ({ 0xdced, 0xdcb3, 0xdcbf }),
                                    replacement + replacement + replacement, "\\xed\\xb3\\xbf" },
        { "a cut sequence at the end", "x\xe2\x80",             "x" + chars ({ 0xdce2, 0xdc80 }), "x" + replacement + replacement, "x\\xe2\\x80" },
        { "beyond U+10FFFF",        "\xf4\x90\x80\x80",         chars ({ 0xdcf4, 0xdc90, 0xdc80, 0xdc80 }),
                                    replacement + replacement + replacement + replacement, "\\xf4\\x90\\x80\\x80" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto text = OsText::fromBytes (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (text, c.text);
        EXPECT_EQ (OsText::fromBytes (c.bytes.c_str()), c.text);
        EXPECT_EQ (OsText::bytesOf (text), c.bytes);
        EXPECT_EQ (OsText::shown (text), c.shown);
        EXPECT_EQ (logSafeText (text), c.logged);
    }
}

// What the framework makes of a library's UTF-8 message (each byte a
// character) is read as those bytes.
TEST (OsText, AMessageReadOneByteACharacterIsReadAsUtf8)
{
    const auto misread = chars ({ 'E', 'r', 'r', 'o', 'r', ' ', 0xe2, 0x80, 0x9c }) + "community.example.com"
                         + chars ({ 0xe2, 0x80, 0x9d });
    EXPECT_EQ (OsText::fromMisreadBytes (misread),
               juce::String (juce::CharPointer_UTF8 ("Error \xe2\x80\x9c" "community.example.com\xe2\x80\x9d")));
    EXPECT_EQ (OsText::fromMisreadBytes ("plain"), "plain");

    // A text already read right (a character beyond one byte) stays.
    const juce::String right = juce::CharPointer_UTF8 ("\xe2\x80\x9cx\xe2\x80\x9d");
    EXPECT_EQ (OsText::fromMisreadBytes (right), right);
}

// A file whose name is not UTF-8 is listed under its marked name and read by
// its real one.
TEST (OsText, AFileNamedInLatin1IsListedAndRead)
{
    TemporaryFolder temp;
    const std::string name = "only\xff" "bad.tarnw";
    const auto folderBytes = OsText::bytesOf (temp.root.getFullPathName());
    const auto pathBytes = folderBytes + "/" + name;
    const int fd = ::open (pathBytes.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::write (fd, "<Sound/>", 8), 8);
    ::close (fd);

    const auto entries = FolderEntries::read (temp.root, false);
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].name, OsText::fromBytes (name.c_str()));
    EXPECT_FALSE (entries[0].isDirectory);
    EXPECT_EQ (entries[0].size, 8);

    juce::MemoryBlock bytes;
    EXPECT_EQ (RegularFile::read (temp.root.getChildFile (entries[0].name), 1000, bytes), RegularFile::Status::ok);
    EXPECT_EQ (bytes.toString(), "<Sound/>");
}
