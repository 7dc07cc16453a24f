#include "widgets/DeviceInputGuard.h"

#include "base/WriteLog.h"
#include "widgets/DeviceBindings.h"

namespace
{
    juce::MouseInputSource mainMouse()
    {
        return juce::Desktop::getInstance().getMainMouseSource();
    }
}

DeviceInputGuard::DeviceInputGuard (AmpConnection& connectionToWatch, bool isTraced)
    : connection (connectionToWatch),
      traced (isTraced),
      seen (markNow())
{
    JUCE_ASSERT_MESSAGE_THREAD
    connection.addChangeListener (this);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

DeviceInputGuard::~DeviceInputGuard()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    connection.removeChangeListener (this);
}

DeviceInputGuard::DeviceMark DeviceInputGuard::markNow() const noexcept
{
    return { connection.watchLink(), connection.getModelRecord() };
}

bool DeviceInputGuard::went (const DeviceMark& mark) const noexcept
{
    // Several changes may arrive as one message: a loss followed by the same
    // model identified again shows only in the link.
    return mark.link.lost() || connection.getModelRecord() != mark.model;
}

void DeviceInputGuard::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! went (seen))
        return;

    seen = markNow();

    if (juce::PopupMenu::dismissAllActiveMenus() && traced)
        writeLog ("Device Input", "The device went while a menu was open; the menu closes, choosing nothing");
}

void DeviceInputGuard::notePress()
{
    // The global listener hears of a press after the pressed control has
    // handled it; an edit the control makes on the press itself comes first
    // and notes the press here, with the device of that moment.
    const auto source = mainMouse();
    if (source.isDragging() && (! press.has_value() || press->downAt != source.getLastMouseDownTime()))
        press = Press { source.getLastMouseDownTime(), markNow() };
}

void DeviceInputGuard::mouseDown (const juce::MouseEvent&)
{
    notePress();
}

void DeviceInputGuard::mouseUp (const juce::MouseEvent&)
{
    // The control released has handled its release by now.
    endPress();
}

void DeviceInputGuard::endPress()
{
    if (! press.has_value())
        return;

    const bool dropped = press->dropped;
    press.reset();

    // The controls the press moved show the device's values again: what
    // they showed went nowhere.
    if (dropped)
        DeviceBindings::showAllBound();
}

bool DeviceInputGuard::mayEdit()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return true;

    notePress();

    if (! press.has_value() || ! went (press->device))
        return true;

    if (! press->dropped && traced)
        writeLog ("Device Input", "An edit of a press begun for a device that went is not sent");
    press->dropped = true;

    // Released already: this is the release being handled (a control that
    // acts on it). Should the release not reach the global listener (its
    // control deleted meanwhile), the press ends once it has been handled.
    if (! mainMouse().isDragging())
        juce::MessageManager::callAsync ([this, alive = std::weak_ptr<bool> (alive)]
        {
            if (! alive.expired() && ! mainMouse().isDragging())
                endPress();
        });

    return false;
}
