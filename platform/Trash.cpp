/*
 * Moves a file into the trash under a data home: the file goes into Trash/files and a record with
 * its escaped original path and deletion time goes into Trash/info under the same name plus
 * ".trashinfo". moveToTrash tries names numbered from 1, reserving each by creating its record
 * exclusively and skipping one whose file is already there. It then writes the record and renames
 * the file; across file systems it copies the bytes and removes the source instead. After any
 * failure the record, and any copy, is removed again, and the Outcome carries the error with an
 * empty file.
 */
#include "platform/Trash.h"
#include "platform/OsText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Gives up on a name after this many numbered tries: a trash that full of
    // one name is not worth searching further.
    constexpr int maxNumberedNames = 10000;

    // The path as the system is to be handed it: the real bytes of a name
    // that is not UTF-8 (OsText).
    std::string pathBytes (const juce::File& file)
    {
        return OsText::bytesOf (file.getFullPathName());
    }

    juce::Result failure (const juce::String& what)
    {
        // errno is read here, so this must run before any other call can change it.
        return juce::Result::fail (what + ": " + OsText::fromBytes (std::strerror (errno)));
    }

    bool makePrivateFolder (const juce::File& folder)
    {
        if (folder.isDirectory())
            return true;
        // Only the last level is made by mkdir with mode 0700; one that another process made
        // meanwhile (EEXIST) counts as made.
        if (! folder.getParentDirectory().createDirectory())
            return false;
        return ::mkdir (pathBytes (folder).c_str(), 0700) == 0 || errno == EEXIST;
    }

    // "Lead.tarnw" for 1, "Lead.2.tarnw" for 2, and so on.
    juce::String candidateName (const juce::File& file, int number)
    {
        if (number == 1)
            return file.getFileName();
        // For number 3, "Lead.tarnw" becomes "Lead" + "." + "3" + ".tarnw" = "Lead.3.tarnw"; a
        // name without an extension becomes "Lead.3".
        return file.getFileNameWithoutExtension() + "." + juce::String (number) + file.getFileExtension();
    }

    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto n = ::write (fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= (size_t) n;
        }
        return true;
    }

    // For a file on another file system: a byte copy that never overwrites.
    juce::Result copyRegularFile (const juce::File& from, const juce::File& to)
    {
        // O_NONBLOCK keeps a named pipe at this name from holding the open up; fstat then turns
        // away anything not regular.
        const int in = ::open (pathBytes (from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (in < 0)
            return failure ("cannot open " + from.getFullPathName());

        struct stat info {};
        if (::fstat (in, &info) != 0 || ! S_ISREG (info.st_mode))
        {
            ::close (in);
            return juce::Result::fail ("not a regular file: " + from.getFullPathName());
        }

        // O_EXCL makes the copy fail rather than replace a file already at the target; the
        // source's permission bits are passed on.
        const int out = ::open (pathBytes (to).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                info.st_mode & 07777);
        if (out < 0)
        {
            ::close (in);
            return failure ("cannot create " + to.getFullPathName());
        }

        char buffer[65536];
        bool ok = true;
        for (;;)
        {
            const auto n = ::read (in, buffer, sizeof (buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            if (! writeAll (out, buffer, (size_t) n)) { ok = false; break; }
        }

        // ok keeps the first failure of any step; the close of the copy is checked because a write
        // error may show only there.
        ok = ::fsync (out) == 0 && ok;
        ::close (in);
        ok = ::close (out) == 0 && ok;

        if (! ok)
        {
            ::unlink (pathBytes (to).c_str());
            return juce::Result::fail ("copy into the trash failed: " + to.getFullPathName());
        }
        return juce::Result::ok();
    }
}

juce::File Trash::defaultDataHome()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);
    return juce::File ("~/.local/share");
}

juce::String Trash::escapePath (const juce::String& absolutePath)
{
    static const char* const hex = "0123456789ABCDEF";
    const auto utf8 = OsText::bytesOf (absolutePath);
    juce::String out;
    out.preallocateBytes (utf8.size() * 3);

    for (const unsigned char c : utf8)
    {
        // A byte outside letters, digits and these marks becomes %XX in upper-case hex: a space
        // (0x20) gives "%20".
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                       || std::strchr ("-_.!~*'()/", c) != nullptr;
        // strchr also finds a zero byte (the string's terminator), so it has to be turned away
        // here.
        if (keep && c != 0)
        {
            out << (char) c;
        }
        else
        {
            out << '%' << hex[c >> 4] << hex[c & 15];
        }
    }
    return out;
}

juce::String Trash::recordText (const juce::String& absolutePath, juce::Time when)
{
    return "[Trash Info]\nPath=" + escapePath (absolutePath) + "\nDeletionDate="
         + when.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

Trash::Outcome Trash::moveToTrash (const juce::File& file, const juce::File& dataHome, juce::Time when)
{
    const auto source = file.getFullPathName();
    const auto sourceBytes = pathBytes (file);
    struct stat sourceInfo {};
    // lstat does not follow a symbolic link, so a link whose target is gone can still be trashed.
    if (::lstat (sourceBytes.c_str(), &sourceInfo) != 0)
        return { failure ("cannot trash " + source), {} };

    const auto trash = dataHome.getChildFile ("Trash");
    const auto files = trash.getChildFile ("files");
    const auto info = trash.getChildFile ("info");

    if (! makePrivateFolder (trash) || ! makePrivateFolder (files) || ! makePrivateFolder (info))
        return { failure ("cannot make the trash folders in " + trash.getFullPathName()), {} };

    for (int number = 1; number <= maxNumberedNames; ++number)
    {
        const auto name = candidateName (file, number);
        const auto record = info.getChildFile (name + ".trashinfo");
        const auto target = files.getChildFile (name);

        // The record is created first and exclusively: it reserves the name
        // against another program trashing a file of the same name now.
        const int fd = ::open (pathBytes (record).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
        {
            // An existing record means another file already took this name: the next number is
            // tried.
            if (errno == EEXIST)
                continue;
            return { failure ("cannot write " + record.getFullPathName()), {} };
        }

        struct stat targetInfo {};
        // A name taken in files counts as taken even without a record, so the reservation is
        // undone.
        if (::lstat (pathBytes (target).c_str(), &targetInfo) == 0)
        {
            // A file without its record: the name is taken all the same.
            ::close (fd);
            ::unlink (pathBytes (record).c_str());
            continue;
        }

        const auto text = recordText (source, when).toStdString();
        const bool written = writeAll (fd, text.data(), text.size());
        const bool closed = ::close (fd) == 0;

        auto moved = juce::Result::ok();
        if (! written || ! closed)
            moved = failure ("cannot write " + record.getFullPathName());
        else if (::rename (sourceBytes.c_str(), pathBytes (target).c_str()) != 0)
        {
            // EXDEV means the trash is on another file system, where rename cannot move the file.
            if (errno != EXDEV)
                moved = failure ("cannot move " + source + " into the trash");
            else if (moved = copyRegularFile (file, target); moved.wasOk() && ::unlink (sourceBytes.c_str()) != 0)
            {
                moved = failure ("cannot remove " + source);
                ::unlink (pathBytes (target).c_str());
            }
        }

        // The record is removed so that the reserved name is free again.
        if (moved.failed())
        {
            ::unlink (pathBytes (record).c_str());
            return { moved, {} };
        }
        return { juce::Result::ok(), target };
    }

    // Reached only after every name from 1 to maxNumberedNames was taken.
    return { juce::Result::fail ("no free name in the trash for " + file.getFileName()), {} };
}
