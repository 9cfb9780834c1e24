#pragma once

// A node component that does nothing but count what the view model asks of it, over
// juce::Component or over a component with a settable tooltip.
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/NodeComponent.h"

namespace malvor::test
{
struct TooltipComponent : public juce::Component,
                          public juce::SettableTooltipClient
{
};

inline const velmo::layout::Factory::BuilderCallbackArgs& probeBuilderArgs()
{
    static velmo::layout::AnimationManager animations;
    static const velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    return args;
}

template <typename Base>
class Probe : public Base,
              public velmo::layout::NodeComponent
{
public:
    Probe() : velmo::layout::NodeComponent (probeBuilderArgs()) {}

    void setupFromNode (juce::ValueTree, velmo::layout::ActionManager&, const juce::Identifier&, juce::ValueTree,
                        velmo::mvc::vlang::MVCVarASTInterpreter*) override {}
    void clearAnchors() override {}
    void createViewModel() override {}
    std::shared_ptr<velmo::mvc::ViewModel> getViewModel() override { return viewModel; }
    bool setViewModelProperty (const juce::Identifier&, const juce::var&) override { return false; }
    std::optional<juce::var> getViewModelProperty (const juce::Identifier&) override { return {}; }
    void attachToParent (juce::Component* parent) override { attachedTo.add (parent); }
    void setupBindings() override {}
    bool hasBindings() override { return false; }
    void removeBindings() override {}
    void applySkin (velmo::layout::Skin*, velmo::layout::Skin*) override {}
    void reloadStyle() override { ++styleReloads; }
    void parseAnchor (const juce::Identifier& name) override { parsedAnchors.add (name.toString()); }

    std::shared_ptr<velmo::mvc::ViewModel> viewModel;
    juce::Array<juce::Component*> attachedTo;
    juce::StringArray parsedAnchors;
    int styleReloads = 0;

protected:
    juce::Component& asComponent() override { return *this; }
};

using ProbeNode = Probe<juce::Component>;
using TooltipProbeNode = Probe<TooltipComponent>;

/** The description every probe's view model is made from: the generic properties only. */
inline velmo::mvc::ViewModel::Data& genericViewModelData()
{
    static velmo::mvc::ViewModel::Data data;
    static const bool filled = (velmo::mvc::DefaultViewModel::fillData (data), true);
    juce::ignoreUnused (filled);
    return data;
}

/** A view model of the component made from the data and initialised, as a component makes it. */
template <typename Component>
std::shared_ptr<velmo::mvc::ViewModel> makeViewModel (Component& component,
                                                      const velmo::mvc::ViewModel::Data& data = genericViewModelData())
{
    auto viewModel = std::make_shared<velmo::mvc::ViewModel> (data, &component);
    if constexpr (std::is_base_of_v<velmo::layout::NodeComponent, Component>)
        component.viewModel = viewModel;
    viewModel->initialise();
    return viewModel;
}
} // namespace malvor::test
