/*
 * Runs the inhibitor command as a child through posix_spawnp. Its input is the read end of a pipe
 * whose write end this object keeps, and its output and errors go to /dev/null. start, isHeld and
 * stop share pid and inputPipe: pid 0 means no child, and reap clears it once the child has
 * exited. stop closes the pipe first so the child sees the end of its input. It then polls for the
 * exit and only after that sends SIGTERM.
 */
#include "platform/KeepAwake.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, handed unchanged to the child.
extern char** environ;

juce::StringArray KeepAwake::defaultCommand()
{
    // cat is the command held under the inhibitor: it copies its input until end of file, so the
    // inhibitor lasts while the pipe stays open.
    return { "systemd-inhibit", "--what=sleep:idle", "--who=" JUCE_APPLICATION_NAME_STRING,
             "--why=Keeps the connection to the amplifier", "--mode=block", "cat" };
}

KeepAwake::KeepAwake (juce::StringArray commandToRun) : command (std::move (commandToRun)) {}

KeepAwake::~KeepAwake() { stop(); }

bool KeepAwake::start()
{
    // An already running child counts as started; an empty command fails.
    if (pid != 0 || command.isEmpty())
        return pid != 0;

    int fds[2];
    // Both ends are close-on-exec so that other spawned programs do not inherit them. The dup2
    // onto the child's standard input gives it a copy without that flag.
    if (::pipe2 (fds, O_CLOEXEC) != 0)
        return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child gets nothing of ours but its input.
    posix_spawn_file_actions_addclosefrom_np (&actions, 3);

    // argv points into these strings, so args must outlive the spawn call.
    std::vector<std::string> args;
    for (const auto& a : command)
        args.push_back (a.toStdString());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    pid_t child = 0;
    // posix_spawnp searches PATH for argv[0] and returns an error number rather than setting
    // errno.
    const auto result = ::posix_spawnp (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    ::close (fds[0]);

    // The read end was closed above in every case, so only the child holds it, and closing
    // inputPipe later gives the child end of file.
    if (result != 0)
    {
        ::close (fds[1]);
        return false;
    }

    pid = (int) child;
    inputPipe = fds[1];
    return true;
}

bool KeepAwake::reap (bool wait)
{
    if (pid == 0)
        return true;

    int status = 0;
    const auto r = ::waitpid ((pid_t) pid, &status, wait ? 0 : WNOHANG);

    // ECHILD means there is no such child left to wait for; it counts as gone.
    if (r == (pid_t) pid || (r < 0 && errno == ECHILD))
    {
        pid = 0;
        return true;
    }
    return false;
}

bool KeepAwake::isHeld()
{
    // A child that has exited is reaped here and pid cleared, so a later start can run a new one.
    return pid != 0 && ! reap (false);
}

void KeepAwake::stop()
{
    if (inputPipe >= 0)
    {
        ::close (inputPipe);
        inputPipe = -1;
    }

    if (pid == 0)
        return;

    // The inhibitor ends on the closed input; give it a second, then end it
    // by its own process id.
    for (int i = 0; i < 100; ++i)
    {
        if (reap (false))
            return;
        juce::Thread::sleep (10);
    }

    ::kill ((pid_t) pid, SIGTERM);
    // A blocking wait after SIGTERM, so the ended child leaves no zombie.
    reap (true);
}
