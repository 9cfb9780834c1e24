/*
 * Builds a tree of nodes from a layout description, indexes them by component name and turns their
 * textual bounds into pixel rectangles. Loading builds depth first and registers a node once its
 * subtree exists. A layout pass first computes rectangles from the root down and then applies them
 * to the components; relayout requests made meanwhile are queued until the pass depth is back at
 * zero. The index and the queue hold plain node pointers, so a node has to leave the index before
 * it is destroyed.
 */
#include "velmo_layout/Tree.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/ComponentCast.h"
#include "velmo_layout/IFlexContainer.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/SkinManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace velmo::layout
{
namespace
{
const juce::Identifier layoutType ("layout");
const juce::Identifier sourceName ("source");
const juce::Identifier nameName ("name");
const juce::Identifier boundsName ("bounds");
const juce::Identifier styleNameName ("styleName");
const juce::Identifier dimensionsName ("dimensions");
const juce::Identifier setsOwnBoundsName ("setsOwnBounds");
// Children of both lists end up in one node list, those of "subviews" before those of "flexItems".
const juce::Identifier childListNames[] { "subviews", "flexItems" };
const juce::Identifier tooltipName ("tooltip");

/** The position keys of one axis: plain, from the position, middle, stacked, from the end. */
struct AxisKeys
{
    const char *fromStart, *position, *middle, *stacked, *fromEnd;
};
// Indexed by axis: 0 is horizontal and 1 is vertical, matching the stacked flags and the axis
// argument in computeBounds.
constexpr AxisKeys axisKeys[2] { { "rx", "x", "mx", "cx", "sx" }, { "ry", "y", "my", "cy", "sy" } };

int clampToInt (std::int64_t value)
{
    // Sums of positions are formed in 64 bits and saturate here, so that extreme values stop at
    // the int limits instead of wrapping round.
    return static_cast<int> (juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value));
}

juce::ValueTree loadLayoutResource (const juce::String& name)
{
    if (auto* resources = velmo::data::Resources::getInstance())
        return resources->loadValueTree (name, {});
    // A tree of a type callers do not expect lets a missing resource manager fail their type
    // check, just like a file of the wrong kind.
    return juce::ValueTree ("error");
}

template <typename Function>
void forEachNode (Tree::Node& node, bool withTooltips, Function&& function)
{
    // A node is visited before its children, and its tooltip subtree comes last. The function must
    // not change the child lists, which are being walked.
    function (node);
    for (auto& child : node.children)
        forEachNode (*child, withTooltips, function);
    if (withTooltips && node.tooltipNode != nullptr)
        forEachNode (*node.tooltipNode, withTooltips, function);
}

void stopAnimationsOf (Tree::Node& node)
{
    forEachNode (node, true, [] (Tree::Node& n) {
        if (n.nodeComponent != nullptr)
            if (auto* layer = n.nodeComponent->getAnimationLayerIfMade())
                layer->stopAllAnimations();
    });
}
} // namespace

// ---- value texts ----

namespace
{
/** The texts units and keys mostly are, made once: a copy of one shares its text. */
juce::String sharedText (const char* begin, const char* end)
{
    static const juce::String common[] { "px", "%", "vw", "vh", "rx", "ry", "x", "y", "w", "h", "mx", "my", "cx", "cy", "sx", "sy" };
    const auto length = (size_t) (end - begin);
    // Every common text is one or two bytes long.
    if (length == 1 || length == 2)
        for (const auto& text : common)
        {
            const auto* raw = text.toRawUTF8();
            // The second byte is compared before the third is read, so a one-byte common text is
            // not read past its terminator. "p" does not match "px", because a single byte needs
            // the terminator right after it.
            if (raw[0] == begin[0] && (length == 1 ? raw[1] == 0 : raw[1] == begin[1] && raw[2] == 0))
                return text;
        }
    return juce::String (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (end));
}

bool isContinuationByte (char c) noexcept
{
    // In UTF-8 every byte after the first of a character has the top bits 10.
    return (static_cast<unsigned char> (c) & 0xc0) == 0x80;
}

/** How a length's unit turns its number into pixels. */
enum class UnitKind
{
    pixels,
    percent,
    viewportWidth,
    viewportHeight
};

/** One item read in place: its key and unit are ranges of the text it was read from. */
struct RawLength
{
    // These pointers refer to the parsed text and are good only as long as its bytes are. The unit
    // range stays null for "auto" and for percent, which unitKind or isAuto then tells.
    const char* keyBegin = nullptr;
    const char* keyEnd = nullptr;
    const char* unitBegin = nullptr;
    const char* unitEnd = nullptr;
    UnitKind unitKind = UnitKind::pixels;
    double number = 0.0;
    bool hasKey = false;
    bool isAuto = false;
    bool valid = false;

