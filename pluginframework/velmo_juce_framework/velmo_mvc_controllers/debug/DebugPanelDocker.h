#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace velmo::mvc
{
/** Glues the debug panel to the right-hand edge of the main window. Collapsed (the start), the
    panel lies behind the main window with only its tab strip showing; a double click on the
    strip expands it to stand right of the main window, dockedWidth wide (its right edge
    resizes it, 200 pixels at least); a double click on its tab bar or title bar collapses it
    again. The pin button floats it as an ordinary window, and docks it back.

    On Linux the panel follows the main window by its bounds and, collapsed, by staying right
    behind it: the native child-window relation and the shared minimised state have no
    equivalent here. */
class DebugPanelDocker : private juce::ComponentListener, private juce::MouseListener, private juce::AsyncUpdater
{
public:
    DebugPanelDocker (juce::DocumentWindow& window, juce::TabbedComponent& tabs, juce::Component& applicationComponent);
    ~DebugPanelDocker() override;

    static constexpr int minimumWidth = 200;

    bool isDocked() const noexcept { return docked; }
    bool isExpanded() const noexcept { return expanded; }
    int getDockedWidth() const noexcept { return dockedWidth; }
    juce::Component* getDockTarget() const { return dockTarget.get(); }
    juce::Button& getPinButton() noexcept { return *pinButton; }
    juce::ResizableEdgeComponent& getEdgeResizer() noexcept { return *edgeResizer; }
    /** What the edge resizer drags through: 200 pixels wide at least. */
    juce::ComponentBoundsConstrainer& getConstrainer() noexcept { return constrainer; }

    /** Where the docked panel goes on the screen, none without a dock target. */
    std::optional<juce::Rectangle<int>> computeDockedBounds() const;
    void setDocked (bool shouldDock);
    /** A double click at a screen position: expands a collapsed panel, collapses an expanded
        one clicked on its tab bar or title bar. */
    void toggleExpanded (juce::Point<int> screenPosition, const juce::Component* clicked);

    class PinButton : public juce::Button
    {
    public:
        PinButton();
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    class PanelTooltipWindow : public juce::TooltipWindow
    {
    public:
        explicit PanelTooltipWindow (juce::Component& panelWindow);
        juce::String getTipFor (juce::Component& component) override;

    private:
        juce::Component* panelWindow;
    };

private:
    void refreshDockTarget();
    void stopListeningToDockTarget();
    void layoutTabBar();
    void updatePosition();
    void attachToApplicationWindow();

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentBroughtToFront (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void handleAsyncUpdate() override;

    juce::DocumentWindow& window;
    juce::TabbedComponent& tabs;
    juce::WeakReference<juce::Component> applicationComponent;
    juce::WeakReference<juce::Component> dockTarget;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<PinButton> pinButton;
    std::unique_ptr<juce::ResizableEdgeComponent> edgeResizer;
    std::unique_ptr<PanelTooltipWindow> tooltipWindow;
    int dockedWidth = minimumWidth;
    bool docked = true;
    bool expanded = false;
    bool settingBounds = false;
    bool attaching = false;
    bool shownOnce = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugPanelDocker)
};
} // namespace velmo::mvc
