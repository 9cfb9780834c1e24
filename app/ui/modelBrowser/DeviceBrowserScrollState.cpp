/*
 * Backs the quick scroll strip beside the captures and turns a picked row into a scroll position.
 * On construction the object installs itself as source of the browser and the strip, and its
 * destructor withdraws it. The strip asks for its rows, which depend on the sort mode and the
 * group headers of the indexed section. A pick then becomes a predicate that counts the captures
 * lying before it, and that count gives the pixel offset for the captures list. Pointer events at
 * the browser's edge widen or narrow the panel around the strip.
 */
#include "app/ui/modelBrowser/DeviceBrowserScrollState.h"

#include "app/ui/modelBrowser/DeviceBrowserState.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
    // A null node or an absent property reads as empty text, so the predicates below need no null
    // checks of their own.
    juce::String propertyText (const std::shared_ptr<mvc::ModelNode>& node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    juce::StringArray rangeOfLabels (int first, int last)
    {
        juce::StringArray labels;
        for (int i = first; i <= last; ++i)
            labels.add (juce::String (i));
        return labels;
    }

    // Gives a bare pointer without ownership. The components have to outlive this object, because
    // the destructor still calls them.
    template <typename T>
    T* find (const velmo::layout::Tree& tree, const char* id)
    {
        return tree.getComponent<T> (id).get();
    }
} // namespace

DeviceBrowserScrollState::DeviceBrowserScrollState (DeviceBrowserState& browserState, const velmo::layout::Tree& tree)
    : DeviceBrowserScrollState (browserState, find<velmo::layout::View> (tree, "deviceBrowserView"), find<layout::DeviceBrowser> (tree, "deviceBrowser"),
                                find<layout::QuickScroll> (tree, "quickScrollBar"), find<layout::QuickScrollOverlay> (tree, "quickScrollOverlay"))
{
}

// browserState must already hold its captures list here, since connect() ends by asking whether
// quick scroll is available.
DeviceBrowserScrollState::DeviceBrowserScrollState (DeviceBrowserState& browserState, velmo::layout::View* browserPanel,
                                                    layout::DeviceBrowser* deviceBrowser, layout::QuickScroll* scrollBar,
                                                    layout::QuickScrollOverlay* scrollOverlay)
    : state (browserState), panel (browserPanel), browser (deviceBrowser), bar (scrollBar), overlay (scrollOverlay)
{
    connect();
}

// The browser and the strip hold pointers to this object, so they are cleared before it goes. The
// panel and the overlay were given none.
DeviceBrowserScrollState::~DeviceBrowserScrollState()
{
    if (browser != nullptr)
        browser->setDataSource (nullptr);
    if (bar != nullptr)
    {
        bar->setDataSource (nullptr);
        bar->setStateSource (nullptr);
    }
}

void DeviceBrowserScrollState::connect()
{
    if (browser != nullptr)
        browser->setDataSource (this);
    if (bar != nullptr)
    {
        bar->setDataSource (this);
        bar->setStateSource (this);
    }
    // Sets the strip's first visibility; later changes of category, section or sort mode need a
    // new call to this method.
    updateQuickScrollVisibility();
}

//==============================================================================
const std::map<juce::String, juce::StringArray>& DeviceBrowserScrollState::quickScrollLabels()
{
    static const std::map<juce::String, juce::StringArray> labels = []
    {
        juce::StringArray letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            letters.add (juce::String::charToString (c));
        // "author" and "date" hold just one empty label here because their rows are taken from the
        // section's headers in getData.
        return std::map<juce::String, juce::StringArray> {
            { "name", letters },
            { "gain", rangeOfLabels (1, 10) },
            { "instrument", { "Guitar", "Bass", "Synth", "Vocal", "Other", "Undefined" } },
            { "type", { "Amp", "AmpCab", "ComboAmp", "Cab", "Pedal", "Compressor", "Fuzz", "Overdrive", "Default" } },
            { "author", { "" } },
            { "date", { "" } },
        };
    }();
    return labels;
}

