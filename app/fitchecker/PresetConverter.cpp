/*
 * Copies a program's chains, routing, blocks and layout codes into the fixed grid that the fit
 * check reads. List sizes are checked before anything is indexed with them. A refusal returns at
 * once and leaves the parts already filled in place, so callers must go by the convertible flag
 * and not by the contents. Missing chains and blocks are skipped and keep their defaults, which is
 * why the preset has to be freshly made.
 */
#include "app/fitchecker/PresetConverter.h"

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::dsp
{
namespace
{
int intOf (const mvc::ModelNode& node, const char* name)
{
    return static_cast<int> (node.get (name));
}

std::shared_ptr<mvc::ListModelNode> listOf (const mvc::ModelNode& node, const char* name)
{
    return node.getSubModel<mvc::ListModelNode> (name);
}

int countOf (const std::shared_ptr<mvc::ListModelNode>& list)
{
    // A missing list counts as empty, so callers need no null test before looping.
    return list != nullptr ? list->getNumItems() : 0;
}

std::shared_ptr<mvc::ModelNode> firstOf (const std::shared_ptr<mvc::ListModelNode>& list)
{
    return countOf (list) > 0 ? list->getListItem (0) : nullptr;
}

// Returns false so that a caller can log, mark and leave in one statement. Nothing in the
// converter sets the flag back to true.
bool refuse (PresetData& preset, const juce::String& why)
{
    VELMO_LOG_ERROR ("DSP fit check: " << why << "; the preset is taken as not fitting");
    preset.convertible = false;
    return false;
}
} // namespace

bool PresetConverter::convert (const program::Program& program, PresetData& preset, bool factoryPreset) const
{
    preset.factoryPreset = factoryPreset;

    const auto chains = listOf (program, "chains");
    const auto numChains = countOf (chains);
    if (numChains > static_cast<int> (preset.chains.size()))
        return refuse (preset, "program with " + juce::String (numChains) + " chains");

    const auto layoutCodes1 = firstOf (listOf (program, "layoutCodes1"));
    const auto layoutCodes2 = firstOf (listOf (program, "layoutCodes2"));
    // Tested before the grid is filled, because both entries are dereferenced without a further
    // test at the end.
    if (layoutCodes1 == nullptr || layoutCodes2 == nullptr)
        return refuse (preset, "program without layout codes");

    for (int i = 0; i < numChains; ++i)
    {
        const auto chain = chains->getListItem (i);
        // A null chain is skipped without shifting the others: list index i is always grid chain
        // i.
        if (chain == nullptr)
            continue;
        auto& record = preset.chains[static_cast<std::size_t> (i)];
        record.input = intOf (*chain, "input");

        if (const auto splitter = firstOf (listOf (*chain, "splitters")))
            record.splitterModelId = intOf (*splitter, "id");
        if (const auto mixer = firstOf (listOf (*chain, "mixers")))
            record.mixerModelId = intOf (*mixer, "id");

        const auto points = listOf (*chain, "splitControlPoints");
        // The count covers the whole list, but only the first point supplies columns. Without a
        // point both columns stay -1.
        record.splitPointCount = countOf (points);
        if (const auto point = firstOf (points))
        {
            const auto mix = intOf (*point, "mix");
            record.splitColumn = intOf (*point, "split");
            // A mix of 6 is stored as 5; -1 means no mix and is kept.
            record.mixColumn = mix == -1 ? -1 : mix - 1;
        }

        const auto models = listOf (*chain, "models");
        const auto numColumns = countOf (models);
        // Up to 8 columns fit. A shorter list is fine, and the remaining slots keep their
        // defaults.
        if (numColumns > static_cast<int> (record.slots.size()))
            return refuse (preset, "chain " + juce::String (i) + " with " + juce::String (numColumns) + " columns");

        for (int j = 0; j < numColumns; ++j)
        {
            const auto block = models->getListItem (j);
            if (block == nullptr)
                continue;
            auto& slot = record.slots[static_cast<std::size_t> (j)];
            // Set before the repository model is looked up, so a block without one still keeps its
            // id, with subcategory and plugin id left at their defaults.
            slot.modelId = intOf (*block, "id");
            const auto* programModel = dynamic_cast<const program::Model*> (block.get());
            const auto* repositoryModel = programModel != nullptr ? programModel->getRepositoryModel() : nullptr;
            if (repositoryModel == nullptr)
                continue;
            const auto* subCategory = repositoryModel->getSubCategory();
            if (subCategory == nullptr)
                return refuse (preset, "repository model " + juce::String (slot.modelId) + " without subcategory");
            slot.subcategoryId = subCategory->getId();
            slot.pluginId = repositoryModel->getPluginId();
        }
    }

    // Reached only when the whole grid converted; a refused preset keeps its default codes of -1.
    preset.layoutCode1 = intOf (*layoutCodes1, "code");
    preset.dirty1 = static_cast<bool> (layoutCodes1->get ("dirty"));
    preset.recompileCode1 = intOf (program, "recompileCode1");
    preset.layoutCode2 = intOf (*layoutCodes2, "code");
    preset.dirty2 = static_cast<bool> (layoutCodes2->get ("dirty"));
    preset.recompileCode2 = intOf (program, "recompileCode2");
    return true;
}
} // namespace velmo::malvor::dsp
