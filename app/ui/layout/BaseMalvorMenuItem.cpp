/*
 * Draws and sizes a menu item from its own clone of a style, so changing one item leaves the
 * source style alone.
 */
#include "app/ui/layout/BaseMalvorMenuItem.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
BaseMalvorMenuItem::BaseMalvorMenuItem (const velmo::layout::Style& source) : style (source.clone())
{
}

BaseMalvorMenuItem::~BaseMalvorMenuItem() = default;

void BaseMalvorMenuItem::paint (juce::Graphics& g)
{
    if (auto painter = style->getPainter())
        painter->paint (g, *this);
}

void BaseMalvorMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = velmo::layout::styleInt (style.get(), "preferredWidth", 0);
    idealHeight = velmo::layout::styleInt (style.get(), "preferredHeight", 0);
}

std::shared_ptr<velmo::layout::StylePainter> BaseMalvorMenuItem::createDefaultStylePainter()
{
    return {};
}

// Call this once the derived item is constructed: from this base's constructor the virtual call
// would reach the version above, which returns no painter.
void BaseMalvorMenuItem::installDefaultStylePainter()
{
    if (style->getPainter() == nullptr)
        style->setPainter (createDefaultStylePainter());
}
} // namespace velmo::malvor::common::layout
