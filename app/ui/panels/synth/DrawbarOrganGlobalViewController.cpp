/*
 * Sets up the organ's global section from a slider list and one selection row, both passed to the
 * base class by either constructor. viewDidAppear then adds what those rows do not cover: a combo
 * box for the side-chain source and a tooltip for the instrument choice. The combo box is made at
 * most once, however often the view appears.
 */
#include "app/ui/panels/synth/DrawbarOrganGlobalViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"

namespace velmo::malvor::common
{
namespace
{
    // Positions in the panel's parameter list; both are checked against its size before use, as a
    // block may have fewer entries.
    constexpr unsigned long instrumentParameter = 20, sidechainParameter = 21;

    std::vector<DrawbarOrganSectionViewController::SliderRow> globalSliders()
    {
        return { { 22, "gateSliderContainer", "GATE" }, { 23, "mixSliderContainer", "MIX" }, { 24, "outputSliderContainer", "OUTPUT" } };
    }

    DrawbarOrganSectionViewController::SelectionRow instrumentRow()
    {
        // The button and highlight lists run in parallel, bass first and guitar second, so a
        // reordering must change both.
        return { instrumentParameter, "instrument", { "instrumentBassButton", "instrumentGuitarButton" },
                 { "instrumentBassTextHighlight", "instrumentGuitarTextHighlight" } };
    }
} // namespace

DrawbarOrganGlobalViewController::DrawbarOrganGlobalViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, globalSliders(), instrumentRow())
{
}

DrawbarOrganGlobalViewController::DrawbarOrganGlobalViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, std::move (definition), globalSliders(), instrumentRow())
{
}

DrawbarOrganGlobalViewController::~DrawbarOrganGlobalViewController() = default;

void DrawbarOrganGlobalViewController::viewDidAppear()
{
    DrawbarOrganSectionViewController::viewDidAppear();
    createSidechainControl();
    // The tooltip comes from the repository parameter, which may be missing even when the index is
    // in range; the tooltip is then left alone.
    if (instrumentParameter < parameterValues.size() && parameterValues[instrumentParameter] != nullptr)
        if (auto* parameter = parameterValues[instrumentParameter]->getRepositoryParameter())
            setParameterTooltip (*parameter, "instrumentTooltip");
    updateDisabledMasks();
}

void DrawbarOrganGlobalViewController::createSidechainControl()
{
    const juce::Identifier id ("sidechainViewController");
    // The child's id doubles as the mark that the control exists. Without this test a second
    // appearance would add another combo box to the same container.
    if (sidechainParameter >= parameterValues.size() || findChild (id) != nullptr)
        return;
    auto combo = std::make_shared<ComboBoxViewController> (SlotModel, sidechainParameter, getManager(), this, id, "comboboxView.xml");
    // The container is named before the child is added and shown, and the fixed title is written
    // afterwards.
    combo->setContainer ("sidechainComboboxContainer");
    addAndShowChild (combo, {});
    combo->setLabelText (ParameterViewController::nameLabelId, "S/C SOURCE", false);
}
} // namespace velmo::malvor::common
