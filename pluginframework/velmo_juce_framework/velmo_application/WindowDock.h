#pragma once

#include "velmo_application/RenderEngineSwitcher.h"
#include "velmo_mvc/mvc/configuration/RenderEngineSelector.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace velmo::mvc
{
class Manager;
}

namespace velmo::application
{
/** Hosts the user interface inside the main window: a viewport of the configured design size,
    scaled uniformly to fill the window, with the window's aspect ratio and size range locked,
    the named sizes offered through a size selector, the window state restored and saved through
    the manager, and the rendering-engine switcher. */
class WindowDock
{
public:
    class WindowComponent;
    class WindowConstrainer;

    static constexpr const char* renderEnginesInitializedNotification = "renderEnginesInitializedNotification";

    explicit WindowDock (velmo::mvc::Manager& manager, RenderEngineSwitcher::PeerLookup peerLookup = {});
    ~WindowDock();

    void attachToWindow (juce::Component& host);
    void detachFromWindow (juce::Component& host);

    /** Names the configured size that the host has exactly, or none; never notifies. */
    void updateSelectedSize (juce::Component& host);
    std::pair<int, int> getSizeForScale (float scale) const;
    static void parseWindowState (const juce::String& state, juce::String& x, juce::String& y, juce::String& width,
                                  juce::String& height);
    void initialiseRenderingEngines();

    velmo::layout::SizeSelector& getSizeSelector() noexcept { return *sizeSelector; }
    velmo::layout::RenderEngineSelector& getRenderEngineSelector() noexcept { return *renderEngineSelector; }
    WindowComponent* getWindowComponent() const noexcept { return windowComponent.get(); }
    WindowConstrainer* getConstrainer() const noexcept { return constrainer.get(); }
    RenderEngineSwitcher* getRenderEngineSwitcher() const noexcept { return renderEngineSwitcher.get(); }
    std::pair<juce::String, juce::String> getSavedPosition() const { return { savedX, savedY }; }

    std::function<void (bool resizable, bool useBottomRightCornerResizer)> setResizableFunction;
    std::function<void (juce::ComponentBoundsConstrainer*)> setConstrainerFunction;

private:
    void onSizeSelected (velmo::layout::SizeSelector::Size size);

    velmo::mvc::Manager& manager;
    std::unique_ptr<velmo::layout::SizeSelector> sizeSelector;
    // Each configured scale's window size and factor, by the scale's name.
    struct ScaleSize
    {
        std::pair<int, int> size;
        float factor = 0.0f;
    };
    std::unordered_map<juce::String, ScaleSize> scaleSizes;
    std::unique_ptr<velmo::layout::RenderEngineSelector> renderEngineSelector;
    std::unique_ptr<WindowComponent> windowComponent;
    std::unique_ptr<WindowConstrainer> constrainer;
    juce::String savedX { "0" }, savedY { "0" };
    std::unique_ptr<RenderEngineSwitcher> renderEngineSwitcher;
    RenderEngineSwitcher::PeerLookup peerLookup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowDock)
};
} // namespace velmo::application
