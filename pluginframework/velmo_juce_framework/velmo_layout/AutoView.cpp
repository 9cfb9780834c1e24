#include "velmo_layout/AutoView.h"

#include "velmo_layout/Tree.h"

namespace velmo::layout
{
AutoView::AutoView (const Factory::BuilderCallbackArgs& args) : BaseView (args) {}

AutoView::~AutoView() = default;

NodeComponent::SetupPropertyMap AutoView::getSetupPropertyMap()
{
    return { { "autoDimension", [this] (const juce::var& value) {
                  const auto text = value.toString();
                  if (text == "width")
                      dimension = Dimension::width;
                  else if (text == "height")
                      dimension = Dimension::height;
              } } };
}

void AutoView::clearItems()
{
    items.clear();
}

void AutoView::addItem (const juce::FlexItem& item)
{
    items.push_back (item);
}

int AutoView::getDirection() const
{
    return dimension == Dimension::height ? static_cast<int> (juce::FlexBox::Direction::column)
                                          : static_cast<int> (juce::FlexBox::Direction::row);
}

void AutoView::setItemSizeLimits (juce::Component*, int, int) {}

void AutoView::updateLayout()
{
    juce::FlexBox box (static_cast<juce::FlexBox::Direction> (getDirection()), juce::FlexBox::Wrap::noWrap,
                       juce::FlexBox::AlignContent::flexStart, juce::FlexBox::AlignItems::flexStart,
                       juce::FlexBox::JustifyContent::flexStart);
    for (const auto& stored : items)
    {
        auto item = stored;
        item.flexGrow = 0.0f;
        item.flexShrink = 0.0f;
        const auto* c = item.associatedComponent;
        item.flexBasis = (c != nullptr && c->isVisible())
                             ? static_cast<float> (dimension == Dimension::height ? c->getHeight() : c->getWidth())
                             : 0.0f;
        box.items.add (item);
    }
    inLayout = true;
    if (getWidth() > 0 && getHeight() > 0)
        box.performLayout (getLocalBounds());
    inLayout = false;
}

void AutoView::fitBoundsToContent()
{
    int extent = 0;
    for (auto* child : getChildren())
        extent = std::max (extent, dimension == Dimension::height ? child->getBottom() : child->getRight());
    // The margin is cut to whole pixels on its own, before it is added: a negative margin
    // takes off no more than its whole pixels.
    if (! items.empty())
        extent += static_cast<int> (dimension == Dimension::height ? items.back().margin.bottom : items.back().margin.right);
    const int fitted = std::max (0, extent);

    // The fitted size is written in pixels: a percentage or "auto" item would give the next
    // layout pass another size. The position items stay as they are.
    BoundsSpec parsedBounds (getProperties()["bounds"].toString());
    auto& item = parsedBounds.items[dimension == Dimension::height ? 3 : 2];
    item.number = fitted;
    item.unit = "px";
    item.isAuto = false;

    // A view placed by its middle ("mx" / "my") keeps its middle, as the next layout pass
    // would place it: the anchor is the old start plus half the old size, cut as the tree cuts it.
    const bool byMiddle = parsedBounds.items[dimension == Dimension::height ? 1 : 0].key == (dimension == Dimension::height ? "my" : "mx");
    const int x = byMiddle && dimension == Dimension::width ? getX() + getWidth() / 2 - fitted / 2 : getX();
    const int y = byMiddle && dimension == Dimension::height ? getY() + getHeight() / 2 - fitted / 2 : getY();
    const auto newBounds = dimension == Dimension::height ? juce::Rectangle<int> (x, y, getWidth(), fitted)
                                                          : juce::Rectangle<int> (x, y, fitted, getHeight());
    if (newBounds == lastFittedBounds)
        return;

    getProperties().set ("bounds", parsedBounds.toString());
    lastFittedBounds = newBounds;
    setBounds (newBounds);
    if (viewModel != nullptr)
        viewModel->refreshProperty ("bounds");
}

void AutoView::resized()
{
    updateLayout();
    fitBoundsToContent();
}

void AutoView::childBoundsChanged (juce::Component*)
{
    if (inLayout)
        return;
    updateLayout();
    fitBoundsToContent();
}
} // namespace velmo::layout
