#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The capture wizard's first steps: five pages telling how to cable the unit, the
    instrument, the headphones, the target device and its microphone or load box, each with
    the unit's own diagram, page dots and the wizard's navigation. The capture model's
    "uiState" picks the page; a page dot asks the wizard for its page. Message thread. */
class VelmoCaptureConnectionDiagramViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "velmoCaptureConnectionDiagramViewController";
    static constexpr int numSections = 5;

    VelmoCaptureConnectionDiagramViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                 const juce::Identifier& identifier, const juce::String& viewFile);
    VelmoCaptureConnectionDiagramViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                 const juce::Identifier& identifier, const juce::String& viewFile,
                                                 std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureConnectionDiagramViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    void updateSections();
    void setupDiagram();
    void setupSectionTexts();

private:

    std::shared_ptr<velmo::mvc::ModelNode> model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureConnectionDiagramViewController)
};
} // namespace velmo::malvor::common
