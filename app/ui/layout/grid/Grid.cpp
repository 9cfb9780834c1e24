/*
 * Builds a column of chain pairs and routes settings to them. setup creates one ChainsContainer
 * for every two chains and records it under both chain numbers; the setters for chains, ports and
 * slots then find their target through withChain, withPort or withSlot and do nothing when it does
 * not exist. Pictures and the gigview mode are also kept here, so that setup can hand them to
 * newly made chains. The shared state may hold items that point into those chains, which is why
 * clear resets them before destroying anything.
 */
#include "app/ui/layout/grid/Grid.h"

#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
constexpr int escapeKey = 27;

/** JUCE 7 has no way to end a drag from outside: the drag image goes and the grid forgets
    the dragged item, so the drop, when the button is released, finds no interested target. */
void cancelDragOf (velmo::VelmoDragAndDropContainer& container, juce::Component* source)
{
    juce::ignoreUnused (source);
    if (container.isDragAndDropActive())
        container.setCurrentDragImage (juce::ScaledImage());
}
} // namespace

// Takes the escape key only while auditioning is on and a state exists. Returning false in the
// other cases leaves the key to whoever listens next.
bool Grid::KeyHelper::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() != escapeKey || grid.state == nullptr || ! grid.auditioningMode)
        return false;
    grid.state->cancelAuditioning();
    return true;
}

Grid::Grid (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args), keyHelper (std::make_unique<KeyHelper> (*this)), clock (LayoutClock::getInterfaceClock())
{
    containerByChain.max_load_factor (1.0f);
    setMouseClickGrabsKeyboardFocus (true);
    setWantsKeyboardFocus (true);
}

// The key listener is removed while keyHelper still exists, and clear destroys the pairs while the
// grid they refer to is still whole. Each pair deregisters from the state as it goes, so the state
// has to be alive here too.
Grid::~Grid()
{
    // The host may already be gone, in which case there is nothing to remove from.
    if (auto* host = keyListenerHost.get())
        host->removeKeyListener (keyHelper.get());
    keyListenerHost = nullptr;
    clear();
}

// The chain containers read their measures through these getters, so their geometry follows the
// grid's style. The fallback is handed on to the shared style lookup.
int Grid::styleInt (juce::StringRef key, int fallback) const
{
    return velmo::layout::styleInt (getComponentStyle(), key, fallback);
}

float Grid::styleFloat (juce::StringRef key, float fallback) const
{
    return velmo::layout::styleNumber (getComponentStyle(), key, fallback);
}

juce::String Grid::styleText (juce::StringRef key) const
{
    return velmo::layout::styleText (getComponentStyle(), key);
}

juce::Colour Grid::styleColour (const juce::String& key) const
{
    return velmo::layout::styleColour (getComponentStyle(), key);
}

// Takes the grid back to having no pairs; setup uses it before a rebuild and the destructor at the
// end. The order is items in the state, child components, listeners, pairs, and finally the lookup
// table.
void Grid::clear()
{
    if (state != nullptr)
    {
        // the dragged and target items may point into the chains about to go
        if (state->draggedSlot.get() != nullptr)
        {
            state->draggedSlot.set (nullptr);
            state->draggedSlotIcon = nullptr;
        }
        state->dropTargetSlot.set (nullptr);
        state->draggedPoint.set (nullptr);
        state->dropTargetPoint.set (nullptr);
    }
    removeAllChildren();
    // The grid was added as a mouse listener in setup, and is taken off before the pair is
    // destroyed.
    for (auto& container : containers)
        container->removeMouseListener (this);
    // Destroys the pairs one by one from the last to the first.
    while (! containers.empty())
        containers.pop_back();
    // The table holds bare pointers, which are stale once the pairs are gone.
    containerByChain.clear();
}

