// Starts a program and prints how long it took, in milliseconds, until the
// X server mapped the program's first window: the moment the user first sees
// anything of it. bench/start_time.sh runs it for the application and for the
// empty window in turn.
//
//   pellmarch_first_window [--linger-ms N] [--timeout-ms N] PROGRAM [ARGUMENTS...]
//
// The clock starts just before the program is executed and stops when the
// server reports the map of a top-level window (the root window's
// substructure, so override-redirect windows such as a splash count too)
// whose _NET_WM_PID names the program; a window without that property counts
// as well, the display being the benchmark's own. After --linger-ms (default
// 0) the program is asked to quit (SIGTERM) and, when it has not ended
// within 10 s, killed; the watcher returns once it has ended, so the next
// start finds the machine as this one left it. The program's own output
// goes to the watcher's standard error.
// Exit status: 0 with the time printed, 1 when no window was mapped within
// --timeout-ms (default 30000) or the program ended first, 2 on misuse.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    double nowMs()
    {
        timespec t {};
        clock_gettime (CLOCK_MONOTONIC, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    // The process id the window's owner wrote on it, or 0 when there is none.
    long windowPid (Display* display, Window window)
    {
        const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", True);
        if (pidAtom == None)
            return 0;

        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = 0;

        if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                &count, &after, &data) == Success
            && data != nullptr && format == 32 && count == 1)
            pid = *reinterpret_cast<long*> (data);

        if (data != nullptr)
            XFree (data);
        return pid;
    }

    // A window that closes while it is asked about is no error of ours.
    int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

    bool hasEnded (pid_t child, int& status)
    {
        return waitpid (child, &status, WNOHANG) == child;
    }

    void stopProgram (pid_t child)
    {
        int status = 0;
        if (hasEnded (child, status))
            return;

        kill (child, SIGTERM);
        for (const double until = nowMs() + 10000.0; nowMs() < until;)
        {
            if (hasEnded (child, status))
                return;
            usleep (5000);
        }

        std::fprintf (stderr, "the program did not end within 10 s of SIGTERM; killed\n");
        kill (child, SIGKILL);
        waitpid (child, &status, 0);
    }

    int usage()
    {
        std::fprintf (stderr, "usage: pellmarch_first_window [--linger-ms N] [--timeout-ms N] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
}

int main (int argc, char* argv[])
{
    int lingerMs = 0, timeoutMs = 30000, first = 1;

    for (; first + 1 < argc; first += 2)
    {
        if (std::strcmp (argv[first], "--linger-ms") == 0)
            lingerMs = std::atoi (argv[first + 1]);
        else if (std::strcmp (argv[first], "--timeout-ms") == 0)
            timeoutMs = std::atoi (argv[first + 1]);
        else
            break;
    }

    if (first >= argc || argv[first][0] == '-')
        return usage();

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "cannot open the X display\n");
        return 2;
    }

    XSetErrorHandler (ignoreXErrors);
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    XSync (display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror ("fork");
        return 2;
    }

    if (child == 0)
    {
        close (ConnectionNumber (display));
        // Standard output carries the time alone: the program's own output goes to standard error.
        dup2 (STDERR_FILENO, STDOUT_FILENO);
        execv (argv[first], argv + first);
        std::perror (argv[first]);
        _exit (127);
    }

    double mappedAt = -1.0;
    int status = 0;
    bool ended = false;

    while (mappedAt < 0.0 && ! ended && nowMs() - start < timeoutMs)
    {
        while (XPending (display) > 0 && mappedAt < 0.0)
        {
            XEvent event {};
            XNextEvent (display, &event);
            if (event.type != MapNotify)
                continue;

            const auto pid = windowPid (display, event.xmap.window);
            if (pid == 0 || pid == (long) child)
                mappedAt = nowMs();
        }

        if (mappedAt >= 0.0)
            break;

        ended = hasEnded (child, status);

        pollfd fd { ConnectionNumber (display), POLLIN, 0 };
        poll (&fd, 1, 5);
    }

    if (mappedAt < 0.0)
    {
        std::fprintf (stderr, ended ? "the program ended before it mapped a window\n"
                                    : "no window mapped within %d ms\n", timeoutMs);
        if (! ended)
            stopProgram (child);
        XCloseDisplay (display);
        return 1;
    }

    std::printf ("%.1f\n", mappedAt - start);
    std::fflush (stdout);

    if (lingerMs > 0)
        usleep ((useconds_t) lingerMs * 1000u);

    stopProgram (child);
    XCloseDisplay (display);
    return 0;
}
