#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

#include <functional>
#include <unordered_map>

namespace velmo::malvor::modelRepo
{
class Model;
}
namespace velmo::malvor::program
{
class Program;
}
namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
/** The tempo dialog ("tempoWindow.xml", with the scene selector in "sceneLabelsContainer"):
    the grid and "tempo" models, the tempo block of the model repository (id 25000) and one
    updater per tempo parameter that shows the parameter's value in the dialog. Message
    thread. */
class TempoViewController : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "tempoViewController";
    static constexpr const char* defaultChildDefinition = "tempoViewController.xml";
    static constexpr int tempoRepositoryModelId = 25000;
    static constexpr unsigned long numTempoParameters = 11;

    using ParameterUpdater = std::function<void (const juce::var& value)>;

    TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile);
    TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~TempoViewController() override;

    void viewDidLoad() override;
    void connectToModel() override;

    /** The component that shows tempo parameter n: "tempoParameter" followed by n. */
    static juce::String parameterComponentId (unsigned long index);

    const std::shared_ptr<velmo::mvc::ModelNode>& getGridModel() const noexcept { return gridModel; }
    const std::shared_ptr<velmo::mvc::ListModelNode>& getTempoModel() const noexcept { return tempoModel; }
    const std::shared_ptr<modelRepo::Model>& getTempoRepositoryModel() const noexcept { return tempoRepositoryModel; }
    const std::unordered_map<unsigned long, ParameterUpdater>& getParameterUpdaters() const noexcept { return parameterUpdaters; }
    const juce::NormalisableRange<float>& getTempoRange() const noexcept { return tempoRange; }
    const std::shared_ptr<program::Program>& getProgram() const noexcept { return program; }

private:
    void fetchModels();
    void initializeParameterUpdaters();
    void showParameterValue (unsigned long index, const juce::var& value);

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ListModelNode> tempoModel;
    std::shared_ptr<modelRepo::Model> tempoRepositoryModel;
    std::shared_ptr<program::Program> program;
    std::unordered_map<unsigned long, ParameterUpdater> parameterUpdaters;
    juce::NormalisableRange<float> tempoRange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoViewController)
};
} // namespace velmo::malvor::common
