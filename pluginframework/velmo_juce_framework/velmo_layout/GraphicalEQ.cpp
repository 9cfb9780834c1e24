#include "velmo_layout/GraphicalEQ.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <algorithm>
#include <cmath>

namespace velmo::layout
{
namespace
{
using Event = Action::EventType;

const char* const imageNames[8] { "onImage", "offImage", "hoverImage", "offHoverImage", "selectedImage", "offSelectedImage", "onClickImage", "offOnClickImage" };
} // namespace

//==============================================================================
FilterNode::FilterNode (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "FilterNode");
}

FilterNode::~FilterNode() = default;

void FilterNode::setValues (float x, float y)
{
    valueX = x;
    valueY = y;
}

void FilterNode::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    updateLook();
    repaint();
}

NodeComponent::SetupPropertyMap FilterNode::getSetupPropertyMap()
{
    return { { "text", [this] (const juce::var& v) { text = v.toString().toStdString(); } },
             { "id", [this] (const juce::var& v) { nodeId = (int) v; } } };
}

void FilterNode::updateColours()
{
    const auto* s = getComponentStyle();
    const bool border = getBoolProperty (s, "drawBorder", false);
    const auto set = [&] (const char* fill, const char* textName, const char* borderName) {
        fillColour = styleColour (s, fill);
        if (textName != nullptr)
            textColour = styleColour (s, textName);
        if (border)
            borderColour = styleColour (s, borderName);
    };
    if (pressed)
        set ("onClickFill", "onClickTextColor", "onClickBorderFill");
    else if (selected)
        set ("selectedFillColor", "selectedTextColor", "onClickBorderFill");
    else if (hover)
        set ("hoverFill", nullptr, "borderHoverFill");
    else
        set ("standyByFill", "textColor", "borderStandyByFill");
}

void FilterNode::updateLook()
{
    if (useColors)
    {
        updateColours();
        return;
    }
    const int slot = pressed ? 6 : selected ? 4 : hover ? 2 : 0;
    currentImage = images[slot + (off ? 1 : 0)].get();
}

void FilterNode::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    useColors = getBoolProperty (s, "useColors", false);
    if (! useColors)
        for (int i = 0; i < 8; ++i)
        {
            const auto name = styleText (s, imageNames[i]);
            if (name.isNotEmpty() && images[i] == nullptr)
                images[i] = getDrawable (name);
        }
    updateLook();
    repaint();
}

std::shared_ptr<StylePainter> FilterNode::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) { paintNode (g, *this); });
}

void FilterNode::paintNode (juce::Graphics& g, FilterNode& node)
{
    const auto* s = node.getComponentStyle();
    const auto bounds = node.getLocalBounds().toFloat();
    if (node.useColors)
    {
        g.setColour (node.fillColour);
        if (getBoolProperty (s, "drawBorder", false))
        {
            const float b = styleNumber (s, "borderWidth", 0.0f);
            const juce::Rectangle<float> disc (bounds.getX() + b / 2.0f, bounds.getY() + b / 2.0f, juce::jmax (0.0f, bounds.getWidth() - b),
                                               juce::jmax (0.0f, bounds.getHeight() - b));
            g.fillEllipse (disc);
            g.setColour (node.borderColour);
            g.drawEllipse (disc, b);
        }
        else
        {
            g.fillEllipse (bounds);
        }
        g.setColour (node.textColour);
        g.drawFittedText (juce::String::fromUTF8 (node.text.c_str()), node.getLocalBounds(), juce::Justification::centred, 1, 0.0f);
    }
    else if (node.currentImage != nullptr)
    {
        node.currentImage->drawWithin (g, bounds, juce::RectanglePlacement (804), 1.0f);
    }
}

//==============================================================================
juce::var GraphicalEQ::NodeEventData::toVar() const
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("nodeId", nodeId);
    object->setProperty ("deltaY", deltaY);
    object->setProperty ("propertyOfInterest", propertyOfInterest);
    object->setProperty ("soloActive", soloActive);
    return juce::var (object);
}

GraphicalEQ::GraphicalEQ (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphicalEQ");
    attachComponent (*this);
    setWantsKeyboardFocus (true);
    addKeyListener (this);
}

GraphicalEQ::~GraphicalEQ()
{
    removeKeyListener (this);
}