    bool keyIs (const char* text, size_t length) const noexcept
    {
        // hasKey is tested first because the key pointers are null without a key.
        return hasKey && (size_t) (keyEnd - keyBegin) == length && std::memcmp (keyBegin, text, length) == 0;
    }
};

// Units other than "%", "vw" and "vh" count as pixels, an empty or unknown one included.
UnitKind unitKindOf (const char* begin, const char* end) noexcept
{
    const auto length = end - begin;
    if (length == 1 && begin[0] == '%')
        return UnitKind::percent;
    if (length == 2 && begin[0] == 'v' && (begin[1] == 'w' || begin[1] == 'h'))
        return begin[1] == 'w' ? UnitKind::viewportWidth : UnitKind::viewportHeight;
    return UnitKind::pixels;
}

UnitKind unitKindOf (const juce::String& unit) noexcept
{
    const auto* raw = unit.toRawUTF8();
    return unitKindOf (raw, raw + unit.getNumBytesAsUTF8());
}

/** One item of a text with white space removed, [begin, end) in UTF-8, read without
    making any text. */
RawLength parseRawLength (const char* begin, const char* end)
{
    // An item such as "rx:50%" gives the key "rx", the number 50 and the percent kind. Until a
    // number has been read the result stays invalid with the number 0, though its key and unit may
    // already be filled in.
    RawLength length;
    const char* value = begin;
    // The first colon ends the key. A leading colon gives a key that is present but empty.
    if (const auto* colon = static_cast<const char*> (std::memchr (begin, ':', (size_t) (end - begin))))
    {
        length.hasKey = true;
        length.keyBegin = begin;
        length.keyEnd = colon;
        value = colon + 1;
    }

    if (end - value == 4 && std::memcmp (value, "auto", 4) == 0)
    {
        length.isAuto = true;
        length.valid = true;
        return length;
    }

    const char* numberEnd = end;
    if (end > value && end[-1] == '%')
    {
        length.unitKind = UnitKind::percent;
        numberEnd = end - 1;
    }
    else
    {
        // The last two characters (not bytes), or the whole value when it is shorter.
        numberEnd = end;
        // The unit is cut off by position and not by looking for letters, so a value has to carry
        // one: "120px" splits into 120 and "px", whereas a bare "120" splits into 1 and "20".
        // Whole characters are stepped over so that a multi-byte one is not cut in half.
        for (int characters = 0; characters < 2 && numberEnd > value; ++characters)
        {
            --numberEnd;
            while (numberEnd > value && isContinuationByte (*numberEnd))
                --numberEnd;
        }
        length.unitBegin = numberEnd;
        length.unitEnd = end;
        length.unitKind = unitKindOf (numberEnd, end);
    }

    // The number must hold a match of [0-9]+([.][0-9]+)?, that is at least one digit.
    const auto size = (size_t) (numberEnd - value);
    // This also turns away words such as "inf" and "nan", which strtod would accept as numbers.
    if (std::find_if (value, numberEnd, [] (char c) { return c >= '0' && c <= '9'; }) == numberEnd)
        return length;

    // Whole numbers, the usual case, are read at once; strtod reads them the same.
    {
        const char* p = value;
        const bool negative = p < numberEnd && *p == '-';
        if (p < numberEnd && (*p == '-' || *p == '+'))
            ++p;
        // Up to 15 digits fit exactly into a double, whose whole numbers are exact up to 2 to the
        // power of 53, about 9.007e15. Longer numbers and those with a fraction or exponent go to
        // strtod.
        if (numberEnd - p > 0 && numberEnd - p <= 15 && std::all_of (p, numberEnd, [] (char c) { return c >= '0' && c <= '9'; }))
        {
            std::int64_t whole = 0;
            for (; p < numberEnd; ++p)
                whole = whole * 10 + (*p - '0');
            // The sign is applied after the conversion to double, so "-0" becomes negative zero as
            // strtod would give it.
            length.number = negative ? -(double) whole : (double) whole;
            length.valid = true;
            return length;
        }
    }

    char small[64];
    std::string large;
    const char* text = small;
    // strtod needs a terminated text, while this range ends in the middle of the compacted bytes,
    // so it is copied. The strict comparison keeps one byte of the 64 for the terminator; longer
    // numbers use the heap.
    if (size < sizeof (small))
    {
        std::memcpy (small, value, size);
        small[size] = 0;
    }
    else
    {
        large.assign (value, size);
        text = large.c_str();
    }

    char* parsedEnd = nullptr;
    const double number = std::strtod (text, &parsedEnd);
    // An overflowing number such as 1e999 comes back infinite and is refused. Characters left
    // after a readable number are ignored: "12abpx" reads as 12.
    if (parsedEnd == text || ! std::isfinite (number))
        return length;

    length.number = number;
    length.valid = true;
    return length;
}

/** One item of a text with white space removed, [begin, end) in UTF-8. */
LayoutLength parseLayoutLengthBytes (const char* begin, const char* end)
{
    // Turns the ranges into owned texts, so the result may outlive the bytes it was read from. An
    // invalid item is still returned, with its valid flag off, and it is up to the caller to look
    // at that.
    static const juce::String pixels ("px"), percent ("%");
    const auto raw = parseRawLength (begin, end);
    LayoutLength length;
    if (raw.hasKey)
        length.key = sharedText (raw.keyBegin, raw.keyEnd);
    // The unit range is null for "auto" as well as for percent, so "auto" has to be asked about
    // first.
    if (raw.isAuto)
        length.unit = pixels;
    else if (raw.unitBegin == nullptr)
        length.unit = percent;
    else
        length.unit = sharedText (raw.unitBegin, raw.unitEnd);
    length.number = raw.number;
    length.isAuto = raw.isAuto;
    length.valid = raw.valid;
    return length;
}

bool isLayoutSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** A layout value text with its white space removed, split at commas: the items are ranges
    of the compacted bytes, which live as long as this. */
class CompactLayoutText
{
public:
    explicit CompactLayoutText (const juce::String& text)
    {
        const auto* raw = text.toRawUTF8();
        // The bytes up to the terminator, without decoding every character on the way.
        const auto bytes = std::strlen (raw);
        // Texts of 256 bytes or more move to the heap. Removing white space can only shorten a
        // text, so the source length is room enough, and no terminator is stored because size
        // marks the end.
        if (bytes >= sizeof (small))
        {
            large.resize (bytes);
            compact = large.data();
        }
        // For example " x:10px , y:5px" becomes "x:10px,y:5px".
        for (size_t i = 0; i < bytes; ++i)
            if (! isLayoutSpace (raw[i]))
                compact[size++] = raw[i];
    }

    /** Calls `visit` (begin, end) for each item in order; none for an empty text. Empty items
        (two commas, a trailing one) count as items. */
    template <typename Visit>
    void forEachItem (Visit&& visit) const
    {
        if (size == 0)
            return;
        const char* item = compact;
        const char* const end = compact + size;
        // After a trailing comma the item starts at the end, so the search covers zero bytes, an
        // empty item is visited and the loop stops.
        for (;;)
        {
            const auto* comma = static_cast<const char*> (std::memchr (item, ',', (size_t) (end - item)));
            const auto* itemEnd = comma != nullptr ? comma : end;
            visit (item, itemEnd);
            if (comma == nullptr)
                break;
            item = comma + 1;
        }
    }

private:
    char small[256];
    std::string large;
    // Points into this object's own small buffer or into large, so a copied object would refer to
    // the buffer of another one.
    char* compact = small;
    size_t size = 0;

