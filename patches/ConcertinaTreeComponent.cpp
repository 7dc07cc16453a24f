/*
 * Builds one section from its content and whichever controls are asked for, then lays them out
 * through ConcertinaStripLayout. The layout gets only the size and which controls exist. The
 * caption is created only inside the add-button branch, so a caption never appears without the
 * button.
 */
#include "patches/ConcertinaTreeComponent.h"

#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"

ConcertinaTreeComponent::ConcertinaTreeComponent (std::unique_ptr<juce::Component> sectionContent,
                                                  bool withAddButton, bool withFindBox, const juce::String& caption)
    : content (std::move (sectionContent))
{
    if (withAddButton)
    {
        addButton = std::make_unique<IconButton> ("Add", getIcons().plusIcon);
        addButton->setTooltip (TRANS (UiStrings::add));
        addButton->margin = 2;
        addAndMakeVisible (*addButton);

        if (caption.isNotEmpty())
        {
            captionLabel = std::make_unique<juce::Label> (juce::String(), inCapitals (caption));
            captionLabel->setJustificationType (juce::Justification::centredRight);
            addAndMakeVisible (*captionLabel);
        }
    }

    if (withFindBox)
    {
        findBox = std::make_unique<FindPanel>();
        addAndMakeVisible (*findBox);
    }

    // A null content still gets its strip of controls.
    if (content != nullptr)
        addAndMakeVisible (*content);
}

ConcertinaTreeComponent::~ConcertinaTreeComponent()
{
    // The controls go before the content they act on.
    captionLabel.reset();
    findBox.reset();
    addButton.reset();
    content.reset();
}

void ConcertinaTreeComponent::resized()
{
    // The flags tell the layout which controls exist, and each resulting rectangle is applied only
    // to a control that was made.
    const auto layout = ConcertinaStripLayout::compute (getWidth(), getHeight(),
                                                        { addButton != nullptr, findBox != nullptr, captionLabel != nullptr });
    if (addButton != nullptr)
        addButton->setBounds (layout.addButton);
    if (captionLabel != nullptr)
        captionLabel->setBounds (layout.caption);
    if (findBox != nullptr)
        findBox->setBounds (layout.findBox);
    if (content != nullptr)
        content->setBounds (layout.content);
}
