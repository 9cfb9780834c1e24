/*
 * Sets up a top bar with two pages: viewDidLoad lets the base load first, then adds the bypass
 * expression box and the labelled sections.
 */
#include "app/ui/panels/synth/MonosynthTopBarViewController.h"

namespace velmo::malvor::common
{
MonosynthTopBarViewController::~MonosynthTopBarViewController() = default;

void MonosynthTopBarViewController::viewDidLoad()
{
    ContainerTopbarViewController::viewDidLoad();
    setupBypassExpressionTypeComboBox ("expressionBypassComboBox");
    sections = { { "Parameters", 92 }, { "Global & Amp", 105 } };
}

unsigned long MonosynthTopBarViewController::getNumberOfPages() { return 2; }
} // namespace velmo::malvor::common