// Makes the grid fit the requested shape. An unchanged shape keeps the existing pairs, with all
// that was set on them, and only lays them out again; any other request discards every pair and
// starts afresh. A missing state or an odd number of chains is logged and leaves the grid empty.
void Grid::setup (unsigned long numChains, unsigned long numSlots)
{
    if (state != nullptr && numChains % 2 == 0 && numChains > 0 && ! containers.empty() && numChains == shapeChains && numSlots == shapeSlots)
    {
        resized();
        return;
    }
    clear();
    // Reset before the checks, so that after a refused request the next call cannot take the
    // shortcut above.
    shapeChains = shapeSlots = 0;
    if (state == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID GRID STATE");
    }
    else if (numChains % 2 != 0)
    {
        VELMO_LOG_ERROR ("INVALID NUMBER OF GRID CHAINS");
    }
    else
    {
        // For 4 chains this makes two pairs, starting at 0 and 2; chains 0 and 1 map to the first,
        // 2 and 3 to the second. Zero chains passes the checks and makes none.
        for (unsigned long first = 0; first < numChains; first += 2)
        {
            auto container = std::make_unique<grid::ChainsContainer> (*this, first, numSlots);
            // With true the grid also receives events from components nested in the pair, which is
            // how moves over a slot reach updateHover.
            container->addMouseListener (this, true);
            containerByChain[first] = container.get();
            containerByChain[first + 1] = container.get();
            addAndMakeVisible (*container);
            containers.push_back (std::move (container));
        }
        shapeChains = numChains;
        shapeSlots = numSlots;
        // The new points have no pictures yet, so the stored sets are applied again. Passing the
        // stored object itself is allowed for in the setters.
        if (splitImages != nullptr)
            setSplitPointImages (*splitImages);
        if (mixImages != nullptr)
            setMixPointImages (*mixImages);
        for (auto& container : containers)
            for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
                applyIndicators (*chain);
    }
    resized();
}

grid::ChainsContainer* Grid::getContainer (unsigned long chain) const
{
    const auto found = containerByChain.find (chain);
    return found != containerByChain.end() ? found->second : nullptr;
}

// Looks up the pair first and then the chain within it; null when the grid does not hold that
// number.
grid::Chain* Grid::getChain (unsigned long chain) const
{
    auto* container = getContainer (chain);
    return container != nullptr ? container->getChain (chain) : nullptr;
}

// Runs the action at once, before returning, so callers can capture their arguments by reference.
// An unknown chain is skipped without a log entry.
void Grid::withChain (unsigned long chain, const std::function<void (grid::ChainsContainer&, grid::Chain&)>& action) const
{
    if (auto* container = getContainer (chain))
        if (auto* c = container->getChain (chain))
            action (*container, *c);
}

// Stacks the pairs from the top. With chainHeight 100 and chainOffset 20 each pair is 240 high, so
// the third starts at y 480. The pair lays out its own chains from the same two values, which
// leaves one offset free below its bottom chain.
void Grid::resized()
{
    const int pairHeight = 2 * (styleInt ("chainHeight") + styleInt ("chainOffset"));
    for (size_t i = 0; i < containers.size(); ++i)
        containers[i]->setBounds (0, static_cast<int> (i) * pairHeight, getWidth(), pairHeight);
}

// Until a style is present the background is filled with a transparent colour, so no style key is
// looked up too early.
std::shared_ptr<StylePainter> Grid::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* grid = dynamic_cast<Grid*> (&c))
            g.fillAll (grid->getComponentStyle() != nullptr ? grid->styleColour ("backgroundColour") : juce::Colours::transparentBlack);
    });
}

// The pair height comes from the style, so the bounds are worked out again.
void Grid::styleApplied (bool)
{
    resized();
}

// Keeps the key listener on the current top-level component, so that escape works while the focus
// is elsewhere in the window.
void Grid::parentHierarchyChanged()
{
    TreeComponent<juce::Component>::parentHierarchyChanged();
    // A component without a parent counts as its own top level, so that case is mapped to null.
    auto* top = getParentComponent() != nullptr ? getTopLevelComponent() : nullptr;
    // The same host again needs no change; removing and adding would alter nothing.
    if (top == keyListenerHost.get())
        return;
    if (auto* old = keyListenerHost.get())
        old->removeKeyListener (keyHelper.get());
    keyListenerHost = top;
    if (top != nullptr)
        top->addKeyListener (keyHelper.get());
}

