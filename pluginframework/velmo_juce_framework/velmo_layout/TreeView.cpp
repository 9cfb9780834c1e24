/*
 * Wraps a JUCE tree in a styled view and builds the items that fill it: headers, entries, a search
 * field, icon rows and spacers. The create functions return items holding plain data and, apart
 * from spacers, a componentMaker, which builds the row component later and wires its painting and
 * mouse handling through lambdas. Those lambdas keep raw pointers to the item, and some to the
 * view, so rows must not outlive their item, nor items the view. Entry items come in large
 * numbers, so they are kept small and have their own block allocator.
 */
#include "velmo_layout/TreeView.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <array>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
 // The clang test below sits in a nested #if because a preprocessor without __has_feature could
 // not parse the call on the same line.
 #define VELMO_TREE_ENTRIES_ON_HEAP 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define VELMO_TREE_ENTRIES_ON_HEAP 1
 #endif
#endif

#ifndef VELMO_TREE_ENTRIES_ON_HEAP
 #define VELMO_TREE_ENTRIES_ON_HEAP 0
#endif

namespace velmo::layout
{
namespace
{
// A quarter turn in radians. Closed items draw their arrow rotated by minus this amount, open ones
// draw it unrotated.
constexpr float halfPi = 1.5707964f;
const juce::RectanglePlacement fillCentred (164);

juce::Font rowFont (float height)
{
    return velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (height);
}

void toggleOpen (juce::TreeViewItem& item) { item.setOpen (! item.isOpen()); }

// Shared ownership lets the paint lambdas capture a drawable: std::function needs a copyable
// callable, which a unique_ptr capture would prevent.
std::shared_ptr<juce::Drawable> sharedDrawable (const juce::String& name)
{
    return name.isEmpty() ? nullptr : std::shared_ptr<juce::Drawable> (getDrawable (name));
}

// Centres a square icon vertically: a side of 16 in a row 34 high starts at y = (34 - 16) / 2 = 9.
void drawIcon (juce::Graphics& g, juce::Drawable* icon, float x, float height, float side, float rotation = 0.0f)
{
    drawDrawableWithin (g, icon, { x, (height - side) * 0.5f, side, side }, fillCentred, 1.0f, rotation);
}

} // namespace

TreeView::TreeView (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "TreeView");
    addAndMakeVisible (tree);
    // Nested children are included, so moving over the rows also reaches mouseEnter and mouseExit,
    // which show and hide the scroll bar.
    tree.getViewport()->addMouseListener (this, true);
}

TreeView::~TreeView()
{
    tree.getViewport()->removeMouseListener (this);
    // JUCE components keep only a reference to their look and feel, so it is detached before the
    // object is destroyed.
    juce::Component::setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

juce::Colour TreeView::colour (const juce::String& name) const { return styleColour (getComponentStyle(), name); }

float TreeView::disabledOpacity() const { return styleNumber (getComponentStyle(), "disabledItemOpacity", 0.2f); }

NodeComponent::SetupPropertyMap TreeView::getSetupPropertyMap()
{
    SetupPropertyMap map;
    map["indentSize"] = [this] (const juce::var& v) { tree.setIndentSize ((int) v); };
    map["defaultOpen"] = [this] (const juce::var& v) { tree.setDefaultOpenness ((bool) v); };
    map["multiSelect"] = [this] (const juce::var& v) { tree.setMultiSelectEnabled ((bool) v); };
    map["openCloseButtonsVisible"] = [this] (const juce::var& v) { tree.setOpenCloseButtonsVisible ((bool) v); };
    map["rootItemVisible"] = [this] (const juce::var& v) { tree.setRootItemVisible ((bool) v); };
    map["scrollBarThickness"] = [this] (const juce::var& v) { tree.getViewport()->setScrollBarThickness ((int) v); };
    // Only stores the flag; it takes effect when mouseExit next decides whether to hide the bar.
    map["keepScrollBarVisible"] = [this] (const juce::var& v) { keepScrollBarVisible = (bool) v; };
    return map;
}

std::shared_ptr<StylePainter> TreeView::createDefaultStylePainter()
{
    const auto* s = getComponentStyle();
    // Detached first because the assignment below destroys the previous look and feel while the
    // component would still refer to it.
    juce::Component::setLookAndFeel (nullptr);
    lookAndFeel = std::make_unique<TreeViewLookAndFeel> (
        velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName")).withHeight (styleNumber (s, "fontHeight", 11.0f)));
    juce::Component::setLookAndFeel (lookAndFeel.get());
    // The painter receives a plain component, hence the cast. Colours are looked up at each paint,
    // so the background follows the current style, whereas the font above is fixed until a new
    // painter is created.
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        auto* view = dynamic_cast<TreeView*> (&c);
        if (view == nullptr)
            return;
        g.fillAll (view->colour ("normalBackgroundColour"));
        view->tree.getViewport()->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, view->colour ("scrollBarColour"));
    });
}

