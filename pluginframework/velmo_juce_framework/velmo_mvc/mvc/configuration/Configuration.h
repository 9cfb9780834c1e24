#pragma once

#include "velmo_core/application/ApplicationIdentity.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc/mvc/configuration/WindowSettings.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::mvc
{
/** The framework's read-mostly settings, read once from the embedded "configuration.xml".
    Every top-level element of the document is handed to the callback registered for its name. */
class Configuration : public juce::DeletedAtShutdown
{
public:
    using ElementCallback = std::function<void (const juce::ValueTree&)>;
    /** Loads one embedded XML document by name into a tree; never invalid (an "error" tree instead). */
    using DocumentLoader = std::function<juce::ValueTree (const juce::String& resourceName)>;
    using Scale = std::pair<juce::String, float>;
    using RenderEngine = std::pair<juce::String, juce::String>; // toolkit name, name shown to the user

    /** Reads "configuration.xml" from the embedded resources. */
    Configuration();
    /** Reads the given document; the loader supplies the documents it names (customData). */
    explicit Configuration (juce::ValueTree document, DocumentLoader loader = {});
    ~Configuration() override;

    bool registerInitializationCallback (const juce::Identifier& name, ElementCallback callback);

    const velmo::application::ApplicationIdentity& getIdentity() const noexcept { return identity; }
    const juce::ValueTree& getConfigurationTree() const noexcept { return tree; }

    // Window
    const WindowSettings* getWindowSettings() const noexcept { return windowSettings.get(); }
    bool isAddedToDesktopOnCreation() const;
    bool isUsingContinuousResize() const;
    bool isForcingMacOSNoZoom() const;
    /** Bits of the document window's title-bar buttons: minimise 1, maximise 2, close 4. */
    int getTitleBarButtons() const;
    bool isUsingNativeTitleBar() const;
    bool areTitleBarButtonsOnLeft() const;
    std::pair<int, int> getWindowSize() const;
    float getMinScaleFactor() const;
    float getMaxScaleFactor() const;
    void setShowFocusOutline (bool shouldShow);
    void setAlwaysShowFocusOutline (bool shouldShow);
    /** Takes the eight developer flags (showDebugWindow and the panels') from the given
        settings: the reader never enables them, so only a developer's build or a test does.
        Nothing when the configuration has no window settings. */
    void setDebugPanelFlags (const WindowSettings& flags);

    // Scaling
    std::vector<Scale> getScales() const;
    std::vector<velmo::layout::SizeSelector::Size> getWindowSizes() const;
    /** A design size turned into a window size at the given scale. */
    static std::pair<int, int> scaleSize (int width, int height, float scale);

    // Rendering, mouse, links
    std::vector<RenderEngine> getRenderEngines() const;
    int getDoubleClickTimeout() const;
    bool isMiddleButtonClickAllowed() const;
    juce::String getAboutUrl() const;
    /** The maker's downloads page, the "web" element's "downloadsUrl". */
    juce::String getDownloadsUrl() const;
    juce::String getManualUrl() const;

    // Root attributes
    bool isMultipleInstancesAllowed() const;
    juce::String getRootViewControllerName() const;
    juce::String getStylesName() const;
    juce::String getApplicationModelFilename() const;
    juce::String getApplicationModelName() const;

    juce::String getAboutText (bool withLegalLine, const juce::String& buildLine, const juce::String& legalSuffix) const;

    /** The rendering child read on this platform ("linuxOS", "windows" or "mac"). */
    static juce::Identifier getPlatformRenderingName();

    /** Replaces the process-wide instance with one read from the given document, or from the
        embedded "configuration.xml" when the tree is invalid. */
    static Configuration* resetInstance (juce::ValueTree document = {}, DocumentLoader loader = {});

    // getInstance: null while the configuration is being read and after shutdown.
    JUCE_DECLARE_SINGLETON (Configuration, true)

private:
    void read (juce::ValueTree document);
    void registerInitializationCallbacks();
    void attachCustomData();

    void readWindow (const juce::ValueTree& element);
    void readScaling (const juce::ValueTree& element);
    void readRendering (const juce::ValueTree& element);
    void readMouse (const juce::ValueTree& element);

    std::unordered_map<juce::Identifier, ElementCallback, velmo::vlang::IdentifierHash> initialisationCallbacks;
    velmo::application::ApplicationIdentity identity;
    juce::ValueTree tree;
    std::unique_ptr<WindowSettings> windowSettings;
    std::unique_ptr<std::vector<Scale>> scales;
    std::unique_ptr<std::vector<RenderEngine>> renderEngines;
    std::unique_ptr<MouseSettings> mouseSettings;
    std::unique_ptr<juce::String> aboutUrl;
    std::unique_ptr<juce::String> downloadsUrl;
    std::unique_ptr<juce::String> manualUrl;
    DocumentLoader loadDocument;

    JUCE_LEAK_DETECTOR (Configuration)
};
} // namespace velmo::mvc