// ---- mouse ----

void Grid::updateHover (const juce::MouseEvent& e)
{
    // Every chain gets the event, not just the one under the pointer, so a chain that was left can
    // react as well.
    for (auto& container : containers)
    {
        container->getTopChain().updateHover (e);
        container->getBottomChain().updateHover (e);
    }
}

void Grid::mouseMove (const juce::MouseEvent& e)
{
    updateHover (e);
}

void Grid::mouseExit (const juce::MouseEvent& e)
{
    updateHover (e);
}

// Updates the chains even when there is no state; only clearing the state's hover depends on one.
void Grid::mouseEnter (const juce::MouseEvent& e)
{
    updateHover (e);
    if (state == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID GRID STATE");
        return;
    }
    state->clearHover();
}

void Grid::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    if (state == nullptr)
        VELMO_LOG_ERROR ("INVALID GRID STATE");
}

// ---- whole grid ----

void Grid::cancelDrags()
{
    if (state == nullptr)
        return;
    // A slot drag is looked at first, and when it is cancelled the point is not examined. A
    // dragged item outside any drag container is left as it is.
    if (auto* slot = state->draggedSlot.get())
    {
        if (auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (slot))
        {
            cancelDragOf (*container, slot);
            // The image is removed first and the item forgotten afterwards, since finding the
            // container needs the item.
            state->setDraggedSlot (nullptr, nullptr);
            state->draggedSlotIcon = nullptr;
            return;
        }
    }
    if (auto* point = state->draggedPoint.get())
    {
        if (auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (point))
        {
            cancelDragOf (*container, point);
            state->setDraggedPoint (nullptr);
        }
    }
}

void Grid::setMultiSelectionEnabled (bool enabled)
{
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            for (unsigned long i = 0; i < chain->getNumSlots(); ++i)
                chain->getSlot (static_cast<juce::int64> (i))->setMultiSelectionEnabled (enabled);
}

void Grid::setDragAndDropActive (bool active)
{
    for (auto& container : containers)
        container->setDragAndDropActive (active);
}

// The stored flag is what lets KeyHelper act on escape; the chains are told separately.
void Grid::setAuditioningMode (bool auditioning)
{
    auditioningMode = auditioning;
    for (auto& container : containers)
    {
        container->getTopChain().setAuditioningMode (auditioning);
        container->getBottomChain().setAuditioningMode (auditioning);
    }
}

// Hands the position to every chain, so the one that held the old selection hears of the change
// too. noPosition means nothing is selected.
void Grid::setSelectedPoint (const velmo::IndexPath& position)
{
    pointSelected = position != grid::noPosition;
    for (auto& container : containers)
    {
        // Every pair gets the flag, whichever pair holds the point. It has to precede updateLines,
        // because the top line is shown while a point is selected; it also blocks the long press.
        container->setPointSelected (pointSelected);
        container->getTopChain().setSelectedPoint (position);
        container->getBottomChain().setSelectedPoint (position);
        container->updateLines();
    }
}

// Stores a copy for later rebuilds and applies the set to the points that can show a split: all
// top points, and in addition the split home.
void Grid::setSplitPointImages (const grid::PointImageSet& images)
{
    // setup passes the stored set itself. Replacing it here would destroy the object that images
    // refers to before the loop below has used it.
    if (splitImages.get() != &images)
        splitImages = images.copy();
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            for (auto* point : chain->getPoints())
                if (point->isTopPoint() || point->getPosition().second == grid::splitHome)
                    point->setSplitImages (images);
}

// Counterpart for the mix. Top points take part in both setters because a split or a mix may land
// on any of them; the home points receive only their own kind.
void Grid::setMixPointImages (const grid::PointImageSet& images)
{
    if (mixImages.get() != &images)
        mixImages = images.copy();
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            for (auto* point : chain->getPoints())
                if (point->isTopPoint() || point->getPosition().second == grid::mixHome)
                    point->setMixImages (images);
}

