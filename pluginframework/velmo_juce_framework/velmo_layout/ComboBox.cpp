/*
 * Implements a combo box whose closed button, label and popup rows are drawn from the properties
 * of its style. The box owns a look-and-feel that reads the style and the box's state at each
 * drawing call, while the label gets its text colour pushed into it, so changes of hover,
 * enablement or look-and-feel must run setupLabel() again. juce::ComboBox remakes its label on
 * look-and-feel changes; the box records which look-and-feel made the current one to avoid
 * needless remaking. Selections leave as node actions, and a look-and-feel must be detached before
 * it is destroyed.
 */
#include "velmo_layout/ComboBox.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>
#include <utility>

namespace velmo::layout
{
namespace
{
using Event = Action::EventType;

/** 0 none, 1 forwards, 2 backwards: only a Tab move has a direction, the traverser's. */
int focusDirection (juce::Component::FocusChangeType cause)
{
    if (cause != juce::Component::focusChangedByTabKey)
        return 0;
    // A Tab move counts as forwards unless the traverser's last direction was previous.
    return Tree::TreeComponentTraverser::getLastDirection() == NavigationDirection::previous ? 2 : 1;
}

juce::Path roundedBox (juce::Rectangle<float> r, float corner, bool tl, bool tr, bool bl, bool br)
{
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, tl, tr, bl, br);
    return p;
}
} // namespace

//==============================================================================
ComboBox::ComboBoxLookAndFeel::ComboBoxLookAndFeel (ComboBox& o) : owner (o)
{
    // Starts as the colour the image is drawn in; drawArrow() needs to know the colour now in the
    // image to swap it for another.
    arrowImageColour = styleColour (style(), "arrowIconOriginalColour");
    // A transparent background colour lets JUCE make the menu window non-opaque, so the area
    // outside the rounded corners can show what lies behind.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
}

ComboBox::ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

const ComponentStyle* ComboBox::ComboBoxLookAndFeel::style() const
{
    return owner.getComponentStyle();
}

juce::Colour ComboBox::ComboBoxLookAndFeel::getStateColour (ColourKind kind) const
{
    // Rows follow the value of ColourKind and columns the state: 0 normal, 1 open, 2 hovered, 3
    // disabled. A change to the order of either must be made on both sides.
    static const char* const names[4][4] = {
        { "buttonNormalBackgroundColour", "buttonSelectedBackgroundColour", "buttonOverBackgroundColour", "buttonDisabledBackgroundColour" },
        { "buttonNormalBorderColour", "buttonSelectedBorderColour", "buttonOverBorderColour", "buttonDisabledBorderColour" },
        { "buttonNormalArrowColour", "buttonSelectedArrowColour", "buttonOverArrowColour", "buttonDisabledArrowColour" },
        { "buttonNormalTextColour", "buttonSelectedTextColour", "buttonOverTextColour", "buttonDisabledTextColour" },
    };
    const auto* s = style();
    int state = 0;
    // The first match wins: a disabled box is drawn disabled even with its popup open, and an open
    // box ignores the hover. The hover test includes child components, because the label covers
    // much of the box and takes the mouse there.
    if (! owner.isEnabled())
        state = 3;
    else if (owner.isPopupActive())
        state = 1;
    else if (getBoolProperty (s, "hasHoverState", false) && owner.isMouseOver (true))
        state = 2;
    return styleColour (s, names[static_cast<int> (kind)][state]);
}

