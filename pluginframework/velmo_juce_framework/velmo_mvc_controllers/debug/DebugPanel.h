#pragma once

#include "velmo_mvc_controllers/debug/DebugPanelDocker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::mvc
{
class ComponentInspector;
class Debugger;
class FocusDebugger;
class LocalisationPanel;
class Manager;
class ModelDebugger;
class ModelNode;

/** The developer window "BRTL Debug Panel": tabs for reloading, re-laying out and repainting
    the interface (Layout), the component tree (Bounds), the model tree (Model), focus (Focus),
    localisation (Locale) and the application's own tabs. The window settings choose the
    built-in tabs (all five when there are none). In the stand-alone program a docker keeps it
    at the main window's right edge; otherwise it is a free, resizable window. */
class DebugPanel : public juce::DocumentWindow
{
public:
    using RootProvider = std::function<std::shared_ptr<ModelNode>()>;

    DebugPanel (Debugger& debugger, juce::Component& applicationComponent, RootProvider getRootModel, juce::Point<int> size);
    ~DebugPanel() override;

    DebugPanelDocker* getDocker() const noexcept { return docker.get(); }

    class PanelTabbedComponent : public juce::TabbedComponent
    {
    public:
        PanelTabbedComponent (Debugger& debugger, juce::Component& applicationComponent, RootProvider getRootModel, juce::Point<int> size);

        /** Appends a tab on black that the tabbed component owns. */
        void addPanelTab (const juce::String& name, juce::Component* component);

    private:
        Debugger& debugger;
    };

    class LayoutTabComponent : public juce::Component
    {
    public:
        explicit LayoutTabComponent (Debugger& debugger);
        void resized() override;

        juce::Label pluginLabel { "pluginLabel", "PLUGIN" };
        juce::TextButton reloadButton { "RELOAD" };
        juce::TextButton resizeButton { "RESIZE" };
        juce::TextButton repaintButton { "REPAINT" };

    private:
        Debugger& debugger;
    };

    class BoundsTabComponent : public juce::Component
    {
    public:
        BoundsTabComponent (Debugger& debugger, juce::Component& applicationComponent);
        ~BoundsTabComponent() override;
        void resized() override;
        ComponentInspector& getInspector() noexcept { return *inspector; }

    private:
        Debugger& debugger;
        std::unique_ptr<ComponentInspector> inspector;
    };

    class ModelTabComponent : public juce::Component
    {
    public:
        ModelTabComponent (Debugger& debugger, RootProvider getRootModel);
        ~ModelTabComponent() override;
        void resized() override;
        ModelDebugger& getModelDebugger() noexcept { return *modelDebugger; }

    private:
        Debugger& debugger;
        std::unique_ptr<ModelDebugger> modelDebugger;
    };

    /** Tracks focus only while it is shown. */
    class FocusTabComponent : public juce::Component
    {
    public:
        explicit FocusTabComponent (Debugger& debugger);
        ~FocusTabComponent() override;
        void resized() override;
        void visibilityChanged() override;
        FocusDebugger& getFocusDebugger() noexcept { return *focusDebugger; }

    private:
        void track (bool shouldTrack);

        Debugger& debugger;
        std::unique_ptr<FocusDebugger> focusDebugger;
        bool tracking = false;
    };

    class LocalisationTabComponent : public juce::Component
    {
    public:
        LocalisationTabComponent (Debugger& debugger, RootProvider getRootModel);
        ~LocalisationTabComponent() override;
        void resized() override;
        LocalisationPanel& getLocalisationPanel() noexcept { return *panel; }

    private:
        Debugger& debugger;
        std::unique_ptr<LocalisationPanel> panel;
    };

private:
    std::unique_ptr<DebugPanelDocker> docker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugPanel)
};

/** The debug window the Manager's loadUserInterface made (null when the window settings did
    not ask for one); it lives until the Manager makes another or goes. */
DebugPanel* getManagerDebugPanel (const Manager& manager);
} // namespace velmo::mvc
