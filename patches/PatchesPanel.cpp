/*
 * Stacks the patch library sections in a concertina and builds them anew at each announcement of
 * the amp connection. PatchSections::present picks the sections from the connection's product id
 * and the model record's. Each section is a ConcertinaTreeComponent around a tree or a table, with
 * a custom header of its own. A header's change message selects its section and expands it to the
 * concertina's full height. Cabinet-family products also get a title row above the concertina. The
 * backup button picks its kind from the keys held down, read through readBackupKeys.
 */
#include "patches/PatchesPanel.h"

#include "base/AppFonts.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/files/Backups.h"
#include "patches/AmplifierPatches.h"
#include "patches/ConcertinaTreeComponent.h"
#include "patches/ExportsPatches.h"
#include "patches/LocalPatches.h"
#include "patches/TarnowickPresets.h"

namespace
{
    using Section = PatchSections::Section;

    // Reads the modifiers in real time, plus whether the F key is down in either case.
    PatchesPanel::BackupKeys currentKeys()
    {
        const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
        return { mods.isCtrlDown(), mods.isShiftDown(), mods.isAltDown(),
                 juce::KeyPress::isKeyCurrentlyDown ('f') || juce::KeyPress::isKeyCurrentlyDown ('F') };
    }
}

PatchesPanel::PatchesPanel (Sources panelSources)
    : sources (panelSources)
{
    // The default key reader; it is a replaceable member, so the keys can come from elsewhere.
    readBackupKeys = currentKeys;
    addAndMakeVisible (concertina);

    titleLabel.setText (TRANS (UiStrings::patchesTitle), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false);
    titleLabel.setFont (jostMediumFont());
    // The title starts hidden and is shown only once a connection change finds a cabinet-family
    // product.
    addChildComponent (titleLabel);

    // Empty until the connection's first announcement.
    sources.connection.addChangeListener (this);
}

PatchesPanel::~PatchesPanel()
{
    // The listener is removed first, so no announcement rebuilds sections while they are being
    // removed.
    sources.connection.removeChangeListener (this);
    removeSections();
}

bool PatchesPanel::cabinetFamily() const
{
    return sources.connection.isCabSimFamily();
}

void PatchesPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &sources.connection)
    {
        // The title's visibility is set before the rebuild, since resized checks the family when
        // it lays out the title and the concertina.
        titleLabel.setVisible (cabinetFamily());
        rebuildSections();
        return;
    }

    // Header i belongs to panel i. The index check guards against a header with no panel.
    for (int i = 0; i < headers.size(); ++i)
    {
        if (source == headers[i] && i < concertina.getNumPanels())
        {
            // The choice is remembered for resized and for later rebuilds. The section grows to
            // the concertina's full height, animated.
            selectedSection = i;
            concertina.setPanelSize (concertina.getPanel (i), concertina.getHeight(), true);
            return;
        }
    }
}

// Panels are removed last to first, and before headers.clear(), so no panel is left holding a
// header as the header goes.
void PatchesPanel::removeSections()
{
    // Sections first: each holds its header as a child without owning it.
    for (int i = concertina.getNumPanels(); --i >= 0;)
        concertina.removePanel (concertina.getPanel (i));

    headers.clear();
    sections.clear();
}