const std::map<juce::String, DeviceBrowserScrollState::ScrollInfo>& DeviceBrowserScrollState::quickScrollLayouts()
{
    static const std::map<juce::String, ScrollInfo> layouts = []
    {
        // The label lists of "instrument", "type", "author" and "date" start empty; getData fills
        // them for the section shown. Those of "name" and "gain" are complete as they stand.
        const auto& labels = quickScrollLabels();
        return std::map<juce::String, ScrollInfo> {
            { "name", { layout::QuickScroll::textRows, 16, 16, labels.at ("name"), false } },
            { "gain", { layout::QuickScroll::textRows, 16, 16, labels.at ("gain"), false } },
            { "instrument", { layout::QuickScroll::iconRows, 8, 32, {}, false } },
            { "type", { layout::QuickScroll::iconRows, 8, 32, {}, false } },
            { "author", { layout::QuickScroll::textRows, 16, 16, {}, false } },
            { "date", { layout::QuickScroll::dateRows, 36, 16, {}, false } },
        };
    }();
    return layouts;
}

const std::map<juce::String, int>& DeviceBrowserScrollState::instrumentOrder()
{
    // The empty text has a rank of its own, 6, so captures without an instrument come after
    // "Undefined" at 5.
    static const std::map<juce::String, int> order { { "Guitar", 0 }, { "Bass", 1 },      { "Synth", 2 }, { "Vocal", 3 },
                                                     { "Other", 4 },  { "Undefined", 5 }, { "", 6 } };
    return order;
}

const std::map<juce::String, int>& DeviceBrowserScrollState::typeOrder()
{
    static const std::map<juce::String, int> order { { "Amp", 0 },       { "AmpCab", 1 }, { "ComboAmp", 2 },  { "Cab", 3 },     { "Pedal", 4 },
                                                     { "Compressor", 5 }, { "Fuzz", 6 },   { "Overdrive", 7 }, { "Default", 8 }, { "", 9 } };
    return order;
}

//==============================================================================
int DeviceBrowserScrollState::getScrollSection() const
{
    const auto& captures = state.getCapturesList();
    return captures.isLibraryMode() ? 0 : captures.getFirstExpandedSection();
}

bool DeviceBrowserScrollState::isQuickScrollAvailable() const
{
    const auto category = state.getSelectedCategory();
    if (category == nullptr || ! category->isCapture())
        return false;
    const auto& captures = state.getCapturesList();
    if (captures.isLibraryMode())
    {
        const auto* library = captures.getSection (0);
        return library != nullptr && ! library->items.empty();
    }
    const int section = captures.getFirstExpandedSection();
    // Outside library mode the strip indexes an expanded section, so with all of them collapsed
    // there is nothing to scroll through.
    if (section < 0)
        return false;
    const auto mode = captures.getSortMode();
    // These two modes have fixed rows, so they need no group headers and any expanded section will
    // do.
    if (mode == "name" || mode == "gain")
        return true;
    // The remaining modes take their rows from the group headers, and with fewer than two there is
    // no other group to jump to.
    const auto* shown = captures.getSection (section);
    return shown != nullptr && shown->headers.size() > 1;
}

// Every early return before the layout is copied leaves info as the caller passed it.
void DeviceBrowserScrollState::getData (ScrollInfo& info)
{
    const auto& captures = state.getCapturesList();
    const int section = getScrollSection();
    if (section < 0)
        return;
    const auto mode = captures.getSortMode();
    const auto& layouts = quickScrollLayouts();
    const auto layout = layouts.find (mode);
    // Sort modes outside the table have no index: the strip keeps what it shows.
    if (layout == layouts.end())
        return;

    // Copies the table's entry, so the labels added below go to the caller's info and the shared
    // static table stays unchanged.
    info = layout->second;
    info.reversed = captures.isSortAscending();
    if (mode == "name" || mode == "gain")
        return;

    const auto* shown = captures.getSection (section);
    if (shown == nullptr)
        return;
    if (mode == "instrument" || mode == "type")
    {
        // Walks the fixed label table rather than the headers, so the rows keep the table's order.
        // Headers "Synth" and "Bass" give the rows "Bass", "Synth".
        for (const auto& label : quickScrollLabels().at (mode))
            if (shown->headers.count (label) > 0)
                info.labels.add (label);
        return;
    }
    // Authors shrink to their first character and repeats are dropped: headers "Abc" and "Aqua"
    // give a single row "A". Dates keep the whole header as label.
    for (const auto& header : shown->headers)
        info.labels.addIfNotAlreadyThere (mode == "author" ? header.substring (0, 1) : header);
}