// ---- per chain ----

void Grid::setChainOccupancy (unsigned long chain, bool hasAnyModel, bool isFull)
{
    // Goes through the pair rather than straight to the chain, because the pair also works out its
    // lines again. The connection setters below do the same.
    withChain (chain, [&] (grid::ChainsContainer& c, grid::Chain&) { c.setChainOccupancy (chain, hasAnyModel, isFull); });
}

void Grid::setChainInputConnected (unsigned long chain, bool connected)
{
    withChain (chain, [&] (grid::ChainsContainer& c, grid::Chain&) { c.setChainInputConnected (chain, connected); });
}

void Grid::setChainOutputConnected (unsigned long chain, bool connected)
{
    withChain (chain, [&] (grid::ChainsContainer& c, grid::Chain&) { c.setChainOutputConnected (chain, connected); });
}

// Either chain number of a pair reaches the same split: 2 and 3 both address the pair that starts
// at 2. The mix position works alike.
void Grid::setSplitPosition (unsigned long chain, int position)
{
    withChain (chain, [&] (grid::ChainsContainer& c, grid::Chain&) { c.setSplitPosition (position); });
}

void Grid::setMixPosition (unsigned long chain, int position)
{
    withChain (chain, [&] (grid::ChainsContainer& c, grid::Chain&) { c.setMixPosition (position); });
}

// Picks the input or the output port of a chain and inherits withChain's silence about unknown
// chains.
void Grid::withPort (unsigned long chain, bool input, const std::function<void (grid::Port&)>& action) const
{
    withChain (chain, [&] (grid::ChainsContainer&, grid::Chain& c) { action (input ? c.getInputPort() : c.getOutputPort()); });
}

// The lines can end at the chain's port anchors, so they are worked out again after a new name.
void Grid::setInputPortName (unsigned long chain, const juce::String& name)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setName (name); });
    if (auto* container = getContainer (chain))
        container->updateLines();
}

void Grid::setOutputPortName (unsigned long chain, const juce::String& name)
{
    withPort (chain, false, [&] (grid::Port& p) { p.setName (name); });
    if (auto* container = getContainer (chain))
        container->updateLines();
}

void Grid::setInputPortSelected (unsigned long chain, bool selected)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setSelected (selected); });
}

void Grid::setOutputPortSelected (unsigned long chain, bool selected)
{
    withPort (chain, false, [&] (grid::Port& p) { p.setSelected (selected); });
}

// Affects only whether the port can be clicked. The lines depend on setChainInputConnected
// instead.
void Grid::setInputPortConnected (unsigned long chain, bool connected)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setClickable (connected); });
}

void Grid::setInputPortGateEnabled (unsigned long chain, bool enabled)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setGateVisible (enabled); });
}

void Grid::setInputPortGateLevel (unsigned long chain, float level)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setGateLevel (level); });
}

void Grid::setOutputPortMuted (unsigned long chain, bool muted)
{
    withPort (chain, false, [&] (grid::Port& p) { p.setMuted (muted); });
}

void Grid::setOutputPortSoloed (unsigned long chain, bool soloed)
{
    withPort (chain, false, [&] (grid::Port& p) { p.setSoloed (soloed); });
}

void Grid::setInputPortClipping (unsigned long chain, bool clipping)
{
    withPort (chain, true, [&] (grid::Port& p) { p.setClipping (clipping); });
}

void Grid::setOutputPortClipping (unsigned long chain, bool clipping)
{
    withPort (chain, false, [&] (grid::Port& p) { p.setClipping (clipping); });
}

// ---- per slot ----

void Grid::setSlotHasModel (const velmo::IndexPath& position, bool hasModel)
{
    // Has to come before the cast: -1 as an unsigned number would become a huge chain index.
    if (position.first < 0)
        return;
    withChain (static_cast<unsigned long> (position.first), [&] (grid::ChainsContainer&, grid::Chain& c) { c.setSlotHasModel (position.second, hasModel); });
}

