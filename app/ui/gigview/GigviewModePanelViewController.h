#pragma once

#include "app/state/IGigViewModeStateController.h"
#include "app/ui/layout/gigview/Editor.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
class GridStateController;
class UsbController;

/** The base of the gig view's slot panels (presets, scenes, stomps): the footswitch grid
    ("gigviewEditor" of "gigviewModePanelView.xml") whose state it is. It gives the grid's size
    from the unit's footswitches ("numFootswitches" and "numFootswitchesPerRow" of the main
    model's "scenes": one row in a hybrid half), an "Empty" tile for a footswitch without
    content, the footswitch ranges a panel shows on the selected page and on the other one,
    and rebuilds every tile when the selected page changes.

    slotsPerView is fixed when the panel is made: the gig view panel makes its slot panels
    anew for every mode. The footswitch a tile stands for counts across the pages: page p
    holds p × "numFootswitches" onwards, and a bottom half starts one row further on.
    Not registered itself: the three panels are. Message thread. */
class GigviewModePanelViewController : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                       public layout::gigview::Editor::State
{
public:
    using Mode = IGigViewModeStateController::Mode;
    using Editor = layout::gigview::Editor;
    using Slot = layout::gigview::Slot;
    using PageSlot = layout::gigview::PageSlot;

    GigviewModePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    GigviewModePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    /** Takes itself away from the editor first: the view may outlive the controller. */
    ~GigviewModePanelViewController() override;

    /** The parts of a mode, the upper first: one for Preset, Scene and Stomp (0 to 2), two
        for the hybrid modes 3 to 8 in the order of their names, and Stomp over Scene for any
        other value. The gig view's one rule of what shows where. */
    static std::vector<Mode> partsOf (int mode);

    /** The editor its state (this panel), then a rebuild of every tile. */
    void viewDidLoad() override;
    void viewWillUnload() override;
    /** A change of "gigviewSelectedPage" runs rebuildEditor. */
    void connectToModel() override;

    // ---- the editor's state ----
    /** 1 in a hybrid mode; else "numFootswitches" / "numFootswitchesPerRow" (0 rows when a
        row holds no footswitch). */
    size_t getNumberOfRows (const Editor& editor) const override;
    /** "numFootswitchesPerRow". */
    size_t getNumberOfColumns (const Editor& editor) const override;
    bool arePagesVisible (const Editor&) const override { return false; }
    int getSelectedPage (const Editor&) const override { return 0; }
    /** The "Empty" tile of the footswitch the position stands for. */
    std::unique_ptr<Slot> createSlot (const Editor& editor, size_t position) override;
    std::unique_ptr<PageSlot> createPageSlot (const Editor&, size_t) override { return {}; }

    // ---- what the panels share ----
    /** Run after rebuildSlot has made a tile anew (nothing here). */
    virtual void didRebuildSlot() {}
    /** The first footswitch of the selected page: "gigviewSelectedPage" × "numFootswitches". */
    virtual unsigned long getPageOffset() const;
    /** Makes every tile anew. */
    virtual void rebuildEditor();

    /** The view's "gigviewEditor"; null while no view is loaded. */
    Editor* getEditor() const;
    /** Makes the tile of the footswitch anew, then didRebuildSlot; a footswitch the panel no
        longer shows (the range moved while the call waited) is left alone. */
    void rebuildSlot (unsigned long index);
    /** The shown range [first, first + slotsPerView) and the same footswitches on the other
        page (first − "numFootswitches" on page II, first + "numFootswitches" on page I; none
        when that would lie before the first footswitch). */
    void setVisibleRange (unsigned long first);
    /** The footswitch of the other page at the position: position + "numFootswitches" on page
        I, + slotsPerView in a bottom half. */
    unsigned long getCounterpartIndex (unsigned long position) const;

    unsigned long getSlotsPerView() const noexcept { return slotsPerView; }
    unsigned long getFirstIndex() const noexcept { return firstIndex; }
    unsigned long getEndIndex() const noexcept { return endIndex; }
    unsigned long getOtherFirstIndex() const noexcept { return otherFirstIndex; }
    unsigned long getOtherEndIndex() const noexcept { return otherEndIndex; }
    /** Whether the panel shows the lower half of the selected hybrid mode. */
    bool isSecondPartShown() const { return isSecondPart && isSecondPart(); }

protected:
    /** A test of the selected mode: whether its lower part is the given one. */
    std::function<bool()> secondPartTest (Mode part) const;
    /** The footswitch a position of the grid stands for: position, + slotsPerView in a bottom
        half, + getPageOffset. */
    unsigned long footswitchAt (size_t position) const;
    /** The "Empty" tile of a footswitch: its letter and page icon, "Empty" in dark grey. */
    std::unique_ptr<Slot> makeEmptySlot (unsigned long footswitch);
    /** Queues rebuildSlot for the footswitch (once while one waits for it). */
    void queueSlotRebuild (unsigned long index);

    static velmo::mvc::ModelNode* mainModel();
    /** The main model's "scenes". */
    static std::shared_ptr<velmo::mvc::ModelNode> footswitches();
    /** The element of "scenes" for the footswitch; null outside the list. */
    static std::shared_ptr<velmo::mvc::ModelNode> footswitch (unsigned long index);
    static IGigViewModeStateController* modes();
    static GridStateController* gridState();
    static UsbController* usb();
    static int intOf (const velmo::mvc::ModelNode* node, const char* property);
    static bool flagOf (const velmo::mvc::ModelNode* node, const char* property);
    static juce::String textOf (const velmo::mvc::ModelNode* node, const char* property);
    /** "Page I"-like texts on one line. */
    static juce::String oneLine (const juce::String& text);

    /** Observes the grid's "presetLoaded" (true: onLoaded; false or missing: onDropped) and
        "selectedScene" (onSceneChanged), after each change. */
    void observeGridPreset (std::function<void()> onLoaded, std::function<void()> onDropped, std::function<void()> onSceneChanged);

    /** The main model's "grid", taken when the panel is made. */
    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    /** Set by a subclass when it is made: whether it shows the lower half. */
    std::function<bool()> isSecondPart;
    const unsigned long slotsPerView;
    unsigned long firstIndex = 0, endIndex = 0;
    unsigned long otherFirstIndex = 0, otherEndIndex = 0;

private:
    static unsigned long slotsPerViewNow();

    velmo::mvc::Controller::AsyncMethod<&GigviewModePanelViewController::rebuildSlot> rebuildSlotAsync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewModePanelViewController)
};
} // namespace velmo::malvor::common
