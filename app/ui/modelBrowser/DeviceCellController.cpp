/*
 * Makes the rows of the category column on request. createCell builds one layout of colours and
 * pictures on its first successful call and keeps it; applyLayout then dresses each new cell from
 * it, and hasNewModels sets the badge from the models as they are at that moment. Name and badge
 * are read anew for each cell, the colour and icon names once.
 */
#include "app/ui/modelBrowser/DeviceCellController.h"

#include "app/modelRepo/Model.h"

namespace velmo::malvor::common
{
namespace
{
    juce::String textOf (const mvc::ModelNode& node, const juce::String& property)
    {
        return node.hasProperty (property) ? node.get (property).toString() : juce::String();
    }

    // The clone gives each cell a drawable of its own, and the source stays in the layout for the
    // next cell.
    std::unique_ptr<juce::Drawable> copyOf (const std::unique_ptr<juce::Drawable>& drawable)
    {
        return drawable != nullptr ? drawable->createCopy() : nullptr;
    }
} // namespace

DeviceCellController::DeviceCellController (std::shared_ptr<modelRepo::Category> c, const velmo::layout::ColourPalette* p)
    : category (std::move (c)), palette (p)
{
}

DeviceCellController::~DeviceCellController() = default;

std::unique_ptr<layout::DevicesListCell> DeviceCellController::createCell (const velmo::IndexPath& indexPath)
{
    if (category == nullptr || palette == nullptr)
        return nullptr;
    // Later cells reuse this layout, so a change to the category's outlineColour or iconName after
    // the first cell does not reach them.
    if (cellLayout == nullptr)
        cellLayout = std::make_unique<DeviceCellLayout> (*palette, textOf (*category, "outlineColour"), textOf (*category, "iconName"));

    auto cell = std::make_unique<layout::DevicesListCell> (indexPath, juce::Range<int> (40, 256), 76);
    applyLayout (*cellLayout, *cell);
    cell->setText (textOf (*category, "name"));
    cell->setBadgeVisible (hasNewModels());
    return cell;
}

void DeviceCellController::applyLayout (const DeviceCellLayout& l, layout::DevicesListCell& cell)
{
    cell.setContentOffset (7, 2);
    cell.setTextColour (l.primaryColour);
    cell.setSelectionMarkerColour (l.outlineColour);
    cell.setBadgeColours (l.pitchColour, l.baseColour);
    for (size_t state = 0; state < l.states.size(); ++state)
    {
        // A state without a picture is passed over here, yet its background is still set.
        if (l.states[state].icon != nullptr)
            cell.setStateIcon (state, copyOf (l.states[state].icon));
        cell.setStateColour (state, l.states[state].background);
    }
    if (l.icon != nullptr)
        cell.setLeftIcon (copyOf (l.icon));
    if (l.arrow != nullptr)
        cell.setRightIcon (copyOf (l.arrow));
}

bool DeviceCellController::hasNewModels() const
{
    if (category == nullptr)
        return false;
    for (int s = 0; s < category->getNumSubCategories(); ++s)
    {
        const auto sub = category->getSubCategory (s);
        if (sub == nullptr)
            continue;
        // Count and lookup pass the same flag so that m indexes the sequence that was counted; the
        // first hit ends the search.
        for (int m = 0; m < sub->getNumModels (false); ++m)
            if (const auto model = sub->getModel (m, false);
                model != nullptr && model->hasProperty ("newModel") && static_cast<bool> (model->get ("newModel")))
                return true;
    }
    return false;
}
} // namespace velmo::malvor::common
