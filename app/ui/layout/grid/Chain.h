#pragma once

#include "app/ui/layout/grid/Port.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/ui/layout/grid/SlotContent.h"
#include "app/ui/layout/grid/SlotIcon.h"
#include "app/ui/layout/grid/SlotStompLetter.h"
#include "app/ui/layout/grid/SlotMove.h"
#include "app/ui/layout/grid/SplitMixPoint.h"
#include "app/ui/layout/grid/State.h"
#include "velmo_layout/LayoutClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** One row of the grid: input port, numSlots slots with their block contents, output port
    and the split and mix points of its pair. Lays them out from the "grid" style and, while a
    block or a model is dragged over a slot, slides blocks aside to open room and hands the
    resulting moves to the state on drop. Message thread. */
class Chain : public juce::Component
{
public:
    Chain (velmo::layout::Grid& grid, unsigned long chainIndex, bool isTopChain, unsigned long numSlots);
    ~Chain() override;

    unsigned long getChainIndex() const noexcept { return chainIndex; }
    bool isTop() const noexcept { return isTopChain; }
    unsigned long getNumSlots() const noexcept { return static_cast<unsigned long> (slots.size()); }

    Slot* getSlot (juce::int64 index) const;
    SlotContent* getContent (juce::int64 index) const;
    Port& getInputPort() const noexcept { return *inputPort; }
    Port& getOutputPort() const noexcept { return *outputPort; }
    /** Top chain: insertion point k (0 to numSlots); null outside. */
    SplitMixPoint* getInsertionPoint (juce::int64 k) const;
    /** Bottom chain: its split and mix points at home; null on a top chain. */
    SplitMixPoint* getSplitHome() const noexcept { return splitHome.get(); }
    SplitMixPoint* getMixHome() const noexcept { return mixHome.get(); }
    /** Every point of the chain. */
    std::vector<SplitMixPoint*> getPoints() const;
    int getSlotsOffset() const noexcept { return slotsOffset; }

    /** The slot decorations whose one picture every slot shares. */
    enum class Indicator
    {
        missingModel,
        cpuError,
        capture,
        swap,
        sidechainSource,
        sidechainSink,
        globalBypass,
        remove
    };

    void setAuditioningMode (bool auditioning);
    void setGigviewMode (bool gigview);
    void setSidechainSourceActive (bool active);
    bool isSidechainSourceActive() const noexcept { return sidechainSourceActive; }
    void setSidechainIcon (std::shared_ptr<const juce::Drawable> picture);
    SlotIcon& getSidechainIcon() const noexcept { return *sidechainIcon; }
    void setIndicatorImage (Indicator kind, const std::shared_ptr<const juce::Drawable>& picture);
    void setSplitPosition (int position);
    void setMixPosition (int position);
    int getSplitPosition() const noexcept { return splitPosition; }
    int getMixPosition() const noexcept { return mixPosition; }
    void updateSplitMixPoints();
    void setSelectedPoint (const velmo::IndexPath& position);
    void setSlotFits (juce::int64 slot, bool fits);
    void setSlotHasModel (juce::int64 slot, bool hasModel);
    void setOccupancy (bool anyModel, bool full);
    void setInputConnected (bool connected) noexcept { inputConnected = connected; }
    void setOutputConnected (bool connected) noexcept { outputConnected = connected; }
    bool getHasAnyModel() const noexcept { return hasAnyModel; }
    bool getInputConnected() const noexcept { return inputConnected; }
    bool getOutputConnected() const noexcept { return outputConnected; }
    void updateHover (const juce::MouseEvent& e);
    juce::Point<int> getInputAnchor() const;
    juce::Point<int> getOutputAnchor() const;

    // ---- drags over the chain ----
    using Predicate = std::function<bool (const velmo::IndexPath&)>;
    /** A block dragged over a slot of this chain: its own content takes the dragged look. */
    void onSlotDragEnter (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight);
    void handleSlotDragEnter (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight, bool retry);
    void handleDeviceDragEnter (const velmo::IndexPath& target, bool towardsRight, bool retry);
    bool makeRoom (const velmo::IndexPath& target, bool towardsRight, const Predicate& isFree);
    void placeContent (size_t slot, size_t contentIndex, bool animate);
    void addMove (const velmo::IndexPath& from, const velmo::IndexPath& to, bool isDropMove);
    void commitMoves (const std::function<void (const State::Moves&)>& callback);
    void handleSlotDrop (const velmo::IndexPath& source, const velmo::IndexPath& target);
    void handleModelDrop (const State::DeviceDragAndDropData& data, const velmo::IndexPath& target);
    void handleDragExit();
    void handleDragEnded();

    const State::Moves& getPendingMoves() const noexcept { return pendingMoves; }
    const std::vector<size_t>& getDisplayOrder() const noexcept { return displayOrder; }
    long getGapPosition() const noexcept { return gapPosition; }
    /** The slides run on the grid's layout clock; a test steps it to finish them. */
    bool isSliding() const noexcept { return ! slides.empty(); }

    void resized() override;
    void parentHierarchyChanged() override;

private:
    struct Slide
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Rectangle<int> from, to;
        double startMs = 0.0;
    };

    void openRoom (const velmo::IndexPath& target, bool towardsRight, bool retry, const Predicate& isFree);
    void slide (juce::Component& component, juce::Rectangle<int> target);
    void cancelSlides();
    void stepSlides();
    void bringPointForward (SplitMixPoint& point);
    juce::Rectangle<int> contentBoundsFor (size_t slot) const;
    velmo::IndexPath at (juce::int64 slot) const { return { static_cast<juce::int64> (chainIndex), slot }; }

    velmo::layout::Grid& grid;
    unsigned long chainIndex;
    bool isTopChain;
    std::unique_ptr<Port> inputPort;
    std::unique_ptr<Port> outputPort;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<std::unique_ptr<SlotContent>> contents;
    std::vector<std::unique_ptr<SlotIcon>> missingIcons, cpuErrorIcons, captureIcons, swapIcons, sidechainSourceIcons, sidechainSinkIcons;
    std::vector<std::unique_ptr<juce::DrawableButton>> globalBypassButtons, removeButtons;
    std::vector<std::unique_ptr<SlotStompLetter>> stompLetters;
    std::vector<std::unique_ptr<juce::Label>> cpuLabels;
    std::unique_ptr<SlotIcon> sidechainIcon;
    bool sidechainSourceActive = false;
    std::vector<std::unique_ptr<SplitMixPoint>> insertionPoints;
    std::unique_ptr<SplitMixPoint> splitHome;
    juce::Rectangle<int> splitHomeBounds;
    std::unique_ptr<SplitMixPoint> mixHome;
    juce::Rectangle<int> mixHomeBounds;
    int slotsOffset = 0;
    bool hasAnyModel = false, isFull = false, inputConnected = false, outputConnected = false;
    int splitPosition = -1, mixPosition = -1;
    bool pointSelected = false;
    long gapPosition = -1;
    bool gapTowardsRight = false;
    std::vector<size_t> committedOrder, displayOrder;
    State::Moves pendingMoves;
    std::vector<Slide> slides;
    std::unique_ptr<velmo::layout::TickDriver> slideTicker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Chain)
};
} // namespace velmo::layout::grid
