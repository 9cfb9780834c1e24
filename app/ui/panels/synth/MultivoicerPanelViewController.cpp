/*
 * Ties the multivoicer panel to the grid that hosts it and to the block's MIDI channel parameter.
 * Appearing publishes the panel's size to the grid model, fills the channel box from the
 * parameter's step names and only then selects the current value, so there are items to select
 * from. Later value changes arrive through parameterValueChangedCallback, while a change of the
 * parameter's scene mode comes through a separate model observer that refreshes the icon. A layout
 * pass and a layout mode change both end by placing the channel box, and the gig view's two bands
 * are switched in rebuildParameterViews.
 */
#include "app/ui/panels/synth/MultivoicerPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    const char* const midiBoxId = "midiChannelComboBox";
} // namespace

MultivoicerPanelViewController::MultivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
}

MultivoicerPanelViewController::MultivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MultivoicerPanelViewController::~MultivoicerPanelViewController() = default;

bool MultivoicerPanelViewController::isGigviewShown() const
{
    // Without a grid state the panel counts as not being in the gig view, which selects the normal
    // height and a single page.
    auto* grid = gridState();
    return grid != nullptr && grid->isGigviewSelected();
}

std::shared_ptr<program::Parameter> MultivoicerPanelViewController::midiChannelProgramParameter() const
{
    auto source = getSourceModel();
    // Index 50 needs a source with at least 51 parameters; a shorter one yields null, which the
    // callers take as "no scene mode to show".
    if (source == nullptr || (int) midiChannelParameter >= source->getNumParameters())
        return nullptr;
    return source->getParameter ((int) midiChannelParameter);
}

void MultivoicerPanelViewController::registerActions()
{
    ModelPanelViewController::registerActions();
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) { showSceneModeMenuOfSender (arguments); });
}

void MultivoicerPanelViewController::connectToModel()
{
    ModelPanelViewController::connectToModel();
    // The box is not a child controller with its own binding, so its selection is brought up to
    // date here whenever the channel value changes.
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (index == midiChannelParameter)
            syncComboBoxWithParameter (midiBoxId, midiChannelParameter);
    };
    // The scene mode is a property of the parameter node, not its value, so the callback above
    // does not cover it.
    if (auto parameter = midiChannelProgramParameter())
        observeModelNode (parameter.get(), Observation ("sceneMode", Observation::didChangeLate, [this] { updateMidiSceneModeIcon(); }), 0);
}

void MultivoicerPanelViewController::viewDidLoad()
{
    ModelPanelViewController::viewDidLoad();
    // The positions in this list matter: rebuildParameterViews compares selectedSection with 0 for
    // the voices and 1 for the global settings.
    sections = { { "Voices", 62 }, { "Global Settings", 113 } };
}

void MultivoicerPanelViewController::viewDidAppear()
{
    ModelPanelViewController::viewDidAppear();
    if (gridModel != nullptr)
    {
        gridModel->set ("bigPanelVisible", true);
        // The grid gets 521 in the gig view (513 + 8) and 513 otherwise.
        gridModel->set ("bigPanelHeight", isGigviewShown() ? gigviewPanelHeight : panelHeight);
        gridModel->set ("bigPanelCollapsedHeight", collapsedHeight);
    }
    setupMidiChannelComboBox();
    // A block without the channel parameter leaves the box empty.
    if (midiChannelParameter < parameterValues.size())
        syncComboBoxWithParameter (midiBoxId, midiChannelParameter);
    rebuildParameterViews();
    updateMidiSceneModeIcon();
}

void MultivoicerPanelViewController::viewDidDisappear()
{
    // Only the visibility is withdrawn; the height properties keep their last values until the
    // next appearance writes them again.
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
    ModelPanelViewController::viewDidDisappear();
}

void MultivoicerPanelViewController::viewDidLayout()
{
    // This names BasePanelViewController rather than the direct base class, and the header, bypass
    // and section steps are then run explicitly below.
    BasePanelViewController::viewDidLayout();
    updateHeaderPosition();
    layoutBypassAndSectionControls (sectionLayoutMode);
    rebuildParameterViews();
    placeMidiChannelComboBox (sectionLayoutMode);
}

