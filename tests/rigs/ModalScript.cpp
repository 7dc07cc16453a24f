#include "rigs/ModalScript.h"

#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

ModalScript::ModalScript (std::vector<Step> s) : steps (std::move (s))
{
    startTimer (10);
}

ModalScript::~ModalScript()
{
    stopTimer();
}

juce::AlertWindow* ModalScript::topAlert()
{
    auto* manager = juce::ModalComponentManager::getInstance();
    auto* top = manager->getNumModalComponents() > 0 ? manager->getModalComponent (0) : nullptr;
    if (top == nullptr)
        return nullptr;

    // A label whose editor is open holds the window it sits in: the alert is
    // then the one around it.
    if (auto* alert = dynamic_cast<juce::AlertWindow*> (top))
        return alert;
    return top->findParentComponentOfClass<juce::AlertWindow>();
}

ModalScript::Action ModalScript::click (const juce::String& caption)
{
    return [caption] (juce::AlertWindow& alert)
    {
        if (! UiTestHelpers::clickAlertButton (alert, caption))
            ADD_FAILURE_AT (__FILE__, __LINE__) << "no button " << caption << " in " << alert.getName();
    };
}

ModalScript::Action ModalScript::press (const juce::KeyPress& key)
{
    return [key] (juce::AlertWindow& alert) { static_cast<juce::Component&> (alert).keyPressed (key); };
}

void ModalScript::timerCallback()
{
    if (finished())
        return;

    auto* alert = topAlert();
    if (alert == nullptr || alert == lastActedOn.getComponent() || alert->getName() != steps[next].title)
        return;

    lastActedOn = alert;

    // Advanced first: the action may start a nested loop of its own.
    const auto step = steps[next++];
    if (step.action != nullptr)
        step.action (*alert);
}
