/*
 * Draws a styled list of text rows and turns clicks, double clicks and Return into valueChange
 * actions. The object is both the juce::ListBox and its own model, so painting and input work from
 * the one shared items vector. Colours and fonts are looked up in the style at paint time, while
 * row height, scroll-bar setup, cursor, tick image and the check-box hit area are stored when a
 * style is applied. The owned look-and-feel is created together with the default painter and
 * dropped when another painter takes over.
 */
#include "velmo_layout/ListBox.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout
{
namespace
{
using Event = Action::EventType;
} // namespace

ListBox::ListBox (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::ListBox> (args)
{
    setModel (this);
    setLayoutComponentId (*this, "ListBox");
}

ListBox::~ListBox()
{
    // The component has to let go of the look-and-feel before that object is deleted. The model is
    // cleared too, because it is this object, which is going away.
    juce::Component::setLookAndFeel (nullptr);
    lookAndFeel.reset();
    setModel (nullptr);
}

NodeComponent::SetupPropertyMap ListBox::getSetupPropertyMap()
{
    SetupPropertyMap map;
    map["noItemsText"] = [this] (const juce::var& v) { noItemsText = v.toString(); };
    map["hoverSelectsItem"] = [this] (const juce::var& v) { setMouseMoveSelectsRows (static_cast<bool> (v)); };
    return map;
}

void ListBox::propertiesLoaded()
{
    // Return reaches the list only while it has the focus, so a list that wants keyboard focus
    // also takes it on a click.
    if (getWantsKeyboardFocus())
        setMouseClickGrabsKeyboardFocus (true);
}

// The style argument is ignored. This only detaches the current look-and-feel;
// createDefaultStylePainter attaches the list's own.
void ListBox::setLookAndFeel (const Style&) { juce::Component::setLookAndFeel (nullptr); }

bool ListBox::usesCheckMark() const
{
    // Check boxes are the default: a list without a style has them, and a style turns them off
    // through useCheckMark.
    const auto* s = getComponentStyle();
    return s == nullptr || getBoolProperty (s, "useCheckMark", true);
}

bool ListBox::enabledForEvents() const { return isEnabled(); }

juce::Font ListBox::getItemFont() const
{
    const auto* s = getComponentStyle();
    auto& fonts = *velmo::font::FontResources::getInstance();
    if (s == nullptr)
        return fonts.getFont ({}).withHeight (11.0f);
    return fonts.getFont (styleText (s, "fontName")).withHeight (styleNumber (s, "fontHeight", 11.0f));
}

void ListBox::applyStyle()
{
    const auto* s = getComponentStyle();
    setOutlineThickness (styleInt (s, "borderThickness", 0));
    const bool show = getBoolProperty (s, "showScrollBar", false);
    if (auto* vp = getViewport())
    {
        // The last two arguments forbid scrolling without a visible bar, so hiding the bars also
        // stops the mouse wheel from moving the rows.
        vp->setScrollBarsShown (show, show, false, false);
        vp->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, styleColour (s, "scrollBarColour"));
    }
    setRowHeight (styleInt (s, "rowHeight", 0));
    setColour (juce::ListBox::backgroundColourId, styleColour (s, "normalBackgroundColour"));
    // An empty image name keeps the tick loaded earlier instead of clearing it.
    if (const auto name = styleText (s, "checkMarkImage"); name.isNotEmpty())
        tickDrawable = getDrawable (name);
}

std::shared_ptr<StylePainter> ListBox::createDefaultStylePainter()
{
    applyStyle();
    // Detached first, because the assignment below deletes any look-and-feel left from an earlier
    // call.
    juce::Component::setLookAndFeel (nullptr);
    lookAndFeel = std::make_unique<ListBoxLookAndFeel>();
    juce::Component::setLookAndFeel (lookAndFeel.get());
    // The painter captures nothing and finds the list from the component it is given, so it holds
    // no pointer to this object.
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* list = dynamic_cast<ListBox*> (&c))
            list->paintDefault (g);
    });
}

void ListBox::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
    {
        juce::Component::setLookAndFeel (nullptr);
        lookAndFeel.reset();
    }
    if (usesCheckMark())
    {
        // The hit area is in row coordinates. A row height of 20 gives a side of 10, x = 20 / 1.25
        // - 10 = 6 and y = (20 - 10) / 2 = 5, the same box that paintListBoxItem draws for a row
        // of that height.
        const auto h = (float) getRowHeight();
        const auto side = h * 0.5f;
        checkMarkArea = { h / 1.25f - side, (h - side) * 0.5f, side, side };
    }
    const auto* s = getComponentStyle();
    auto cursorName = styleText (s, "mouseCursor");
    if (cursorName.isEmpty())
        cursorName = "normal";
    // A name missing from the cursor map falls back to the normal cursor, so mouseCursorFromString
    // is called only with known names.
    rowMouseCursor = getMouseCursorMap().count (cursorName) > 0
                         ? juce::MouseCursor ((juce::MouseCursor::StandardCursorType) mouseCursorFromString (cursorName))
                         : juce::MouseCursor (juce::MouseCursor::NormalCursor);
    applyStyle();
    repaint();
}

void ListBox::paintDefault (juce::Graphics& g)
{
    const auto* s = getComponentStyle();
    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), styleNumber (s, "borderCorner", 0.0f));
    // With no rows to cover it, the background carries the message, laid out in the upper half of
    // the list.
    if (items.empty())
    {
        g.setColour (styleColour (s, isEnabled() ? "itemEnabledTextColour" : "itemNormalTextColour"));
        g.setFont (getItemFont());
        g.drawText (noItemsText, juce::Rectangle<int> (0, 0, getWidth(), getHeight() / 2), styleJustification (s), true);
    }
}

void ListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    // JUCE may ask for row numbers past the end of the model, so these are left unpainted.
    if (row < 0 || row >= (int) items.size())
        return;
    const auto& item = items[(size_t) row];
    const auto* s = getComponentStyle();
    g.fillAll (styleColour (s, item.clickable ? "itemNormalBackgroundColour" : "itemNotClickableBackgroundColour"));
    float textStart = 0.0f;
    if (usesCheckMark())
    {
        const auto rowH = (float) getRowHeight();
        const auto side = (float) height * 0.5f;
        // The box's right edge lies at rowH / 1.25, which is also where the text area starts. For
        // a height of 20 the box spans 6 to 16 across and 5 to 15 down, and the tick is inset to a
        // 6 by 4 area at (8, 8).
        const juce::Rectangle<float> box (rowH / 1.25f - side, ((float) height - side) * 0.5f, side, side);
        if (item.ticked)
        {
            g.setColour (styleColour (s, item.clickable ? "tickEnabledColour" : "tickNotClickableColour"));
            g.fillRoundedRectangle (box, 4.0f);
            drawDrawableWithin (g, tickDrawable.get(),
                                { box.getX() + 2.0f, box.getY() + 3.0f, juce::jmax (0.0f, side - 4.0f), juce::jmax (0.0f, side - 6.0f) },
                                juce::RectanglePlacement (164), 1.0f, 0.0f);
        }
        else
        {
            g.setColour (styleColour (s, item.clickable ? "tickDisabledColour" : "tickNotClickableColour"));
            g.drawRoundedRectangle (box, 4.0f, 1.0f);
        }
        textStart = rowH / 1.25f;
    }
    const auto indent = styleNumber (s, "rowIndentation", 8.0f);
    const auto colourName = ! item.clickable ? "itemNotClickableTextColour" : (item.ticked ? "itemEnabledTextColour" : "itemNormalTextColour");
    juce::AttributedString text;
    text.append (item.text, getItemFont(), styleColour (s, colourName));
    text.setJustification (styleJustification (s));
    text.setWordWrap (juce::AttributedString::none);
    const auto textWidth = (float) width - textStart - 2.5f;
    juce::TextLayout layout;
    layout.createLayout (text, textWidth, (float) height);
    layout.draw (g, { textStart + indent, 0.0f, textWidth, (float) height });
}

void ListBox::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (row < 0 || row >= (int) items.size() || ! items[(size_t) row].clickable)
        return;
    // The row is selected even when the click then misses the check box; only the action depends
    // on the hit.
    selectRow (row, false, true);
    if (usesCheckMark())
    {
        const auto p = e.position;
        const auto a = checkMarkArea;
        // Left and top edges count as inside, right and bottom do not: for a box from 6 to 16, x =
        // 6 hits and x = 16 misses.
        if (! (p.x >= a.getX() && p.y >= a.getY() && p.x < a.getRight() && p.y < a.getBottom()))
            return;
    }
    // The row is checked again because selectRow runs other code in between, and items may have
    // become shorter.
    if (enabledForEvents() && row < (int) items.size())
        triggerActionWithValue (Event::valueChange, row);
}

void ListBox::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < (int) items.size() && items[(size_t) row].clickable && enabledForEvents())
        triggerActionWithValue (Event::valueChange, row);
}

void ListBox::returnKeyPressed (int row)
{
    // JUCE passes -1 when no row is selected, which the lower bound rejects.
    if (enabledForEvents() && row >= 0 && row < (int) items.size())
        triggerActionWithValue (Event::valueChange, row);
}

void ListBox::clearItems()
{
    items.clear();
    // juce::ListBox has to read getNumRows again, or it keeps showing the old rows.
    updateContent();
    repaint();
}

//==============================================================================
void ListBox::ListBoxLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                                 bool vertical, int thumbStart, int thumbSize, bool mouseOver, bool)
{
    juce::Colour thumb = juce::Colours::grey, hover = juce::Colours::white;
    int shift = 0, thumbWidth = width;
    bool rounded = true;
    auto* parent = bar.getParentComponent();
    // The bar sits in the viewport and the viewport in the list, hence two steps up. Bars found
    // elsewhere keep the grey and white defaults.
    if (auto* list = dynamic_cast<ListBox*> (parent != nullptr ? parent->getParentComponent() : nullptr))
    {
        const auto* s = list->getComponentStyle();
        thumb = styleColour (s, "scrollBarColour");
        hover = styleColour (s, "scrollBarHoverColour");
        if (s != nullptr)
        {
            shift = (int) std::floor (styleNumber (s, "rowIndentation", 0.0f) * 0.5f);
            thumbWidth = styleInt (s, "scrollBarWidth", width);
            rounded = getBoolProperty (s, "roundScrollBar", true);
        }
    }
    g.setColour (mouseOver ? hover : thumb);
    // Shift and styled width affect only a vertical bar. With x = 0, rowIndentation 5, width 8 and
    // a 40 long thumb at 10, shift is floor(2.5) = 2 and the thumb is 6 by 38 at (3, 11). The
    // clamps keep a tiny thumb from getting a negative size.
    const auto area = vertical ? juce::Rectangle<int> (x + shift + 1, thumbStart + 1, juce::jmax (0, thumbWidth - 2), juce::jmax (0, thumbSize - 2))
                               : juce::Rectangle<int> (thumbStart + 1, y + 1, juce::jmax (0, thumbSize - 2), juce::jmax (0, height - 2));
    if (rounded)
        g.fillRoundedRectangle (area.toFloat(), 4.0f);
    else
        g.fillRect (area);
}
} // namespace velmo::layout
