#include "patches/PatchFileTree.h"

#include "base/ShownDate.h"
#include "platform/OsText.h"

#include <unordered_map>
#include <utility>
#include <vector>

class PatchFileTree::Item : public juce::TreeViewItem
{
public:
    Item (PatchFileTree& ownerTree, const juce::File& entry, bool folder)
        : file (entry), owner (ownerTree), isDirectory (folder)
    {
        owner.itemsByPath[file.getFullPathName()] = this;
    }

    ~Item() override
    {
        clearSubItems();
        // An item that replaced this one (a file become a folder) keeps its place.
        if (const auto found = owner.itemsByPath.find (file.getFullPathName());
            found != owner.itemsByPath.end() && found->second == this)
            owner.itemsByPath.erase (found);
    }

    bool mightContainSubItems() override                 { return isDirectory; }
    juce::String getUniqueName() const override          { return file.getFullPathName(); }
    int getItemHeight() const override                   { return owner.getItemHeight(); }
    juce::var getDragSourceDescription() override        { return owner.getDragAndDropDescription(); }
    juce::String getAccessibilityName() override         { return OsText::shown (file.getFileName()); }

    void itemOpennessChanged (bool isNowOpen) override
    {
        if (! isDirectory)
            return;

        if (isNowOpen)
        {
            owner.folderList.request (file);
            if (! owner.building)
                showListingBelow();
        }
        else if (getParentItem() != nullptr)
        {
            // Closed: a refresh no longer reads it; its items stay, folded.
            owner.folderList.forget (file);
        }
    }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        // The details are formatted only for the rows drawn.
        owner.getLookAndFeel().drawFileBrowserRow (g, width, height, file, OsText::shown (file.getFileName()), nullptr,
                                                   juce::File::descriptionOfSizeInBytes (details.size),
                                                   details.modified.formatted ("%d ") + ShownDate::month (details.modified.getMonth())
                                                       + details.modified.formatted (" '%y %H:%M"),
                                                   isDirectory, isSelected(), 0, owner);
    }

    void itemClicked (const juce::MouseEvent& e) override        { owner.sendMouseClickMessage (file, e); }
    void itemDoubleClicked (const juce::MouseEvent& e) override
    {
        juce::TreeViewItem::itemDoubleClicked (e);
        owner.sendDoubleClickMessage (file);
    }
    void itemSelectionChanged (bool) override                    { owner.sendSelectionChangeMessage(); }

    void setDetails (const FolderScan::Entry& entry)
    {
        isDirectory = entry.isDirectory;
        details = entry;
    }

    // Lays the folder's listing on its items (when open and listed); an
    // open folder it adds does the same in turn.
    void showListing()
    {
        if (! isOpen())
            return;

        owner.folderList.request (file);
        if (const auto entries = owner.folderList.entriesOf (file))
        {
            ++owner.listingsLaid;
            takeEntries (*entries);
        }
    }

    // The same, then in every open folder below (a folder opened by the
    // user, or a tree built afresh). Also a folder opened without a notice
    // (the tree's default openness changed) is read.
    void showListingBelow()
    {
        if (! isOpen())
            return;

        showListing();
        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* sub = dynamic_cast<Item*> (getSubItem (i)))
                if (sub->isDirectory && sub->isOpen())
                    sub->showListingBelow();
    }

    int countShown() const
    {
        int count = 0;
        for (int i = 0; i < getNumSubItems(); ++i)
        {
            ++count;
            if (auto* sub = dynamic_cast<const Item*> (getSubItem (i)); sub != nullptr && sub->isOpen())
                count += sub->countShown();
        }
        return count;
    }

    // The item of the entry, opening the folders on the way to it (a folder
    // not read yet gives nothing until it has been).
    Item* reveal (const juce::File& target)
    {
        if (file == target)
            return this;
        // One look at the path: the framework's isAChildOf walks every
        // folder above the target, at each folder on the way down.
        if (! target.getFullPathName().startsWith (juce::File::addTrailingSeparator (file.getFullPathName())))
            return nullptr;
        if (! isOpen())
            setOpen (true);
        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* sub = dynamic_cast<Item*> (getSubItem (i)))
                if (auto* found = sub->reveal (target))
                    return found;
        return nullptr;
    }

    const juce::File file;

