#pragma once

#include "app/state/IConnectionStateController.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Tree.h"

#include <atomic>
#include <memory>

namespace velmo::malvor::common
{
class VersionMismatchViewController;

/** The modal device list: one cell per plugged unit with its picture, names, state badge,
    new-unit dot and failure mask. Device notifications and changes of the units' device
    models only mark the list stale; a 30 ms tick on the shell's clock rebuilds it once,
    refills the cells and sizes the window for at most three rows (more rows scroll).
    Choosing a disconnected unit whose versions fit selects it; choosing one whose versions
    do not opens the version mismatch dialog. Message thread. */
class ConnectionStateListViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                public velmo::layout::MultiList::DataSource,
                                                public velmo::layout::MultiList::StateSource,
                                                public velmo::layout::CollapsableList::DataSource,
                                                public velmo::layout::CollapsableList::StateSource
{
public:
    static constexpr const char* defaultChildType = "connectionStateListViewController";
    static constexpr const char* defaultChildDefinition = "connectionStateListViewController.xml";

    static constexpr int cellWidth = 714;
    static constexpr int cellHeight = 98;
    static constexpr int maximumVisibleRows = 3;
    static constexpr int refreshIntervalMs = 30;

    /** A unit's row: its own layout tree from "usbDeviceListCellView.xml", every node tagged
        with the row's index so that the cell's actions name their unit. */
    class DeviceListCell final : public velmo::layout::ListCell
    {
    public:
        DeviceListCell (const velmo::IndexPath& indexPath, velmo::layout::Factory& layoutContext, const juce::String& controllerPath,
                        velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);
        ~DeviceListCell() override;

        velmo::layout::Tree* getTree() const noexcept { return tree.get(); }
        void resized() override;

        /** How many cells are alive. */
        static int getNumLiveCells() noexcept { return liveCells.load(); }

    private:
        std::unique_ptr<velmo::layout::Tree> tree;
        static inline std::atomic<int> liveCells { 0 };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceListCell)
    };

    using BaseMalvorViewController::BaseMalvorViewController;
    ~ConnectionStateListViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidLayout() override;
    bool isActionEnabled (const juce::Identifier& action) override;

    // The multi list and its one collapsable list.
    size_t getNumLists (velmo::layout::MultiList&) override { return 1; }
    std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList&, long, size_t index) override;
    size_t getNumCells (velmo::layout::CollapsableList&) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList&, const velmo::IndexPath& path) override;
    /** No header: the list never folds. */
    std::unique_ptr<velmo::layout::ListCell> getHeaderCell (velmo::layout::CollapsableList&) override { return {}; }
    void expandRequested (velmo::layout::CollapsableList&) override {}
    void collapseRequested (velmo::layout::CollapsableList&) override {}
    /** A click reaches the controller through the cell's "selectDevice" action instead. */
    void cellActivated (velmo::layout::CollapsableList&, juce::int64, juce::int64, bool) override {}
    void cellMouseEntered (velmo::layout::CollapsableList&, juce::int64, juce::int64) override {}

    /** Set by the opener when the user may close the list ("closeModal" is refused otherwise). */
    void setClosable (bool shouldBeClosable) noexcept { closable = shouldBeClosable; }
    bool isClosable() const noexcept { return closable; }
    /** Set by the opener when the list is shown because the unit's connection was lost. */
    void setConnectionLost (bool lost);
    bool isConnectionLost() const noexcept { return connectionLost; }

    bool needsRefreshing() const noexcept { return needsRefresh.load(); }
    /** Marks the list stale; the next tick rebuilds it. */
    void setNeedsRefresh() noexcept { needsRefresh.exchange (true); }
    /** The tick: when the list is stale, rebuilds, refills and sizes it once. */
    void timerCallback();
    int getNumRebuilds() const noexcept { return numRebuilds; }

    void observeVersionModels();
    /** The "selectDevice" handler: the firing component's tag names the unit. */
    void deviceCellSelected (const ActionArguments& arguments);

    /** Finds or makes the version mismatch child the options describe (its type and file
        filled in when missing); none unless it is exactly a VersionMismatchViewController. */
    std::shared_ptr<VersionMismatchViewController> getVersionMismatchDialog (velmo::mvc::ModalWrapperControllerOptions options);
    void fillVersionMismatchDialog (VersionMismatchViewController& dialog, size_t unitIndex);

    /** What the mismatch dialog opened from the list does on closing: the list comes back
        while the connection screen's rule still calls for auto-connect or device selection. */
    static void showListAgainIfStillWanted (velmo::mvc::ViewController& root);

    velmo::layout::MultiList* getMultiList() const;
    DeviceListCell* getDeviceCell (size_t index) const;

    /** The dot's bounds 8 pixels right of the end of a first line of that width in the label,
        its middle on the label's middle (half a pixel above for an odd height). */
    static juce::Rectangle<int> newDeviceDotBounds (juce::Rectangle<int> label, float firstLineWidth);
    /** The dot's place behind the name, or nothing while the dot is hidden. */
    static void placeNewDeviceDot (velmo::layout::Tree& cellTree, const juce::String& name);

    /** Answers from this connection state controller instead of the state provider's
        (null goes back to it). Tests give their fakes here. */
    void useConnectionStateController (IConnectionStateController* controller) noexcept { connectionOverride = controller; }

private:
    IConnectionStateController* getConnection() const;
    std::shared_ptr<IDeviceStateController> getDevice (size_t index) const;
    void removeVersionModelObservers();
    void updateCellImages();
    void layoutWindow();
    void updateCell (size_t index);

    bool closable = false;
    bool connectionLost = false;
    std::atomic<bool> needsRefresh { false };
    std::unique_ptr<velmo::layout::TickDriver> refreshTimer;
    std::vector<velmo::mvc::ModelNode*> observedModels;
    int numRebuilds = 0;
    IConnectionStateController* connectionOverride = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectionStateListViewController)
};
} // namespace velmo::malvor::common
