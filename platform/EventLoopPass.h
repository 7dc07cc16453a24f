#pragma once

// One pass of the message loop that is safe to run inside another pass.
//
// The framework's Linux loop (7.0.5) keeps the callbacks of one pass in a
// single shared list and clears and refills it at every pass. A callback
// that runs a nested loop (a modal window) therefore rewrites the list the
// outer pass is still walking: when the outer pass had two sources ready
// (say a posted message and the display), it goes on into freed or stale
// entries once the nested loop ends and crashes. This pass waits on the
// same sources but dispatches each ready one by its own handle, so a pass
// nested anywhere leaves every other pass's list alone.
//
// Message thread only.
namespace EventLoopPass
{
    // Waits up to timeoutMs (0: no wait) for a source to be ready and
    // dispatches every ready one once. Returns true when something was.
    bool dispatchReady (int timeoutMs);
}