    JUCE_DECLARE_NON_COPYABLE (CompactLayoutText)
};

// The result keeps its fraction, and clampLength cuts it off later. 25 percent of a reference of
// 320 gives 80, while "vw" and "vh" ignore the reference and take their share of the viewport.
double toPixels (UnitKind unit, double number, int reference, int viewportWidth, int viewportHeight) noexcept
{
    switch (unit)
    {
        case UnitKind::percent:
            return reference * number * 0.01;
        case UnitKind::viewportWidth:
            return viewportWidth * number * 0.01;
        case UnitKind::viewportHeight:
            return viewportHeight * number * 0.01;
        case UnitKind::pixels:
            break;
    }
    return number;
}
} // namespace

// The text must already be free of white space: "auto " with a trailing blank is not recognised as
// "auto". parseLayoutLengths removes blanks itself.
LayoutLength parseLayoutLength (const juce::String& itemText)
{
    const auto* text = itemText.toRawUTF8();
    return parseLayoutLengthBytes (text, text + itemText.getNumBytesAsUTF8());
}

std::vector<LayoutLength> parseLayoutLengths (const juce::String& text)
{
    std::vector<LayoutLength> lengths;
    const CompactLayoutText compact (text);
    compact.forEachItem ([&lengths] (const char* begin, const char* end) {
        // Room for the four items of a bounds text is taken at the first item, so an empty text
        // allocates nothing.
        if (lengths.empty())
            lengths.reserve (4);
        lengths.push_back (parseLayoutLengthBytes (begin, end));
    });
    return lengths;
}

BoundsSpec::BoundsSpec (const juce::String& text)
{
    const auto lengths = parseLayoutLengths (text);
    // Items beyond the fourth are dropped, and items not given keep their defaults. The valid flag
    // is not carried over, so an unreadable item simply arrives with the number 0.
    for (size_t i = 0; i < items.size() && i < lengths.size(); ++i)
        items[i] = { lengths[i].key, lengths[i].unit, lengths[i].number, lengths[i].isAuto };
}

BoundsSpec& BoundsSpec::withY (double number)
{
    // The items stand in the order x, y, width, height. Only the number changes and key, unit and
    // "auto" flag stay: withY (10) on "ry:50%" means 10 percent, not 10 pixels.
    items[1].number = number;
    return *this;
}

BoundsSpec& BoundsSpec::withWidth (double number)
{
    items[2].number = number;
    return *this;
}

BoundsSpec& BoundsSpec::withHeight (double number)
{
    items[3].number = number;
    return *this;
}

BoundsSpec& BoundsSpec::addHeight (double number)
{
    // The amount counts in the unit the height already has, so adding 5 to "20%" gives 25 percent.
    items[3].number += number;
    return *this;
}

juce::String BoundsSpec::toString() const
{
    juce::StringArray parts;
    // An item without a key is written with a leading colon, which reads back as an empty key.
    for (const auto& item : items)
        parts.add (item.key + ":" + (item.isAuto ? juce::String ("auto") : juce::String (item.number) + item.unit));
    return parts.joinIntoString (",");
}

InsertOptions::InsertOptions (const juce::String& target) : targetId (target) {}

// ---- nodes ----

Tree::Node::Node (Node* parentNode, Tree* owner) : parent (parentNode), tree (owner) {}

Tree::Node::~Node()
{
    // Takes this node out of the pending set, so that runPendingRelayouts skips its entry in the
    // list.
    if (tree != nullptr)
        tree->forgetPendingRelayout (*this);
    // Animations of the whole subtree stop while its components still exist.
    stopAnimationsOf (*this);
    if (nodeComponent != nullptr)
    {
        // The component is shared and may outlive the node, so its links to the layout are cut
        // here.
        nodeComponent->clearAnchors();
        nodeComponent->setLayoutTree (nullptr);
    }
    // The tooltip and the children go before this node's own component, so descendants are
    // released while the parent component still stands.
    tooltipNode.reset();
    children.clear();
    component.reset();
}

void Tree::Node::reloadStyle()
{
    if (nodeComponent != nullptr)
        nodeComponent->reloadStyle();
}

// ---- the tree ----

Tree::Tree (const juce::String& fileName, Factory& factoryToUse, const juce::Identifier& owner,
            velmo::mvc::vlang::MVCVarASTInterpreter* interpreterToUse, const juce::ValueTree& data)
    : layoutFileName (fileName), factory (factoryToUse), ownerPath (owner), layoutData (data), interpreter (interpreterToUse)
{
    idMap.max_load_factor (1.0f);
}

Tree::~Tree()
{
    unload();
}

void Tree::logNotLoaded() const
{
    VELMO_LOG_ERROR ("Layout file not loaded: " << layoutFileName);
}

void Tree::logComponentNotFound (const juce::Identifier& id) const
{
    VELMO_LOG_ERROR ("getComponent(" << id.toString() << ") cannot find component ");
}

Factory::TraverserFactory Tree::makeTraverserFactory()
{
    // The function holds a plain pointer to this tree and must not be called after the tree is
    // gone.
    return [this]() -> std::unique_ptr<juce::ComponentTraverser> { return std::make_unique<TreeComponentTraverser> (*this); };
}

void Tree::flushPendingActions (Node& node)
{
    forEachNode (node, true, [] (Node& n) {
        if (n.nodeComponent != nullptr)
            if (auto* dispatcher = n.nodeComponent->getActionDispatcherIfMade())
                dispatcher->flushPending();
    });
}

// The subtree must have left the index already, since this does not touch idMap and would leave
// dangling pointers in it. A null node is accepted.
void Tree::destroyNode (std::unique_ptr<Node> node)
{
    if (node == nullptr)
        return;
    // Waiting throttled events go out while every component of the subtree still exists.
    flushPendingActions (*node);
    node.reset();
}

void Tree::unload()
{
    if (rootNode == nullptr)
        return;
    // Flushing comes first because the actions sent out may still look up components, which needs
    // the root and the index in place.
    flushPendingActions (*rootNode);
    stopAnimationsOf (*rootNode);
    stopTimer();
    timerInterval = 0;
    // The root is moved out and the index emptied before anything is destroyed, so a lookup made
    // from a component's destructor finds no node rather than a half-destroyed one.
    auto root = std::move (rootNode);
    idMap.clear();
    root.reset();
}