void Grid::setSlotFits (const velmo::IndexPath& position, bool fits)
{
    if (position.first < 0)
        return;
    withChain (static_cast<unsigned long> (position.first), [&] (grid::ChainsContainer&, grid::Chain& c) { c.setSlotFits (position.second, fits); });
}

// Runs the action only when the position has both a slot and its content. Like withChain it runs
// at once, which the by-reference captures of the setters below rely on.
void Grid::withSlot (const velmo::IndexPath& position, const std::function<void (grid::Slot&, grid::SlotContent&)>& action) const
{
    if (auto* slot = getSlot (position))
        if (auto* content = getSlotContent (position))
            action (*slot, *content);
}

// Returns null for a negative chain, an unknown chain or a slot the chain does not return. The
// sign is tested before the cast to unsigned.
grid::Slot* Grid::getSlot (const velmo::IndexPath& position) const
{
    auto* chain = position.first >= 0 ? getChain (static_cast<unsigned long> (position.first)) : nullptr;
    return chain != nullptr ? chain->getSlot (position.second) : nullptr;
}

grid::SlotContent* Grid::getSlotContent (const velmo::IndexPath& position) const
{
    auto* chain = position.first >= 0 ? getChain (static_cast<unsigned long> (position.first)) : nullptr;
    return chain != nullptr ? chain->getContent (position.second) : nullptr;
}

void Grid::setSlotBypassed (const velmo::IndexPath& p, bool bypassed)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setBypassed (bypassed); });
}

void Grid::setSlotMuted (const velmo::IndexPath& p, bool muted)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setMuted (muted); });
}

void Grid::setSlotUpdateFlag (const velmo::IndexPath& p, bool flag)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setUpdateMarkerVisible (flag); });
}

void Grid::setSlotModelMissing (const velmo::IndexPath& p, bool missing)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setMissingVisible (missing); });
}

// This mark and the drop marker belong to the slot itself, while the neighbouring setters address
// its content.
void Grid::setSlotCpuError (const velmo::IndexPath& p, bool error)
{
    withSlot (p, [&] (grid::Slot& s, grid::SlotContent&) { s.setCpuErrorVisible (error); });
}

void Grid::setSlotDropMarkerVisible (const velmo::IndexPath& p, bool visible)
{
    withSlot (p, [&] (grid::Slot& s, grid::SlotContent&) { s.setDropMarkerVisible (visible); });
}

void Grid::setSlotIsCapture (const velmo::IndexPath& p, bool isCapture)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setCaptureVisible (isCapture); });
}

void Grid::setSlotSidechainSource (const velmo::IndexPath& p, bool source)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setSidechainSourceVisible (source); });
}

void Grid::setSlotSidechainSink (const velmo::IndexPath& p, bool sink)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setSidechainSinkVisible (sink); });
}

void Grid::setSlotGloballyBypassed (const velmo::IndexPath& p, bool bypassed)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setGloballyBypassed (bypassed); });
}

// Switches the display only; the value arrives separately through setSlotCpuLoad.
void Grid::setSlotCpuLoadVisible (const velmo::IndexPath& p, bool visible)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setCpuLoadVisible (visible); });
}

void Grid::setSlotCpuLoad (const velmo::IndexPath& p, float load)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setCpuLoad (load); });
}

void Grid::setSlotStompLabel (const velmo::IndexPath& p, const juce::String& letter, const juce::String& subscript)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setStompLetters (letter, subscript); });
}

void Grid::setSlotGigviewHover (const velmo::IndexPath& p, bool hover)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setGigviewHover (hover); });
}

// Takes ownership of the style. It is captured by reference and moved inside the action, because
// std::function needs a copyable callable and a lambda owning a unique_ptr is not one. If the slot
// does not exist, the style is destroyed on return.
void Grid::setSlotIcon (const velmo::IndexPath& p, std::unique_ptr<grid::SlotModelStyle> style)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setModelStyle (std::move (style)); });
}

