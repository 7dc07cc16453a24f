#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class AmpConnection;
class ModelDetectionMemory;

// Asks the user which model is connected when the device reports a range id
// missing from the device-model table: a modal warning offers the product's
// models in a drop-down list. The pick is written into the system
// values as the range id and identifies the model, as if the device had
// reported it. The window itself is never shown; it owns the alert that is.
//
// It listens to the connection: when the connection announces that its
// device went, the alert closes (linkLost). Whoever waits for the window may
// call linkLost too, as the link thread does when it sees the loss first.
// A window that outlived the connection (the program shutting down while it
// is open) leaves the deleted connection alone, its registration included.
class ModelDetectionWindow : public juce::Component,
                             public juce::ChangeListener,
                             public juce::ComboBox::Listener
{
public:
    // Message thread. Builds the alert. While detached is set, the window no
    // longer touches the connection (its caller has given up on it).
    explicit ModelDetectionWindow (AmpConnection& connection, const std::atomic<bool>* detached = nullptr);
    ~ModelDetectionWindow() override;

    // Shows the alert modally until its button, a loss of the link or close
    // ends it, then applies the pick (range 0 when there was none) unless the
    // window was closed or detached. Returns the range picked, 0 for none.
    int runAndApply();

    // Closes the alert without applying anything.
    void close();

    // Called when the link went: the alert closes and its choice is still
    // applied (identifying against a lost device then fails).
    void linkLost();

    // A message of the connection that says its device went (the product it
    // was opened for is no longer the connection's): linkLost. Any other
    // announcement leaves the window open.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Takes the range id of the picked item.
    void comboBoxChanged (juce::ComboBox* box) override;

    int getChosenRange() const noexcept { return chosenRange; }
    juce::AlertWindow& getAlert() noexcept { return *alert; }
    juce::ComboBox& getModelBox() noexcept { return modelBox; }

private:
    AmpConnection& connection;
    const std::weak_ptr<AmpConnection*> connectionLifetime;
    const std::atomic<bool>* const detached;
    const int productId;
    int chosenRange = 0;
    bool closedByCaller = false;
    std::unique_ptr<juce::AlertWindow> alert;
    juce::ComboBox modelBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelDetectionWindow)
};

// Called on the connection's HID thread for a range the table does not know.
// A model picked earlier in this run for the same product is applied at once,
// without asking. Otherwise the window runs on the message thread while this
// thread waits and watches the link, closing the window when the link is
// lost; an actual pick is remembered for the product. Gives up, closing the
// window without applying anything, when the calling thread is asked to
// exit. Called on the message thread, it runs the window directly.
//
// The waiting thread is the one that would read the device, so no failed
// read can tell it the device went; deviceStillPresent (when given) is asked
// every searchIntervalMs while it waits, and takes the link down itself when
// the device is gone (the transport's look at the system's device list).
void showModelDetectionWindow (AmpConnection& connection, std::shared_ptr<ModelDetectionMemory> memory,
                               std::function<bool()> deviceStillPresent = {});

// The hook for the connection: showModelDetectionWindow with a memory of the
// picks that lives as long as the hook.
std::function<void (AmpConnection&)> makeModelDetectionHook (std::function<bool()> deviceStillPresent = {});