// Ignores the style passed in and goes back to the inherited look. This overload hides JUCE's
// function of the same name, which is why the class calls juce::Component::setLookAndFeel by its
// full name.
void TreeView::setLookAndFeel (const Style&)
{
    cachedLook.reset();
    juce::Component::setLookAndFeel (nullptr);
}

// Created on first use and then kept. createItem measures with it while rows paint with rowFont
// (16.9f), so the two heights have to stay equal or the measured widths won't match the drawn
// text.
const juce::Font& TreeView::itemFont()
{
    if (! cachedItemFont.has_value())
        cachedItemFont = rowFont (16.9f);
    return *cachedItemFont;
}

// Rows ask for this at each paint, so the style lookups are cached. The cache is keyed on the
// style's address and can't notice a style whose contents changed in place; styleApplied and
// setLookAndFeel reset it for that reason.
TreeView::ItemLook TreeView::itemLook()
{
    const auto* style = getComponentStyle();
    if (! cachedLook.has_value() || cachedLookStyle != style)
    {
        cachedLook = ItemLook { colour ("itemOverBackgroundColour"), colour ("itemSelectedBackgroundColour"),
                                colour ("itemNormalTextColour"), colour ("itemOverTextColour"),
                                colour ("itemSelectedTextColour"), disabledOpacity() };
        cachedLookStyle = style;
    }
    return *cachedLook;
}

void TreeView::styleApplied (bool usesDefaultPainter)
{
    cachedLook.reset();
    // With a custom painter the look and feel made for the default one is no longer wanted. It is
    // detached before it is deleted.
    if (! usesDefaultPainter)
    {
        juce::Component::setLookAndFeel (nullptr);
        lookAndFeel.reset();
    }
    tree.setBounds (getLocalBounds());
}

void TreeView::resized() { tree.setBounds (getLocalBounds()); }

void TreeView::mouseEnter (const juce::MouseEvent&)
{
    // This reports whether the viewport may show a vertical bar, not whether the bar is visible
    // now, so it still holds after mouseExit has hidden the bar.
    if (tree.getViewport()->isVerticalScrollBarShown())
        tree.getViewport()->getVerticalScrollBar().setVisible (true);
}

// Also arrives when the pointer passes from one row to another; the enter event of the next row
// then shows the bar again.
void TreeView::mouseExit (const juce::MouseEvent&)
{
    // A kept scroll bar is the viewport's to show while the rows overflow it.
    if (tree.getViewport()->isVerticalScrollBarShown() && ! keepScrollBarVisible)
        tree.getViewport()->getVerticalScrollBar().setVisible (false);
}

//==============================================================================
std::unique_ptr<LambdaButton> TreeView::createMoreButton (std::function<void (juce::Button&)> onClick)
{
    auto button = std::make_unique<LambdaButton>();
    auto on = getDrawable ("moreIconOn.svg");
    auto off = getDrawable ("moreIconOff.svg");
    // Raw pointers are taken before ownership moves into the button. The paint lambda uses them,
    // and the drawables live as long as the button does. A drawable that could not be loaded stays
    // null and is not painted.
    auto* onIcon = on.get();
    auto* offIcon = off.get();
    if (on != nullptr)
        button->ownedComponents.push_back (std::move (on));
    if (off != nullptr)
        button->ownedComponents.push_back (std::move (off));
    button->setTooltip ("More");
    auto* b = button.get();
    button->onClick = [b, onClick] {
        if (onClick)
            onClick (*b);
    };
    button->onPaint = [onIcon, offIcon] (LambdaButton& self, juce::Graphics& g) {
        // The "on" icon marks a hovered, pressed or toggled button. Otherwise the "off" icon
        // appears only while the parent row has "moreButtonVisible" set, which the row's enter
        // handler in createItem does, so idle rows draw no icon.
        juce::Drawable* icon = nullptr;
        if (self.isOver() || self.isDown() || self.getToggleState())
            icon = onIcon;
        else if (auto* parent = self.getParentComponent(); parent != nullptr && (bool) parent->getProperties().getWithDefault ("moreButtonVisible", false))
            icon = offIcon;
        if (icon != nullptr)
            icon->drawWithin (g, self.getLocalBounds().toFloat(), juce::RectanglePlacement (0x324), 1.0f);
    };
    return button;
}

std::unique_ptr<LambdaButton> TreeView::createAddButton()
{
    auto button = std::make_unique<LambdaButton>();
    auto plus = getDrawable ("plusIcon.svg");
    auto* icon = plus.get();
    if (plus != nullptr)
        button->ownedComponents.push_back (std::move (plus));
    button->setTooltip ("Add new folder");
    button->onPaint = [icon] (LambdaButton& self, juce::Graphics& g) {
        // Three states: fully opaque when hovered, pressed or toggled, a faint 0.2 while the
        // pointer is elsewhere on the header, and nothing otherwise. Here the flag sits on the
        // button itself, unlike the More button, which reads its parent's.
        float opacity = 0.0f;
        if (self.isOver() || self.isDown() || self.getToggleState())
            opacity = 1.0f;
        else if ((bool) self.getProperties().getWithDefault ("addButtonVisible", false))
            opacity = 0.2f;
        if (icon != nullptr && opacity > 0.0f)
            icon->drawWithin (g, self.getLocalBounds().toFloat(), juce::RectanglePlacement (0x324), opacity);
    };
    return button;
}

