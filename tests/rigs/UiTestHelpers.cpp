#include "rigs/UiTestHelpers.h"

#include "widgets/WendlebryLookAndFeel.h"

namespace UiTestHelpers
{
    ScopedAppLookAndFeel::ScopedAppLookAndFeel()
        : lookAndFeel (std::make_unique<WendlebryLookAndFeel>())
    {
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    }

    ScopedAppLookAndFeel::~ScopedAppLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return true;
    }

    juce::AlertWindow* currentModalAlert()
    {
        auto* manager = juce::ModalComponentManager::getInstance();

        for (int i = 0; i < manager->getNumModalComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (manager->getModalComponent (i)))
                return alert;

        return nullptr;
    }

    bool clickAlertButton (juce::AlertWindow& alert, const juce::String& caption)
    {
        for (auto* child : alert.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                if (button->getButtonText() == caption)
                {
                    button->triggerClick();
                    return true;
                }
            }
        }

        return false;
    }

    bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        auto close = [tolerance] (int p, int q) { return std::abs (p - q) <= tolerance; };
        return close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
            && close (a.getBlue(), b.getBlue()) && close (a.getAlpha(), b.getAlpha());
    }
}