void GraphicalEQ::collectNodes()
{
    if (! nodes.empty())
        return;
    for (auto* child : getChildren())
        if (typeid (*child) == typeid (FilterNode))
        {
            child->getProperties().set ("setsOwnBounds", true);
            child->setInterceptsMouseClicks (false, false);
            nodes.push_back (static_cast<FilterNode*> (child));
        }
    std::reverse (nodes.begin(), nodes.end());
}

void GraphicalEQ::childrenChanged()
{
    // A node that left the EQ is no longer handled.
    nodes.erase (std::remove_if (nodes.begin(), nodes.end(), [this] (FilterNode* n) { return getIndexOfChildComponent (n) < 0; }), nodes.end());
    if (draggedNode != nullptr && getIndexOfChildComponent (draggedNode) < 0)
        draggedNode = nullptr;
}

FilterNode* GraphicalEQ::findNode (int id) const
{
    for (auto* n : nodes)
        if (n->getNodeId() == id)
            return n;
    VELMO_LOG_ERROR ("Failed to find Node ID: " << id);
    return nullptr;
}

void GraphicalEQ::setNodeRange (int id, std::pair<float, float> xRange, std::pair<float, float> yRange)
{
    if (auto* n = findNode (id))
    {
        n->xRange = xRange;
        n->yRange = yRange;
        n->fixedX = xRange.first == xRange.second;
        repaint();
    }
}

void GraphicalEQ::placeNode (FilterNode& node, float x, float y)
{
    if (graph == nullptr)
        return;
    node.setCentrePosition ((int) std::round (graph->valueToPixelX (nullptr, x)), (int) std::round (graph->valueToPixelY (nullptr, y)));
}

void GraphicalEQ::setNodeValues (int id, bool store, float x, float y)
{
    auto* n = findNode (id);
    if (n == nullptr)
        return;
    x = juce::jlimit (n->xRange.first, juce::jmax (n->xRange.first, n->xRange.second), x);
    y = juce::jlimit (n->yRange.first, juce::jmax (n->yRange.first, n->yRange.second), y);
    if (store)
        n->setValues (x, y);
    placeNode (*n, x, y);
    repaint();
}

void GraphicalEQ::selectNode (int id)
{
    if (! nodesAreSelectable)
        return;
    for (auto* child : getChildren())
        if (typeid (*child) == typeid (FilterNode))
        {
            auto* n = static_cast<FilterNode*> (child);
            n->setSelected (n->getNodeId() == id);
        }
}

void GraphicalEQ::fitToGraph()
{
    if (graph == nullptr)
        return;
    setBounds (graph->getLocalBounds());
    for (auto* n : nodes)
    {
        placeNode (*n, n->getValueX(), n->getValueY());
        const int size = styleInt (n->getComponentStyle(), "nodeWidth", 0);
        const auto centre = n->getBounds().getCentre();
        n->setSize (size, size);
        n->setCentrePosition (centre);
    }
    repaint();
}

NodeComponent::SetupPropertyMap GraphicalEQ::getSetupPropertyMap()
{
    return { { "nodesAreSelectable", [this] (const juce::var& v) { nodesAreSelectable = (bool) v; } } };
}

void GraphicalEQ::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> GraphicalEQ::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics&, juce::Component&) {});
}

FilterNode* GraphicalEQ::hitNode (juce::Point<float> position) const
{
    const juce::Point<int> p ((int) std::round (position.x), (int) std::round (position.y));
    for (auto* n : nodes)
        if (n->getBounds().contains (p))
            return n;
    return nullptr;
}

void GraphicalEQ::mouseMove (const juce::MouseEvent& e)
{
    for (auto* n : nodes)
    {
        n->hover = n->pressed = false;
        n->updateLook();
        n->repaint();
    }
    if (auto* hit = hitNode (e.position))
    {
        hit->hover = true;
        hit->updateLook();
        getProperties().set ("hintText", hit->getProperties().getWithDefault ("hintText", juce::String()));
    }
    else
    {
        getProperties().set ("hintText", juce::String());
    }
    repaint();
}