void Tree::load()
{
    unload();

    // Layout data handed to the constructor takes precedence over the resource named by
    // layoutFileName.
    auto data = layoutData.isValid() ? layoutData : loadLayoutResource (layoutFileName);
    if (data.getType() != layoutType)
    {
        VELMO_LOG_ERROR ("Invalid layout root data in file: " << layoutFileName);
        return;
    }

    // This only stores the interval; the timer starts in restartTimer.
    timerInterval = static_cast<int> (data.getProperty ("timerInterval", 0));

    const auto traverserFactory = makeTraverserFactory();
    auto root = std::make_unique<Node> (nullptr, this);
    // Only the first child of the layout element is built, as the root. While it is being built
    // rootNode stays null, so the tree is seen either without a root or with a complete one.
    buildNode (*root, data.getChild (0), traverserFactory);
    if (! registerNode (*root))
    {
        VELMO_LOG_ERROR ("Invalid layout root node in file: " << layoutFileName);
        // Descendants may have registered before the root was refused, so the whole subtree leaves
        // the index before it is destroyed.
        unregisterSubtree (*root);
        destroyNode (std::move (root));
        timerInterval = 0;
        return;
    }
    rootNode = std::move (root);
}

// Returns false for a node without a component, without a name, or with a name already taken. The
// first to register keeps a name, and the caller has to dispose of a refused node.
bool Tree::registerNode (Node& node)
{
    if (node.component == nullptr)
        return false;
    const auto name = node.component->getName();
    if (name.isEmpty())
        return false;
    return idMap.emplace (name, &node).second;
}

void Tree::unregisterSubtree (const Node& node)
{
    forEachNode (const_cast<Node&> (node), true, [this] (Node& n) {
        if (n.component == nullptr || n.component->getName().isEmpty())
            return;
        // The entry must point to this very node. When a second "gain" was refused, removing by
        // name alone would drop the first "gain" from the index. The lookup goes by the
        // component's current name, so a component must not be renamed while it is registered.
        const auto found = idMap.find (n.component->getName());
        if (found != idMap.end() && found->second == &n)
            idMap.erase (found);
    });
}

void Tree::buildNode (Node& node, juce::ValueTree element, const Factory::TraverserFactory& traverserFactory)
{
    // An element with a source is replaced by the loaded resource of the same type. Children then
    // come from the resource and those written in the element are dropped, while properties set on
    // the element override the resource's.
    if (element.isValid() && element.hasProperty (sourceName))
    {
        auto replacement = loadLayoutResource (element[sourceName].toString());
        if (replacement.getType() == element.getType())
        {
            for (int i = 0; i < element.getNumProperties(); ++i)
            {
                const auto name = element.getPropertyName (i);
                replacement.setProperty (name, element[name], nullptr);
            }
            // The name is copied even when the element has none, so the name inside the resource
            // does not survive and one resource can be used under several names.
            replacement.setProperty (nameName, element[nameName], nullptr);
            element = replacement;
        }
        else
        {
            // A resource that is missing or of another type leaves an empty element for the
            // factory.
            element = {};
        }
    }

    // If the factory returns no component, no children are built and registerNode later refuses
    // the node.
    node.component = factory.create (element, ownerPath, traverserFactory, interpreter);
    if (node.component == nullptr)
        return;
    node.nodeComponent = ComponentCast<NodeComponent>::from (node.component.get());
    if (node.nodeComponent != nullptr)
        node.nodeComponent->setLayoutTree (this);

    for (const auto& listName : childListNames)
    {
        for (const auto& childElement : element.getChildWithName (listName))
        {
            auto child = std::make_unique<Node> (&node, this);
            buildNode (*child, childElement, traverserFactory);
            // The child's descendants registered during its own build, before the child itself. If
            // a "knob" contains another "knob", the inner one gets the name, the outer one is
            // refused, and the whole subtree has to be unregistered again.
            if (registerNode (*child))
            {
                node.component->addChildComponent (*child->component);
                node.children.push_back (std::move (child));
            }
            else
            {
                unregisterSubtree (*child);
                destroyNode (std::move (child));
            }
        }
    }

    const auto tooltipElement = element.getChildWithName (tooltipName);
    // A tooltip element counts only when it has exactly one child.
    if (tooltipElement.isValid() && tooltipElement.getNumChildren() == 1)
    {
        node.tooltipNode = std::make_unique<Node> (&node, this);
        buildNode (*node.tooltipNode, tooltipElement.getChild (0), traverserFactory);
        if (registerNode (*node.tooltipNode))
        {
            if (node.tooltipNode->nodeComponent != nullptr)
                node.tooltipNode->nodeComponent->attachToParent (node.component.get());
            if (node.nodeComponent != nullptr)
                node.nodeComponent->setTooltipComponent (node.tooltipNode->component.get());
            // JUCE shows no tooltip for an empty text, so a blank keeps the window appearing, and
            // its look-and-feel then draws the tooltip component instead.
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (node.component.get()))
                client->setTooltip (" ");
        }
        else
        {
            unregisterSubtree (*node.tooltipNode);
            destroyNode (std::move (node.tooltipNode));
        }
    }
}

const Tree::Node* Tree::findNode (const juce::Identifier& id) const
{
    if (id.isNull())
        return nullptr;
    const auto found = idMap.find (id.toString());
    return found != idMap.end() ? found->second : nullptr;
}

std::shared_ptr<juce::Component> Tree::findComponent (const juce::Identifier& id) const
{
    if (! isLoaded())
    {
        logNotLoaded();
        return {};
    }
    const auto* node = findNode (id);
    return node != nullptr ? node->component : nullptr;
}

std::shared_ptr<juce::Component> Tree::getRootComponent() const
{
    if (! isLoaded())
    {
        logNotLoaded();
        return {};
    }
    return rootNode->component;
}

bool Tree::hasComponent (const juce::Identifier& id) const
{
    if (! isLoaded())
    {
        logNotLoaded();
        return false;
    }
    return findNode (id) != nullptr;
}

