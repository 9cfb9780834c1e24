// The stand-in wizard's row in the program's screen table, once for this executable.
#include "CaptureStepsFixture.h"

#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

template struct velmo::mvc::ViewControllerCreator<malvor::test::testCaptureWizardType, malvor::test::TestCaptureWizard>;
