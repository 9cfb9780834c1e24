#include "velmo_mvc_controllers/debug/DebugPanel.h"

#include "velmo_mvc_controllers/debug/ComponentInspector.h"
#include "velmo_mvc_controllers/debug/Debugger.h"
#include "velmo_mvc_controllers/debug/FocusDebugger.h"
#include "velmo_mvc_controllers/debug/LocalisationPanel.h"
#include "velmo_mvc_controllers/debug/ModelDebugger.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"

namespace velmo::mvc
{
namespace
{
bool isStandalone() { return juce::JUCEApplicationBase::createInstance != nullptr; }

juce::Rectangle<int> contentArea (const juce::Component& tab) { return { 20, 50, tab.getWidth() - 40, tab.getHeight() - 70 }; }
} // namespace

DebugPanel::DebugPanel (Debugger& debugger, juce::Component& applicationComponent, RootProvider getRootModel, juce::Point<int> size)
    : juce::DocumentWindow ("BRTL Debug Panel", juce::Colours::black, 0, true)
{
    auto* tabs = new PanelTabbedComponent (debugger, applicationComponent, std::move (getRootModel), size);
    setUsingNativeTitleBar (false);
    setContentOwned (tabs, true);
    if (isStandalone())
    {
        docker = std::make_unique<DebugPanelDocker> (*this, *tabs, applicationComponent);
    }
    else
    {
        setResizable (true, false);
        setVisible (true);
    }
}

DebugPanel::~DebugPanel()
{
    docker.reset();
    clearContentComponent();
}

//==============================================================================
DebugPanel::PanelTabbedComponent::PanelTabbedComponent (Debugger& owner, juce::Component& applicationComponent, RootProvider getRootModel,
                                                        juce::Point<int> size)
    : juce::TabbedComponent (isStandalone() ? juce::TabbedButtonBar::TabsAtRight : juce::TabbedButtonBar::TabsAtTop), debugger (owner)
{
    const auto* configuration = Configuration::getInstanceWithoutCreating();
    const auto* settings = configuration != nullptr ? configuration->getWindowSettings() : nullptr;
    const auto wants = [settings] (bool flag) { return settings == nullptr || flag; };

    if (wants (settings != nullptr && settings->showDebugLayoutPanel))
        addPanelTab ("Layout", new LayoutTabComponent (debugger));
    if (wants (settings != nullptr && settings->showDebugBoundsPanel))
        addPanelTab ("Bounds", new BoundsTabComponent (debugger, applicationComponent));
    if (wants (settings != nullptr && settings->showDebugModelPanel))
        addPanelTab ("Model", new ModelTabComponent (debugger, getRootModel));
    if (wants (settings != nullptr && settings->showDebugFocusPanel))
        addPanelTab ("Focus", new FocusTabComponent (debugger));
    if (wants (settings != nullptr && settings->showDebugLocalisationPanel))
        addPanelTab ("Locale", new LocalisationTabComponent (debugger, getRootModel));
    setSize (size.x, size.y);
}

void DebugPanel::PanelTabbedComponent::addPanelTab (const juce::String& name, juce::Component* component)
{
    addTab (name, juce::Colours::black, component, true);
}

//==============================================================================
DebugPanel::LayoutTabComponent::LayoutTabComponent (Debugger& owner) : debugger (owner)
{
    reloadButton.onClick = [this] { debugger.invokeCallback ("reload"); };
    resizeButton.onClick = [this] { debugger.invokeCallback ("resize"); };
    repaintButton.onClick = [this] { debugger.invokeCallback ("repaint"); };
    for (auto* child : std::initializer_list<juce::Component*> { &pluginLabel, &reloadButton, &resizeButton, &repaintButton })
        addAndMakeVisible (child);
}

void DebugPanel::LayoutTabComponent::resized()
{
    pluginLabel.setBounds (20, 20, 150, 25);
    reloadButton.setBounds (20, 50, 150, 25);
    resizeButton.setBounds (20, 90, 150, 25);
    repaintButton.setBounds (20, 130, 150, 25);
}

DebugPanel::BoundsTabComponent::BoundsTabComponent (Debugger& owner, juce::Component& applicationComponent)
    : debugger (owner), inspector (std::make_unique<ComponentInspector> (applicationComponent, [this] { debugger.invokeCallback ("repaint"); }))
{
    addAndMakeVisible (*inspector);
}

DebugPanel::BoundsTabComponent::~BoundsTabComponent() = default;

void DebugPanel::BoundsTabComponent::resized() { inspector->setBounds (contentArea (*this)); }

DebugPanel::ModelTabComponent::ModelTabComponent (Debugger& owner, RootProvider getRootModel)
    : debugger (owner), modelDebugger (std::make_unique<ModelDebugger> (std::move (getRootModel)))
{
    addAndMakeVisible (*modelDebugger);
}

DebugPanel::ModelTabComponent::~ModelTabComponent() = default;

void DebugPanel::ModelTabComponent::resized() { modelDebugger->setBounds (contentArea (*this)); }

DebugPanel::FocusTabComponent::FocusTabComponent (Debugger& owner) : debugger (owner), focusDebugger (std::make_unique<FocusDebugger>())
{
    addAndMakeVisible (*focusDebugger);
}

DebugPanel::FocusTabComponent::~FocusTabComponent() { track (false); }

void DebugPanel::FocusTabComponent::resized() { focusDebugger->setBounds (contentArea (*this)); }

void DebugPanel::FocusTabComponent::visibilityChanged() { track (isVisible()); }

void DebugPanel::FocusTabComponent::track (bool shouldTrack)
{
    if (shouldTrack == tracking)
        return;
    tracking = shouldTrack;
    if (shouldTrack)
    {
        juce::Desktop::getInstance().addFocusChangeListener (&focusDebugger->getFocusListener());
        focusDebugger->listenToValues (true);
    }
    else
    {
        focusDebugger->listenToValues (false);
        juce::Desktop::getInstance().removeFocusChangeListener (&focusDebugger->getFocusListener());
    }
}

DebugPanel::LocalisationTabComponent::LocalisationTabComponent (Debugger& owner, RootProvider getRootModel)
    : debugger (owner), panel (std::make_unique<LocalisationPanel> (std::move (getRootModel)))
{
    addAndMakeVisible (*panel);
}

DebugPanel::LocalisationTabComponent::~LocalisationTabComponent() = default;

void DebugPanel::LocalisationTabComponent::resized() { panel->setBounds (contentArea (*this)); }
} // namespace velmo::mvc