//==============================================================================
std::unique_ptr<LambdaTreeViewItem> TreeView::createHeaderItem (const juce::String& title, std::function<void (juce::Button&)> onAdd, bool collapsible)
{
    auto item = std::make_unique<LambdaTreeViewItem>();
    item->uniqueName = title;
    item->height = 32;
    item->selectable = false;
    // Colours and icon names are read when the item is created, so a later style change reaches
    // only headers created after it.
    const auto normalText = colour ("itemNormalTextColour");
    const auto overText = colour ("collapsibleItemOverTextColour");
    const auto downIcon = styleText (getComponentStyle(), "treeDownIcon");
    const auto downIconExpanded = styleText (getComponentStyle(), "treeDownIconExpanded");
    const float side = iconSize;
    item->componentMaker = [this, title, onAdd, collapsible, normalText, overText, downIcon, downIconExpanded, side] (LambdaTreeViewItem& owner) {
        auto header = std::make_unique<LambdaComponent>();
        // The enabled flag serves as the hover flag: a header starts disabled, and the move
        // handler enables it while the pointer is on its own part. The paint code picks the text
        // colour and arrow icon from it.
        header->setEnabled (false);
        LambdaButton* add = nullptr;
        if (onAdd)
        {
            auto button = createAddButton();
            add = button.get();
            // The header hears the button's mouse events too, so the handlers below run while the
            // pointer is over the button, and the mouse-down handler can tell a press on it by
            // eventComponent.
            button->addMouseListener (header.get(), true);
            header->addAndMakeVisible (*button);
            header->ownedComponents.push_back (std::move (button));
            header->onResized = [add] (LambdaComponent& self) { add->setBounds (self.getWidth() - 28, 4, 24, 24); };
        }
        auto* itemPtr = &owner;
        header->onPaint = [=] (LambdaComponent& self, juce::Graphics& g) {
            const auto h = (float) self.getHeight();
            if (collapsible)
                if (auto icon = sharedDrawable (self.isEnabled() ? downIcon : downIconExpanded))
                    drawIcon (g, icon.get(), 0.0f, h, side, itemPtr->isOpen() ? 0.0f : -halfPi);
            g.setColour (collapsible && self.isEnabled() ? overText : normalText);
            g.setFont (rowFont (14.3f));
            g.drawText (title, juce::Rectangle<int> (16, 0, self.getWidth() - 16, self.getHeight()), juce::Justification::centredLeft, true);
        };
        // Events may come from the button in its own coordinates, so x is converted to the
        // header's. In a header 200 wide, x = 150 lights the button and dims the header, while x =
        // 60 does the opposite.
        auto move = [add] (LambdaComponent& self, const juce::MouseEvent& e) {
            const bool overAdd = add != nullptr && e.getEventRelativeTo (&self).x > self.getWidth() / 2;
            if (add != nullptr)
                add->setToggleState (overAdd, juce::dontSendNotification);
            self.setEnabled (! overAdd);
            self.repaint();
        };
        header->onMouseMove = move;
        header->onMouseEnter = [add, move] (LambdaComponent& self, const juce::MouseEvent& e) {
            if (add != nullptr)
            {
                add->getProperties().set ("addButtonVisible", true);
                add->repaint();
                add->setToggleState (false, juce::dontSendNotification);
            }
            move (self, e);
        };
        // Moving from the header onto its button sends an exit first; the button's enter event
        // follows, is forwarded here as well, and sets the flag again.
        header->onMouseExit = [add] (LambdaComponent& self, const juce::MouseEvent&) {
            self.setEnabled (false);
            self.repaint();
            if (add != nullptr)
            {
                add->getProperties().set ("addButtonVisible", false);
                add->repaint();
                add->setToggleState (false, juce::dontSendNotification);
            }
        };
        // A component counts as disabled while its parent is, and hovering the button disables the
        // header. The button's own click can't be relied on then, so onAdd is called from here on
        // mouse down. With a button, only the left half of a collapsible header toggles it;
        // without one, the full width does.
        header->onMouseDown = [add, collapsible, onAdd, itemPtr] (LambdaComponent& self, const juce::MouseEvent& e) {
            const int x = e.getEventRelativeTo (&self).x;
            if ((x <= self.getWidth() / 2 || add == nullptr) && collapsible)
                toggleOpen (*itemPtr);
            else if (add != nullptr && e.eventComponent == add && onAdd)
                onAdd (*add);
        };
        return std::unique_ptr<juce::Component> (std::move (header));
    };
    return item;
}

