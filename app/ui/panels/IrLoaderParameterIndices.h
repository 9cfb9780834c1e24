#pragma once

#include <vector>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The parameter indices an IR loader shows on a page of knobs, in order: on the first page
    the IR's knobs (the second IR's on a dual loader whose second channel is shown; the single
    loaders of the second variant lack 6), on the second the shared ones (the second set has
    only 21). A model that is no IR loader shows none. firstChannel is the panel's
    "selectedDualIR" being 1: knobs 3 to 7; a dual loader with its other channel shown has
    11 to 15. */
std::vector<int> getIrLoaderParameterIndices (const modelRepo::Model& model, bool firstPage, bool firstChannel);
} // namespace velmo::malvor::common