// Builds the test that indexChanged runs on each capture. All comparisons are strict, so a capture
// equal to the picked label is not before it and ends the count there. The label is captured by
// value, so the predicate does not depend on entry staying alive.
DeviceBrowserScrollState::Predicate DeviceBrowserScrollState::getCompareFunction (const juce::String& mode, bool descending,
                                                                                 const std::pair<int, juce::String>& entry) const
{
    const auto label = entry.second;
    if (mode == "name" || mode == "author")
        return [mode, descending, label] (const std::shared_ptr<mvc::ModelNode>& node)
        {
            // The capture's initial is put in upper case to match the strip's letters, so "plexi"
            // belongs to the row "P". An empty name gives an empty initial, which compares below
            // every letter.
            const auto initial = propertyText (node, mode).substring (0, 1).toUpperCase();
            return descending ? initial.compare (label) > 0 : initial.compare (label) < 0;
        };
    if (mode == "gain")
        return [descending, value = label.getIntValue()] (const std::shared_ptr<mvc::ModelNode>& node)
        {
            // A capture without a gain counts as 0. With the label "7" and descending false, gain
            // 5 lies before the row and gain 7 does not.
            const int gain = node != nullptr && node->hasProperty ("gain") ? static_cast<int> (node->get ("gain")) : 0;
            return descending ? gain > value : gain < value;
        };
    // The order map is copied into the predicate, and both the capture's text and the picked label
    // are ranked by it, so the comparison follows the table and not the alphabet.
    if (mode == "instrument" || mode == "type")
        return [mode, descending, order = mode == "type" ? typeOrder() : instrumentOrder(), label] (const std::shared_ptr<mvc::ModelNode>& node)
        {
            // Values outside the map rank after every listed one, the empty text included.
            const auto rank = [&order] (const juce::String& text) { return CapturesList::rankOf (order, text); };
            const auto own = rank (propertyText (node, mode)), picked = rank (label);
            return descending ? own > picked : own < picked;
        };
    // Compared as 64-bit numbers and not as text, which would put "10" before "9".
    if (mode == "date")
        return [descending, value = label.getLargeIntValue()] (const std::shared_ptr<mvc::ModelNode>& node)
        {
            const auto date = propertyText (node, "date").getLargeIntValue();
            return descending ? date > value : date < value;
        };
    return [mode, descending, label] (const std::shared_ptr<mvc::ModelNode>& node)
    {
        const auto own = propertyText (node, mode);
        return descending ? own.compare (label) > 0 : own.compare (label) < 0;
    };
}

velmo::layout::MultiList* DeviceBrowserScrollState::findCapturesList() const
{
    if (browser == nullptr)
        return nullptr;
    // The usual place is tried first; the search through the whole component tree below runs only
    // when the detail component is no multi list.
    if (auto* detail = dynamic_cast<velmo::layout::MultiList*> (browser->getNavigationList().getDetailComponent()))
        return detail;
    // The lambda calls itself through the std::function it captures by reference, so it must not
    // be used after this method returns. It goes depth first, testing a child before the child's
    // own children.
    std::function<velmo::layout::MultiList*(juce::Component&)> search = [&search] (juce::Component& parent) -> velmo::layout::MultiList*
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* list = dynamic_cast<velmo::layout::MultiList*> (child))
                return list;
            if (auto* found = search (*child))
                return found;
        }
        return nullptr;
    };
    return search (*browser);
}