// Sets the content's audition style, leaving the model style from setSlotIcon to its own setter;
// setSlotHoverImage does the same for the preview style.
void Grid::setSlotBaseImage (const velmo::IndexPath& p, std::unique_ptr<grid::SlotModelStyle> style)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setAuditionStyle (std::move (style)); });
}

void Grid::setSlotHoverImage (const velmo::IndexPath& p, std::unique_ptr<grid::SlotModelStyle> style)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setPreviewStyle (std::move (style)); });
}

void Grid::setSlotBlinking (const velmo::IndexPath& p, bool blinking)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setBlinking (blinking); });
}

// Sets the opacity used for blinking, and does not switch blinking on or off.
void Grid::setSlotOpacity (const velmo::IndexPath& p, float opacity)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setBlinkOpacity (opacity); });
}

// Single and multiple selection are two separate marks. Setting one here does not touch other
// slots; clearSlotSelection removes both everywhere.
void Grid::setSlotSelected (const velmo::IndexPath& p, bool selected)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setSelected (selected); });
}

void Grid::setSlotMultiSelected (const velmo::IndexPath& p, bool multiSelected)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setMultiSelected (multiSelected); });
}

void Grid::setSlotHaloVisible (const velmo::IndexPath& p, bool visible)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setHaloVisible (visible); });
}

void Grid::setSlotCaptureVersionFlag (const velmo::IndexPath& p, bool flag)
{
    withSlot (p, [&] (grid::Slot&, grid::SlotContent& c) { c.setCaptureVersionFlag (flag); });
}

// ---- whole grid: looks ----

void Grid::setGigviewMode (bool gigview)
{
    // Remembered so that applyIndicators can pass it to chains built later.
    gigviewMode = gigview;
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            chain->setGigviewMode (gigview);
}

void Grid::clearSlotSelection()
{
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            for (unsigned long i = 0; i < chain->getNumSlots(); ++i)
            {
                // Used without a null check: every index below getNumSlots must have content.
                auto* content = chain->getContent (static_cast<juce::int64> (i));
                content->setSelected (false);
                content->setMultiSelected (false);
            }
}

// Brings a newly built chain up to date with the looks set so far. setup calls it for both chains
// of each pair.
void Grid::applyIndicators (grid::Chain& chain) const
{
    for (const auto& [kind, picture] : indicatorImages)
        chain.setIndicatorImage (kind, picture);
    // Skipped until an icon has been set, whereas the gigview mode has a value from the start and
    // is always passed on.
    if (sidechainSourceIcon != nullptr)
        chain.setSidechainIcon (sidechainSourceIcon);
    chain.setGigviewMode (gigviewMode);
}

void Grid::setSidechainSourceIcon (std::unique_ptr<juce::Drawable> picture)
{
    // Ownership becomes shared, so all chains use one read-only drawable instead of a copy each,
    // and it lives until the last holder lets go.
    sidechainSourceIcon = std::shared_ptr<const juce::Drawable> (std::move (picture));
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            chain->setSidechainIcon (sidechainSourceIcon);
}

// Keeps one picture per kind and gives it to every chain. A missing picture is logged, yet it is
// still stored and passed on, so it replaces the earlier one.
void Grid::setIndicatorImage (Indicator kind, std::unique_ptr<juce::Drawable> picture)
{
    if (picture == nullptr)
        VELMO_LOG_ERROR ("Grid indicator " << static_cast<int> (kind) << " has no picture");
    const std::shared_ptr<const juce::Drawable> shared (std::move (picture));
    // Overwrites the entry for this kind, so chains made by a later setup receive the latest
    // picture.
    indicatorImages[kind] = shared;
    for (auto& container : containers)
        for (auto* chain : { &container->getTopChain(), &container->getBottomChain() })
            chain->setIndicatorImage (kind, shared);
}

// Addresses the chain as a whole, unlike setSlotSidechainSource, which marks a single slot.
void Grid::setSidechainSourceActive (unsigned long chain, bool active)
{
    withChain (chain, [&] (grid::ChainsContainer&, grid::Chain& c) { c.setSidechainSourceActive (active); });
}
} // namespace velmo::layout
