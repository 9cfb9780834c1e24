#pragma once

#include "velmo_layout/Factory.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmo::layout
{
class NodeComponent;
class Skin;

enum class NavigationDirection
{
    next = 0,
    previous = 1
};

/** Where addComponent puts a new component. */
struct InsertOptions
{
    explicit InsertOptions (const juce::String& targetId);

    juce::String targetId;
    bool sibling = false;
    int index = -1;
    juce::ValueTree actionsData;

    JUCE_LEAK_DETECTOR (InsertOptions)
};

/** A bounds text parsed into its four items (horizontal position, vertical position,
    width, height). */
struct BoundsSpec
{
    struct Item
    {
        juce::String key;
        juce::String unit;
        double number = 0.0;
        bool isAuto = false;
    };

    BoundsSpec() = default;
    explicit BoundsSpec (const juce::String& text);

    BoundsSpec& withY (double number);
    BoundsSpec& withWidth (double number);
    BoundsSpec& withHeight (double number);
    BoundsSpec& addHeight (double number);

    /** "key:numberunit" (or "key:auto") per item, joined with ",". */
    juce::String toString() const;

    std::array<Item, 4> items;
};

/** One value item of a bounds, dimension, margin or length text. */
struct LayoutLength
{
    juce::String key;
    juce::String unit;
    double number = 0.0;
    bool isAuto = false;
    /** False when the item was missing or its number could not be read (number 0). */
    bool valid = false;
};

/** Splits a layout value text (white space removed) at commas into its items. */
std::vector<LayoutLength> parseLayoutLengths (const juce::String& text);
/** One item; an unreadable one has number 0 and valid false. */
LayoutLength parseLayoutLength (const juce::String& item);

/** Turns one layout document into components, keeps a node per component and lays them
    out from their bounds texts. Message thread. */
class Tree : public juce::Timer
{
public:
    class TreeComponentTraverser;

    class Node
    {
    public:
        Node (Node* parent, Tree* tree);
        ~Node();

        Node* parent = nullptr;
        Tree* tree = nullptr;
        std::shared_ptr<juce::Component> component;
        NodeComponent* nodeComponent = nullptr;
        juce::Rectangle<int> viewportRect;
        juce::Rectangle<int> givenRect;
        juce::Rectangle<int> computedBounds;
        /** The computed bounds before the node component's bounds adjustment. */
        juce::Rectangle<int> unadjustedBounds;
        std::vector<std::unique_ptr<Node>> children;
        std::unique_ptr<Node> tooltipNode;
        Skin* skin = nullptr;
        Skin* defaultSkin = nullptr;

        /** The style of the component's "styleName" from the skins last handed down. */
        void reloadStyle();

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Node)
    };

    Tree (const juce::String& layoutFileName, Factory& factory, const juce::Identifier& ownerPath,
          velmo::mvc::vlang::MVCVarASTInterpreter* interpreter, const juce::ValueTree& layoutData);
    ~Tree() override;

    void load();
    bool isLoaded() const noexcept { return rootNode != nullptr; }

    std::shared_ptr<juce::Component> findComponent (const juce::Identifier& id) const;

    /** The component of the id when it has the wanted type (exactly T for a final class,
        T or derived otherwise). */
    template <typename T>
    std::shared_ptr<T> getComponent (const juce::Identifier& id) const;

    std::shared_ptr<juce::Component> getRootComponent() const;
    bool hasComponent (const juce::Identifier& id) const;

    void addComponent (std::shared_ptr<juce::Component> component, const InsertOptions& options);
    void removeComponent (const juce::Identifier& id);

    void setNodeBounds (const juce::Identifier& id, const juce::var& bounds);
    BoundsSpec getNodeBounds (const juce::Identifier& id) const;
    void setNodeStyle (const juce::Identifier& id, const juce::var& styleName);

    void updateLayout();
    void relayoutNode (const juce::Identifier& id);

    /** While one lives, the tree's whole-tree passes (updateLayout) wait: when the last one
        goes, one pass runs if any was asked for meanwhile, so that several node changes lay
        the tree out once. A null tree holds nothing. Message thread. */
    class LayoutHold
    {
    public:
        explicit LayoutHold (Tree* treeToHold);
        ~LayoutHold();

    private:
        Tree* tree;

        JUCE_DECLARE_NON_COPYABLE (LayoutHold)
    };
    void applySkin();
    void repaintAll();
    void setAllTags (std::int64_t tag);

    void setupBindings();
    bool hasBindings() const;
    void removeBindings();

    void restartTimer();
    void stopTimerAndAnimations();
    velmo::mvc::vlang::MVCVarASTInterpreter* getInterpreter() const noexcept { return interpreter; }

    void timerCallback() override;

    Factory& getFactory() noexcept { return factory; }
    const juce::String& getLayoutFileName() const noexcept { return layoutFileName; }
    int getTimerInterval() const noexcept { return timerInterval; }
    /** The node of the id, or null. */
    const Node* findNode (const juce::Identifier& id) const;

    /** Lengths beyond this many pixels are clamped (and logged). */
    static constexpr double maximumLength = 100000.0;

private:
    void unload();
    void buildNode (Node& node, juce::ValueTree element, const Factory::TraverserFactory& traverserFactory);
    bool registerNode (Node& node);
    void unregisterSubtree (const Node& node);
    void computeNode (Node& node, juce::Rectangle<int> viewport, juce::Rectangle<int> given, juce::Point<int>& offset);
    void computeBounds (Node& node, juce::Point<int>* offset);
    int resolveLength (const LayoutLength& length, int reference, int viewportWidth, int viewportHeight) const;
    /** Pixels clamped to the maximum length (logged when out of range), truncated toward zero. */
    int clampLength (double pixels) const;
    void destroyNode (std::unique_ptr<Node> node);
    void flushPendingActions (Node& node);
    void computeChildren (Node& node, juce::Point<int>& offset);
    void applyBoundsFrom (Node& node);
    void runPendingRelayouts();
    void forgetPendingRelayout (const Node& node);
    juce::String boundsTextOf (const Node& node) const;
    void logNotLoaded() const;
    void logComponentNotFound (const juce::Identifier& id) const;
    Factory::TraverserFactory makeTraverserFactory();

    juce::String layoutFileName;
    Factory& factory;
    juce::Identifier ownerPath;
    juce::ValueTree layoutData;
    velmo::mvc::vlang::MVCVarASTInterpreter* interpreter = nullptr;
    int timerInterval = 0;
    std::unique_ptr<Node> rootNode;
    /** Hash of a component name: names are kept as texts, since making an identifier of each
        new name costs a look-up in the program's identifier pool. */
    struct NameHash
    {
        size_t operator() (const juce::String& name) const noexcept { return (size_t) name.hash(); }
    };
    std::unordered_map<juce::String, Node*, NameHash> idMap;
    /** Passes running (a relayout asked for meanwhile waits in the pending list). */
    int layoutDepth = 0;
    /** Whole-tree passes run so far, so a caller can tell whether a change already laid the tree out. */
    std::uint64_t layoutPasses = 0;
    /** The LayoutHolds living, and whether a whole-tree pass was asked for under them. */
    int layoutHolds = 0;
    bool layoutAskedWhileHeld = false;
    std::vector<Node*> pendingRelayouts;
    std::unordered_set<Node*> pendingRelayoutNodes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tree)
};

