/*
 * Drives the button that shows the filter type of one equaliser band. The constructor installs two
 * callbacks for the base class: one passes the pedal state to the button and updates the caret and
 * scene-mode mark on each refresh, the other reports the pedal number the button holds. Components
 * are looked up by id at each use, so a view without one of them is simply left as it is.
 */
#include "app/ui/panels/parameters/ParametricEqBandTypeViewController.h"

#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextButton.h"

namespace velmo::malvor::common
{
ParametricEqBandTypeViewController::ParametricEqBandTypeViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                                        velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                                        const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

ParametricEqBandTypeViewController::~ParametricEqBandTypeViewController() = default;

void ParametricEqBandTypeViewController::setupController()
{
    controlRefreshCallback = [this]
    {
        showExpressionOn (findComponent<velmo::layout::TextButton> (buttonId).get());
        // The caret offers the menu; a type a pedal drives has none to offer.
        if (programParameter != nullptr)
            setComponentVisible (caretId, programParameter->getExpression() == noPedal);
        // A pedal change also decides whether the scene-mode mark may show, so the mark is worked
        // out again with each refresh.
        updateSceneModeState();
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::TextButton> (buttonId)); };
}

void ParametricEqBandTypeViewController::registerActions()
{
    ParameterViewController::registerActions();
    registerAction ("highlightTypeButtons", [this] (const ActionArguments&) { setButtonPairState (buttonId, caretId, juce::Button::buttonOver); });
    registerAction ("unhighlightTypeButtons", [this] (const ActionArguments&) { setButtonPairState (buttonId, caretId, juce::Button::buttonNormal); });
}

void ParametricEqBandTypeViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
}

void ParametricEqBandTypeViewController::updateSceneModeIndicator (bool shown) { setComponentVisible (sceneIconId, shown); }

void ParametricEqBandTypeViewController::showType (const juce::String& label, const juce::String& iconFile)
{
    if (auto button = findComponent<velmo::layout::TextButton> (buttonId))
        button->setButtonText (label);
    // The picture changes only if the view has the image and the file yields a drawable; otherwise
    // the previous picture stays beside the new label.
    if (auto image = findComponent<velmo::layout::DrawableImage> (imageId))
        if (auto picture = velmo::layout::getDrawable (iconFile))
            image->setDrawable (std::move (picture));
}
} // namespace velmo::malvor::common