private:
    void takeEntries (const PatchFolderList::Entries& entries)
    {
        // Unchanged names in unchanged order: only the details change.
        bool same = getNumSubItems() == (int) entries.size();
        for (int i = 0; same && i < getNumSubItems(); ++i)
            same = static_cast<Item*> (getSubItem (i))->file.getFileName() == entries[(size_t) i].name;

        if (same)
        {
            for (int i = 0; i < getNumSubItems(); ++i)
                static_cast<Item*> (getSubItem (i))->setDetails (entries[(size_t) i]);
            return;
        }

        // The items of the entries that stayed are kept (openness, selection
        // and their own items with them); the rest go, new ones come.
        std::unordered_map<juce::String, Item*> kept;
        for (int i = getNumSubItems(); --i >= 0;)
        {
            auto* sub = static_cast<Item*> (getSubItem (i));
            kept.emplace (sub->file.getFileName(), sub);
            removeSubItem (i, false);
        }

        // Putting an open item in place tells it it opened: it only asks for
        // its listing then. A kept item's own items are laid on already, and
        // a new one's listing is laid on below, once; walking a kept folder's
        // whole subtree at each re-placing cost the square of a chain's depth.
        const auto wasBuilding = std::exchange (owner.building, true);
        std::vector<Item*> added;
        for (const auto& entry : entries)
        {
            Item* item = nullptr;
            if (const auto found = kept.find (entry.name); found != kept.end() && found->second->isDirectory == entry.isDirectory)
            {
                item = found->second;
                kept.erase (found);
            }
            else
            {
                item = new Item (owner, file.getChildFile (entry.name), entry.isDirectory);
                added.push_back (item);
            }
            item->setDetails (entry);
            addSubItem (item);
        }
        // A new item opens or closes as the state kept across a rescan says.
        for (auto* item : added)
            owner.takeKeptOpenness (*item);
        owner.building = wasBuilding;

        for (auto& gone : kept)
        {
            if (gone.second->isDirectory)
                owner.folderList.forget (gone.second->file);
            delete gone.second;
        }

        // A new folder open by default is read; one read already shows its
        // entries now. The kept ones follow their own listings.
        for (auto* item : added)
            if (item->isDirectory)
                item->showListing();
    }

    PatchFileTree& owner;
    bool isDirectory;
    FolderScan::Entry details;
};

PatchFileTree::PatchFileTree (PatchFolderList& listToShow)
    : PatchFileTreeDetail::IdleContents (listToShow.getTimeSliceThread()),
      juce::FileTreeComponent (idle),
      folderList (listToShow)
{
    folderList.addChangeListener (this);
    refresh();
}

PatchFileTree::~PatchFileTree()
{
    folderList.removeChangeListener (this);
    cancelPendingUpdate();
    stopTimer();
    // The items use this tree's members: they go first.
    deleteRootItem();
}

void PatchFileTree::refresh()
{
    deleteRootItem();
    building = true;
    auto* root = new Item (*this, folderList.getDirectory(), true);
    setRootItem (root);
    root->setOpen (true);
    building = false;
    triggerAsyncUpdate();
}

void PatchFileTree::handleAsyncUpdate()
{
    // New folders open by default are read without waiting for their items.
    folderList.setReadsAhead (areItemsOpenByDefault());

    // The whole tree is laid on: what came meanwhile is in it.
    folderList.takeNewListings();
    if (auto* root = dynamic_cast<Item*> (getRootItem()))
        root->showListingBelow();

    if (onListShown)
        onListShown();
}

void PatchFileTree::changeListenerCallback (juce::ChangeBroadcaster*)
{
    folderList.setReadsAhead (areItemsOpenByDefault());

    auto* root = dynamic_cast<Item*> (getRootItem());
    if (root == nullptr || root->file != folderList.getDirectory())
    {
        stopTimer();
        refresh();
        if (onListShown)
            onListShown();
        return;
    }

    // Reads go on and the items took listings a moment ago: the timer lays
    // on what comes meanwhile.
    if (folderList.isStillLoading() && isTimerRunning())
        return;

    layOnNewListings();
}