void PatchesPanel::rebuildSections()
{
    removeSections();

    // Without a model record, the second product id is 0.
    const auto* model = sources.connection.getModelRecord();
    sections = PatchSections::present (sources.connection.getProductId(), model != nullptr ? model->productId : 0);

    for (const auto kind : sections)
    {
        std::unique_ptr<ConcertinaTreeComponent> wrapper;
        std::unique_ptr<ConcertinaHeader> header;

        switch (kind)
        {
            case Section::presets:
                wrapper = std::make_unique<ConcertinaTreeComponent> (
                    std::make_unique<TarnowickPresets> (sources.connection, sources.patchFiles), false, false, juce::String());
                header = std::make_unique<ConcertinaHeader> (TRANS (UiStrings::tarnowickPresets), getIcons().starIcon);
                break;

            case Section::device:
            {
                auto table = std::make_unique<AmplifierPatches> (sources.connection, sources.patchFiles);
                auto* patches = table.get();
                wrapper = std::make_unique<ConcertinaTreeComponent> (std::move (table), false, true, juce::String());
                // Typing in the find box gives the table keyboard focus, then narrows it to the
                // text.
                wrapper->findBox->onFilterChanged = [patches] (const juce::String& text)
                {
                    patches->setWantsKeyboardFocus (true);
                    patches->setFilterText (text);
                };
                header = std::make_unique<ConcertinaHeader> (TRANS (UiStrings::devicePatches), getIcons().ampPresetsIcon);
                break;
            }

            case Section::local:
            {
                auto tree = std::make_unique<LocalPatches> (sources.connection, sources.patchFiles, sources.savedPatchesFolder);
                auto* local = tree.get();
                wrapper = std::make_unique<ConcertinaTreeComponent> (std::move (tree), false, true, juce::String());
                // The tree narrows itself by file name; the device table's
                // filter has nothing to do with it.
                wrapper->findBox->onFilterChanged = [local] (const juce::String& text) { local->setNameFilter (text); };
                header = std::make_unique<ConcertinaHeader> (TRANS (UiStrings::localPatches), getIcons().localIcon);
                break;
            }

            case Section::backups:
                wrapper = std::make_unique<ConcertinaTreeComponent> (
                    std::make_unique<ExportsPatches> (sources.backups, sources.backupsFolder),
                    true, false, TRANS (UiStrings::createBackup));
                // The backups section's button runs the backup chosen by the keys held at the
                // click.
                wrapper->addButton->onClick = [this] { runBackupAction(); };
                header = std::make_unique<ConcertinaHeader> (TRANS (UiStrings::backups), getIcons().exportIcon);
                break;
        }

        auto* section = wrapper.release();
        // Index -1 appends, and true makes the concertina own the section, so panel i matches
        // sections[i] and headers[i].
        concertina.addPanel (-1, section, true);
        headers.add (header.release());
    }

    // The log's reader can follow which library the user was offered.
    juce::StringArray titles;
    for (auto* header : headers)
        titles.add (header->title);
    writeLog ("Patches Panel", "Sections: " + titles.joinIntoString (", "));

    for (int i = 0; i < headers.size(); ++i)
    {
        auto* header = headers[i];
        // The first header gets no resize cursor.
        if (i > 0)
            header->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

        header->addChangeListener (this);
        header->restOffset = PatchSections::restOffset (i);
        auto* section = concertina.getPanel (i);
        // false: the concertina does not take ownership of the header.
        concertina.setCustomPanelHeader (section, header, false);
        concertina.setPanelHeaderSize (section, PatchSections::headerHeight);
    }

    // Sets the concertina's bounds and expands the chosen section.
    resized();

    // A section's holder places its header and its tree only when its own
    // size changes. A rebuild can leave a holder the size it had with the
    // framework's header, so its new header would keep no room and the tree
    // its old place: every holder lays itself out once its header is in.
    for (int i = 0; i < concertina.getNumPanels(); ++i)
        if (auto* holder = concertina.getPanel (i)->getParentComponent())
            holder->resized();

    repaint();
}

juce::Component* PatchesPanel::sectionAt (int index) const
{
    // Gives null for any index out of range, negative ones included.
    return juce::isPositiveAndBelow (index, concertina.getNumPanels()) ? concertina.getPanel (index) : nullptr;
}

juce::Component* PatchesPanel::sectionOf (PatchSections::Section kind) const
{
    // Indices into sections match panel indices because the panels were added in that order. The
    // first match wins.
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i] == kind)
            return sectionAt ((int) i);
    return nullptr;
}

void PatchesPanel::runBackupAction()
{
    // With no key reader, every key counts as up.
    const auto keys = readBackupKeys ? readBackupKeys() : BackupKeys {};
    const auto choice = PatchSections::backupFor (keys.ctrl, keys.shift, keys.alt, keys.fKey);

    // Only binaryCabinet makes the binary cabinet backup; any other choice writes the backup file.
    if (choice == PatchSections::Backup::binaryCabinet)
        sources.backups.createBinaryCabBackup ({});
    else
        sources.backups.createBackupFile ({});
}

void PatchesPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    if (cabinetFamily())
    {
        // t caps the title row at the height available. The concertina sits below it with 10 px
        // side margins, and its bottom margin shrinks to what is left: with h - t = 3, the margin
        // is 3 and the height 0.
        const int t = juce::jmin (h, titleHeight);
        concertina.setBounds (10, t, juce::jmax (0, w - 20), juce::jmax (0, h - t - juce::jmin (h - t, 5)));
        titleLabel.setBounds (5, 5, juce::jmax (0, w - 10), juce::jmax (0, t - 10));
    }
    else
    {
        // A 10 px margin on every side. jmax keeps sizes at 0 or more: a width of 15 gives 0.
        concertina.setBounds (10, 10, juce::jmax (0, w - 20), juce::jmax (0, h - 20));
    }

    // A remembered choice beyond the sections present opens the last one,
    // without forgetting the choice: the next product may have it again.
    if (auto* section = sectionAt (PatchSections::clampSelected (selectedSection, concertina.getNumPanels())))
        concertina.setPanelSize (section, concertina.getHeight(), false);
}

void PatchesPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool cabinet = cabinetFamily();

    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (lineColour));
    // A line down the left edge, 2 px wide for cabinet-family products, else 1 px.
    g.drawLine (1.0f, 0.0f, 1.0f, (float) h, cabinet ? 2.0f : 1.0f);

    if (cabinet)
    {
        const float y = (float) (juce::jmin (h, titleHeight) - 1);
        // A line along the bottom of the title row, at the same capped height that resized uses.
        g.drawLine (0.0f, y, (float) w, y, 2.0f);
    }
}
