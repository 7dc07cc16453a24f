/*
 * Keeps one lazily built WindowManager behind an atomic pointer and a lock. getInstance reads the
 * pointer without the lock, then again under it, so only one thread builds the instance. The
 * creating flag turns a call that re-enters from construction into null instead of a second
 * instance. deleteInstance and the destructor both clear the pointer, so either route lets the
 * next getInstance build afresh.
 */
#include "cabsim/WindowManager.h"

#include <atomic>

namespace
{
std::atomic<WindowManager*> instance { nullptr };
juce::CriticalSection instanceLock;
bool creating = false;   // guarded by instanceLock
WindowManager* (*factory)() = nullptr;
}

WindowManager* WindowManager::getInstance()
{
    if (auto* existing = instance.load())
        return existing;

    const juce::ScopedLock sl (instanceLock);

    // Another thread may have finished building between the first load and taking the lock.
    if (auto* existing = instance.load())
        return existing;

    // The constructor (or something it calls) has come back here.
    if (creating)
        return nullptr;

    creating = true;
    auto* made = factory != nullptr ? factory() : new WindowManager();
    // Published before creating is cleared, all under the lock.
    instance = made;
    creating = false;
    return made;
}

void WindowManager::deleteInstance()
{
    WindowManager* old = nullptr;

    {
        const juce::ScopedLock sl (instanceLock);
        // The pointer is cleared under the lock; the object is deleted after the lock is released.
        old = instance.exchange (nullptr);
    }

    delete old;
}

void WindowManager::setFactoryForTesting (Factory newFactory)
{
    const juce::ScopedLock sl (instanceLock);
    factory = newFactory;
}

WindowManager::WindowManager() = default;

WindowManager::~WindowManager()
{
    deleteWindows();

    auto* self = this;
    // Clears the pointer only if it still names this object; after deleteInstance it is already
    // null.
    instance.compare_exchange_strong (self, nullptr);
}

void WindowManager::deleteWindows()
{
    cabWindowChannel1.reset();
    cabWindowChannel2.reset();
    micWindowChannel1.reset();
    micWindowChannel2.reset();
}

void WindowManager::setWindowsEnabled (bool enabled)
{
    for (auto* window : { cabWindowChannel1.get(), cabWindowChannel2.get(),
                          micWindowChannel1.get(), micWindowChannel2.get() })
    {
        if (window != nullptr)
        {
            window->setEnabled (enabled);
            // A disabled window also stops taking mouse clicks, for itself and its children.
            window->setInterceptsMouseClicks (enabled, enabled);
        }
    }
}
