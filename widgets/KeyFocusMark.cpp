#include "widgets/KeyFocusMark.h"

namespace
{
    class KeyFocusFollower : private juce::FocusChangeListener
    {
    public:
        KeyFocusFollower()   { juce::Desktop::getInstance().addFocusChangeListener (this); }
        ~KeyFocusFollower() override  { juce::Desktop::getInstance().removeFocusChangeListener (this); }

        juce::Component::SafePointer<juce::Component> marked;

    private:
        // The control that took the keys last, and whether from the keys.
        juce::Component::SafePointer<juce::Component> lastFocused;
        bool lastByKeys = false;

        void globalFocusChanged (juce::Component* focused) override
        {
            if (auto* before = marked.getComponent())
                before->repaint();

            // A control that gets the keys back (its window comes to the
            // front again after a menu or a box) keeps the way it took
            // them. Otherwise: the framework hands a clicked control the
            // focus while it works the press, whose button is then down in
            // the modifiers it keeps (the display's own state may be past
            // the release).
            if (focused != nullptr && focused != lastFocused.getComponent())
            {
                lastFocused = focused;
                lastByKeys = ! juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown();
            }

            marked = focused != nullptr && lastByKeys && focused == lastFocused.getComponent() ? focused : nullptr;

            // A button the look-and-feel does not draw (an icon, a picture)
            // is marked by the look-and-feel's outline laid over it.
            outline.reset();
            if (auto* now = marked.getComponent())
            {
                now->repaint();
                if (drawsNoMarkOfItsOwn (*now))
                    if ((outline = now->getLookAndFeel().createFocusOutlineForComponent (*now)))
                        outline->setOwner (now);
            }
        }

        static bool drawsNoMarkOfItsOwn (const juce::Component& c)
        {
            return dynamic_cast<const juce::Button*> (&c) != nullptr
                && dynamic_cast<const juce::TextButton*> (&c) == nullptr
                && c.getName() != "SliderButton";
        }

        std::unique_ptr<juce::FocusOutline> outline;
    };

    std::unique_ptr<KeyFocusFollower>& keyFocusFollower()
    {
        static std::unique_ptr<KeyFocusFollower> instance;
        return instance;
    }

    struct KeyFocusFollowerCleanup : private juce::DeletedAtShutdown
    {
        ~KeyFocusFollowerCleanup() override  { keyFocusFollower().reset(); }
    };
}

void KeyFocusMark::follow()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (keyFocusFollower() == nullptr)
    {
        keyFocusFollower() = std::make_unique<KeyFocusFollower>();
        new KeyFocusFollowerCleanup();
    }
}

bool KeyFocusMark::isMarked (const juce::Component& component)
{
    const auto& f = keyFocusFollower();
    return f != nullptr && f->marked.getComponent() == &component && component.hasKeyboardFocus (false);
}

void KeyFocusMark::letKeysReach (juce::Slider& slider)
{
    slider.setWantsKeyboardFocus (true);
}