void PatchFileTree::timerCallback()
{
    layOnNewListings();
}

void PatchFileTree::layOnNewListings()
{
    stopTimer();

    if (! isUpdatePending())
    {
        // Only the folders listed anew; each is looked up again after the
        // one before, which may have removed it.
        for (const auto& path : folderList.takeNewListings())
            if (const auto found = itemsByPath.find (path); found != itemsByPath.end())
                found->second->showListing();
    }

    if (folderList.isStillLoading())
        startTimer (layOnMs);

    // Before the items are made nothing is shown yet (a listing come that
    // early is not the whole tree): they tell once they are.
    if (onListShown && ! isUpdatePending())
        onListShown();
}

namespace
{
    // Every item below the root, each once, without recursing (a chain of
    // folders may be thousands deep).
    template <typename ItemType, typename Visit>
    void forEachItemBelow (ItemType* root, Visit visit)
    {
        if (root == nullptr)
            return;
        std::vector<ItemType*> pending;
        for (int i = root->getNumSubItems(); --i >= 0;)
            pending.push_back (root->getSubItem (i));
        while (! pending.empty())
        {
            auto* item = pending.back();
            pending.pop_back();
            visit (*item);
            for (int i = item->getNumSubItems(); --i >= 0;)
                pending.push_back (item->getSubItem (i));
        }
    }
}

PatchFileTree::Openness PatchFileTree::captureOpenness() const
{
    Openness state;
    forEachItemBelow (getRootItem(), [&state] (const juce::TreeViewItem& item)
    {
        if (item.getOpenness() != juce::TreeViewItem::Openness::opennessDefault)
            state.folders.emplace (item.getUniqueName(), item.getOpenness());
    });
    state.scrollY = getViewport()->getViewPositionY();
    return state;
}

void PatchFileTree::takeKeptOpenness (Item& item)
{
    if (! savedOpenness)
        return;

    ++opennessLookUps;
    const auto path = item.getUniqueName();
    const auto found = savedOpenness->folders.find (path);
    item.setOpenness (found != savedOpenness->folders.end() ? found->second : juce::TreeViewItem::Openness::opennessDefault);
}

void PatchFileTree::layOnOpenness (Openness state)
{
    savedOpenness = std::move (state);

    // Opening an item here only asks for its listing: the items change only
    // as the listings come, not while they are walked.
    const auto wasBuilding = std::exchange (building, true);
    forEachItemBelow (getRootItem(), [this] (juce::TreeViewItem& item) { takeKeptOpenness (static_cast<Item&> (item)); });
    building = wasBuilding;
}

std::optional<PatchFileTree::Openness> PatchFileTree::takeSavedOpenness()
{
    return std::exchange (savedOpenness, std::nullopt);
}

void PatchFileTree::finishOpenness()
{
    if (! savedOpenness)
        return;

    // An element that is neither open nor closed leaves every item as it
    // is: the framework only scrolls, once the rows are placed.
    juce::XmlElement scrollOnly ("SCROLL");
    scrollOnly.setAttribute ("scrollPos", savedOpenness->scrollY);
    savedOpenness.reset();
    restoreOpennessState (scrollOnly, false);
}

int PatchFileTree::getNumItemsShown() const
{
    if (auto* root = dynamic_cast<const Item*> (getRootItem()))
        return root->countShown();
    return 0;
}

juce::File PatchFileTree::getSelectedFile (int index) const
{
    if (auto* item = dynamic_cast<const Item*> (getSelectedItem (index)))
        return item->file;
    return {};
}

void PatchFileTree::setSelectedFile (const juce::File& target)
{
    auto* root = dynamic_cast<Item*> (getRootItem());
    if (root == nullptr)
        return;

    if (auto* item = root->reveal (target))
        item->setSelected (true, true);
}
