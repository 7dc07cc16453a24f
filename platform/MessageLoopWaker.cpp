/*
 * Keeps a non-blocking pipe whose read end the framework's Linux event loop watches. wake writes
 * one byte, and the registered callback drains the pipe, giving the loop one dispatched event.
 */
#include "platform/MessageLoopWaker.h"

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <unistd.h>

MessageLoopWaker::MessageLoopWaker()
{
    if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        fds[0] = fds[1] = -1;
        return;
    }

    juce::LinuxEventLoop::registerFdCallback (fds[0], [] (int fd)
    {
        char bytes[16];
        // Reads until the pipe is empty (read fails with EAGAIN), so many wakes collapse into one
        // callback.
        while (::read (fd, bytes, sizeof (bytes)) > 0) {}
    });
}

MessageLoopWaker::~MessageLoopWaker()
{
    if (fds[0] < 0)
        return;

    juce::LinuxEventLoop::unregisterFdCallback (fds[0]);
    ::close (fds[0]);
    ::close (fds[1]);
}

void MessageLoopWaker::wake()
{
    if (fds[1] < 0)
        return;

    const char byte = 'w';
    // A full pipe makes this write fail; the bytes already waiting wake the loop anyway.
    [[maybe_unused]] const auto written = ::write (fds[1], &byte, 1);
}