// Holds the data of one entry. createItem's lambdas read it when they build, paint and handle the
// row, so the fields must stay valid for as long as the row exists.
class TreeView::EntryItem : public LambdaTreeViewItem
{
public:
    /** What few entries have: a tooltip, a More button, icons, a text too long for the item's
        own block. */
    struct Extras
    {
        juce::String tooltip;
        std::function<void (juce::Button&)> onMore;
        std::shared_ptr<juce::Drawable> normalIcon, selectedIcon;
        juce::String longText;
    };

    EntryItem (ItemMetadata&& m, ItemDrawables&& drawables)
        : level (m.level),
          enabled (m.enabled),
          rowSelectable (m.selectable),
          hideChevron (m.hideChevron),
          showArrow (m.showArrow),
          collapsible (m.collapsible)
    {
        uniqueName = std::move (m.name);
        selectable = m.selectable;
        // A short text is copied into the item, so the caller's goes back to the heap as soon
        // as the caller lets it go, and the next entry's text takes its place there.
        const auto* raw = m.text.toRawUTF8();
        // The limit counts UTF-8 bytes, not characters: 49 bytes still fit, and 30 two-byte
        // characters need 60 and do not. No terminator is stored, so the length is kept beside the
        // text. The copy must be done before m.text is moved from below.
        const auto bytes = std::strlen (raw);
        const bool shortEnough = bytes <= shortText.size();
        if (shortEnough)
        {
            std::memcpy (shortText.data(), raw, bytes);
            shortTextLength = (std::uint8_t) bytes;
        }
        // One extra is enough to allocate the record. A short text leaves longText empty even
        // then, and getText relies on that to know where the text is.
        if (! shortEnough || m.tooltip.isNotEmpty() || m.onMore || drawables.normalIcon != nullptr || drawables.selectedIcon != nullptr)
            extras.reset (new Extras { std::move (m.tooltip), std::move (m.onMore), std::move (drawables.normalIcon),
                                       std::move (drawables.selectedIcon), shortEnough ? juce::String() : std::move (m.text) });
    }

    /** The row's text. */
    juce::String getText() const
    {
        // An empty text counts as short, so a non-empty longText is a sure sign that the text did
        // not fit in the item.
        return extras != nullptr && extras->longText.isNotEmpty() ? extras->longText
                                                                   : juce::String::fromUTF8 (shortText.data(), (int) shortTextLength);
    }

    bool hasMore() const noexcept { return extras != nullptr && extras->onMore; }
    // There is no fallback between the two icons: an entry given only a normal icon shows none
    // while selected.
    juce::Drawable* icon (bool selected) const noexcept
    {
        return extras == nullptr ? nullptr : (selected ? extras->selectedIcon : extras->normalIcon).get();
    }

    // What the row shows and does, and no more: a tree is filled with thousands of entries,
    // and the fewer cache lines each takes, the faster they are made, laid out and deleted.
    // The name is the item's unique name.
    std::unique_ptr<Extras> extras;
    /** The text's width at the row font; below 0 until the row first paints (or, for an entry
        that may take two lines, its laid-out width). */
    float textWidth = -1.0f;
    int level;
    // rowSelectable keeps what the metadata asked for, whereas the inherited selectable is
    // combined with enabled once the row is made.
    bool enabled, rowSelectable, hideChevron, showArrow, collapsible;
    bool twoLines = false;

    // Items are deleted through a base class pointer. The virtual destructor selects the delete
    // operator here and passes the size of the real type, which must lead to the same branch that
    // operator new took.
    static void* operator new (std::size_t size);
    static void operator delete (void* pointer, std::size_t size) noexcept;

private:
    std::uint8_t shortTextLength = 0;
    // Fills the item up to the end of its fourth cache line (with the member sizes of this
    // platform); a longer text goes to the extras.
    std::array<char, 49> shortText;
};

namespace
{
/** A tree is refilled with thousands of entry rows at a time, so entry items are carved from
    chunks of their own, and the blocks of deleted ones stay on a list of the thread that
    deleted them to be handed out again: a refill makes no trip through the general heap, and
    the items neither scatter among nor fragment the heap that their texts live on. The chunks
    are never given back. Under AddressSanitizer every item uses the general heap, so that an
    item used after deletion is reported. */
struct FreeEntryBlock
{
    // Stored in the memory of the deleted item itself, so the free list needs no storage of its
    // own.
    FreeEntryBlock* next;
};

struct EntryBlocks
{
    // Deleted blocks are reused first. chunk points at the next block never handed out, and may
    // only be used while blocksLeft is above 0.
    FreeEntryBlock* free = nullptr;
    char* chunk = nullptr;
    std::size_t blocksLeft = 0;
};

// One set per thread, so neither allocation nor deletion takes a lock.
thread_local EntryBlocks entryBlocks;
constexpr std::size_t entryBlocksPerChunk = 64;
/** Blocks start on cache lines, so an item takes no more lines than its size needs. */
constexpr std::size_t cacheLine = 64;
} // namespace

