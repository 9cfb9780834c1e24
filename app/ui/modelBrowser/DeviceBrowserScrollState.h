#pragma once

#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/QuickScroll.h"
#include "app/ui/layout/QuickScrollOverlay.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <functional>
#include <map>
#include <memory>

namespace velmo::layout
{
class MultiList;
class Tree;
class View;
} // namespace velmo::layout

namespace velmo::malvor::common
{
class DeviceBrowserState;

/** The model browser's quick scroll: gives the strip beside the captures its rows for the sort
    mode (letters, gain steps, instruments, capture types, author initials, days), scrolls the
    captures list to the first capture at or after the row picked, and widens the browser
    panel to show the strip while the pointer is at the browser's right edge. Offered only
    while the capture category is selected. Message thread. */
class DeviceBrowserScrollState : public layout::QuickScroll::DataSource,
                                 public layout::QuickScroll::StateSource,
                                 public layout::DeviceBrowser::StateSource
{
public:
    using ScrollInfo = layout::QuickScroll::ScrollInfo;
    /** Whether a capture lies before the picked row. */
    using Predicate = std::function<bool (const std::shared_ptr<mvc::ModelNode>&)>;

    static constexpr int panelWidth = 256;
    static constexpr int panelWidthWithBar = 292;
    static constexpr int barX = 260;
    static constexpr int captureRowHeight = 34;
    static constexpr int headerRowHeight = 44;

    /** Finds "deviceBrowserView", "deviceBrowser", "quickScrollBar" and
        "quickScrollOverlay" in the view's tree (a missing one is logged and left out). */
    DeviceBrowserScrollState (DeviceBrowserState& state, const velmo::layout::Tree& tree);
    /** Over the given components, any of them null. */
    DeviceBrowserScrollState (DeviceBrowserState& state, velmo::layout::View* panel, layout::DeviceBrowser* browser, layout::QuickScroll* bar,
                              layout::QuickScrollOverlay* overlay);
    ~DeviceBrowserScrollState() override;

    void getData (ScrollInfo& info) override;
    void indexChanged (layout::QuickScroll& bar) override;
    void released (layout::QuickScroll& bar) override;
    void pointerEnteredEdge (layout::DeviceBrowser& browser) override;
    void pointerLeftEdge (layout::DeviceBrowser& browser) override;

    bool isQuickScrollAvailable() const;
    void showQuickScroll();
    void hideQuickScroll();
    void hideQuickScrollUnlessHovered();
    /** The bar's size for the sort mode and the first expanded section's group headers. */
    juce::Point<int> getQuickScrollBarSize() const;
    /** The bar's visibility follows isQuickScrollAvailable. */
    void updateQuickScrollVisibility();

    Predicate getCompareFunction (const juce::String& sortMode, bool descending, const std::pair<int, juce::String>& entry) const;

    /** The section the strip indexes: the library in library mode, else the first expanded
        one (-1 for none). */
    int getScrollSection() const;

    static const std::map<juce::String, juce::StringArray>& quickScrollLabels();
    static const std::map<juce::String, ScrollInfo>& quickScrollLayouts();
    static const std::map<juce::String, int>& instrumentOrder();
    static const std::map<juce::String, int>& typeOrder();

private:
    void connect();
    velmo::layout::MultiList* findCapturesList() const;

    DeviceBrowserState& state;
    velmo::layout::View* panel = nullptr;
    layout::DeviceBrowser* browser = nullptr;
    layout::QuickScroll* bar = nullptr;
    layout::QuickScrollOverlay* overlay = nullptr;
};
} // namespace velmo::malvor::common
