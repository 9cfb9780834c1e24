#pragma once

#include "app/ui/layout/grid/ChainsContainer.h"
#include "app/ui/layout/grid/PointImageSet.h"
#include "app/ui/layout/grid/State.h"

#include "velmo_layout/LayoutClock.h"
#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
/** The "grid" layout widget: the edited preset as pairs of chains with their slots, ports
    and split and mix points. It reads no models: gestures go to its grid::State and the
    editor pushes every displayed state back through the operations below. An operation
    naming a chain or slot the grid does not hold does nothing. Message thread. */
class Grid : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** Sits on the grid's top-level component so that Escape reaches the grid wherever the
        keyboard focus is in its window. */
    class KeyHelper : public juce::KeyListener
    {
    public:
        explicit KeyHelper (Grid& owner) : grid (owner) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    private:
        Grid& grid;
    };

    explicit Grid (const Factory::BuilderCallbackArgs& args);
    ~Grid() override;

    void setState (grid::State* newState) noexcept { state = newState; }
    grid::State* getState() const noexcept { return state; }
    /** Builds numChains / 2 chain pairs of numSlots slots; an odd count or a missing state
        leaves the grid empty, logged. The same shape again keeps the components. */
    void setup (unsigned long numChains, unsigned long numSlots);

    const std::vector<std::unique_ptr<grid::ChainsContainer>>& getContainers() const noexcept { return containers; }
    grid::ChainsContainer* getContainer (unsigned long chain) const;
    grid::Chain* getChain (unsigned long chain) const;
    KeyHelper& getKeyHelper() noexcept { return *keyHelper; }
    juce::Component* getKeyListenerHost() const { return keyListenerHost.get(); }
    /** Long presses, double clicks and slides time on it. */
    LayoutClock& getClock() const noexcept { return clock; }

    int styleInt (juce::StringRef key, int fallback = 0) const;
    float styleFloat (juce::StringRef key, float fallback = 0.0f) const;
    juce::String styleText (juce::StringRef key) const;
    juce::Colour styleColour (const juce::String& key) const;

    using Indicator = grid::Chain::Indicator;

    // ---- whole grid ----
    void cancelDrags();
    void setMultiSelectionEnabled (bool enabled);
    void setDragAndDropActive (bool active);
    void setAuditioningMode (bool auditioning);
    bool isAuditioningMode() const noexcept { return auditioningMode; }
    void setSelectedPoint (const velmo::IndexPath& position);
    void setSplitPointImages (const grid::PointImageSet& images);
    void setMixPointImages (const grid::PointImageSet& images);
    void setGigviewMode (bool gigview);
    void clearSlotSelection();
    /** Every chain's sidechain icon at its input. */
    void setSidechainSourceIcon (std::unique_ptr<juce::Drawable> picture);
    /** One picture shared by that decoration of every slot. */
    void setIndicatorImage (Indicator kind, std::unique_ptr<juce::Drawable> picture);

    // ---- per chain ----
    void setChainOccupancy (unsigned long chain, bool hasAnyModel, bool isFull);
    void setChainInputConnected (unsigned long chain, bool connected);
    void setChainOutputConnected (unsigned long chain, bool connected);
    void setSplitPosition (unsigned long chain, int position);
    void setMixPosition (unsigned long chain, int position);
    void setSidechainSourceActive (unsigned long chain, bool active);

    void setInputPortName (unsigned long chain, const juce::String& name);
    void setOutputPortName (unsigned long chain, const juce::String& name);
    void setInputPortSelected (unsigned long chain, bool selected);
    void setOutputPortSelected (unsigned long chain, bool selected);
    void setInputPortConnected (unsigned long chain, bool connected);
    void setInputPortGateEnabled (unsigned long chain, bool enabled);
    void setInputPortGateLevel (unsigned long chain, float level);
    void setOutputPortMuted (unsigned long chain, bool muted);
    void setOutputPortSoloed (unsigned long chain, bool soloed);
    void setInputPortClipping (unsigned long chain, bool clipping);
    void setOutputPortClipping (unsigned long chain, bool clipping);

    // ---- per slot ----
    void setSlotHasModel (const velmo::IndexPath& position, bool hasModel);
    void setSlotFits (const velmo::IndexPath& position, bool fits);
    void setSlotBypassed (const velmo::IndexPath& position, bool bypassed);
    void setSlotMuted (const velmo::IndexPath& position, bool muted);
    void setSlotUpdateFlag (const velmo::IndexPath& position, bool flag);
    void setSlotModelMissing (const velmo::IndexPath& position, bool missing);
    void setSlotCpuError (const velmo::IndexPath& position, bool error);
    /** Marks where a model of the browser fits: the slot's drop marker. */
    void setSlotDropMarkerVisible (const velmo::IndexPath& position, bool visible);
    void setSlotIsCapture (const velmo::IndexPath& position, bool isCapture);
    void setSlotSidechainSource (const velmo::IndexPath& position, bool source);
    void setSlotSidechainSink (const velmo::IndexPath& position, bool sink);
    void setSlotGloballyBypassed (const velmo::IndexPath& position, bool bypassed);
    /** The block's load meter and its label. */
    void setSlotCpuLoadVisible (const velmo::IndexPath& position, bool visible);
    void setSlotCpuLoad (const velmo::IndexPath& position, float load);
    void setSlotStompLabel (const velmo::IndexPath& position, const juce::String& letter, const juce::String& subscript);
    void setSlotGigviewHover (const velmo::IndexPath& position, bool hover);
    /** The model in the slot; the content owns the style afterwards. */
    void setSlotIcon (const velmo::IndexPath& position, std::unique_ptr<grid::SlotModelStyle> style);
    /** The model being auditioned, shown in the selected slot. */
    void setSlotBaseImage (const velmo::IndexPath& position, std::unique_ptr<grid::SlotModelStyle> style);
    /** The model hovered in a browser, shown in the selected slot. */
    void setSlotHoverImage (const velmo::IndexPath& position, std::unique_ptr<grid::SlotModelStyle> style);
    void setSlotBlinking (const velmo::IndexPath& position, bool blinking);
    void setSlotOpacity (const velmo::IndexPath& position, float opacity);
    void setSlotSelected (const velmo::IndexPath& position, bool selected);
    void setSlotMultiSelected (const velmo::IndexPath& position, bool multiSelected);
    void setSlotHaloVisible (const velmo::IndexPath& position, bool visible);
    void setSlotCaptureVersionFlag (const velmo::IndexPath& position, bool flag);

    grid::Slot* getSlot (const velmo::IndexPath& position) const;
    grid::SlotContent* getSlotContent (const velmo::IndexPath& position) const;

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void clear();
    void updateHover (const juce::MouseEvent& e);
    /** The port of that chain (input or output), when the grid holds the chain. */
    void withPort (unsigned long chain, bool input, const std::function<void (grid::Port&)>& action) const;
    void withChain (unsigned long chain, const std::function<void (grid::ChainsContainer&, grid::Chain&)>& action) const;
    /** The slot and its content at the position, when the grid holds it. */
    void withSlot (const velmo::IndexPath& position, const std::function<void (grid::Slot&, grid::SlotContent&)>& action) const;
    void applyIndicators (grid::Chain& chain) const;

    grid::State* state = nullptr;
    std::vector<std::unique_ptr<grid::ChainsContainer>> containers;
    std::unordered_map<unsigned long, grid::ChainsContainer*> containerByChain;
    bool auditioningMode = false;
    bool pointSelected = false;
    std::unique_ptr<KeyHelper> keyHelper;
    juce::WeakReference<juce::Component> keyListenerHost;
    LayoutClock& clock;
    unsigned long shapeChains = 0, shapeSlots = 0;
    std::unique_ptr<grid::PointImageSet> splitImages, mixImages;
    std::map<Indicator, std::shared_ptr<const juce::Drawable>> indicatorImages;
    std::shared_ptr<const juce::Drawable> sidechainSourceIcon;
    bool gigviewMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Grid)
};
} // namespace velmo::layout