void Tree::addComponent (std::shared_ptr<juce::Component> component, const InsertOptions& options)
{
    // An empty component, an unloaded tree or a missing target leaves the tree unchanged, without
    // a message.
    if (component == nullptr || ! isLoaded() || options.targetId.isEmpty())
        return;
    auto* target = const_cast<Node*> (findNode (juce::Identifier (options.targetId)));
    if (target == nullptr)
        return;
    // The root has no parent to take a sibling.
    if (options.sibling && target->parent == nullptr)
        return;

    auto* nodeComponent = dynamic_cast<NodeComponent*> (component.get());
    if (nodeComponent != nullptr)
    {
        nodeComponent->setLayoutTree (this);
        // A component that has been set up before is not set up a second time.
        if (! nodeComponent->getIsSetUp())
            nodeComponent->setupFromNode ({}, factory.getActionManager(), ownerPath, options.actionsData, interpreter);
    }

    auto* parent = options.sibling ? target->parent : target;
    auto node = std::make_unique<Node> (parent, this);
    node->component = component;
    node->nodeComponent = nodeComponent;
    // On a missing or taken name the new node is dropped here. The component was not yet added to
    // a parent, and the caller's pointer keeps it alive.
    if (! registerNode (*node))
        return;

    if (! options.sibling)
    {
        // The index places the component among the parent's child components only; the node itself
        // goes to the end of the node list.
        parent->component->addChildComponent (*component, options.index);
        parent->children.push_back (std::move (node));
    }
    else
    {
        auto& siblings = parent->children;
        const auto position = std::find_if (siblings.begin(), siblings.end(), [target] (const auto& n) { return n.get() == target; });
        if (position != siblings.end())
        {
            parent->component->addChildComponent (*component, options.index);
            // The new node goes directly before the target in the node list, which decides the
            // order of stacked positions and flex items. The component's place among its siblings
            // comes from the index instead.
            siblings.insert (position, std::move (node));
        }
        else
        {
            unregisterSubtree (*node);
            destroyNode (std::move (node));
        }
    }

    // The new node has neither skin nor bounds yet. The skin goes first, so that the layout pass
    // measures components with their style applied.
    applySkin();
    updateLayout();
}

void Tree::removeComponent (const juce::Identifier& id)
{
    if (! isLoaded())
    {
        logNotLoaded();
        return;
    }
    auto* node = const_cast<Node*> (findNode (id));
    // The root has no parent to be taken from, so it can go only through unload.
    if (node == nullptr || node->parent == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot remove layout tree component: " << id.toString());
        return;
    }

    unregisterSubtree (*node);
    if (node->nodeComponent != nullptr)
        node->nodeComponent->setLayoutTree (nullptr);
    auto* parent = node->parent;
    parent->component->removeChildComponent (node->component.get());

    auto& siblings = parent->children;
    const auto position = std::find_if (siblings.begin(), siblings.end(), [node] (const auto& n) { return n.get() == node; });
    if (position != siblings.end())
    {
        // The node is taken out of the sibling list before it is destroyed, so actions flushed on
        // the way see a consistent list. No layout pass is asked for here.
        auto owned = std::move (*position);
        siblings.erase (position);
        destroyNode (std::move (owned));
    }
}

juce::String Tree::boundsTextOf (const Node& node) const
{
    // A non-empty value from the view model wins over the component's own property, and an empty
    // one falls back to it.
    if (node.nodeComponent != nullptr)
        if (const auto value = node.nodeComponent->getViewModelProperty (boundsName); value.has_value() && value->toString().isNotEmpty())
            return value->toString();
    return node.component->getProperties()[boundsName].toString();
}

void Tree::setNodeBounds (const juce::Identifier& id, const juce::var& bounds)
{
    if (! isLoaded())
    {
        logNotLoaded();
        return;
    }
    auto* node = const_cast<Node*> (findNode (id));
    if (node == nullptr)
        return;
    // The view model's bounds setter lays the tree out itself; one pass is enough.
    const auto passesBefore = layoutPasses;
    // The plain property is written only when the view model does not take the value.
    if (node->nodeComponent == nullptr || ! node->nodeComponent->setViewModelProperty (boundsName, bounds))
        node->component->getProperties().set (boundsName, bounds);
    // A pass under way of completion is seen from the counter, which updateLayout raises at its
    // end. Under a LayoutHold the counter stands still, and the extra call merely notes the
    // request.
    if (layoutPasses == passesBefore)
        updateLayout();
}

BoundsSpec Tree::getNodeBounds (const juce::Identifier& id) const
{
    if (! isLoaded())
    {
        logNotLoaded();
        return {};
    }
    const auto* node = findNode (id);
    return node != nullptr ? BoundsSpec (boundsTextOf (*node)) : BoundsSpec();
}

void Tree::setNodeStyle (const juce::Identifier& id, const juce::var& styleName)
{
    if (! isLoaded())
    {
        logNotLoaded();
        return;
    }
    auto* node = const_cast<Node*> (findNode (id));
    if (node == nullptr)
        return;
    // A component property notifies nobody, so the style is reloaded explicitly when the view
    // model does not take the name.
    if (node->nodeComponent == nullptr || ! node->nodeComponent->setViewModelProperty (styleNameName, styleName))
    {
        node->component->getProperties().set (styleNameName, styleName);
        node->reloadStyle();
    }
}

// ---- layout ----

int Tree::resolveLength (const LayoutLength& length, int reference, int viewportWidth, int viewportHeight) const
{
    return clampLength (toPixels (unitKindOf (length.unit), length.number, reference, viewportWidth, viewportHeight));
}

int Tree::clampLength (double pixels) const
{
    // Limiting before the cast matters because converting a double outside the int range is
    // undefined. Within the limits 33.3 percent of 50, that is 16.65, becomes 16.
    if (pixels > maximumLength || pixels < -maximumLength)
    {
        const double limit = pixels > 0 ? maximumLength : -maximumLength;
        VELMO_LOG_ERROR ("Layout length out of range in file " << layoutFileName << ": " << juce::String (pixels)
                                                               << " clamped to " << juce::String (limit));
        pixels = limit;
    }
    return static_cast<int> (pixels); // truncated toward zero
}

