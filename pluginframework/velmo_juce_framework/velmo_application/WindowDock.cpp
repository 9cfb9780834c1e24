/*
 * Builds the scaled user interface inside a host component and keeps size, saved state and
 * rendering engine in step with it. The host is either a resizable window, which is shown and
 * restored here, or a plain component, which stays at the origin while its saved position is only
 * carried along as text. The constructor prepares the selectors and preset sizes; attachToWindow
 * creates the content, limits and engine switcher and restores the state; detachFromWindow saves
 * the state and removes the content. Hosts supply the resizing callbacks before attaching.
 */
#include "velmo_application/WindowDock.h"

#include "velmo_core/utils/TextUtilities.h"

#include "velmo_application/WindowComponent.h"
#include "velmo_application/WindowConstrainer.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::application
{
namespace
{
// The configuration exists from the application's start on; without it (while it is being made,
// or after shutdown) the dock behaves as for a document without settings.
const velmo::mvc::Configuration* configuration()
{
    return velmo::mvc::Configuration::getInstance();
}

std::vector<velmo::mvc::Configuration::Scale> configuredScales()
{
    const auto* config = configuration();
    return config != nullptr ? config->getScales() : std::vector<velmo::mvc::Configuration::Scale>();
}

// A size of 0 by 0 stands for no configuration; the aspect ratio in attachToWindow allows for it.
std::pair<int, int> configuredSize()
{
    const auto* config = configuration();
    return config != nullptr ? config->getWindowSize() : std::pair (0, 0);
}

const char* const noSwitcher = "RenderEngineSwitcher not available.";

// The names from the top-level component down to this one, for the log.
} // namespace

WindowDock::WindowDock (velmo::mvc::Manager& m, RenderEngineSwitcher::PeerLookup lookup)
    : manager (m), peerLookup (std::move (lookup))
{
    sizeSelector = std::make_unique<velmo::layout::SizeSelector> ([this] (auto size) { onSizeSelected (size); });
    scaleSizes.max_load_factor (1.0f);
    // Both functions look the switcher up when called, because it does not exist until
    // attachToWindow. Until then the current engine is an empty name and a change fails with a
    // logged error.
    renderEngineSelector = std::make_unique<velmo::layout::RenderEngineSelector> (
        [this]
        {
            if (renderEngineSwitcher == nullptr)
            {
                VELMO_LOG_ERROR (noSwitcher);
                return juce::String();
            }
            return renderEngineSwitcher->getCurrentEngine();
        },
        [this] (const juce::String& name)
        {
            if (renderEngineSwitcher == nullptr)
            {
                VELMO_LOG_ERROR (noSwitcher);
                return juce::Result::fail (noSwitcher);
            }
            return renderEngineSwitcher->setRenderingEngine (name);
        });

    VELMO_LOG_INFO ("WindowDock constructor called. UI is setting up..."
                    << "\n\n\n");

    // Preset sizes are worked out once here, so onSizeSelected and updateSelectedSize compare and
    // apply the same whole-pixel values.
    for (const auto& [name, scale] : configuredScales())
        scaleSizes.emplace (name, ScaleSize { getSizeForScale (scale), scale });
}

WindowDock::~WindowDock() = default;

std::pair<int, int> WindowDock::getSizeForScale (float scale) const
{
    const auto [width, height] = configuredSize();
    return velmo::mvc::Configuration::scaleSize (width, height, scale);
}

void WindowDock::onSizeSelected (velmo::layout::SizeSelector::Size size)
{
    if (size.name.isEmpty() || windowComponent == nullptr)
        return;
    // Presets resize only a window; in a plain host the selection is ignored.
    if (dynamic_cast<juce::ResizableWindow*> (windowComponent->getParentComponent()) == nullptr)
        return;

    const auto found = scaleSizes.find (size.name);
    if (found == scaleSizes.end())
        return; // the selector only offers configured names

    // Sizing the content is enough: the window was told to fit its content when it was attached,
    // so it follows.
    windowComponent->setBounds (0, 0, found->second.size.first, found->second.size.second);
    if (auto* peer = windowComponent->getPeer())
        peer->handleMovedOrResized();
}

void WindowDock::attachToWindow (juce::Component& host)
{
    const auto* config = configuration();
    // This timeout is static in JUCE and so holds for every component in the process, not just
    // this host.
    if (config != nullptr)
        juce::MouseEvent::setDoubleClickTimeout (config->getDoubleClickTimeout());
    const auto base = configuredSize();

    // The old content must go first. Its destructor unloads the user interface and the new one's
    // constructor loads it, so a plain assignment would load before unloading and leave the new
    // content without one.
    windowComponent.reset();
    windowComponent = std::make_unique<WindowComponent> (manager, *sizeSelector, *renderEngineSelector, base);
    renderEngineSwitcher = std::make_unique<RenderEngineSwitcher> (manager, windowComponent.get(), peerLookup);
    // Set before the content joins the host below, so that the first parent change already gets
    // here, and after the switcher is made, because initialiseRenderingEngines needs it. A later
    // move to another parent runs it again.
    windowComponent->onParentHierarchyChanged = [this]
    {
        manager.reattachKeyMappings();
        initialiseRenderingEngines();
    };

    auto* window = dynamic_cast<juce::ResizableWindow*> (&host);
    // The window does not own the content; the dock deletes it. The second argument makes the
    // window take the content's size and follow it later.
    if (window != nullptr)
        window->setContentNonOwned (windowComponent.get(), true);
    else
        host.addAndMakeVisible (*windowComponent);

    const auto resizable = config != nullptr && config->isUsingContinuousResize();
    if (setResizableFunction)
        setResizableFunction (resizable, window == nullptr);

    // resizable is true only when a configuration exists, which is why config is used below
    // without a further check.
    if (resizable && setConstrainerFunction)
    {
        const auto minSize = getSizeForScale (config->getMinScaleFactor());
        const auto maxSize = getSizeForScale (config->getMaxScaleFactor());
        constrainer = std::make_unique<WindowConstrainer> (&host);
        // The callback keeps a reference to the host, so the host must outlive its use of the
        // constrainer.
        constrainer->onResizeEnd = [this, &host] { updateSelectedSize (host); };
        constrainer->setSizeLimits (minSize.first, minSize.second, maxSize.first, maxSize.second);
        // A design size of 1200 x 800 gives 1.5. A width or height of zero gives 0, which JUCE
        // would take as no fixed ratio, so 1.0 is used instead.
        const auto aspect = base.second != 0 ? (double) base.first / (double) base.second : 0.0;
        constrainer->setFixedAspectRatio (aspect != 0.0 ? aspect : 1.0);
        setConstrainerFunction (constrainer.get());
    }

    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        host.centreWithSize (windowComponent->getWidth(), windowComponent->getHeight());
    else
        host.setSize (windowComponent->getWidth(), windowComponent->getHeight()); // no screen to centre on
    if (window != nullptr)
        window->setVisible (true);

    const auto saved = manager.getSavedWindowState();
    bool restored = false;
    if (saved.first.isNotEmpty())
    {
        // A state text the window cannot use leaves it centred at its design size.
        if (window != nullptr)
        {
            restored = window->restoreWindowStateFromString (saved.first);
        }
        else if (const auto bounds = juce::Rectangle<int>::fromString (saved.first); ! bounds.isEmpty())
        {
            juce::String width, height;
            host.setBounds (bounds);
            // For "100 50 1200 800" the host takes the size 1200 x 800 and moves to the origin,
            // while 100 and 50 are kept as text for detachFromWindow to write back. The parsed
            // width and height are not needed, as the bounds already hold them.
            parseWindowState (saved.first, savedX, savedY, width, height);
            host.setTopLeftPosition (0, 0);
            restored = true;
        }
        if (! restored)
            VELMO_LOG_WARN ("Ignoring saved window state that cannot be restored: " << saved.first);
    }

    if (! restored)
    {
        // The position reached by centring is noted before a plain host moves to the origin, so
        // detachFromWindow has a position to write even when nothing was restored.
        savedX = juce::String (host.getX());
        savedY = juce::String (host.getY());
        if (window == nullptr)
            host.setTopLeftPosition (0, 0);
    }

    updateSelectedSize (host);
}

void WindowDock::detachFromWindow (juce::Component& host)
{
    if (auto* window = dynamic_cast<juce::ResizableWindow*> (&host))
    {
        // The state is read while the content is still in place, since removing it at the end
        // unloads the user interface.
        const auto state = window->getWindowStateAsString();
        manager.saveWindowState ({ state, {} });
        manager.windowStateChanged (state);
    }
    else
    {
        // Writes the four numbers that attachToWindow reads: the remembered position and the
        // current size, as in "100 50 1200 800".
        manager.windowStateChanged (savedX + " " + savedY + " " + juce::String (host.getWidth()) + " "
                                    + juce::String (host.getHeight()));
    }

    // The host holds a plain pointer to the constrainer, which the dock owns, so it must let go
    // before the dock is deleted.
    if (setConstrainerFunction)
        setConstrainerFunction (nullptr);

    windowComponent.reset();
}

void WindowDock::updateSelectedSize (juce::Component& host)
{
    velmo::layout::SizeSelector::Size selected;
    // Only an exact match of width and height counts. After a free resize to a size between two
    // presets, the selector gets an empty size with no name.
    for (const auto& [name, scaleSize] : scaleSizes)
        if (scaleSize.size == std::pair (host.getWidth(), host.getHeight()))
        {
            selected = { name, scaleSize.factor };
            break;
        }
    sizeSelector->setSize (selected, false);
}

void WindowDock::parseWindowState (const juce::String& state, juce::String& x, juce::String& y, juce::String& width,
                                   juce::String& height)
{
    juce::StringArray tokens;
    tokens.addTokens (state, false);
    tokens.removeEmptyStrings();
    tokens.trim();

    // A full-screen state starts with "fs", which moves the numbers along by one: "fs 100 50 1200
    // 800" gives x 100 and height 800. An empty text is fine here, as JUCE returns an empty string
    // for an index out of range.
    const int first = tokens[0].startsWithIgnoreCase ("fs") ? 1 : 0;
    // With fewer than four values after the optional marker the outputs keep what they held;
    // further tokens are ignored.
    if (tokens.size() < first + 4)
        return;
    x = tokens[first];
    y = tokens[first + 1];
    width = tokens[first + 2];
    height = tokens[first + 3];
}

void WindowDock::initialiseRenderingEngines()
{
    if (windowComponent != nullptr)
        velmo::logComponentHierarchy ("WindowDock - initializing rendering engines - Component hierarchy:", windowComponent.get(), true);

    // The switcher gives a value only when this call read the engines, so parent changes that
    // bring no new peer post no notification.
    if (renderEngineSwitcher != nullptr && renderEngineSwitcher->initializeRenderingEngines().has_value())
        manager.postNotification (renderEnginesInitializedNotification);
}
} // namespace velmo::application