void DeviceBrowserScrollState::indexChanged (layout::QuickScroll& scrollBar)
{
    const auto& captures = state.getCapturesList();
    const int section = getScrollSection();
    const auto mode = captures.getSortMode();
    const auto entry = scrollBar.getSelection();
    // The overlay is shown before the section is looked up, so the picked label appears even when
    // there is nothing to scroll.
    if (overlay != nullptr)
    {
        overlay->setVisible (true);
        overlay->setContent (mode, entry.second);
    }
    const auto* shown = captures.getSection (section);
    if (shown == nullptr)
        return;

    const auto before = getCompareFunction (mode, captures.isSortAscending(), entry);
    int count = 0;
    // Counts the leading captures that lie before the row, which relies on the items being sorted
    // by the same mode. Pinned ones are counted whatever their value. Two pinned captures followed
    // by gains 1, 3, 5 and 7, with "5" picked and the flag false, give 4. If no capture stops the
    // loop, the count is the whole section.
    for (const auto& item : shown->items)
    {
        const bool pinned = item != nullptr && item->hasProperty ("pinned") && static_cast<bool> (item->get ("pinned"));
        if (! pinned && ! before (item))
            break;
        ++count;
    }
    // Captures are 34 high and headers and subfolder rows 44. With 4 captures counted, section 1
    // and 2 subfolders, y is 34 * 4 + 44 * (1 + 2) + 44 = 312. A change of either row height in
    // the lists has to be made in these constants too.
    if (auto* list = findCapturesList())
        list->setViewPosition ({ 0, captureRowHeight * count + headerRowHeight * (section + captures.getNumSubfolders (section)) + headerRowHeight });
}

void DeviceBrowserScrollState::released (layout::QuickScroll&)
{
    if (overlay != nullptr)
        overlay->setVisible (false);
}

void DeviceBrowserScrollState::pointerEnteredEdge (layout::DeviceBrowser&) { showQuickScroll(); }

void DeviceBrowserScrollState::pointerLeftEdge (layout::DeviceBrowser&) { hideQuickScroll(); }

//==============================================================================
juce::Point<int> DeviceBrowserScrollState::getQuickScrollBarSize() const
{
    const auto& captures = state.getCapturesList();
    const auto mode = captures.getSortMode();
    const auto* shown = captures.getSection (getScrollSection());
    const int n = shown != nullptr ? (int) shown->headers.size() : 0;
    // The fixed height matches the author formula below for ten rows: 16 * 10 + 32 = 192.
    if (mode == "gain")
        return { 30, 192 };
    if (mode == "instrument" || mode == "type")
        return { 32, 32 * n + 16 };
    // The height stops growing at maxDateRows; below that, 2 headers give 16 * 2 + 52 = 84.
    if (mode == "date")
        return { 33, 16 * juce::jmin (n, layout::QuickScroll::maxDateRows) + 52 };
    if (mode == "author")
        return { 27, 16 * n + 32 };
    // The height for the 26 letters: 16 * 26 + 32 = 448. Sort modes not handled above get this
    // size as well.
    return { 27, 448 };
}

void DeviceBrowserScrollState::showQuickScroll()
{
    // Hiding here also closes a panel that was widened while the strip was still available.
    if (! isQuickScrollAvailable())
    {
        hideQuickScroll();
        return;
    }
    if (panel != nullptr)
    {
        // The strip starts at x = 260, past the resting width of 256, so the panel is widened to
        // make room. toFront is given false so that the keyboard focus stays where it is.
        panel->setSize (panelWidthWithBar, panel->getHeight());
        panel->toFront (false);
        panel->setAlwaysOnTop (true);
    }
    if (bar != nullptr)
    {
        const auto size = getQuickScrollBarSize();
        const int width = juce::jmax (0, size.x), height = juce::jmax (0, size.y);
        const int panelHeight = panel != nullptr ? panel->getHeight() : 0;
        // Centres the strip vertically: a panel 600 high and a strip 112 high give y = 300 - 56 =
        // 244.
        bar->setBounds (barX, panelHeight / 2 - height / 2, width, height);
    }
}

void DeviceBrowserScrollState::hideQuickScroll()
{
    if (panel == nullptr)
        return;
    panel->setSize (panelWidth, panel->getHeight());
    panel->toBack();
    panel->setAlwaysOnTop (false);
}

void DeviceBrowserScrollState::hideQuickScrollUnlessHovered()
{
    // The true argument includes child components, so a pointer resting on something inside the
    // panel keeps it open.
    if (panel != nullptr && panel->isMouseOver (true))
        return;
    hideQuickScroll();
}

void DeviceBrowserScrollState::updateQuickScrollVisibility()
{
    // Affects the strip itself and leaves the panel's width alone, which showQuickScroll and
    // hideQuickScroll control.
    if (bar != nullptr)
        bar->setVisible (isQuickScrollAvailable());
}
} // namespace velmo::malvor::common
