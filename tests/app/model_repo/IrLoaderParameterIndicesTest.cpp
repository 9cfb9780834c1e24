// The knobs an impulse-response loader's panel shows on a page: by loader, page and the IR
// whose knobs are shown ("selectedDualIR" 1 is the first channel).
#include "ModelRepoTestSupport.h"

#include "app/ui/panels/IrLoaderParameterIndices.h"

using namespace velmo::malvor;

namespace
{
// The models list no parameters at all, so the expected indices cannot come from the catalogue's
// parameter elements. The cabinet in the other category is there for the last check, as a model
// that is no loader.
const char* const loaderCatalogue = R"xml(<Models>
  <Category id="29" name="IRLoaders">
    <Model id="29001" name="IR A" blob="i"/>
    <Model id="29002" name="IR B" blob="i"/>
    <Model id="29003" name="Dual A" blob="i"/>
    <Model id="29004" name="Dual B" blob="i"/>
    <Model id="29005" name="IR A2" blob="i"/>
    <Model id="29006" name="IR B2" blob="i"/>
    <Model id="29007" name="Dual A2" blob="i"/>
    <Model id="29008" name="Dual B2" blob="i"/>
  </Category>
  <Category id="12" name="Cabsim Guitar (M)"><Model id="12027" name="Cab" blob="c"/></Category>
</Models>)xml";
} // namespace

TEST (IrLoaderParameterIndices, EachLoaderShowsItsKnobsForThePageAndTheIr)
{
    malvor::test::prepareModelKinds();
    const auto built = modelRepo::buildModelRepository (malvor::test::gzip (loaderCatalogue), {});
    // These two end the test on failure, because everything below goes through the repository
    // pointer.
    ASSERT_NE (built.repository, nullptr);
    ASSERT_TRUE (built.repository->isBuilt());
    using Indices = std::vector<int>;
    // The even-numbered single loaders lack index 6. The other channel's knobs are the first
    // channel's moved up by 8: 3 becomes 11 and 7 becomes 15.
    const Indices irKnobs { 3, 4, 5, 6, 7 }, evenSingle { 3, 4, 5, 7 }, otherIrKnobs { 11, 12, 13, 14, 15 };
    const Indices shared { 16, 17, 18, 19, 20 }, sharedDual { 16, 17, 18, 19, 20, 21 }, secondSet { 21 };
    // Three lists cover four calls, because the second page must give the same list whichever IR
    // is selected. Only the dual loaders have differing lists on the first page, and the second
    // page changes between ids up to 29004 and those after.
    const struct
    {
        int id;
        Indices firstPageFirstIr, firstPageOtherIr, otherPage;
    } cases[] {
        { 29001, irKnobs, irKnobs, shared },
        { 29002, evenSingle, evenSingle, shared }, // whatever the IR selection
        { 29003, irKnobs, otherIrKnobs, sharedDual },
        { 29004, irKnobs, otherIrKnobs, sharedDual },
        { 29005, irKnobs, irKnobs, secondSet },
        { 29006, evenSingle, evenSingle, secondSet },
        { 29007, irKnobs, otherIrKnobs, secondSet },
        { 29008, irKnobs, otherIrKnobs, secondSet },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto model = built.repository->getModel (c.id);
        ASSERT_NE (model, nullptr);
        // The first flag chooses the first page, the second the first IR. All four combinations
        // are asked for each loader.
        EXPECT_EQ (common::getIrLoaderParameterIndices (*model, true, true), c.firstPageFirstIr);
        EXPECT_EQ (common::getIrLoaderParameterIndices (*model, true, false), c.firstPageOtherIr);
        EXPECT_EQ (common::getIrLoaderParameterIndices (*model, false, true), c.otherPage);
        EXPECT_EQ (common::getIrLoaderParameterIndices (*model, false, false), c.otherPage);
    }
    // For a model outside the loaders the answer is an empty list, not a failure.
    EXPECT_TRUE (common::getIrLoaderParameterIndices (*built.repository->getModel (12027), true, true).empty()) << "no IR loader";
}