void ComboBox::ComboBoxLookAndFeel::setupComboBoxLabel (juce::ComboBox& box, juce::Label& label)
{
    label.setColour (juce::Label::textColourId, getStateColour (ColourKind::text));
    // The callback holds the box and not this look-and-feel: the label is a child of the box and
    // can outlast a look-and-feel that gets replaced. The limits are read when an editor opens, so
    // new ones apply from the next edit.
    auto* limits = &owner;
    juce::Label* editedLabel = &label;
    label.onEditorShow = [limits, editedLabel] {
        if (auto* editor = editedLabel->getCurrentTextEditor())
        {
            // The last argument hands the filter over to the editor, which deletes it.
            editor->setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (limits->maxNumChars, limits->allowedChars), true);
            editor->setPopupMenuEnabled (false);
        }
    };
    // Copies the box's component properties onto the label, replacing those of the same name. It
    // runs at every label setup, so a remade label gets them too.
    const auto& properties = box.getProperties();
    for (int i = 0; i < properties.size(); ++i)
        label.getProperties().set (properties.getName (i), properties.getValueAt (i));
}

juce::Font ComboBox::ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    const auto* s = style();
    auto font = velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName"));
    font.setExtraKerningFactor (styleNumber (s, "fontKerning", 0.0f));
    font.setHeight (styleNumber (s, "fontHeight", 11.0f));
    return font;
}

void ComboBox::ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto* s = style();
    const int h = box.getHeight(), w = box.getWidth();
    // Without a style value the indentation follows the height: a box 24 high indents by 4. At 100
    // wide its label is 100 - 22 = 78 wide, which leaves room for the arrow, unless the style
    // allows the full width.
    const int indentation = styleInt (s, "textIndentation", h / 6);
    const int width = getBoolProperty (s, "allowFullTextWidth", false) ? w : w - (h - 2);
    label.setBounds (indentation, 1, width, h - 2);
    label.setFont (getComboBoxFont (box));
    // A scale of 1 forbids squeezing, so text that is too long is shortened and not narrowed.
    label.setMinimumHorizontalScale (1.0f);
}

void ComboBox::ComboBoxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    // During editing the text editor shows the text, so just the outline is left to draw here.
    if (! label.isBeingEdited())
    {
        const auto font = getLabelFont (label);
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // The number of lines is what fits the height, at least one: an area 30 high with an 11
        // high font gives 2.
        g.drawFittedText (label.getText(), area, label.getJustificationType(),
                          juce::jmax (1, static_cast<int> (static_cast<float> (area.getHeight()) / font.getHeight())),
                          label.getMinimumHorizontalScale());
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }
    g.drawRect (label.getLocalBounds());
}

void ComboBox::ComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // Child components inherit a look-and-feel, so a call for some other box is ignored; all
    // values below come from the owner.
    if (&box != &owner)
        return;
    const auto* s = style();
    const bool open = owner.isPopupActive();
    // The style's editable flag reaches the box while painting, so a changed flag takes effect
    // with the next repaint.
    owner.setEditableText (getBoolProperty (s, "isEditable", false));

    auto b = juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));
    // A closed box can be drawn narrower than its bounds: 100 wide with a scaler of 0.8 paints 80,
    // and the full 100 once open.
    if (! open)
        b.setWidth (juce::jmax (0.0f, styleNumber (s, "comboBoxClosedScaler", 1.0f) * static_cast<float> (width)));

    const float r = styleNumber (s, "borderCorner", 0.0f);
    const bool seamlessOpen = getBoolProperty (s, "borderIsSeamlessWithMenu", false) && open;
    const bool tl = getBoolProperty (s, "roundTopLeft", true), tr = getBoolProperty (s, "roundTopRight", true);
    // While a seamless menu is open the bottom corners default to square, so that the box meets
    // the menu in a straight edge; the style's own corner properties still override this.
    const bool bl = getBoolProperty (s, "roundBottomLeft", ! seamlessOpen), br = getBoolProperty (s, "roundBottomRight", ! seamlessOpen);

    g.setColour (getStateColour (ColourKind::background));
    g.fillPath (roundedBox (b, r, tl, tr, bl, br));

    const float t = styleNumber (s, "borderThickness", 0.0f);
    // A stroke lies half on each side of its path, so the outline is inset by half the thickness
    // to stay inside the box: for 100 by 30 and thickness 2 it starts at (1, 1) and measures 98 by
    // 28, with the radius reduced by 1.
    const juce::Rectangle<float> inner (b.getX() + t / 2.0f, b.getY() + t / 2.0f, juce::jmax (0.0f, b.getWidth() - t),
                                        juce::jmax (0.0f, b.getHeight() - t));
    g.setColour (getStateColour (ColourKind::border));
    g.strokePath (roundedBox (inner, r - t / 2.0f, tl, tr, bl, br),
                  juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // An empty box shows no arrow.
    if (owner.getNumItems() > 0)
        drawArrow (g, inner);

    if (getBoolProperty (s, "hasSeparator", false))
    {
        // The separator keeps the normal border colour in every state, unlike the border itself.
        g.setColour (styleColour (s, "buttonNormalBorderColour"));
        const float x = inner.getWidth() - styleNumber (s, "separatorMargin", 0.0f);
        g.fillRect (x, 0.0f, 1.0f, inner.getHeight());
    }
}