unsigned long MultivoicerPanelViewController::getNumberOfPages() { return isGigviewShown() ? 2 : 1; }

int MultivoicerPanelViewController::getSectionButtonsOffset() { return midiChannelBoxWidth; }

void MultivoicerPanelViewController::applyLayoutMode (int mode)
{
    ModelPanelViewController::applyLayoutMode (mode);
    placeMidiChannelComboBox (mode);
}

void MultivoicerPanelViewController::rebuildParameterViews()
{
    updateSectionButtons();
    // Outside the gig view both bands share the panel, so nothing beyond the section buttons is
    // touched.
    if (! isGigviewShown())
        return;
    // Section 0 shows the voices and section 1 the global settings; another index hides both
    // bands.
    const bool voices = selectedSection == 0;
    if (auto* globals = headerComponent ("globalSettingsView"))
    {
        globals->setTopLeftPosition (globals->getX(), gigviewGlobalSettingsY);
        globals->setVisible (! voices && selectedSection == 1);
    }
    if (auto* band = headerComponent ("voicesContainer"))
        band->setVisible (voices);
    // The panel and its mask are cut to the height of one band, 304, while their widths stay as
    // they are.
    for (const char* id : { "multivoicerPanelView", "parametersMask" })
        if (auto* part = headerComponent (id))
            part->setSize (part->getWidth(), gigviewBandHeight);
}

// Rebuilds the menu from scratch on each appearance, so repeated calls do not pile up items. The
// clear sends no notification, which keeps the rebuild from being reported as a user's choice.
void MultivoicerPanelViewController::setupMidiChannelComboBox()
{
    auto box = findComponent<velmo::layout::ComboBox> (midiBoxId);
    auto* parameter = repositoryParameterAt (midiChannelParameter);
    if (box == nullptr || parameter == nullptr)
        return;
    setWidgetMenuLookAndFeel ("malvorDarkMenu", *box);
    box->clear (juce::dontSendNotification);
    const auto names = parameter->getStepNames();
    // Item ids are the parameter value plus 1, because JUCE reserves id 0 for "nothing selected".
    // With a minimum of 0, the first step (value 0) gets id 1 and the third (value 2) gets id 3.
    const int minimum = parameter->hasProperty ("min") ? (int) (double) parameter->get ("min") : 0;
    for (int i = 0; i < names.size(); ++i)
    {
        // The last entry has a menu style of its own; if a style is not found, the entry is added
        // as a plain item with the same id, so selection works either way.
        const auto style = getMenuItemStyle (i == names.size() - 1 ? "expTypeLastMenuItem" : "expTypeMenuItem");
        if (style != nullptr)
            box->getRootMenu()->addCustomItem (minimum + i + 1, std::make_unique<layout::MalvorMenuItem> (*style), nullptr, names[i]);
        else
            box->addItem (names[i], minimum + i + 1);
    }
}

void MultivoicerPanelViewController::updateMidiSceneModeIcon()
{
    auto parameter = midiChannelProgramParameter();
    // An assigned expression takes precedence: the icon appears only when the parameter has none
    // and its scene mode is on.
    const bool shown = parameter != nullptr && parameter->hasNoExpression() && parameter->get<bool> ("sceneMode");
    if (auto* icon = headerComponent ("midiSceneModeIcon"))
        icon->setVisible (shown);
}

void MultivoicerPanelViewController::placeMidiChannelComboBox (int mode)
{
    // The table has entries for modes 0 to 2, so mode 1 puts the box at x 623; a mode outside the
    // table leaves it where it is.
    if (mode < 0 || mode >= (int) std::size (midiChannelBoxX))
        return;
    if (auto* box = headerComponent (midiBoxId))
        box->setTopLeftPosition (midiChannelBoxX[mode], box->getY());
}
} // namespace velmo::malvor::common
