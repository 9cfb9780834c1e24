/*
 * Turns a configuration document into settings objects that the rest of the program asks for
 * through getters. The constructor makes the application's resources available, picks the given
 * document or loads the embedded one, and hands it to read(). That method sends each top-level
 * element to the callback registered under its type, and the read functions build a fresh settings
 * object or list from it. Settings whose element is absent stay unset, so the getters check for
 * that and answer with a default. Values on the root element are read from the kept tree on
 * demand.
 */
#include "velmo_mvc/mvc/configuration/Configuration.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/configuration/RenderEngineSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace velmo::mvc
{
namespace
{
const juce::Identifier resourcesId ("resources"), windowId ("window"), scalingId ("scaling"), scaleId ("scale"),
    renderingId ("rendering"), renderEngineId ("renderEngine"), mouseId ("mouse"), webId ("web"), manualId ("manual"),
    applicationModelId ("applicationModel"), customDataId ("customData");

// Declared ahead of its definition at the end because the constructor uses it as the default
// loader.
juce::ValueTree loadEmbeddedDocument (const juce::String& name);

// Only a missing attribute gives the fallback. A present one is converted by juce::var, so the
// text "1.5" becomes 1.5f, while text that is no number becomes 0 and not the fallback.
template <typename T>
T readValue (const juce::ValueTree& element, const char* attribute, T fallback)
{
    const auto value = element.getProperty (attribute);
    return value.isVoid() ? fallback : static_cast<T> (value);
}

// An attribute that is present but empty gives the empty text, not the fallback.
juce::String readText (const juce::ValueTree& element, const char* attribute, const juce::String& fallback = {})
{
    return element.hasProperty (attribute) ? element.getProperty (attribute).toString() : fallback;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (Configuration)

Configuration::Configuration() : Configuration (juce::ValueTree(), {})
{
}

namespace
{
void registerApplicationResources()
{
    // Either part may be absent, and then nothing is registered.
    if (auto lookup = velmo::application::getResourceLookupFunction())
        if (auto* resources = velmo::data::Resources::getInstance())
            resources->addNamedResourceFunction (lookup);
}
} // namespace

Configuration::Configuration (juce::ValueTree document, DocumentLoader loader)
    : identity (velmo::application::getApplicationIdentity()),
      loadDocument (loader ? std::move (loader) : DocumentLoader (loadEmbeddedDocument))
{
    initialisationCallbacks.max_load_factor (1.0f);
    // Has to come before the document is loaded, since the default loader looks it up through
    // these resources.
    registerApplicationResources();
    read (document.isValid() ? document : loadDocument ("configuration.xml"));
}

Configuration::~Configuration()
{
    // Without this, getInstance() could go on handing out the destroyed object.
    clearSingletonInstance();
}

// Replaces the singleton with one built from the given document and loader. The old instance is
// deleted first, because deleteInstance() after the store would destroy the new one. Pointers to
// the old instance held elsewhere become invalid.
Configuration* Configuration::resetInstance (juce::ValueTree document, DocumentLoader loader)
{
    deleteInstance();
    auto* configuration = new Configuration (std::move (document), std::move (loader));
    singletonHolder.instance.store (configuration);
    return configuration;
}

void Configuration::read (juce::ValueTree document)
{
    // A ValueTree is a handle to shared data, so changes made to the tree here also show in the
    // caller's document.
    tree = std::move (document);
    if (! tree.isValid())
    {
        VELMO_LOG_ERROR ("Invalid configuration data");
        return;
    }

    // The callbacks must be in place before the walk, as an element with no callback is passed
    // over silently. If an element type occurs twice, the later one replaces the settings of the
    // earlier.
    registerInitializationCallbacks();
    for (const auto& child : tree)
        if (auto found = initialisationCallbacks.find (child.getType()); found != initialisationCallbacks.end())
            found->second (child);

    // Done after the walk, so the tree is not changed while it is iterated and the added child is
    // not sent to a callback.
    attachCustomData();
}

// Replaces the customData attribute, which names a document, by a child element of the same name
// holding that document's content. With customData="extra.xml", the properties and children of the
// root of extra.xml end up under a customData child, while the type of that root is dropped.
void Configuration::attachCustomData()
{
    if (! tree.hasProperty (customDataId))
        return;

    const auto name = tree.getProperty (customDataId).toString();
    tree.removeProperty (customDataId, nullptr);
    const auto loaded = loadDocument (name);

    juce::ValueTree customData (customDataId);
    customData.copyPropertiesAndChildrenFrom (loaded, nullptr);
    tree.appendChild (customData, nullptr);
}

// The first registration of a name wins; a second is logged, refused and answered with false.
bool Configuration::registerInitializationCallback (const juce::Identifier& name, ElementCallback callback)
{
    if (initialisationCallbacks.count (name) > 0)
    {
        VELMO_LOG_ERROR ("registerInitializationCallback(" << name.toString() << ", ...) callback already registered");
        return false;
    }
    initialisationCallbacks.emplace (name, std::move (callback));
    return true;
}

void Configuration::registerInitializationCallbacks()
{
    // The empty callback has no effect on reading but occupies the name, so a later registration
    // for it is refused.
    registerInitializationCallback (resourcesId, [] (const juce::ValueTree&) {});
    registerInitializationCallback (windowId, [this] (const juce::ValueTree& e) { readWindow (e); });
    registerInitializationCallback (scalingId, [this] (const juce::ValueTree& e) { readScaling (e); });
    registerInitializationCallback (renderingId, [this] (const juce::ValueTree& e) { readRendering (e); });
    registerInitializationCallback (mouseId, [this] (const juce::ValueTree& e) { readMouse (e); });
    registerInitializationCallback (webId, [this] (const juce::ValueTree& e)
                                    {
                                        // A missing attribute is stored as empty text, which is
                                        // also what the getter returns without the element.
                                        aboutUrl = std::make_unique<juce::String> (readText (e, "aboutUrl"));
                                        downloadsUrl = std::make_unique<juce::String> (readText (e, "downloadsUrl"));
                                    });
    registerInitializationCallback (manualId, [this] (const juce::ValueTree& e)
                                    { manualUrl = std::make_unique<juce::String> (readText (e, "url")); });
}

// Each attribute falls back to the value a new WindowSettings starts with, so the defaults live in
// that type alone. The debug panel flags are not read here; they come from setDebugPanelFlags().
void Configuration::readWindow (const juce::ValueTree& e)
{
    auto s = std::make_unique<WindowSettings>();
    s->addToDesktopOnCreation = readValue (e, "addToDesktopOnCreation", s->addToDesktopOnCreation);
    s->useContinuousResize = readValue (e, "useContinuousResize", s->useContinuousResize);
    s->hasMinimiseButton = readValue (e, "hasMinimiseButton", s->hasMinimiseButton);
    s->hasMaximiseButton = readValue (e, "hasMaximiseButton", s->hasMaximiseButton);
    s->hasCloseButton = readValue (e, "hasCloseButton", s->hasCloseButton);
    s->forceMacOSNoZoom = readValue (e, "forceMacOSNoZoom", s->forceMacOSNoZoom);
    s->hasTitleBarButtonsOnLeft = readValue (e, "hasTitleBarButtonsOnLeft", s->hasTitleBarButtonsOnLeft);
    s->usesNativeTitleBar = readValue (e, "usesNativeTitleBar", s->usesNativeTitleBar);
    s->width = readValue (e, "width", s->width);
    s->height = readValue (e, "height", s->height);
    s->minScaleFactor = readValue (e, "minScaleFactor", s->minScaleFactor);
    s->maxScaleFactor = readValue (e, "maxScaleFactor", s->maxScaleFactor);
    s->smallScaleFactor = readValue (e, "smallScaleFactor", s->smallScaleFactor);
    s->mediumScaleFactor = readValue (e, "mediumScaleFactor", s->mediumScaleFactor);
    s->largeScaleFactor = readValue (e, "largeScaleFactor", s->largeScaleFactor);
    s->showFocusOutline = readValue (e, "showFocusOutline", s->showFocusOutline);
    s->alwaysShowFocusOutline = readValue (e, "alwaysShowFocusOutline", s->alwaysShowFocusOutline);
    s->debugPanelWidth = readValue (e, "debugPanelWidth", s->debugPanelWidth);
    s->debugPanelHeight = readValue (e, "debugPanelHeight", s->debugPanelHeight);
    s->tipDelayMs = readValue (e, "tipDelayMs", s->tipDelayMs);
    // Swaps in the whole object, so focus outline or debug flags set earlier through the setters
    // are lost if the element is read again.
    windowSettings = std::move (s);
}

// Keeps the scales in document order. One without a name is left out, and one without a factor
// gets 1.0.
void Configuration::readScaling (const juce::ValueTree& e)
{
    auto list = std::make_unique<std::vector<Scale>>();
    for (const auto& child : e)
    {
        if (! child.hasType (scaleId))
            continue;
        auto name = readText (child, "scaleName");
        if (name.isNotEmpty())
            list->emplace_back (std::move (name), readValue (child, "factor", 1.0f));
    }
    scales = std::move (list);
}

void Configuration::readRendering (const juce::ValueTree& e)
{
    auto list = std::make_unique<std::vector<RenderEngine>>();
    // Only the child for the running platform is looked at; when it is missing the loop has
    // nothing to visit and the list stays empty.
    for (const auto& engine : e.getChildWithName (getPlatformRenderingName()))
    {
        if (! engine.hasType (renderEngineId))
            continue;
        const auto juceName = readText (engine, "juceName");
        // An unknown engine is logged and skipped without stopping the rest from being read.
        if (velmo::layout::RenderEngineSelector::isKnownEngine (juceName))
            list->emplace_back (juceName, readText (engine, "friendlyName"));
        else
            VELMO_LOG_ERROR ("Invalid render engine JUCE name in configuration file: "
                             << juceName << ". Excluding Engine from list.");
    }
    renderEngines = std::move (list);
}

void Configuration::readMouse (const juce::ValueTree& e)
{
    auto s = std::make_unique<MouseSettings>();
    // The fallback is JUCE's own timeout, the same value getDoubleClickTimeout() gives when there
    // is no mouse element.
    s->doubleClickTimeout = readValue (e, "doubleClickTimeout", juce::MouseEvent::getDoubleClickTimeout());
    s->middleButtonClickAllowed = readValue (e, "middleButtonClickAllowed", true);
    mouseSettings = std::move (s);
}

// The names must match the child elements of the rendering element. Platforms other than macOS and
// Windows share the last one.
juce::Identifier Configuration::getPlatformRenderingName()
{
#if JUCE_MAC
    return "mac";
#elif JUCE_WINDOWS
    return "windows";
#else
    return "linuxOS";
#endif
}

// Without a window element these three answer false, unlike the title bar queries further down,
// which answer true.
bool Configuration::isAddedToDesktopOnCreation() const { return windowSettings && windowSettings->addToDesktopOnCreation; }
bool Configuration::isUsingContinuousResize() const { return windowSettings && windowSettings->useContinuousResize; }
bool Configuration::isForcingMacOSNoZoom() const { return windowSettings && windowSettings->forceMacOSNoZoom; }

// Combines the chosen buttons as bit flags: minimise (1) and close (4) together give 5. Without a
// window element the result is 0, meaning no buttons.
int Configuration::getTitleBarButtons() const
{
    if (! windowSettings)
        return 0;
    return (windowSettings->hasMinimiseButton ? juce::DocumentWindow::minimiseButton : 0)
           | (windowSettings->hasMaximiseButton ? juce::DocumentWindow::maximiseButton : 0)
           | (windowSettings->hasCloseButton ? juce::DocumentWindow::closeButton : 0);
}

// Both default to true when there is no window element.
bool Configuration::isUsingNativeTitleBar() const { return ! windowSettings || windowSettings->usesNativeTitleBar; }
bool Configuration::areTitleBarButtonsOnLeft() const { return ! windowSettings || windowSettings->hasTitleBarButtonsOnLeft; }

// A size of 0 by 0 tells the caller that no window element was read.
std::pair<int, int> Configuration::getWindowSize() const
{
    return windowSettings ? std::pair (windowSettings->width, windowSettings->height) : std::pair (0, 0);
}

float Configuration::getMinScaleFactor() const { return windowSettings ? windowSettings->minScaleFactor : 1.0f; }
float Configuration::getMaxScaleFactor() const { return windowSettings ? windowSettings->maxScaleFactor : 1.0f; }

// Has no effect when no window element was read, because there is no settings object to hold the
// flag.
void Configuration::setShowFocusOutline (bool shouldShow)
{
    if (windowSettings)
        windowSettings->showFocusOutline = shouldShow;
}

void Configuration::setAlwaysShowFocusOutline (bool shouldShow)
{
    if (windowSettings)
        windowSettings->alwaysShowFocusOutline = shouldShow;
}

// Copies the show flags alone; sizes and other values in the argument are ignored.
void Configuration::setDebugPanelFlags (const WindowSettings& flags)
{
    if (! windowSettings)
        return;
    windowSettings->showDebugWindow = flags.showDebugWindow;
    windowSettings->showDebugLayoutPanel = flags.showDebugLayoutPanel;
    windowSettings->showDebugBoundsPanel = flags.showDebugBoundsPanel;
    windowSettings->showDebugModelPanel = flags.showDebugModelPanel;
    windowSettings->showDebugMidiPanel = flags.showDebugMidiPanel;
    windowSettings->showDebugFocusPanel = flags.showDebugFocusPanel;
    windowSettings->showDebugLocalisationPanel = flags.showDebugLocalisationPanel;
    windowSettings->showDebugMelatoninInspectorPanel = flags.showDebugMelatoninInspectorPanel;
}

std::vector<Configuration::Scale> Configuration::getScales() const
{
    return scales ? *scales : std::vector<Scale>();
}

// Passes each scale on as a name and factor pair in the same order, so the list is empty when
// there are no scales.
std::vector<velmo::layout::SizeSelector::Size> Configuration::getWindowSizes() const
{
    std::vector<velmo::layout::SizeSelector::Size> sizes;
    for (const auto& [name, factor] : getScales())
        sizes.push_back ({ name, factor });
    return sizes;
}

std::pair<int, int> Configuration::scaleSize (int width, int height, float scale)
{
    if (scale == 1.0f)
        return { width, height };

    // Single precision and round-half-to-even, so every size agrees with the window's.
    const float scaledWidth = (float) width * scale;
    float aspect = height != 0 ? (float) width / (float) height : 0.0f;
    // Avoids a division by zero when either side is 0; 800 by 0 at 2.0 then comes out as 1600 by
    // 1600.
    if (aspect == 0.0f)
        aspect = 1.0f;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return { (int) std::nearbyint (scaledWidth), (int) std::nearbyint (scaledWidth / aspect) };
}

std::vector<Configuration::RenderEngine> Configuration::getRenderEngines() const
{
    return renderEngines ? *renderEngines : std::vector<RenderEngine>();
}

int Configuration::getDoubleClickTimeout() const
{
    return mouseSettings ? mouseSettings->doubleClickTimeout : juce::MouseEvent::getDoubleClickTimeout();
}

bool Configuration::isMiddleButtonClickAllowed() const { return ! mouseSettings || mouseSettings->middleButtonClickAllowed; }
juce::String Configuration::getAboutUrl() const { return aboutUrl ? *aboutUrl : juce::String(); }
juce::String Configuration::getDownloadsUrl() const { return downloadsUrl ? *downloadsUrl : juce::String(); }
juce::String Configuration::getManualUrl() const { return manualUrl ? *manualUrl : juce::String(); }

bool Configuration::isMultipleInstancesAllowed() const
{
    return tree.isValid() && readValue (tree, "multipleInstancesAllowed", false);
}

// An invalid tree has no properties, so the default file name also applies when the configuration
// could not be read.
juce::String Configuration::getRootViewControllerName() const
{
    return readText (tree, "rootViewController", "applicationViewController.xml");
}

juce::String Configuration::getStylesName() const { return readText (tree, "styles", "styles.xml"); }

juce::String Configuration::getApplicationModelFilename() const
{
    // If the element is missing, the look-up yields an invalid tree and the default is used; the
    // name getter below works the same way.
    return readText (tree.getChildWithName (applicationModelId), "filename", "applicationModel.xml");
}

juce::String Configuration::getApplicationModelName() const
{
    return readText (tree.getChildWithName (applicationModelId), "name", "appModel");
}

juce::String Configuration::getAboutText (bool withLegalLine, const juce::String& buildLine,
                                          const juce::String& legalSuffix) const
{
    auto text = identity.product + " " + identity.version + "\n";
    if (buildLine.isNotEmpty())
        text << " " << buildLine;
    if (withLegalLine)
    {
        text << "\n" << "Copyright (c) " << identity.maker << ". All rights reserved.";
        if (legalSuffix.isNotEmpty())
            text << legalSuffix;
    }
    return text;
}

namespace
{
juce::ValueTree loadEmbeddedDocument (const juce::String& name)
{
    if (auto* resources = velmo::data::Resources::getInstance())
        return resources->loadValueTree (name, {});
    // Being a valid tree, it passes the validity check in read(), but it has no children or
    // properties, so the defaults apply.
    return juce::ValueTree ("error");
}
} // namespace
} // namespace velmo::mvc
