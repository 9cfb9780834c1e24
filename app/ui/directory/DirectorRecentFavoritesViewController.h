#pragma once

#include "app/ui/directory/DirectorySectionViewControllerBase.h"

namespace velmo::malvor::common
{
/** The library's favourites and recents of one kind (presets, captures or impulse responses,
    by the last element of the selected "FAVORITES AND RECENT" tree path; favourites or recents
    by "selectedRecentFavoritesMode"): one flat list of the directory state's reference lists.
    A double click or Return loads a preset or auditions a capture or IR on the grid; the
    context menu opens it on the grid, locates it in its own section and, for favourites, adds
    or removes favourites. In recent mode the header is hidden and one item is selected at a
    time. Message thread. */
class DirectorRecentFavoritesViewController final : public DirectorySectionViewControllerBase
{
public:
    static constexpr const char* defaultChildType = "directoryFileReferencesViewController";

    DirectorRecentFavoritesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                           const juce::String& viewFile);
    DirectorRecentFavoritesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                           const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectorRecentFavoritesViewController() override;

    bool handlesItemType (int fileType) override;
    juce::StringArray getObservedItemProperties() override;
    juce::String getSortModePropertyName() override;
    Items getItemModels() override;
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override;
    std::shared_ptr<velmo::mvc::ListModelNode> getObservedListModel() override;
    void activateItem (const juce::var& payload) override;
    void browseToSelectedItem() override;
    void performShowContextMenu (juce::Component* component, int cellIndex) override;
    bool allowsMultipleSelection() override { return favoritesMode; }
    bool showsListHeader() override { return favoritesMode; }
    void updateEmptyState() override;
    void reloadSection() override;
    IFileTypeInfoProvider* getDirectoryQueries() override;

    size_t getNumSections (velmo::layout::NavigationList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList& list, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    //==============================================================================
    /** 0 presets, 1 impulse responses, 2 captures, from the selected tree path's last element. */
    int getSelectedFileType();
    bool isFavoritesMode() const noexcept { return favoritesMode; }
    /** Re-reads the mode: "recent" and "favorites" set it, any other text keeps it. */
    void readFavoritesMode();

    /** The preset, plug-in preset or factory preset a preset reference names; null when its
        folder or a preset of that name is gone. */
    std::shared_ptr<velmo::mvc::ModelNode> findReferencedModel (const std::shared_ptr<velmo::mvc::ModelNode>& reference);
    /** Asks the unit to load the referenced preset (with the spinner): a plug-in preset by its
        file path, any other by folder key and index; nothing for a negative index, and nothing
        for a plug-in name that would leave its folder ("/" or ".."). */
    void loadPresetReference (const std::shared_ptr<velmo::mvc::ModelNode>& reference);
    void auditionOnGrid (const std::shared_ptr<velmo::mvc::ModelNode>& item);
    std::function<void()> createPresetCellDoubleClickFunction (const velmo::IndexPath& path);
    std::function<void()> createVCCellDoubleClickFunction (const velmo::IndexPath& path);
    std::function<void()> createIRCellDoubleClickFunction (const velmo::IndexPath& path);

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    void connectToModel() override;

private:
    std::shared_ptr<velmo::mvc::ModelNode> cellItem (juce::int64 row) const;
    void fillMenu (juce::PopupMenu& menu, int row, const Items& targets);

    bool favoritesMode = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectorRecentFavoritesViewController)
};
} // namespace velmo::malvor::common
