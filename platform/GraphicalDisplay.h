#pragma once

// Whether the X display named by the environment can be opened. The program
// cannot show a window without one, and the framework stops hard when its
// first window fails, so the entry point asks first and explains instead.
// Tries for up to two seconds before it answers no. Any thread; opens and
// closes a connection of its own.
namespace GraphicalDisplay
{
    bool isReachable();
}