void* TreeView::EntryItem::operator new (std::size_t size)
{
   #if ! VELMO_TREE_ENTRIES_ON_HEAP
    // A derived class with more members would ask for a larger size and not fit a block, so it
    // falls through to the general heap.
    if (size == sizeof (EntryItem))
    {
        // Rounds up to whole cache lines: a size of 250 gives (250 + 63) / 64 * 64 = 256, and 257
        // gives 320. Consecutive blocks in a chunk therefore all stay aligned.
        constexpr std::size_t entryBlockSize = (sizeof (EntryItem) + cacheLine - 1) / cacheLine * cacheLine;
        auto& blocks = entryBlocks;
        if (auto* block = blocks.free)
        {
            blocks.free = block->next;
            return block;
        }
        if (blocks.blocksLeft == 0)
        {
            // The count is set after the allocation, so if that throws, blocksLeft is still 0 and
            // the next call simply tries again.
            blocks.chunk = static_cast<char*> (::operator new (entryBlocksPerChunk * entryBlockSize, std::align_val_t { cacheLine }));
            blocks.blocksLeft = entryBlocksPerChunk;
        }
        auto* block = blocks.chunk;
        blocks.chunk += entryBlockSize;
        --blocks.blocksLeft;
        return block;
    }
   #endif
    return ::operator new (size);
}

void TreeView::EntryItem::operator delete (void* pointer, std::size_t size) noexcept
{
    if (pointer == nullptr)
        return;
   #if ! VELMO_TREE_ENTRIES_ON_HEAP
    if (size == sizeof (EntryItem))
    {
        // The old head is written into the block before the block becomes the new head: with A, B
        // in the list, deleting C gives C, A, B, and C is handed out next. The item's destructor
        // has already run, so its memory may be overwritten.
        entryBlocks.free = new (pointer) FreeEntryBlock { entryBlocks.free };
        return;
    }
   #endif
    // The unsized form: clang declares the sized global delete only with -fsized-deallocation.
    ::operator delete (pointer);
}

