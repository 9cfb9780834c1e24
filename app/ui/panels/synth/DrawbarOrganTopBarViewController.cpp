/*
 * Completes the top bar once the base class has loaded it: sets up the bypass combo box, shows the
 * information icon and gives its image the help text as a tooltip. An icon or image the view lacks
 * is passed over.
 */
#include "app/ui/panels/synth/DrawbarOrganTopBarViewController.h"

namespace velmo::malvor::common
{
const juce::String DrawbarOrganTopBarViewController::infoText =
    juce::String ("A virtual device that transforms the input signal into a classic drawbar organ sound. Shape the tone by blending "
                  "individual harmonics using draggable drawbars. Drag a drawbar downward to increase its level.")
    + "\n\n"
    + "The drawbars control different harmonic components of the signal grouped into three tonal ranges: SUB (low frequencies), "
      "FOUNDATION (midrange), and BRILLIANCE (high frequencies). Each group can be enabled or disabled using its BYPASS switch.";

DrawbarOrganTopBarViewController::~DrawbarOrganTopBarViewController() = default;

void DrawbarOrganTopBarViewController::viewDidLoad()
{
    ContainerTopbarViewController::viewDidLoad();
    setupBypassExpressionTypeComboBox ("expressionBypassComboBox");
    if (auto* icon = headerComponent ("topBarInfoIcon"))
        icon->setVisible (true);
    if (auto* image = dynamic_cast<juce::SettableTooltipClient*> (headerComponent ("topBarInfoIconImage")))
        image->setTooltip (infoText);
}

unsigned long DrawbarOrganTopBarViewController::getNumberOfPages()
{
    auto* grid = gridState();
    // The null test belongs to the condition, so a missing grid gives one page, as does any state
    // without the gig view selected.
    return grid != nullptr && grid->isGigviewSelected() ? 2 : 1;
}
} // namespace velmo::malvor::common
