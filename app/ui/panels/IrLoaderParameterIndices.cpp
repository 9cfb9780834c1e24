/*
 * Maps a model's kind, the page and the shown channel to a fixed list of knob indices, testing the
 * narrowest case first.
 */
#include "app/ui/panels/IrLoaderParameterIndices.h"

#include "app/modelRepo/Model.h"

namespace velmo::malvor::common
{
std::vector<int> getIrLoaderParameterIndices (const modelRepo::Model& model, bool firstPage, bool firstChannel)
{
    if (! model.isIrLoader())
        return {};
    const bool single = model.isSingleIrLoader();
    if (firstPage)
    {
        if (single && model.isIrLoaderB())
            return { 3, 4, 5, 7 };
        // A single loader has one IR, so firstChannel makes no difference to it.
        if (single || firstChannel)
            return { 3, 4, 5, 6, 7 };
        return { 11, 12, 13, 14, 15 };
    }
    if (model.isIrLoaderSecondSet())
        return { 21 };
    if (single)
        return { 16, 17, 18, 19, 20 };
    return { 16, 17, 18, 19, 20, 21 };
}
} // namespace velmo::malvor::common
