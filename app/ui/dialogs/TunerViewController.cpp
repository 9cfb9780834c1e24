#include "app/ui/dialogs/TunerViewController.h"

#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    /** The hover pictures of the dialog's icons: each has a "Hover" twin of the same name. */
    const char* const iconIds[] = { "tunerCloseIcon", "tunerMuteIcon" };
} // namespace

TunerViewController::TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    fetchModels();
}

TunerViewController::TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

TunerViewController::~TunerViewController() = default;

void TunerViewController::fetchModels()
{
    auto main = dialogMainModel (*this);
    tunerModel = main != nullptr ? main->getSubModel ("tuner") : nullptr;
}

void TunerViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    registerAction ("showHoverIcons", [this] (const ActionArguments&) { setHoverIconsShown (true); });
    registerAction ("showNormalIcons", [this] (const ActionArguments&) { setHoverIconsShown (false); });
}

void TunerViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    if (closeWindowWithoutLayout (*this, "tuner"))
        return;
    computeNoteFrequencies();
    auto property = tunerModel != nullptr ? tunerModel->getPropertyDefinition ("frequencyOffset") : nullptr;
    if (property == nullptr)
        return;
    const auto min = property->getAttribute ("min");
    const auto max = property->getAttribute ("max");
    if (! min.isVoid() && ! max.isVoid() && (float) (double) max > (float) (double) min)
        frequencyOffsetRange = juce::NormalisableRange<float> ((float) (double) min, (float) (double) max);
}

void TunerViewController::setHoverIconsShown (bool shown)
{
    hoverIconsShown = shown;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    for (const auto* id : iconIds)
    {
        if (auto normal = tree->findComponent (id))
            normal->setVisible (! shown);
        if (auto hover = tree->findComponent (juce::String (id) + "Hover"))
            hover->setVisible (shown);
    }
}

void TunerViewController::computeNoteFrequencies()
{
    // C0 is 57 semitones below A4.
    for (size_t note = 0; note < numNotes; ++note)
        noteFrequencies[note] = 440.0f * std::pow (2.0f, ((float) note - 57.0f) / 12.0f);
}
} // namespace velmo::malvor::common