std::unique_ptr<LambdaTreeViewItem> TreeView::createItem (ItemMetadata metadata, ItemDrawables&& drawables)
{
    // Read first, because the next line moves the metadata away.
    const bool allowTwoLines = metadata.allowTwoLines;
    auto item = std::make_unique<EntryItem> (std::move (metadata), std::move (drawables));
    // Without two lines the width only decides the tooltip, so the row measures it when it
    // first paints.
    if (allowTwoLines)
    {
        const auto& font = itemFont();
        const auto text = item->getText();
        float textWidth = (float) font.getStringWidthFloat (text);
        // The width left for the text at this level. With a visible width of 300, an itemIndent of
        // 8 and level 1 it is 300 - 2 * 8 * 2 - 20 = 248. It is taken once, so resizing the view
        // later doesn't change twoLines or the height of the item.
        const auto available = (float) (tree.getViewport()->getMaximumVisibleWidth() - 2 * itemIndent * (item->level + 1) - 20);
        item->twoLines = textWidth > available;
        juce::AttributedString wrapped;
        wrapped.append (text, font);
        wrapped.setWordWrap (juce::AttributedString::byWord);
        juce::TextLayout layout;
        // Deep levels in a narrow view can make the available width negative, so the layout gets
        // at least 1. For a wrapped text the layout's width then replaces the single-line width,
        // as that is what the paint code compares for the tooltip.
        layout.createLayout (wrapped, juce::jmax (1.0f, available));
        if (item->twoLines)
            textWidth = layout.getWidth();
        item->textWidth = textWidth;
    }
    item->height = item->twoLines ? 40 : 34;

    // The maker holds two pointers only, which std::function keeps without a heap record; the
    // row reads the entry, which outlives it (the tree deletes an item's row with the item).
    item->componentMaker = [this, entry = item.get()] (LambdaTreeViewItem&) {
        const float side = iconSize;
        const int step = itemIndent;
        auto row = std::make_unique<LambdaComponent>();
        entry->selectable = entry->enabled && entry->rowSelectable;
        if (! entry->enabled)
            row->setAlpha (itemLook().disabledOpacity);
        row->setWantsKeyboardFocus (! entry->hasMore());
        // The text is captured as a string so that painting doesn't rebuild it from the stored
        // bytes each time.
        row->onPaint = [this, entry, text = entry->getText(), side, step] (LambdaComponent& self, juce::Graphics& g) {
            const auto& e = *entry;
            const auto look = itemLook();
            const int w = self.getWidth(), h = self.getHeight();
            const auto* s = getComponentStyle();
            // Over the More button the row itself no longer counts as hovered, so rows with that
            // button keep the state in a property set by their enter and exit handlers. Until the
            // first of these events, and in rows without the button, JUCE is asked directly.
            const bool hovered = self.getProperties().contains ("moreButtonVisible") ? (bool) self.getProperties()["moreButtonVisible"]
                                                                                       : self.isMouseOver (false);
            const bool selected = e.isSelected();
            const bool hasMore = e.hasMore();
            const int indent = e.level * step;
            // At level 1 with a step of 8 and an arrow, the text starts at 8 + 8 + 8 + 16 = 40,
            // and a row 300 wide leaves 300 - 40 - 8 = 252. The chevron, icon and More button
            // below each take their share from tw.
            int tx = indent + step + 8 + (e.showArrow ? 16 : 0);
            int tw = w - tx - 8;
            const juce::Rectangle<float> back ((float) (indent + 8), 1.0f, (float) (w - indent - 16), (float) (h - 2));
            if ((selected || hovered) && e.enabled && e.rowSelectable)
            {
                // Hover wins over selection for the background, but selection wins for the text
                // colour further down.
                g.setColour (hovered ? look.overBackground : look.selectedBackground);
                g.fillRoundedRectangle (back, 6.0f);
                // The chevron gives way to the More button, which appears at the right edge while
                // the row is hovered.
                if (! e.hideChevron && ! (hovered && hasMore) && s != nullptr && getBoolProperty (s, "renderChevrons", true))
                    if (auto chevron = sharedDrawable (styleText (s, "chevronArrow")))
                    {
                        drawIcon (g, chevron.get(), (float) w - 8.0f - (float) step - side, (float) h, side);
                        tw -= (int) side + step;
                    }
            }
            // Drawn over the normal background but under icon and text. If both drag flags are
            // set, the outline wins.
            if (e.dragSelected)
            {
                g.setColour (styleColour (s, "itemSelectedTextColour"));
                g.drawRoundedRectangle (back, 6.0f, 1.0f);
            }
            else if (e.dragHighlight)
            {
                g.setColour (look.overBackground);
                g.fillRoundedRectangle (back, 6.0f);
            }
            if (auto* icon = e.icon (selected))
            {
                drawIcon (g, icon, (float) tx, (float) h, side);
                tx += (int) side + step;
                tw -= (int) side + step;
            }
            if (hovered && hasMore)
                tw -= step + 16;
            tw = tw - step + 4;
            g.setColour (selected ? look.selectedText : (hovered && e.rowSelectable ? look.overText : look.normalText));
            g.setFont (rowFont (16.9f));
            const juce::Rectangle<int> box (tx, 0, tw, h);
            if (e.twoLines)
                g.drawFittedText (text, box, juce::Justification::centredLeft, 2, 1.0f);
            else
                g.drawText (text, box, juce::Justification::centredLeft, true);
            // Measured once per entry and kept there, so a row that is rebuilt doesn't measure
            // again. Entries that allowed two lines already have a width and skip this.
            if (entry->textWidth < 0.0f)
                entry->textWidth = (float) rowFont (16.9f).getStringWidthFloat (text);
            // Tested in paint because tw depends on the row's width, selection and hover state.
            // The full text then replaces a tooltip that came with the metadata.
            if (entry->textWidth > (float) tw)
                self.setTooltip (text);
            if (e.showArrow && e.collapsible)
                if (auto arrow = sharedDrawable (styleText (s, self.isEnabled() ? "treeDownIcon" : "treeDownIconExpanded")))
                    drawIcon (g, arrow.get(), (float) (indent + 12), (float) h, side, e.isOpen() ? 0.0f : -halfPi);
        };
        // Disabled entries get no handlers at all, so they can be neither selected, opened by
        // clicking nor given a More button.
        if (entry->enabled)
        {
            row->onMouseDown = [entry, step] (LambdaComponent& self, const juce::MouseEvent& e) {
                const int x = e.getEventRelativeTo (&self).x;
                // At level 1 with a step of 8, a press up to x = 48 toggles the entry; further
                // right it selects the row. Presses on the More button are heard here too, and the
                // eventComponent test keeps them from selecting.
                if (entry->showArrow && entry->collapsible && x <= entry->level * step + 40)
                    toggleOpen (*entry);
                else if (entry->rowSelectable && e.eventComponent == &self)
                    entry->setSelected (true, true, juce::sendNotification);
            };
            // Unlike the single press, this needs no visible arrow and works across the full row.
            row->onMouseDoubleClick = [entry] (LambdaComponent&, const juce::MouseEvent&) {
                if (entry->collapsible)
                    toggleOpen (*entry);
            };
            if (entry->hasMore())
            {
                auto more = createMoreButton (entry->extras->onMore);
                auto* morePtr = more.get();
                // The toggle state keeps the "on" icon drawn after a click, even once the pointer
                // has left the button.
                more->setClickingTogglesState (true);
                more->addMouseListener (row.get(), true);
                row->addAndMakeVisible (*more);
                row->ownedComponents.push_back (std::move (more));
                row->onResized = [morePtr, twoLines = entry->twoLines] (LambdaComponent& self) {
                    // Centres the 16-pixel button: 12 above and below in a row of 40, 9 above and
                    // below in one of 34.
                    morePtr->setBounds (self.getWidth() - 32, twoLines ? 12 : 9, 16, 16);
                };
                row->onMouseEnter = [] (LambdaComponent& self, const juce::MouseEvent&) {
                    self.getProperties().set ("moreButtonVisible", true);
                    self.repaint();
                };
                row->onMouseExit = [] (LambdaComponent& self, const juce::MouseEvent& e) {
                    // Moving from the row onto its button also counts as leaving the row. The
                    // pointer is then still inside the row's bounds, so the flag stays true and
                    // the button doesn't vanish under it.
                    self.getProperties().set ("moreButtonVisible", self.getLocalBounds().contains (e.getEventRelativeTo (&self).getPosition()));
                    self.repaint();
                };
            }
        }
        if (entry->extras != nullptr && entry->extras->tooltip.isNotEmpty())
            row->setTooltip (entry->extras->tooltip);
        return std::unique_ptr<juce::Component> (std::move (row));
    };
    return std::unique_ptr<LambdaTreeViewItem> (std::move (item));
}

