#pragma once

#include "app/ui/panels/IrUtils.h"
#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::mvc
{
class ArrayModelNode;
}

namespace velmo::malvor::common
{
/** The capture's IR picker: the modal window over a dimming mask in which the user picks one
    of their own impulse responses for a capture parameter of the cabinet the unit runs during
    a capture. It shows the IR browser ("customIrBrowserViewController") and marks the IR the
    parameter holds; a pick sends the IR's key to the unit as that parameter and closes the
    window (the parameter changes when the unit reports it back). A click on the mask closes it
    without a pick. The wizard opens it and names the parameter. Message thread. */
class VelmoCapturePickIrViewController : public MalvorDialogViewController,
                                         public IrUtils::BrowserStateSource
{
public:
    static constexpr const char* defaultChildType = "velmoCapturePickIrViewController";
    /** The capture model's parameter elements. */
    static constexpr unsigned long numCaptureParameters = 23;

    VelmoCapturePickIrViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    VelmoCapturePickIrViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCapturePickIrViewController() override;

    void viewDidAppear() override;
    void viewDidDisappear() override;

    /** The IR the picker never auditions: always false. */
    bool isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    /** The item is the user IR ("CIR_" key) the edited parameter holds. */
    bool isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    /** Sends the item's key as the edited parameter (an IR loader's IR slot in its place) and
        closes the picker, confirmed or not; without a capture version it only closes. Only
        the first pick of an opening counts (a double click reports two). */
    void irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed) override;

    /** The capture parameter a pick writes: follows its "value" from now on (an index outside
        the capture's parameters is kept but followed by nothing) and marks the IR it holds. */
    void setCaptureParameterIndex (unsigned long index);
    unsigned long getCaptureParameterIndex() const noexcept { return captureParameterIndex; }
    /** The index a pick is sent as: the stored one, or for an IR loader its IR slot (2, or 10
        for a dual loader's second IR). */
    unsigned long getIndexToSend() const;

    /** Asks the IR browser, when there is one, to mark its rows again. */
    void refreshIrBrowser();

private:
    std::shared_ptr<velmo::mvc::ModelNode> editedParameter() const;

    std::shared_ptr<velmo::mvc::ArrayModelNode> captureModel;
    unsigned long captureParameterIndex = 0;
    /** A pick went out since the picker appeared. */
    bool pickMade = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCapturePickIrViewController)
};
} // namespace velmo::malvor::common