void Tree::updateLayout()
{
    // While held, requests are not counted but only noted, so that the end of the last hold runs a
    // single pass.
    if (layoutHolds > 0)
    {
        layoutAskedWhileHeld = true;
        return;
    }
    if (! isLoaded() || rootNode->component->getParentComponent() == nullptr)
        return;
    const auto given = rootNode->component->getParentComponent()->getLocalBounds();
    const auto viewport = factory.getRootComponent().getBounds();
    // With an empty parent or viewport nothing is computed and the components keep the bounds of
    // the last pass.
    if (given.getWidth() < 1 || given.getHeight() < 1 || viewport.getWidth() < 1 || viewport.getHeight() < 1)
        return;

    juce::Point<int> offset;
    // A depth above zero makes relayoutNode queue its requests. It must be back down before
    // runPendingRelayouts, which returns at once while a pass is running.
    ++layoutDepth;
    // The whole tree is computed before the first component moves, so callbacks from setBounds
    // find the rectangles of this pass.
    computeNode (*rootNode, viewport, given, offset);
    applyBoundsFrom (*rootNode);
    --layoutDepth;
    runPendingRelayouts();
    ++layoutPasses;
}

Tree::LayoutHold::LayoutHold (Tree* treeToHold) : tree (treeToHold)
{
    if (tree != nullptr)
        ++tree->layoutHolds;
}

Tree::LayoutHold::~LayoutHold()
{
    // The order of the tests keeps the noted request until the outermost hold ends: with two
    // nested holds and three requests, the inner destructor does nothing and the outer one runs
    // one pass. The tree must outlive its holds.
    if (tree != nullptr && --tree->layoutHolds == 0 && std::exchange (tree->layoutAskedWhileHeld, false))
        tree->updateLayout();
}

void Tree::relayoutNode (const juce::Identifier& id)
{
    if (! isLoaded())
        return;
    auto* node = const_cast<Node*> (findNode (id));
    if (node == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot find node with id: " << id.toString());
        return;
    }
    // Asked for while a pass runs (an anchored sibling moved under it): done once that pass
    // is over, and only when the pass did not lay the node out after the request anyway, so
    // that a chain of dependants is not laid out again inside every step.
    if (layoutDepth > 0)
    {
        // The set keeps a node from being queued twice, and the list keeps the order of the
        // requests.
        if (pendingRelayoutNodes.insert (node).second)
            pendingRelayouts.push_back (node);
        return;
    }
    // The parent is laid out rather than the node alone, so that siblings stacked after it move
    // along. The root stands for itself.
    auto* target = node->parent != nullptr ? node->parent : node;
    ++layoutDepth;
    computeBounds (*target, nullptr);
    applyBoundsFrom (*target);
    --layoutDepth;
    runPendingRelayouts();
}

void Tree::runPendingRelayouts()
{
    if (layoutDepth > 0)
        return;

    // Each round settles at least one more link of a chain of dependants; anchors that refer
    // to each other in a cycle would go on asking for ever.
    const size_t maximumRounds = idMap.size() + 2;
    for (size_t round = 0; round < maximumRounds && ! pendingRelayouts.empty(); ++round)
    {
        // The list is taken over first, so requests made during this round collect for the next
        // one instead of changing the list being walked.
        const auto nodes = std::move (pendingRelayouts);
        pendingRelayouts.clear();

        ++layoutDepth;
        for (auto* node : nodes)
        {
            // computeBounds strikes each node it handles from the set. If a parent and its child
            // both asked, laying out the parent covers the child, whose turn is then skipped.
            if (pendingRelayoutNodes.erase (node) == 0)
                continue; // laid out since it asked, or gone
            // A node stacked after its siblings is placed from their running offset: its parent
            // lays it out.
            const bool stacked = node->nodeComponent != nullptr && (node->nodeComponent->usesStackedX() || node->nodeComponent->usesStackedY());
            auto* target = stacked && node->parent != nullptr ? node->parent : node;
            computeBounds (*target, nullptr);
            applyBoundsFrom (*target);
        }
        --layoutDepth;
    }

    if (! pendingRelayouts.empty())
    {
        VELMO_LOG_WARN ("Anchored components of layout " << layoutFileName << " do not settle: their anchors refer to each other in a cycle");
        // List and set are emptied together; a node left in the set would have its next request
        // taken for a duplicate and lost.
        pendingRelayouts.clear();
        pendingRelayoutNodes.clear();
    }
}

void Tree::forgetPendingRelayout (const Node& node)
{
    // The entry in the list may stay behind, because runPendingRelayouts looks the pointer up in
    // the set before following it.
    pendingRelayoutNodes.erase (const_cast<Node*> (&node));
}