void ComboBox::ComboBoxLookAndFeel::drawArrow (juce::Graphics& g, juce::Rectangle<float> inner)
{
    const auto* s = style();
    const auto colour = getStateColour (ColourKind::arrow);
    const float aw = styleNumber (s, "arrowWidth", 0.0f), ah = styleNumber (s, "arrowHeight", 0.0f);
    const float am = styleNumber (s, "arrowMargin", 0.0f);
    // Placed from the right and centred vertically: with an inner area at y 1 of 98 by 28, an
    // arrow of 8 by 4 and a margin of 6, x is 98 - 8 - 6 = 84 and y is 1 + 14 - 2 = 13.
    const float x = inner.getWidth() - aw - am;
    const float y = inner.getY() + inner.getHeight() / 2.0f - ah / 2.0f;

    // Loaded at the first drawing and kept. While there is no drawable the triangle below stands
    // in, and the loading is tried again at the next paint.
    if (arrowDrawable == nullptr && styleText (s, "arrowImage").isNotEmpty())
        arrowDrawable = getDrawable (styleText (s, "arrowImage"));

    if (arrowDrawable != nullptr)
    {
        const auto centre = arrowDrawable->getDrawableBounds().getCentre();
        // Half a turn about the image's own centre points it the other way while the popup is
        // open. The drawable is kept between paints, so the closed state has to reset the
        // transform.
        arrowDrawable->setTransform (owner.isPopupActive() ? juce::AffineTransform::rotation (juce::MathConstants<float>::pi, centre.x, centre.y)
                                                           : juce::AffineTransform());
        if (getBoolProperty (s, "replaceArrowColours", false))
        {
            // The replacement searches for the colour given first, so the new colour must be
            // remembered: after black has become white, the next state has to look for white.
            arrowDrawable->replaceColour (arrowImageColour, colour);
            arrowImageColour = colour;
        }
        arrowDrawable->drawWithin (g, { x, y, aw, ah }, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        return;
    }
    juce::Path triangle;
    triangle.addTriangle (x, y, x + aw, y, x + aw / 2.0f, y + ah);
    g.setColour (colour);
    g.fillPath (triangle);
}

void ComboBox::ComboBoxLookAndFeel::reloadArrowImage()
{
    arrowDrawable = getDrawable (styleText (style(), "arrowImage"));
}

juce::PopupMenu::Options ComboBox::ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    const auto* s = style();
    // Used as both minimum and maximum, so the menu has exactly this number of columns however
    // many items there are.
    const int columns = getBoolProperty (s, "addSecondColumn", false) ? 2 : 1;
    // With no style offsets a box at (200, 100) on screen gives the menu a target at (201, 99).
    const auto area = box.getScreenBounds().translated (styleInt (s, "popupScreenAreaOffsetX", 0) + 1,
                                                        styleInt (s, "popupScreenAreaOffsetY", 0) - 1);
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withTargetScreenArea (area)
        .withItemThatMustBeVisible (0)
        .withMinimumWidth (box.getWidth())
        .withMinimumNumColumns (columns)
        .withMaximumNumColumns (columns)
        .withStandardItemHeight (label.getHeight());
}