std::unique_ptr<LambdaTreeViewItem> TreeView::createSearchItem (const juce::String& name, const juce::String& label,
                                                                 std::function<void (const juce::String&)> onSearch,
                                                                 std::function<void (juce::TextEditor*)> onEditorCreated)
{
    auto item = std::make_unique<LambdaTreeViewItem>();
    item->uniqueName = name;
    item->height = 34;
    item->selectable = true;
    item->isSearchItem = true;
    const auto overBackground = colour ("itemOverBackgroundColour");
    const auto selectedBackground = colour ("itemSelectedBackgroundColour");
    const auto normalText = colour ("itemNormalTextColour");
    const auto fieldText = colour ("collapsibleItemOverTextColour");
    const auto hint = selectedBackground;
    const auto searchIcon = sharedDrawable ("directorySearch.svg");
    const float side = iconSize;

    // Unselected, the row draws a label; selected, it shows an editor and a clear button instead.
    // This handler makes the switch, and finds them by position: the row is the holder's first
    // child, the editor the row's first and the clear button its second. The checks cover an item
    // that has no row component at the moment.
    item->onSelectionChanged = [] (LambdaTreeViewItem& self, bool isNowSelected) {
        auto* owner = self.getOwnerView();
        auto* holder = owner != nullptr ? owner->getItemComponent (&self) : nullptr;
        if (holder == nullptr || holder->getNumChildComponents() == 0)
            return;
        auto* row = holder->getChildComponent (0);
        auto* editor = row->getNumChildComponents() > 0 ? dynamic_cast<juce::TextEditor*> (row->getChildComponent (0)) : nullptr;
        if (editor == nullptr)
            return;
        // If there was text, emptying it with notification leads to onTextChange, which passes an
        // empty query to onSearch. Both selecting and leaving the item thus clear an earlier
        // search.
        editor->setText ({}, true);
        // Must come before the focus request, since a hidden component can't take keyboard focus.
        editor->setVisible (isNowSelected);
        if (isNowSelected)
            editor->grabKeyboardFocus();
        if (row->getNumChildComponents() > 1)
            row->getChildComponent (1)->setVisible (isNowSelected);
    };
    item->componentMaker = [=] (LambdaTreeViewItem& owner) {
        auto row = std::make_unique<LambdaComponent>();
        auto* itemPtr = &owner;
        auto editor = std::make_unique<juce::TextEditor>();
        auto clear = std::make_unique<juce::DrawableButton> ("", juce::DrawableButton::ImageStretched);
        if (auto clearIcon = getDrawable ("clear.svg"))
            clear->setImages (clearIcon.get());
        auto* field = editor.get();
        // onTextChange also reports the emptied text, so onSearch has to cope with receiving an
        // empty query twice.
        clear->onClick = [field, onSearch] {
            field->setText ({}, true);
            if (onSearch)
                onSearch ({});
        };
        for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                         juce::TextEditor::shadowColourId })
            field->setColour (id, juce::Colours::transparentWhite);
        field->setColour (juce::TextEditor::textColourId, fieldText);
        field->setColour (juce::TextEditor::highlightColourId, fieldText);
        field->setColour (juce::CaretComponent::caretColourId, fieldText);
        field->setColour (juce::TextEditor::highlightedTextColourId, hint);
        field->setFont (rowFont (16.9f));
        field->setPopupMenuEnabled (false);
        field->setSelectAllWhenFocused (true);
        field->setJustification (juce::Justification::centredLeft);
        field->setTextToShowWhenEmpty ("Search", hint);
        // Typing doesn't start a search: only an emptied field is reported from here, and other
        // queries wait for the return key.
        field->onTextChange = [field, onSearch] {
            if (onSearch && field->isEmpty())
                onSearch ({});
        };
        field->onReturnKey = [field, onSearch] {
            if (onSearch)
                onSearch (field->getText());
        };
        auto* clearPtr = clear.get();
        // addChildComponent leaves both hidden until the item is selected. The order of these two
        // calls sets the child positions that onSelectionChanged depends on.
        row->addChildComponent (*editor);
        row->addChildComponent (*clear);
        row->ownedComponents.push_back (std::move (editor));
        row->ownedComponents.push_back (std::move (clear));
        const bool hasIcon = searchIcon != nullptr;
        row->onResized = [field, clearPtr, hasIcon] (LambdaComponent& self) {
            const int w = self.getWidth(), h = self.getHeight();
            if (hasIcon)
                field->setBounds (38, -2, w - 48, h);
            else
                field->setBounds (14, -2, w - 24, h);
            clearPtr->setBounds (w - 30, h / 2 - 8, 16, 16);
        };
        row->onPaint = [=] (LambdaComponent& self, juce::Graphics& g) {
            const int w = self.getWidth(), h = self.getHeight();
            const bool selected = itemPtr->isSelected();
            const juce::Rectangle<float> back (8.0f, 1.0f, (float) (w - 16), (float) (h - 2));
            // Children are included in the hover test, because the editor covers most of the row
            // while it is shown.
            if (selected || self.isMouseOver (true))
            {
                g.setColour (selected ? selectedBackground : overBackground);
                g.fillRoundedRectangle (back, 6.0f);
            }
            int x = 16;
            if (searchIcon != nullptr)
            {
                drawIcon (g, searchIcon.get(), 16.0f, (float) h, side);
                x = 40;
            }
            if (! selected)
            {
                g.setColour (normalText);
                g.setFont (rowFont (16.9f));
                g.drawText (label, juce::Rectangle<int> (x, 0, w - x, h), juce::Justification::centredLeft, true);
            }
        };
        row->onMouseDown = [itemPtr] (LambdaComponent& self, const juce::MouseEvent& e) {
            if (e.eventComponent == &self)
                itemPtr->setSelected (true, true, juce::sendNotification);
        };
        // The editor belongs to the row, and each new row creates another. The callback can
        // therefore run more than once per item, and a pointer kept from it is valid only as long
        // as that row.
        if (onEditorCreated)
            onEditorCreated (field);
        return std::unique_ptr<juce::Component> (std::move (row));
    };
    return item;
}

