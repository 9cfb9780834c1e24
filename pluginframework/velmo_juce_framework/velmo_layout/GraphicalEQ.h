#pragma once

#include "velmo_layout/Graph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmo::layout
{
/** The "filterNode" layout type: a round handle of a filter band inside a graphical EQ, drawn
    as a coloured disc with its text or as one of eight pictures by its state. */
class FilterNode final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit FilterNode (const Factory::BuilderCallbackArgs& args);
    ~FilterNode() override;

    void setValues (float x, float y);
    float getValueX() const noexcept { return valueX; }
    float getValueY() const noexcept { return valueY; }
    int getNodeId() const noexcept { return nodeId; }
    const std::string& getText() const noexcept { return text; }
    void setActive (bool shouldBeActive) { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }
    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    /** Picks the colours of colour mode from the state. */
    void updateColours();
    /** Refreshes the colours or the picture for the state. */
    void updateLook();
    juce::Colour getFillColour() const noexcept { return fillColour; }

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintNode (juce::Graphics& g, FilterNode& node);

    bool hover = false;
    bool pressed = false;
    std::pair<float, float> xRange { 0.0f, 0.0f };
    std::pair<float, float> yRange { 0.0f, 0.0f };
    bool fixedX = false;
    bool off = false;

private:
    float valueX = 0.0f, valueY = 0.0f;
    std::string text;
    int nodeId = 0;
    bool selected = false;
    bool useColors = false;
    bool active = true;
    juce::Colour fillColour, textColour, borderColour;
    juce::Drawable* currentImage = nullptr;
    std::unique_ptr<juce::Drawable> images[8];

    JUCE_LEAK_DETECTOR (FilterNode)
};

/** The "GraphicalEQ" layout type: a transparent graph element over the whole graph that turns
    its filter-node children into handles: places them at their values, drags them within
    the axes, and reports presses, drags, double clicks, wheel turns and modifier changes. */
class GraphicalEQ final : public velmo::mvc::TreeComponent<juce::Component>,
                          public Graph::Element,
                          public juce::KeyListener
{
public:
    /** What the EQ's own actions receive. */
    struct NodeEventData
    {
        int nodeId = 0;
        float deltaY = 0.0f;
        int propertyOfInterest = 3;
        bool soloActive = false;

        juce::var toVar() const;
    };

    explicit GraphicalEQ (const Factory::BuilderCallbackArgs& args);
    ~GraphicalEQ() override;

    void collectNodes();
    FilterNode* findNode (int id) const;
    void setNodeRange (int id, std::pair<float, float> xRange, std::pair<float, float> yRange);
    void setNodeValues (int id, bool store, float x, float y);
    void selectNode (int id);
    const std::vector<FilterNode*>& getNodes() const noexcept { return nodes; }
    int getLastNodeId() const noexcept { return lastNodeId; }

    void fitToGraph() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyStateChanged (bool isKeyDown, juce::Component* originator) override;

    void childrenChanged() override;

    bool nodesAreSelectable = false;

private:
    FilterNode* hitNode (juce::Point<float> position) const;
    void placeNode (FilterNode& node, float x, float y);
    void reportModifiers();

    std::vector<FilterNode*> nodes;
    FilterNode* draggedNode = nullptr;
    int lastNodeId = -1;
    juce::Point<float> dragStart;

    JUCE_LEAK_DETECTOR (GraphicalEQ)
};
} // namespace velmo::layout
