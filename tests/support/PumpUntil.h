#pragma once

#include <functional>

// Runs the message loop in short slices until the condition holds or the
// limit passes; returns whether the condition held.
bool pumpUntil (const std::function<bool()>& condition, int limitMs = 10000);