/** JUCE's keyboard focus order with the layout rules: "focusTraversal", the skipping of
    children of focus-strategy containers and name lookups in the tree. Remembers the
    direction of its last step (Tab or shift-Tab). */
class Tree::TreeComponentTraverser : public juce::ComponentTraverser
{
public:
    explicit TreeComponentTraverser (Tree& tree);
    ~TreeComponentTraverser() override;

    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override;

    juce::Component* getNextComponentForDirection (juce::Component* current, NavigationDirection direction);

    /** The direction of the last keyboard focus move made through any traverser of the
        process: JUCE's focusLost does not tell it. */
    static NavigationDirection getLastDirection() noexcept;

private:
    juce::Component* defaultStep (juce::Component* current, NavigationDirection direction);

    Tree& tree;
};

template <typename T>
std::shared_ptr<T> Tree::getComponent (const juce::Identifier& id) const
{
    auto found = findComponent (id);
    if (found == nullptr)
    {
        if (isLoaded())
            logComponentNotFound (id);
        return {};
    }
    if constexpr (std::is_same_v<T, juce::Component>)
        return found;
    else if constexpr (std::is_final_v<T>)
        return typeid (*found) == typeid (T) ? std::static_pointer_cast<T> (found) : nullptr;
    else
        return std::dynamic_pointer_cast<T> (found);
}
} // namespace velmo::layout
