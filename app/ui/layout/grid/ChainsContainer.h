#pragma once

#include "app/ui/layout/grid/Chain.h"
#include "app/ui/layout/grid/State.h"

#include "velmo_layout/NodeComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** One pair of chains (top 2k, bottom 2k + 1) with the lines that join them: each chain's
    line and the split and mix connectors of the parallel path. Takes the drop of a dragged
    split or mix point and turns a long press on its background into the pair's split
    selection. Message thread. */
class ChainsContainer : public juce::Component,
                        public juce::DragAndDropTarget,
                        public State::ItemData<SplitMixPoint>::Listener
{
public:
    struct Connector
    {
        juce::Point<int> top, bottom;
        bool present = false;
        bool jog = false;
    };

    ChainsContainer (velmo::layout::Grid& grid, unsigned long firstChain, unsigned long numSlots);
    ~ChainsContainer() override;

    Chain& getTopChain() const noexcept { return *topChain; }
    Chain& getBottomChain() const noexcept { return *bottomChain; }
    /** The chain with that index, or null when the pair does not hold it. */
    Chain* getChain (unsigned long index) const;
    unsigned long getFirstChain() const noexcept { return firstChain; }

    void setDragAndDropActive (bool active);
    bool isDragAndDropActive() const noexcept { return dragAndDropActive; }
    void setPointSelected (bool selected) noexcept { pointSelected = selected; }
    void setChainOccupancy (unsigned long chain, bool hasAnyModel, bool isFull);
    void setChainInputConnected (unsigned long chain, bool connected);
    void setChainOutputConnected (unsigned long chain, bool connected);
    void setSplitPosition (int position);
    void setMixPosition (int position);
    void updateLines();

    std::pair<juce::Point<int>, juce::Point<int>> getTopLine() const noexcept { return topLine; }
    std::pair<juce::Point<int>, juce::Point<int>> getBottomLine() const noexcept { return bottomLine; }
    const Connector& getSplitConnector() const noexcept { return splitConnector; }
    const Connector& getMixConnector() const noexcept { return mixConnector; }
    /** The connectors' path as paint strokes it, and whether it is dashed. */
    juce::Path buildConnectorPath() const;
    bool isDashed() const;

    void itemChanged() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    bool pairHasSplit() const noexcept { return topChain->getSplitPosition() >= 0; }
    bool pairHasMix() const noexcept { return topChain->getMixPosition() >= 0; }
    bool slotDragInPair() const;
    bool pointDragInPair() const;
    bool splitIsDragged() const;
    juce::Point<int> inContainer (const Chain& chain, juce::Point<int> p) const { return p + chain.getPosition(); }
    juce::Point<int> splitHomePoint() const;
    juce::Point<int> mixHomePoint() const;
    juce::Point<int> pointCentre (const SplitMixPoint& point) const;
    void updateTopLine();
    void updateBottomLine();
    void updateConnectors();
    void dragMoved (juce::Point<int> p);
    void handleMove (juce::Point<int> p);

    velmo::layout::Grid& grid;
    State* listenedState; // the state whose point items this pair listens to
    unsigned long numSlots;
    unsigned long firstChain;
    std::unique_ptr<Chain> topChain;
    std::unique_ptr<Chain> bottomChain;
    std::unordered_map<unsigned long, Chain*> chainByIndex;
    std::pair<juce::Point<int>, juce::Point<int>> topLine, bottomLine;
    Connector splitConnector, mixConnector;
    bool dragAndDropActive = false;
    bool pointSelected = false;
    juce::Rectangle<int> lowerRegion;
    std::unique_ptr<velmo::layout::MouseEventTaskChecker> longPressChecker;
    juce::Point<int> pressPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainsContainer)
};
} // namespace velmo::layout::grid