std::unique_ptr<LambdaTreeViewItem> TreeView::createSimpleIconItem (const juce::String& text, const std::function<void()>& onClick,
                                                                     const juce::String& iconName, const juce::String& overIconName,
                                                                     bool enabled, int level)
{
    auto item = std::make_unique<LambdaTreeViewItem>();
    item->uniqueName = text;
    item->height = 34;
    item->selectable = false;
    const auto opacity = disabledOpacity();
    const auto normalText = colour ("itemNormalAddTextColour");
    // A disabled item uses the normal colour and icon for the hover state too, so pointing at it
    // changes nothing.
    const auto overText = enabled ? colour ("itemOverTextColour") : normalText;
    // Loaded once here and shared by the rows made later, unlike the arrow and chevron icons,
    // which are fetched during painting.
    const auto icon = sharedDrawable (iconName);
    const auto overIcon = enabled ? sharedDrawable (overIconName) : icon;
    const float side = iconSize;
    item->componentMaker = [=] (LambdaTreeViewItem&) {
        auto row = std::make_unique<LambdaComponent>();
        if (! enabled)
            row->setAlpha (opacity);
        row->onPaint = [=] (LambdaComponent& self, juce::Graphics& g) {
            const bool hovered = self.isMouseOver (false);
            // Level 2 puts the icon at 2 * 8 + 16 = 32 and the text at 32 + 16 + 8 = 56; without
            // an icon the text moves left to 40.
            int x = level * 8 + 16;
            if (auto* shown = (hovered ? overIcon : icon).get())
            {
                drawIcon (g, shown, (float) x, (float) self.getHeight(), side);
                x += 16;
            }
            g.setColour (hovered ? overText : normalText);
            g.setFont (rowFont (16.9f));
            g.drawText (text, juce::Rectangle<int> (x + 8, 0, self.getWidth() - x, self.getHeight()), juce::Justification::centredLeft, true);
        };
        if (enabled)
            row->onMouseUp = [onClick] (LambdaComponent&, const juce::MouseEvent&) {
                if (onClick)
                    onClick();
            };
        return std::unique_ptr<juce::Component> (std::move (row));
    };
    return item;
}

std::unique_ptr<LambdaTreeViewItem> TreeView::createSpacerItem (const juce::String& name, int height)
{
    // No componentMaker is set, so the item only contributes its height as a gap between others
    // and can't be selected.
    auto item = std::make_unique<LambdaTreeViewItem>();
    item->uniqueName = name;
    item->height = height;
    item->selectable = false;
    return item;
}
} // namespace velmo::layout
