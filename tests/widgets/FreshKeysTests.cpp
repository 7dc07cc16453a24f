#include "widgets/FreshKeys.h"
#include "widgets/ModalLoop.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

// A question that destroys something takes no key pressed before it could
// be seen, but Escape, which destroys nothing, answers it at once.
TEST (FreshKeys, EscapeAnswersAtOnceWhileOtherKeysWaitTheirTurn)
{
    auto* window = new juce::AlertWindow ("DELETE", "Delete the file?", juce::MessageBoxIconType::WarningIcon);
    window->addButton ("Delete", 1);
    window->addButton ("Cancel", 0);
    window->setEscapeKeyCancels (true);
    window->addToDesktop (0);
    window->setVisible (true);

    int result = -1;
    ModalLoop::enter (*window, [&result] (int r) { result = r; }, ModalLoop::Answer::onlyFreshKeys);
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);

    // Before the question could be seen: every key but Escape is held back.
    for (const auto code : { juce::KeyPress::returnKey, juce::KeyPress::spaceKey, juce::KeyPress::tabKey, (int) 'd' })
    {
        EXPECT_TRUE (FreshKeys::holdsBack (*window, juce::KeyPress (code))) << code;
        EXPECT_TRUE (peer->handleKeyPress (juce::KeyPress (code))) << code;
    }
    EXPECT_EQ (result, -1) << "a held-back key answered the question";
    EXPECT_FALSE (FreshKeys::holdsBack (*window, juce::KeyPress (juce::KeyPress::escapeKey)));

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (UiTestHelpers::waitFor ("the answer to Escape", [&result] { return result != -1; }));
    EXPECT_EQ (result, 0);
}