int ComboBox::ComboBoxLookAndFeel::getPopupMenuBorderSize()
{
    return styleInt (style(), "popupBorderSize", 0);
}

juce::Font ComboBox::ComboBoxLookAndFeel::getPopupMenuFont()
{
    const auto* s = style();
    return velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName")).withHeight (styleNumber (s, "fontHeight", 11.0f));
}

void ComboBox::ComboBoxLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                              int& idealWidth, int& idealHeight)
{
    // JUCE's sizes are computed first and stand wherever the style sets nothing.
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    const auto* s = style();
    if (s == nullptr)
        return;
    // In two-column mode each column gets half the box, so the pair matches its width: a box of
    // 200 gives items of 100.
    if (getBoolProperty (s, "matchButtonWidthInPopup", false))
        idealWidth = getBoolProperty (s, "addSecondColumn", false) ? owner.getWidth() / 2 : owner.getWidth();
    const int itemHeight = styleInt (s, "popupItemHeight", 0);
    // Separators take this height as well, since the kind of item is not asked; zero or less keeps
    // JUCE's height.
    if (itemHeight > 0)
        idealHeight = itemHeight;
}

void ComboBox::ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto* s = style();
    const bool seamless = getBoolProperty (s, "borderIsSeamlessWithMenu", false);
    const bool topLeft = ! seamless;
    // A seamless menu squares the top corners where it meets the box. If it is wider than the box,
    // say 160 against 120, its right corner sticks out past the box and is rounded again.
    const bool topRight = ! seamless || width > owner.getWidth();
    g.setColour (styleColour (s, "popupBackgroundColour"));
    g.fillPath (roundedBox ({ 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height) }, styleNumber (s, "borderCorner", 0.0f),
                            topLeft, topRight, true, true));
}

juce::Rectangle<int> ComboBox::ComboBoxLookAndFeel::getItemArea (juce::Rectangle<int> a) const
{
    const auto* s = style();
    const int mx = styleInt (s, "popupItemMarginX", 0), my = styleInt (s, "popupItemMarginY", 0);
    // The margins come off both sides: an item 100 wide with a margin of 4 leaves 92. Sizes stop
    // at 0 when the margins exceed the item.
    return { a.getX() + mx, a.getY() + my, juce::jmax (0, a.getWidth() - 2 * mx), juce::jmax (0, a.getHeight() - 2 * my) };
}

juce::Rectangle<int> ComboBox::ComboBoxLookAndFeel::getItemTextArea (juce::Rectangle<int> a) const
{
    // The default margin is a twentieth of the full item width, capped at 14: 200 wide gives 10,
    // 400 wide gives 14. It is added inside the item margin.
    const int margin = styleInt (style(), "popupItemTextMarginX", juce::jmin (a.getWidth() / 20, 14));
    const auto m = getItemArea (a);
    return { m.getX() + margin, m.getY(), juce::jmax (0, m.getWidth() - 2 * margin), m.getHeight() };
}

void ComboBox::ComboBoxLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& name)
{
    const auto* s = style();
    g.setFont (getPopupMenuFont().withHeight (styleNumber (s, "popupHeaderFontHeight", 11.0f)));
    g.setColour (styleColour (s, "headerTextColour"));
    g.drawFittedText (name, getItemTextArea (area), juce::Justification::centredLeft, 1, 0.0f);
}

