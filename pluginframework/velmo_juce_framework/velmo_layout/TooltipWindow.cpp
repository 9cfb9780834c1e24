/*
 * Shows the user interface's tooltip either as skin-styled text or as a layout node's own tooltip
 * component. The look-and-feel takes colours and font from the style once, at construction, and
 * reads margins, corner and line sizes again at each use. JUCE asks getTooltipBounds for the place
 * before it paints with drawTooltip, and the first leaves the overflow flag that the second reads.
 * Both look up the component under the mouse afresh.
 */
#include "velmo_layout/TooltipWindow.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/NodeComponent.h"

namespace velmo::layout
{
namespace
{
// The default stands in for an empty text only: a text that is present but holds no number reads
// as 0.
double numberOf (const ComponentStyle& style, juce::StringRef name, double defaultValue)
{
    const auto text = style.getString (name);
    return text.isEmpty() ? defaultValue : text.getDoubleValue();
}

int integerOf (const ComponentStyle& style, juce::StringRef name)
{
    return style.getString (name).getIntValue();
}
} // namespace

TooltipWindow::TooltipLookAndFeel::TooltipLookAndFeel (const Style& style) : Style::LookAndFeel<TooltipLookAndFeel> (style)
{
    const auto& s = getComponentStyle();
    setColour (juce::TooltipWindow::backgroundColourId, s.getColour ("backgroundColour"));
    setColour (juce::TooltipWindow::outlineColourId, s.getColour ("borderColour"));
    setColour (juce::TooltipWindow::textColourId, s.getColour ("textColour"));
    font = velmo::font::FontResources::getInstance()->getFont (s.getString ("fontName"));
    font.setHeight (static_cast<float> (numberOf (s, "fontHeight", 16.9)));
}

juce::TextLayout TooltipWindow::TooltipLookAndFeel::layoutText (const juce::String& text) const
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.append (text, font, findColour (juce::TooltipWindow::textColourId));
    juce::TextLayout layout;
    layout.createLayout (attributed, static_cast<float> (numberOf (getComponentStyle(), "maxWidth", 0.0)));
    return layout;
}

juce::Component* TooltipWindow::TooltipLookAndFeel::findCustomTooltip (int& width, int& height)
{
    // The component directly under the mouse must itself be a node; a plain child inside a node is
    // not traced up to it.
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    auto* node = dynamic_cast<NodeComponent*> (under);
    if (node == nullptr)
        return nullptr;
    auto& record = node->getTooltipRecord();
    if (record.first == nullptr)
        return nullptr;
    width = record.second.first;
    height = record.second.second;
    return record.first;
}

juce::Rectangle<int> TooltipWindow::TooltipLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> pos,
                                                                          juce::Rectangle<int> parentArea)
{
    const auto& s = getComponentStyle();
    const int marginX = integerOf (s, "marginX"), marginY = integerOf (s, "marginY");
    int w = 0, h = 0;
    overflow = false;
    auto* custom = findCustomTooltip (w, h);
    if (custom != nullptr)
    {
        // Neither the tooltip component nor its children take mouse hits, so it cannot become the
        // component under the mouse that findCustomTooltip looks up.
        custom->setInterceptsMouseClicks (false, false);
        overflow = pos.x + w > parentArea.getRight();
    }
    // Without a usable declared size the box is measured from the tip text, with the margins added
    // on both sides.
    if (custom == nullptr || w <= 0 || h == 0)
    {
        const auto layout = layoutText (tipText);
        w = static_cast<int> (layout.getWidth()) + 2 * marginX;
        h = static_cast<int> (layout.getHeight()) + 2 * marginY;
    }

    // With pos.y 580, h 40, marginY 5 and a bottom edge of 600, 620 does not fit, so the tip flips
    // above the pointer to 535. Otherwise it starts one margin and one font height below.
    const int y = pos.y + h > parentArea.getBottom() ? pos.y - h - marginY : pos.y + static_cast<int> (marginY + font.getHeight());
    // Flipping to the left puts the right edge marginX beyond the pointer, mirroring the usual
    // start marginX before it.
    const int x = pos.x + w > parentArea.getRight() ? pos.x - w + marginX : pos.x - marginX;
    w = std::min (w, parentArea.getWidth());
    h = std::min (h, parentArea.getHeight());
    const int clampedX = juce::jmax (parentArea.getX(), juce::jmin (x, parentArea.getRight() - w));
    const int clampedY = juce::jmax (parentArea.getY(), juce::jmin (y, parentArea.getBottom() - h));
    return { clampedX, clampedY, w, h };
}

void TooltipWindow::TooltipLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    int w = 0, h = 0;
    if (auto* custom = findCustomTooltip (w, h))
    {
        juce::Graphics::ScopedSaveState state (g);
        // A component narrower or wider than its declared width is shifted so that its right edge
        // meets the box's: declared 200 and actual 150 move the origin 50 to the right.
        if (overflow && w != custom->getWidth())
            g.setOrigin (w - custom->getWidth(), 0);
        custom->paintEntireComponent (g, false);
        return;
    }
    const auto& s = getComponentStyle();
    const float corner = static_cast<float> (numberOf (s, "cornerRadius", 0.0));
    const float line = static_cast<float> (numberOf (s, "lineWidth", 0.0));
    const juce::Rectangle<float> area (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (area, corner);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // The stroke is centred on its path, so the path lies half a line inside: a 100 wide box with
    // a line of 2 gets a path 98 wide starting at 1.
    g.drawRoundedRectangle (area.reduced (line / 2.0f).withWidth (std::max (area.getWidth() - line, 0.0f))
                                .withHeight (std::max (area.getHeight() - line, 0.0f)),
                            corner, line);
    const float indentation = static_cast<float> (integerOf (s, "indentation"));
    layoutText (text).draw (g, { indentation, 0.0f, static_cast<float> (width), static_cast<float> (height) });
}

TooltipWindow::TooltipWindow (juce::Component* parent, int delayMs) : juce::TooltipWindow (parent, delayMs)
{
    setOpaque (false);
}

TooltipWindow::~TooltipWindow()
{
    // The component lets go of the look-and-feel before it is destroyed, since JUCE keeps only a
    // plain pointer to it.
    juce::Component::setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void TooltipWindow::setStyle (const Style& style)
{
    if (lookAndFeel != nullptr)
        juce::Component::setLookAndFeel (nullptr);
    auto replacement = std::make_unique<TooltipLookAndFeel> (style);
    std::swap (lookAndFeel, replacement);
    juce::Component::setLookAndFeel (lookAndFeel.get());
    // The old look-and-feel goes here, after the window has let go of it.
}
} // namespace velmo::layout