void Tree::computeNode (Node& node, juce::Rectangle<int> viewport, juce::Rectangle<int> given, juce::Point<int>& offset)
{
    node.viewportRect = viewport;
    node.givenRect = given;

    auto& component = *node.component;
    // The "dimensions" property makes a node a flex item. Other nodes are placed from anchors or
    // their bounds text.
    if (! component.getProperties().contains (dimensionsName))
    {
        computeBounds (node, &offset);
        return;
    }

    auto* container = ComponentCast<IFlexContainer>::from (component.getParentComponent());
    if (container == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT ADD FLEX PROPERTIES WITH NO FlexContainer PARENT");
    }
    else
    {
        const auto& properties = component.getProperties();
        juce::FlexItem item (component);
        item.flexGrow = static_cast<float> (static_cast<double> (properties.getWithDefault ("flex", 0.0)));

        int margin[4] { 0, 0, 0, 0 };
        const auto margins = parseLayoutLengths (properties["margin"].toString());
        // The four values are top, right, bottom and left, in the order of juce::FlexItem::Margin.
        // Only their numbers count, as their units are not looked at.
        for (size_t i = 0; i < 4 && i < margins.size(); ++i)
            margin[i] = static_cast<int> (juce::jlimit (-maximumLength, maximumLength, margins[i].number));
        item.margin = juce::FlexItem::Margin ((float) margin[0], (float) margin[1], (float) margin[2], (float) margin[3]);

        const auto dimensions = parseLayoutLengths (properties["dimensions"].toString());
        if (! dimensions.empty())
        {
            // A single value fixes the size, so "80px" sets both minimum and maximum to 80, while
            // "40px,120px" leaves the item a range to grow in.
            const auto minimum = (float) static_cast<int> (juce::jlimit (-maximumLength, maximumLength, dimensions[0].number));
            const auto maximum = dimensions.size() > 1
                                     ? (float) static_cast<int> (juce::jlimit (-maximumLength, maximumLength, dimensions[1].number))
                                     : minimum;
            // rowReverse runs along the width too: the limits always bound the main axis.
            if (IFlexContainer::isRowDirection (container->getDirection()))
            {
                item.minWidth = minimum;
                item.maxWidth = maximum;
            }
            else
            {
                item.minHeight = minimum;
                item.maxHeight = maximum;
            }
        }

        const auto direction = container->getDirection();
        // Parents are computed before their children, so this is the parent's rectangle as it
        // stands in this pass.
        const auto parentBounds = node.parent != nullptr ? node.parent->computedBounds : juce::Rectangle<int>();
        if (properties.contains ("height"))
        {
            const auto length = parseLayoutLength (properties["height"].toString().removeCharacters (" \t\r\n"));
            // -1 is juce::FlexItem's value for a size that is not assigned. A relative height
            // refers to what the margins leave: in a parent 100 high with 4 at top and bottom,
            // "100%" gives 92.
            item.height = length.isAuto ? -1.0f
                                        : (float) resolveLength (length, parentBounds.getHeight() - margin[0] - margin[2],
                                                                 node.viewportRect.getWidth(), node.viewportRect.getHeight());
        }
        else if (direction == 0 || direction == 1)
        {
            // Without a height of its own an item in directions 0 and 1 takes the parent's full
            // height, with no margins subtracted; the width is treated likewise in directions 2
            // and 3.
            item.height = (float) parentBounds.getHeight();
        }
        if (properties.contains ("width"))
        {
            const auto length = parseLayoutLength (properties["width"].toString().removeCharacters (" \t\r\n"));
            item.width = length.isAuto ? -1.0f
                                       : (float) resolveLength (length, parentBounds.getWidth() - margin[1] - margin[3],
                                                                node.viewportRect.getWidth(), node.viewportRect.getHeight());
        }
        else if (direction == 2 || direction == 3)
        {
            item.width = (float) parentBounds.getWidth();
        }
        container->addItem (item);
    }

    juce::Point<int> unused;
    computeChildren (node, unused);
}

void Tree::computeChildren (Node& node, juce::Point<int>&)
{
    // Stacking starts from zero inside every parent, so the children share this offset among
    // themselves and nothing is passed in from outside.
    juce::Point<int> offset;
    if (auto* container = ComponentCast<IFlexContainer>::from (node.component.get()))
    {
        // The items of the last pass are dropped, each flex child adds its own again in
        // computeNode, and resized is called once the list is complete. Without the clearing,
        // items would pile up with every pass.
        container->clearItems();
        for (auto& child : node.children)
            computeNode (*child, node.viewportRect, node.givenRect, offset);
        node.component->resized();
        return;
    }
    for (auto& child : node.children)
        computeNode (*child, node.viewportRect, node.givenRect, offset);
    // The tooltip comes after the children, so a stacked tooltip position cannot shift them.
    if (node.tooltipNode != nullptr)
        computeNode (*node.tooltipNode, node.viewportRect, node.givenRect, offset);
}