void ComboBox::ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& a, bool isSeparator, bool isActive,
                                                      bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                      const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                      const juce::Colour* textColour)
{
    const auto* s = style();
    const int mx = styleInt (s, "popupItemMarginX", 0);
    if (isSeparator)
    {
        // The bar's top edge lies at half the item's height, 4 for an item 8 high. Its thickness
        // defaults to 0, so without a style value nothing shows, and the rest of the item drawing
        // is skipped.
        g.setColour (styleColour (s, "itemSeparatorColour"));
        g.fillRect (a.getX() + mx, a.getY() + juce::roundToInt (static_cast<float> (a.getHeight()) / 2.0f), juce::jmax (0, a.getWidth() - 2 * mx),
                    juce::jmax (0, styleInt (s, "popupSeparatorHeight", 0)));
        return;
    }

    const float lw = styleNumber (s, "popupLineWidth", 0.0f);
    const auto m = getItemArea (a);
    // Inactive beats highlighted, and highlighted beats ticked. An item that is neither
    // highlighted nor ticked gets no fill at all and shows the menu's background.
    const char* background = ! isActive       ? "itemDisabledBackgroundColour"
                             : isHighlighted ? "itemOverBackgroundColour"
                             : isTicked      ? "itemSelectedBackgroundColour"
                                             : "itemNormalBackgroundColour";
    if (isHighlighted || isTicked)
    {
        g.setColour (styleColour (s, background));
        if (isTicked && getBoolProperty (s, "popupSelectedItemFillBackground", false))
        {
            // This fill ignores the item margins and spans the row apart from the line width at
            // each side, rounded to whole pixels: 1.6 leaves out 2.
            const int k = static_cast<int> (std::round (lw));
            g.fillRect (a.getX() + k, a.getY(), juce::jmax (0, a.getWidth() - 2 * k), juce::jmax (0, a.getHeight()));
        }
        else
        {
            // The radius falls back to the box's border corner and shrinks by the line width, as
            // the fill itself is inset by it: 6 with a line of 1 becomes 5.
            const float c = getBoolProperty (s, "popupItemRoundCorners", true)
                                ? styleNumber (s, "popupItemCornerRadius", styleNumber (s, "borderCorner", 0.0f)) - lw
                                : 0.0f;
            g.fillRoundedRectangle (static_cast<float> (m.getX()) + lw, static_cast<float> (m.getY()),
                                    juce::jmax (0.0f, static_cast<float> (m.getWidth()) - 2.0f * lw),
                                    juce::jmax (0.0f, static_cast<float> (m.getHeight())), c);
        }
    }

    // A colour given for the item itself overrides all the state colours below.
    if (textColour != nullptr)
        g.setColour (*textColour);
    else
        g.setColour (styleColour (s, ! isActive                  ? "itemDisabledTextColour"
                                     : isHighlighted && isTicked ? "itemSelectedOverTextColour"
                                     : isHighlighted             ? "itemOverTextColour"
                                     : isTicked                  ? "itemSelectedTextColour"
                                                                 : "itemNormalTextColour"));

    auto t = getItemTextArea (a);
    auto font = getPopupMenuFont();
    // The font is cut down to fit the row but never enlarged: a text area 13 high allows at most
    // 10.
    const float maxHeight = static_cast<float> (t.getHeight()) / 1.3f;
    if (font.getHeight() > maxHeight)
        font.setHeight (maxHeight);
    g.setFont (font);

    constexpr auto fitted = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    if (hasSubMenu)
    {
        // The chevron scales with the font: an ascent of 10 gives an arrow of 6, so 6 pixels at
        // the right end are set aside, and its tip lies 3.6 to the right of px.
        const float arrow = 0.6f * font.getAscent();
        const int k = juce::jmin (t.getWidth(), static_cast<int> (arrow));
        const float px = static_cast<float> (t.getX() + t.getWidth() - k);
        const float cy = static_cast<float> (t.getY() + t.getHeight() / 2);
        juce::Path chevron;
        chevron.startNewSubPath (px, cy - arrow / 2.0f);
        chevron.lineTo (px + 0.6f * arrow, cy);
        chevron.lineTo (px, cy + arrow / 2.0f);
        g.strokePath (chevron, juce::PathStrokeType (lw));

        const auto highlightedIcon = styleText (s, "subMenuHighlightedDiscoverIcon");
        const auto plainIcon = styleText (s, "subMenuDiscoverIcon");
        std::unique_ptr<juce::Drawable> discover;
        // A highlighted or ticked row without an icon of its own for that state falls back to the
        // plain one.
        if ((isHighlighted || isTicked) && highlightedIcon.isNotEmpty())
            discover = getDrawable (highlightedIcon);
        else if (plainIcon.isNotEmpty())
            discover = getDrawable (plainIcon);
        if (discover != nullptr)
            discover->drawWithin (g, a.withX (a.getX() - styleInt (s, "subMenuDiscoverIconMargin", 0)).toFloat(),
                                  juce::RectanglePlacement::xRight | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        // The chevron's strip is taken off before the other parts are placed, so they are laid out
        // from the remaining width.
        t.setWidth (t.getWidth() - k);

        const auto accessoryName = styleText (s, "subMenuAccessoryIcon");
        if (accessoryName.isNotEmpty())
            if (auto accessory = getDrawable (accessoryName))
            {
                const int n = styleInt (s, "subMenuAccessoryIconIndentation", 30);
                // The icon gets the indentation as its width, followed by a gap of two thirds of
                // it, both limited by the room left: with 30 in a wide row, 30 plus 20 moves the
                // start of the area by 50.
                const int iw = juce::jmin (t.getWidth(), n);
                accessory->drawWithin (g, juce::Rectangle<int> (t.getX(), t.getY(), iw, t.getHeight()).toFloat(), fitted, 1.0f);
                const int gap = juce::jmin (t.getWidth() - iw, (2 * n) / 3);
                t.setX (t.getX() + iw + gap);
            }
    }

    std::unique_ptr<juce::Drawable> tick;
    const juce::Drawable* shown = nullptr;
    // An active ticked item shows the style's tick in place of its own icon, or nothing if the
    // style names none. The tick's owner is declared outside this block because the plain pointer
    // is used after it.
    if (isActive && isTicked)
    {
        const auto tickName = styleText (s, "itemTickedIconName");
        if (tickName.isNotEmpty())
            tick = getDrawable (tickName);
        shown = tick.get();
    }
    else
    {
        shown = icon;
    }
    if (shown != nullptr)
    {
        // The icon is half the row's height in width, at most the room left, and the text gives up
        // that much: a row 20 high takes 10.
        const int iw = juce::jmin (t.getWidth(), t.getHeight() / 2);
        shown->drawWithin (g, juce::Rectangle<int> (t.getRight() - iw, t.getY(), iw, t.getHeight()).toFloat(), fitted, 1.0f);
        t.setWidth (t.getWidth() - iw);
    }

    // Three pixels stay free at the right end, fewer when the area is narrower than that.
    const juce::Rectangle<int> textArea (t.getX(), t.getY(), t.getWidth() - juce::jmin (t.getWidth(), 3), t.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1, 0.0f);

    if (shortcutKeyText.isNotEmpty())
    {
        // The scale applies to the font already fitted to the row: 0.8 of a height of 10 is 8.
        auto shortcutFont = font.withHeight (styleNumber (s, "popupShortcutVertScale", 0.0f) * font.getHeight());
        shortcutFont.setHorizontalScale (styleNumber (s, "popupShortcutHorzScale", 0.0f));
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

//==============================================================================
ComboBox::ComboBox (const Factory::BuilderCallbackArgs& args) : BaseComboBox<juce::ComboBox> (args)
{
    setInterceptsMouseClicks (true, true);
    setLayoutComponentId (*this, "ComboBox");
    // Actions carry the selected id less one, so id 1 is sent as 0 and an empty selection, id 0,
    // as -1. A disabled box changes its selection without an action.
    onChange = [this] {
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getSelectedId() - 1);
    };
    // juce::ComboBox made the label with the look-and-feel found now.
    labelLookAndFeel = &getLookAndFeel();
}

ComboBox::~ComboBox()
{
    // No label is made again for a box that is going.
    beingDestroyed = true;
    // Detaching sends lookAndFeelChanged(), which the flag makes return at once. It must happen
    // before the members are destroyed, because the component still points to the look-and-feel
    // they own.
    juce::Component::setLookAndFeel (nullptr);
}

juce::Label* ComboBox::getLabel() const
{
    // juce::ComboBox keeps its label private, so it is found among the children. Do not store the
    // result: a look-and-feel change replaces the label.
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

void ComboBox::setupLabel()
{
    // Does nothing while the box has no look-and-feel of its own, as when a style brings another
    // painter.
    if (comboBoxLookAndFeel != nullptr)
        if (auto* label = getLabel())
            comboBoxLookAndFeel->setupComboBoxLabel (*this, *label);
}

void ComboBox::applyJustification()
{
    setJustificationType (styleJustification (getComponentStyle()));
}

void ComboBox::dropLookAndFeel()
{
    // Detached first and destroyed second, so the component never refers to a deleted object.
    juce::Component::setLookAndFeel (nullptr);
    comboBoxLookAndFeel.reset();
}

std::shared_ptr<StylePainter> ComboBox::createDefaultStylePainter()
{
    applyJustification();
    // The new look-and-feel is attached before the move assignment destroys the former one.
    // Attaching already remakes the label, but at that moment the member still holds the former
    // object or null, so the label is set up once more after the move.
    auto made = std::make_unique<ComboBoxLookAndFeel> (*this);
    juce::Component::setLookAndFeel (made.get());
    comboBoxLookAndFeel = std::move (made);
    setupLabel();
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        // The qualified call runs JUCE's own painting, which calls back into drawComboBox() of the
        // attached look-and-feel.
        if (auto* box = dynamic_cast<ComboBox*> (&c))
            box->juce::ComboBox::paint (g);
    });
}

void ComboBox::setLookAndFeel (const Style&)
{
    // An open menu is closed before the look-and-feel changes under it; the call dismisses all
    // active menus, not just this box's.
    if (isPopupActive())
        juce::PopupMenu::dismissAllActiveMenus();
    juce::Component::setLookAndFeel (nullptr);
}

void ComboBox::styleApplied (bool usesDefaultPainter)
{
    // With another painter in charge, the look-and-feel made for the default painter would still
    // shape the label and the box, so it is let go.
    if (! usesDefaultPainter)
        dropLookAndFeel();
    applyJustification();
    // Places the label again with the new style's indentation and font; a box without an area gets
    // this when it is given a size.
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void ComboBox::reapplyStyle()
{
    // The image is kept once loaded, so a changed image name would go unnoticed without this
    // reload.
    if (comboBoxLookAndFeel != nullptr)
        comboBoxLookAndFeel->reloadArrowImage();
    BaseComboBox<juce::ComboBox>::reapplyStyle();
}

void ComboBox::mouseDown (const juce::MouseEvent& e)
{
    // A press on an open box just closes the menu; passing it on could open the menu again
    // straight away.
    if (isPopupActive())
    {
        juce::PopupMenu::dismissAllActiveMenus();
        return;
    }
    // A popup click becomes an action of the node and does not open the list.
    if (isPopupClick (e.mods))
    {
        triggerAction (Event::mousePopupMenu);
        return;
    }
    juce::ComboBox::mouseDown (e);
}

void ComboBox::mouseEnter (const juce::MouseEvent& e)
{
    // A disabled box sends no action, yet its drawing is still refreshed below.
    if (isEnabled())
        triggerAction (Event::mouseEnter);
    juce::ComboBox::mouseEnter (e);
    repaint();
    // The text colour is stored in the label and not looked up while painting, so a repaint alone
    // would leave the old hover colour.
    setupLabel();
}

void ComboBox::mouseExit (const juce::MouseEvent& e)
{
    if (isEnabled())
        triggerAction (Event::mouseExit);
    juce::ComboBox::mouseExit (e);
    repaint();
    setupLabel();
}

void ComboBox::focusLost (juce::Component::FocusChangeType cause)
{
    triggerActionWithValue (Event::focusLost, focusDirection (cause));
}

void ComboBox::enablementChanged()
{
    juce::ComboBox::enablementChanged();
    // The label's colour depends on the enabled state and has to be fetched again.
    setupLabel();
}

void ComboBox::lookAndFeelChanged()
{
    if (beingDestroyed)
        return;
    // The base class makes a new label here, so the setup must follow it, and the look-and-feel
    // that made the label is noted for the two checks below.
    juce::ComboBox::lookAndFeelChanged();
    labelLookAndFeel = &getLookAndFeel();
    setupLabel();
    labelJustMade = true;
}

void ComboBox::colourChanged()
{
    // A look-and-feel change calls colourChanged straight after lookAndFeelChanged, with no
    // colour changed in between: the label made there is kept.
    if (std::exchange (labelJustMade, false) && labelLookAndFeel.get() == &getLookAndFeel() && getLabel() != nullptr)
        return;
    // The base implementation goes through lookAndFeelChanged(), which sets the flag again; it is
    // cleared afterwards so that the next real colour change is not skipped.
    juce::ComboBox::colourChanged();
    labelJustMade = false;
}

void ComboBox::parentHierarchyChanged()
{
    labelJustMade = false;
    // A move to another parent that leaves the same look-and-feel in force keeps the label and
    // anything being edited in it. A different inherited look-and-feel falls through and remakes
    // it.
    if (labelLookAndFeel != nullptr && labelLookAndFeel.get() == &getLookAndFeel() && getLabel() != nullptr)
        return;
    juce::ComboBox::parentHierarchyChanged();
    labelJustMade = false;
}

bool ComboBox::keyPressed (const juce::KeyPress& key)
{
    const int count = getNumItems();
    // The selection wraps at both ends: with 5 items, up at index 0 selects 4 and down at 4
    // selects 0. With fewer than two items there is nowhere to wrap to, and with no selection,
    // index -1, neither test matches, so the key goes to the base class.
    if (count >= 2)
    {
        const int index = getSelectedItemIndex();
        if (key == juce::KeyPress::upKey && index == 0)
        {
            setSelectedItemIndex (count - 1, juce::sendNotification);
            return true;
        }
        if (key == juce::KeyPress::downKey && index == count - 1)
        {
            setSelectedItemIndex (0, juce::sendNotification);
            return true;
        }
    }
    return BaseComboBox<juce::ComboBox>::keyPressed (key);
}

void ComboBox::showPopup()
{
    setupLabel();
    auto* label = getLabel();
    if (menuLookAndFeel == nullptr || label == nullptr)
        return juce::ComboBox::showPopup();

    // The list as JUCE builds it (the selected item ticked, a placeholder when empty), drawn
    // by the menu look-and-feel.
    auto menu = getRootMenu() != nullptr ? *getRootMenu() : juce::PopupMenu();
    // The ticks are set in a copy of the box's menu, submenus included. Entries with id 0, such as
    // separators and headings, cannot be selected and are passed over.
    if (menu.getNumItems() > 0)
    {
        const auto selectedId = getSelectedId();
        for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
            if (auto& item = iterator.getItem(); item.itemID != 0)
                item.isTicked = item.itemID == selectedId;
    }
    else
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);

    menu.setLookAndFeel (menuLookAndFeel.get());
    // The call returns while the menu is still open, so the box may be gone when the result
    // arrives; the safe pointer is then null.
    menu.showMenuAsync (menuLookAndFeel->getOptionsForComboBoxPopupMenu (*this, *label),
                        [safe = juce::Component::SafePointer<ComboBox> (this)] (int result) {
                            if (safe == nullptr)
                                return;
                            // The popup state ends before the selection changes, so onChange
                            // already sees a closed box. A result of 0 means the menu was
                            // dismissed and leaves the selection alone.
                            safe->hidePopup();
                            if (result != 0)
                                safe->setSelectedId (result);
                        });
}
} // namespace velmo::layout
