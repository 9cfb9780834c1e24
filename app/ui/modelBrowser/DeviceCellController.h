#pragma once

#include "app/modelRepo/Repository.h"
#include "app/ui/modelBrowser/DeviceCellLayout.h"
#include "app/ui/layout/DevicesListCell.h"

#include <memory>

namespace velmo::malvor::common
{
/** The record behind one row of the model browser's category column: the row's category, the
    palette it was made with, and the row's colours and pictures, built on the first cell and
    shared by every later one. Message thread. */
class DeviceCellController
{
public:
    DeviceCellController (std::shared_ptr<modelRepo::Category> category, const velmo::layout::ColourPalette* palette);
    ~DeviceCellController();

    /** A new 256 x 76 row (40 when compact) for the category, or none without a category or palette. */
    std::unique_ptr<layout::DevicesListCell> createCell (const velmo::IndexPath& indexPath);

    /** Copies the layout onto the cell: each cell gets its own copies of the pictures. */
    static void applyLayout (const DeviceCellLayout& layout, layout::DevicesListCell& cell);

    /** Whether any model of any subcategory has "newModel" set. */
    bool hasNewModels() const;

    const modelRepo::Category* getCategory() const noexcept { return category.get(); }
    const DeviceCellLayout* getLayout() const noexcept { return cellLayout.get(); }

private:
    std::shared_ptr<modelRepo::Category> category;
    const velmo::layout::ColourPalette* palette;
    std::unique_ptr<DeviceCellLayout> cellLayout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceCellController)
};
} // namespace velmo::malvor::common
