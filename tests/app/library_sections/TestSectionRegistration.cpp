// The test section's row in the view-controller table, once for the executable.
#include "SectionFixture.h"

#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

namespace malvor::test
{
constexpr char testSectionType[] = "testDirectorySectionViewController";
}

template struct velmo::mvc::ViewControllerCreator<malvor::test::testSectionType, malvor::test::TestSection>;