void Tree::computeBounds (Node& node, juce::Point<int>* offset)
{
    // Whatever asked for this node to be laid out again is satisfied by this computation.
    if (! pendingRelayoutNodes.empty())
        pendingRelayoutNodes.erase (&node);

    // The parent's rectangle is used only when it has an area. The root and children of an empty
    // parent fall back to the rectangle given to the whole pass.
    const auto reference = (node.parent != nullptr && node.parent->computedBounds.getWidth() > 0
                            && node.parent->computedBounds.getHeight() > 0)
                               ? node.parent->computedBounds
                               : node.givenRect;

    std::optional<juce::Rectangle<int>> anchored;
    // Anchors are tried first, and when they yield a rectangle the bounds text is not read at all.
    if (node.nodeComponent != nullptr)
        anchored = node.nodeComponent->applyBounds (reference);

    if (anchored.has_value())
    {
        node.unadjustedBounds = *anchored;
    }
    else if (const auto text = boundsTextOf (node); text.isNotEmpty())
    {
        juce::Point<int> fresh;
        // Without an offset from the caller, stacked positions count from zero, as for a first
        // child.
        auto& running = offset != nullptr ? *offset : fresh;
        // Read in place: the four items are all a pass needs, and no text is made for them.
        const CompactLayoutText compact (text);
        std::array<RawLength, 4> items;
        size_t count = 0;
        compact.forEachItem ([&items, &count] (const char* begin, const char* end) {
            // Items past the fourth are counted but not stored. An unreadable one keeps the number
            // 0 and is still laid out after the message.
            if (count < items.size())
                items[count] = parseRawLength (begin, end);
            ++count;
        });
        bool unreadable = count < 4;
        for (size_t i = 0; i < count && i < 4; ++i)
            unreadable = unreadable || ! items[i].valid;
        if (unreadable)
            VELMO_LOG_ERROR ("Missing or unreadable bounds items read as 0 in layout file " << layoutFileName << ": \"" << text << "\"");
        const auto resolve = [this] (const RawLength& item, int axisSize, int vw, int vh) {
            return clampLength (toPixels (item.unitKind, item.number, axisSize, vw, vh));
        };

        const int vw = node.viewportRect.getWidth(), vh = node.viewportRect.getHeight();
        // The preferred size can cost a text measurement: asked only for an "auto" length.
        const auto preferred = node.nodeComponent != nullptr && (items[2].isAuto || items[3].isAuto) ? node.nodeComponent->getPreferredSize()
                                                                                                    : std::int64_t (-1);
        // Width and height are settled before the position, because centring and stacking need the
        // node's own size.
        const int width = items[2].isAuto ? NodeComponent::preferredWidth (preferred) : resolve (items[2], reference.getWidth(), vw, vh);
        const int height = items[3].isAuto ? NodeComponent::preferredHeight (preferred) : resolve (items[3], reference.getHeight(), vw, vh);

        bool stacked[2] { false, false };
        // Take a reference at 100 that is 400 wide and a node 80 wide. "x:10px" gives 110, as
        // pixels start from the reference's position, while "x:10%" gives 40. "mx:50%" gives 200 -
        // 40 = 160 and "sx:30px" gives 400 - 30 = 370, without subtracting the node's width.
        const auto position = [&] (const RawLength& item, int axis) -> int {
            const int refStart = axis == 0 ? reference.getX() : reference.getY();
            const int refSize = axis == 0 ? reference.getWidth() : reference.getHeight();
            const int own = axis == 0 ? width : height;
            // Held in 64 bits so that adding positions and sizes cannot overflow before
            // clampToInt. "auto" has no meaning for a position and counts as 0.
            const std::int64_t length = item.isAuto ? 0 : resolve (item, refSize, vw, vh);
            const bool pixels = item.unitKind == UnitKind::pixels;
            const auto& names = axisKeys[axis];
            if (item.keyIs (names.position, 1))
                return clampToInt (length + (pixels ? refStart : 0));
            if (item.keyIs (names.middle, 2))
                return clampToInt (length - own / 2 + (pixels ? refStart : 0));
            if (item.keyIs (names.stacked, 2))
            {
                auto& run = axis == 0 ? running.x : running.y;
                // Two nodes 80 wide, both with "cx:5px", land at 5 and 90: the first leaves the
                // offset at 85 and the second at 170.
                const auto result = clampToInt (length + run);
                run = clampToInt (run + length + own);
                stacked[axis] = true;
                return result;
            }
            if (item.keyIs (names.fromEnd, 2))
                return clampToInt (refSize - length);
            // The plain key, a missing key and an unknown key all end here, as a distance that
            // does not include the reference's position.
            return clampToInt (length);
        };
        const int x = position (items[0], 0);
        const int y = position (items[1], 1);
        if (node.nodeComponent != nullptr)
            node.nodeComponent->setUsesStacked (stacked[0], stacked[1]);
        node.unadjustedBounds = { x, y, width, height };
    }

    // The adjustment goes onto the bounds of this pass only: a node whose bounds were not
    // computed again keeps the bounds of the last pass.
    node.computedBounds = node.nodeComponent != nullptr ? node.nodeComponent->adjust (node.unadjustedBounds) : node.unadjustedBounds;

    juce::Point<int> unused;
    computeChildren (node, unused);
}

void Tree::applyBoundsFrom (Node& node)
{
    auto& component = *node.component;
    // A flex item's container places it; the container's other children (an auto view's
    // subviews) take their computed bounds like any child.
    const bool placedByContainer = component.getProperties().contains (dimensionsName)
                                   && ComponentCast<IFlexContainer>::is (component.getParentComponent());
    // A component that sets its own bounds is left alone, but its tooltip and children below are
    // still placed.
    if (! placedByContainer && ! static_cast<bool> (component.getProperties().getWithDefault (setsOwnBoundsName, false)))
        component.setBounds (node.computedBounds);
    if (node.tooltipNode != nullptr)
        applyBoundsFrom (*node.tooltipNode);
    for (auto& child : node.children)
        applyBoundsFrom (*child);
}

// ---- skins, tags, bindings, timer ----

void Tree::applySkin()
{
    if (! isLoaded())
        return;
    auto& skins = factory.getSkinManager();
    // The nodes keep plain pointers and do not own the skins, so this has to run again after the
    // skin has changed.
    auto* skin = skins.getSkin().get();
    auto* defaultSkin = skins.getDefaultSkin().get();
    forEachNode (*rootNode, true, [skin, defaultSkin] (Node& node) {
        node.skin = skin;
        node.defaultSkin = defaultSkin;
        if (node.nodeComponent != nullptr)
            node.nodeComponent->applySkin (skin, defaultSkin);
    });
}

void Tree::repaintAll()
{
    if (! isLoaded())
        return;
    // No null check is needed, since registerNode lets no node without a component into the tree.
    forEachNode (*rootNode, true, [] (Node& node) { node.component->repaint(); });
}

void Tree::setAllTags (std::int64_t newTag)
{
    if (! isLoaded())
    {
        logNotLoaded();
        return;
    }
    // Tooltip subtrees are left out here, unlike for skins and repaints.
    forEachNode (*rootNode, false, [newTag] (Node& node) {
        if (node.nodeComponent != nullptr)
            node.nodeComponent->setTag (newTag);
    });
}

void Tree::setupBindings()
{
    // Walking the index reaches tooltip nodes too, in no particular order. Setting up a binding
    // must not add or remove nodes, as that would change the map during the walk.
    for (auto& [id, node] : idMap)
        if (node->nodeComponent != nullptr)
            node->nodeComponent->setupBindings();
}

bool Tree::hasBindings() const
{
    for (const auto& [id, node] : idMap)
        if (node->nodeComponent != nullptr && node->nodeComponent->hasBindings())
            return true;
    return false;
}

void Tree::removeBindings()
{
    for (auto& [id, node] : idMap)
        if (node->nodeComponent != nullptr)
            node->nodeComponent->removeBindings();
}

void Tree::restartTimer()
{
    stopTimer();
    // An interval of zero or less leaves the timer stopped.
    if (timerInterval > 0)
        startTimer (timerInterval);
}

void Tree::stopTimerAndAnimations()
{
    if (rootNode != nullptr)
        stopAnimationsOf (*rootNode);
    stopTimer();
}

void Tree::timerCallback()
{
    if (! isLoaded())
        return;
    // Tooltip nodes get no timer callback. A callback runs in the middle of the walk and must not
    // add or remove nodes of this tree.
    forEachNode (*rootNode, false, [] (Node& node) {
        if (node.nodeComponent != nullptr)
            if (const auto* callback = node.nodeComponent->getTimerCallbackIfSet())
                (*callback)();
    });
}
} // namespace velmo::layout
