#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class DirectorySectionViewControllerBase;

namespace layout
{
class DirectoryCell;
}

/** Binds one row of a library section to the item it shows: the section makes one per row
    it builds and calls initialize when the row is shown or its item changes. The cell and
    the section are not owned; the controller goes with its row. Message thread. */
class CellController : public std::enable_shared_from_this<CellController>
{
public:
    CellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                    DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection)
        : cell (cellToUse), section (owningSection), item (std::move (itemToShow)), index (indexInSection)
    {
    }

    virtual ~CellController() = default;

    /** Fills the row from its item. */
    virtual void initialize() = 0;

    layout::DirectoryCell* getCell() const noexcept { return cell; }
    DirectorySectionViewControllerBase* getSection() const noexcept { return section; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getItem() const noexcept { return item; }
    juce::uint64 getIndex() const noexcept { return index; }

protected:
    layout::DirectoryCell* cell;
    DirectorySectionViewControllerBase* section;
    std::shared_ptr<velmo::mvc::ModelNode> item;
    juce::uint64 index;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellController)
};
} // namespace velmo::malvor::common
