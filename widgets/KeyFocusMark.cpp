#include "widgets/KeyFocusMark.h"

#include "widgets/HeldKeys.h"

namespace
{
    class KeyFocusFollower : private juce::FocusChangeListener,
                             private juce::KeyListener,
                             private juce::MouseListener
    {
    public:
        KeyFocusFollower()
        {
            juce::Desktop::getInstance().addFocusChangeListener (this);
            juce::Desktop::getInstance().addGlobalMouseListener (this);
        }

        ~KeyFocusFollower() override
        {
            juce::Desktop::getInstance().removeGlobalMouseListener (this);
            juce::Desktop::getInstance().removeFocusChangeListener (this);
            for (auto& window : heardWindows)
                if (auto* w = window.getComponent())
                    w->removeKeyListener (this);
        }

        juce::Component::SafePointer<juce::Component> marked;

    private:
        // The control that took the keys last, and whether from the keys.
        juce::Component::SafePointer<juce::Component> lastFocused;
        bool lastByKeys = false;

        // Whether the last press that may move the focus was Tab's, not a
        // mouse button's. The framework tells of a focus change only later,
        // once the key or the button may have been let go, so the press is
        // noted as it happens: a key listener on each window the focus has
        // been in hears Tab before the framework moves the focus with it.
        bool tabPressedLast = false;
        std::vector<juce::Component::SafePointer<juce::Component>> heardWindows;

        bool keyPressed (const juce::KeyPress& key, juce::Component*) override
        {
            if (key.getKeyCode() == juce::KeyPress::tabKey)
                tabPressedLast = true;
            return false;
        }

        void mouseDown (const juce::MouseEvent&) override  { tabPressedLast = false; }

        void hearKeysOf (juce::Component& focused)
        {
            auto* window = focused.getTopLevelComponent();
            for (auto& heard : heardWindows)
                if (heard.getComponent() == window)
                    return;
            heardWindows.erase (std::remove_if (heardWindows.begin(), heardWindows.end(),
                                                [] (const auto& w) { return w.getComponent() == nullptr; }),
                                heardWindows.end());
            window->addKeyListener (this);
            heardWindows.emplace_back (window);
        }

        void globalFocusChanged (juce::Component* focused) override
        {
            if (auto* before = marked.getComponent())
                before->repaint();

            // A control that gets the keys back (its window comes to the
            // front again after a menu or a box) keeps the way it took
            // them. Otherwise it took them from the keys when Tab was
            // pressed since the last click: a click, or the program moving
            // the focus itself after one (a view shown or hidden), marks
            // nothing.
            if (focused != nullptr)
                hearKeysOf (*focused);
            if (focused != nullptr && focused != lastFocused.getComponent())
            {
                lastFocused = focused;
                lastByKeys = tabPressedLast;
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

        // A key held on a control repeats as presses alone: a control that
        // acts once per press (TAP) tells them from presses by the release
        // that comes between.
        HeldKeys::reportRepeatsAsPresses();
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
