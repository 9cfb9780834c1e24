#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmo::malvor::modelRepo
{
class Parameter;
}

namespace velmo::mvc
{
class CollectionModelNode;
}

namespace velmo::malvor::common
{
/** One knob of a capture step's cabinet or IR loader: the parameter's name, a knob, its value
    with units and an editor for typing a value. It shows the capture model's element of the
    parameter's "index" (the value normalised to 0..1) and sends every edit to the unit as
    that capture parameter, after writing it into the element. The owning step makes it with
    addTo, which puts it in one of its containers; the layout is "velmoCaptureCabsimKnobView.xml"
    (with a "disabledMask" the owner shows) or "velmoCaptureParameterView.xml" (with the
    separator "irVertLine"). A parameter whose range has no width gets a disabled knob that
    sends nothing. Message thread. */
class VelmoCaptureCabsimParameterViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                        private juce::TextEditor::Listener
{
public:
    static constexpr const char* cabinetKnobView = "velmoCaptureCabsimKnobView.xml";
    static constexpr const char* irLoaderKnobView = "velmoCaptureParameterView.xml";

    /** The parameter (kept alive by its repository model, may be null) and the knob's track
        colour (ARGB). */
    VelmoCaptureCabsimParameterViewController (const modelRepo::Parameter* parameter, int knobColour, velmo::mvc::Manager& manager,
                                               velmo::mvc::ViewController* parent, const juce::String& identifier,
                                               const juce::String& viewFile);
    ~VelmoCaptureCabsimParameterViewController() override;

    /** Makes the knob of the parameter in the owner's container (identifier: the container
        followed by "ViewController") and adds and shows it. None, with a log line, for a
        missing parameter or one whose index lies outside the capture model's elements. */
    static std::shared_ptr<VelmoCaptureCabsimParameterViewController> addTo (velmo::mvc::ViewController& owner,
                                                                             const modelRepo::Parameter* parameter, int knobColour,
                                                                             const juce::String& container, const juce::String& viewFile);
    /** The capture element the parameter's "index" names; none when there is no parameter or
        no capture model, or the index lies outside its elements. */
    static std::optional<int> elementOf (const modelRepo::Parameter* parameter);

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** Shows the element's value on the knob, the editor and the value label. */
    void refreshValue();
    /** The value editor in place of the value label, focused with its text selected; or back. */
    void showKnobEditor (bool show);
    /** Whether a value can be set: a capture element and a range of some width. */
    bool canSetValues() const;

    const modelRepo::Parameter* getParameter() const noexcept { return parameter; }
    int getKnobColour() const noexcept { return knobColour; }

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    /** The capture element this knob shows; none as for elementOf. */
    std::shared_ptr<velmo::mvc::ModelNode> elementNode() const;
    /** Writes the value (parameter units) into the element, normalised, and sends it. */
    void setValue (double value);
    bool hasNamedSteps() const;

    const modelRepo::Parameter* parameter = nullptr;
    std::shared_ptr<velmo::mvc::CollectionModelNode> captureModel;
    int knobColour = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureCabsimParameterViewController)
};
} // namespace velmo::malvor::common
