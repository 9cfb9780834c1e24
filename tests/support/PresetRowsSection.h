#pragma once
// A stand-in library section for the window tests and benches: one list of the items a
// subclass gives, each row made as the presets section makes it (780 x 48, the preset row
// layout, a preset row controller), counting the rows it makes.

#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/PresetCellController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace malvor::test
{
class PresetRowsSection : public velmo::malvor::common::DirectorySectionViewControllerBase
{
public:
    using DirectorySectionViewControllerBase::DirectorySectionViewControllerBase;

    juce::StringArray getObservedItemProperties() override { return { "name" }; }
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override { return nullptr; }
    velmo::malvor::common::IFileTypeInfoProvider* getDirectoryQueries() override { return nullptr; }
    size_t getNumSections (velmo::layout::NavigationList&) override { return cellModels.empty() ? 0 : 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return cellModels.size(); }

    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path) override
    {
        const auto index = (size_t) path.second;
        auto* layer = getView()->getAnimationLayer().first;
        auto* factory = getManager().getLayoutFactory();
        if (index >= cellModels.size() || layer == nullptr || factory == nullptr)
            return nullptr;
        ++rowsMade;
        auto cell = std::make_unique<velmo::malvor::common::layout::DirectoryCell> (path, 780, 48, *layer);
        cell->loadLayout ("directoryPresetCellView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
        if (cells.size() <= index)
            cells.resize (index + 1);
        if (cellControllers.size() <= index)
            cellControllers.resize (index + 1);
        cells[index] = cell.get();
        cellControllers[index] = std::make_shared<velmo::malvor::common::PresetCellController> (cell.get(), cellModels[index].item, this,
                                                                                                (juce::uint64) index);
        return cell;
    }

    /** The row made for the item, null before the list made it or once it has gone. */
    velmo::malvor::common::layout::DirectoryCell* row (size_t index) const
    {
        return index < cells.size() ? dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (cells[index].getComponent()) : nullptr;
    }

    /** A preset item of the values. */
    static std::shared_ptr<velmo::mvc::ModelNode> preset (std::initializer_list<std::pair<const char*, juce::var>> values)
    {
        auto item = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("presetModel.xml"));
        for (const auto& [name, value] : values)
            item->set (name, value);
        return item;
    }

    Items items;
    int rowsMade = 0;
};
} // namespace malvor::test
