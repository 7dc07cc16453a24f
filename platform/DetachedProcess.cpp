/*
 * Spawns a program with posix_spawn. The child first gets its standard streams redirected and
 * every other descriptor closed, and it starts in a new session.
 */
#include "platform/DetachedProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace DetachedProcess
{
int start (const juce::StringArray& arguments)
{
    // No arguments means no program, reported as 0 like a failed start.
    if (arguments.isEmpty())
        return 0;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Every descriptor from 3 up is closed in the child only.
    posix_spawn_file_actions_addclosefrom_np (&actions, 3);

    // Its own session: closing our terminal or our process group does not
    // take it along.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    // The strings stay in args so that the pointers in argv remain valid until posix_spawn
    // returns.
    std::vector<std::string> args;
    for (const auto& a : arguments)
        args.push_back (a.toStdString());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    pid_t child = 0;
    // posix_spawn takes argv[0] as the program's path and does not search PATH.
    const auto result = ::posix_spawn (&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);

    return result == 0 ? (int) child : 0;
}
} // namespace DetachedProcess