void GraphicalEQ::mouseDown (const juce::MouseEvent& e)
{
    auto* hit = hitNode (e.position);
    if (hit == nullptr)
        return;
    if (hit->isActive())
        hit->triggerAction (Event::mouseDown);
    draggedNode = hit;
    const auto centre = hit->getBounds().getCentre();
    const auto margins = graph != nullptr ? graph->getPlotArea().getTopLeft() - graph->getLocalBounds().toFloat().getTopLeft() : juce::Point<float>();
    dragStart = centre.toFloat() - margins;
    hit->hover = false;
    hit->pressed = true;
    hit->updateLook();
    hit->repaint();
    selectNode (hit->getNodeId());
    const bool right = e.mods.isRightButtonDown();
    triggerActionWithValue (right ? Event::mouseRightClick : Event::mouseDown,
                            NodeEventData { hit->getNodeId(), 0.0f, 3, right ? false : e.mods.isShiftDown() }.toVar());
}

void GraphicalEQ::mouseDrag (const juce::MouseEvent& e)
{
    auto* n = draggedNode;
    if (n == nullptr || ! n->isActive())
        return;
    lastNodeId = n->getNodeId();
    const auto down = e.mouseDownPosition;
    const float x = (n->fixedX || e.mods.isCommandDown()) ? n->getValueX() : pixelToValueX (e.position.x - down.x + dragStart.x);
    const float y = (e.mods.isAltDown() && ! n->fixedX) ? n->getValueY() : pixelToValueY (e.position.y - down.y + dragStart.y);
    n->setValues (x, y);
    n->triggerAction (Event::valueChange);
    repaint();
}

void GraphicalEQ::mouseUp (const juce::MouseEvent& e)
{
    auto* n = draggedNode;
    if (n == nullptr)
        return;
    if (e.mouseWasDraggedSinceMouseDown())
    {
        n->hover = true;
        n->pressed = false;
        n->updateLook();
        n->repaint();
        if (n->isActive())
            n->triggerAction (Event::mouseUp);
    }
    triggerActionWithValue (Event::mouseUp, NodeEventData { n->getNodeId(), 0.0f, 3, e.mods.isShiftDown() }.toVar());
    draggedNode = nullptr;
    lastNodeId = -1;
}

void GraphicalEQ::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    auto* hit = hitNode (e.position);
    if (hit == nullptr)
        return;
    draggedNode = hit;
    hit->hover = false;
    hit->pressed = true;
    hit->updateLook();
    hit->repaint();
    selectNode (hit->getNodeId());
    if (hit->isActive())
        hit->triggerAction (Event::mouseDoubleClick);
    triggerActionWithValue (Event::mouseDoubleClick, NodeEventData { hit->getNodeId(), 0.0f, 3, false }.toVar());
}

void GraphicalEQ::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    float w = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    const auto& m = e.mods;
    // On Linux and Windows the command key is ctrl, so a ctrl turn takes the command case.
    if (auto* hit = hitNode (e.position))
    {
        int property = 2;
        if (m.isAltDown())
            property = 1;
        else if (m.isCommandDown())
            property = 0;
        else if (m.isShiftDown() || m.isCtrlDown())
            property = 3;
        else
            w = hit->getValueY() > 0.0f ? -10.0f * w : 10.0f * w;
        lastNodeId = hit->getNodeId();
        triggerActionWithValue (Event::mouseWheel, NodeEventData { hit->getNodeId(), w, property, false }.toVar());
        return;
    }
    const bool anyModifier = m.isShiftDown() || m.isCtrlDown() || m.isAltDown() || m.isCommandDown();
    if (! anyModifier || lastNodeId == -1)
        return;
    const int property = m.isAltDown() ? 1 : m.isCommandDown() ? 0 : 3;
    triggerActionWithValue (Event::mouseWheel, NodeEventData { lastNodeId, w, property, m.isShiftDown() }.toVar());
}

void GraphicalEQ::mouseExit (const juce::MouseEvent&)
{
    if (draggedNode == nullptr)
        return;
    draggedNode->hover = false;
    draggedNode->updateLook();
    draggedNode->repaint();
    draggedNode = nullptr;
}

void GraphicalEQ::reportModifiers()
{
    triggerActionWithValue (Event::modifierKeysChanged,
                            NodeEventData { lastNodeId, 0.0f, 3, juce::ModifierKeys::getCurrentModifiers().isShiftDown() }.toVar());
}

void GraphicalEQ::modifierKeysChanged (const juce::ModifierKeys&)
{
    reportModifiers();
}

bool GraphicalEQ::keyStateChanged (bool, juce::Component* originator)
{
    if (originator == this)
        reportModifiers();
    return false;
}
} // namespace velmo::layout
