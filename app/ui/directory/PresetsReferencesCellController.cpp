/*
 * Fills one row for a referenced preset and keeps its active mark in step with the loaded preset.
 * The constructor derives an observer id from the section and the item; connectToModel registers
 * under that id and the destructor removes by it, so the id must not change during the cell's
 * life. initialize sets the mark, subscribes, then writes the labels. Later notifications refresh
 * the mark alone, not the texts.
 */
#include "app/ui/directory/PresetsReferencesCellController.h"

#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/layout/DirectoryCell.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

namespace velmo::malvor::common
{
// The id is built from the base class's item, section and index, which are set by then; itemToShow
// has already been moved from and must not be read here.
PresetsReferencesCellController::PresetsReferencesCellController (layout::DirectoryCell* cellToUse,
                                                                  std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                                                                  DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection)
    : CellController (cellToUse, std::move (itemToShow), owningSection, indexInSection),
      observerId (makeObserverId (item, section, index))
{
}

PresetsReferencesCellController::~PresetsReferencesCellController()
{
    if (section != nullptr && observerId.isNotEmpty())
        if (auto notifications = section->getNotificationManager())
        {
            // The id alone is filled in, the same key connectToModel registers with. An empty id
            // means nothing was registered, so removal is skipped.
            velmo::mvc::NotificationObserver owned;
            owned.ownerIdentifier = observerId;
            notifications->removeObserver (owned);
        }
}

juce::String PresetsReferencesCellController::makeObserverId (const std::shared_ptr<velmo::mvc::ModelNode>& item,
                                                               DirectorySectionViewControllerBase* section, juce::uint64 index)
{
    if (item == nullptr || section == nullptr)
        return {};
    // The key is preferred because it stays with the item when rows are reordered. Without a key,
    // a section path "list" and index 3 give "list:cell:3".
    const auto key = item->hasProperty ("key") ? item->get ("key").toString() : juce::String();
    return section->getPath() + ":cell:" + (key.isNotEmpty() ? key : juce::String ((juce::int64) index));
}

void PresetsReferencesCellController::updateActiveIndicator()
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const auto current = directory != nullptr ? directory->getCurrentPresetStateController().getCurrentPresetModel() : nullptr;
    // The entry is a reference, so it is resolved first and then compared by pointer: an equal
    // copy of the current preset would not count. The null test on current comes first and also
    // guards directory, since current is null whenever directory is.
    const bool active = current != nullptr && directory->resolveReference (item) == current;
    setVisible ("speaker", active);
    setVisible ("activeLabel", active);
}

void PresetsReferencesCellController::connectToModel()
{
    auto notifications = section != nullptr ? section->getNotificationManager() : nullptr;
    if (notifications == nullptr || observerId.isEmpty())
        return;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = observerId;
    // Dropping an earlier registration under this id first lets connectToModel run again without
    // leaving two callbacks.
    notifications->removeObserver (observer);
    observer.notificationNames = { "didUpdateSetlistPositionNotification" };
    // The callback holds a weak pointer, so the subscription does not keep the cell alive and a
    // notification after its end does nothing. The cell must already be owned by a shared_ptr
    // here, or the pointer is empty and the mark never updates.
    std::weak_ptr<CellController> weakSelf (weak_from_this());
    observer.callback = [weakSelf] (const velmo::mvc::NotificationManager&, const juce::var&)
    {
        if (auto self = std::static_pointer_cast<PresetsReferencesCellController> (weakSelf.lock()))
            self->updateActiveIndicator();
    };
    notifications->addObserver (observer);
}

void PresetsReferencesCellController::initialize()
{
    setupNameLabelStateColourCallback();
    updateActiveIndicator();
    connectToModel();

    // This is the item's own "index" property, not the row index given to the constructor. A
    // missing property counts as slot 0, while a negative one shows "--".
    const int slot = item != nullptr && item->hasProperty ("index") ? item->get<int> ("index") : 0;
    if (slot < 0)
    {
        setText ("bankLabel", "--");
    }
    else
    {
        auto* main = getMainState();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        auto scenes = model != nullptr ? model->getSubModel ("scenes") : nullptr;
        const auto read = [&] (const char* p) { return scenes != nullptr && scenes->hasProperty (p) ? scenes->get<int> (p) : 0; };
        auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
        const int footswitches = read ("numFootswitches"), perRow = read ("numFootswitchesPerRow");
        // With 8 footswitches in rows of 4, an available mode with presets makes banks of 4
        // instead of 8, and a mode ending in presets adds an offset of 4. Values that can't be
        // read count as 0.
        const int bankSize = modes != nullptr && modes->hasAvailableModeWithPreset() ? perRow : footswitches;
        const int offset = modes != nullptr && modes->hasAvailableModeEndingInPreset() ? perRow : 0;
        setText ("bankLabel", getBankText (slot, bankSize, offset));
    }
    setText ("folderLabel", readText ("folder"));
    setText ("nameLabel", readText ("name"));
    setText ("dateLabel", getDateText (item != nullptr && item->hasProperty ("date") ? (juce::int64) item->get ("date") : 0));
    setVisible ("authorLabel", false);
    setupButtonsForRecentFavorites (0);
    if (cell != nullptr)
        cell->stateChanged();
}
} // namespace velmo::malvor::common
