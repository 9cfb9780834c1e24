/*
 * Main window that hands its content, sizing and saved state to the dock and keeps the native
 * window behaviour itself. The constructor gives the dock two callbacks and then attaches it,
 * which builds the user interface; the destructor detaches it before deleting it. Closing goes
 * through the application's quit request, and Tab brings keyboard focus into the content when
 * nothing has it.
 */
#include "velmo_application/Window.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::application
{
Window::Window (const juce::String& title, velmo::mvc::Manager& m, bool addToDesktop)
    : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::allButtons, addToDesktop),
      manager (m),
      dock (std::make_unique<WindowDock> (m))
{
    // Both callbacks must be set before attachToWindow, which calls them while it sets up
    // resizing.
    dock->setResizableFunction = [this] (bool resizable, bool useCorner) { setResizable (resizable, useCorner); };
    dock->setConstrainerFunction = [this] (juce::ComponentBoundsConstrainer* c) { setConstrainer (c); };
    setWantsKeyboardFocus (false);

    // Read before the native window exists; on a peer already made it holds from the next one on.
    if (const auto* config = velmo::mvc::Configuration::getInstance())
        forceNoZoom = config->isForcingMacOSNoZoom();

    dock->attachToWindow (*this);
}

Window::~Window()
{
    setLookAndFeel (nullptr);
    // Detaching saves the window state and takes the dock's constrainer off this window, so it has
    // to come before the dock that owns the constrainer is deleted.
    dock->detachFromWindow (*this);
    dock.reset();
}

void Window::applyTitleBarSettings (int buttons, bool buttonsOnLeft, bool nativeTitleBar)
{
    titleBarButtons = buttons;
    titleBarButtonsOnLeft = buttonsOnLeft;
    // The buttons go first: changing the native title bar recreates the desktop window, whose
    // style flags depend on them.
    setTitleBarButtonsRequired (buttons, buttonsOnLeft);
    setUsingNativeTitleBar (nativeTitleBar);
}

int Window::getDesktopWindowStyleFlags() const
{
    auto flags = juce::DocumentWindow::getDesktopWindowStyleFlags();
    // No zoom: no maximise button, so the window takes no part in full screen or tiling.
    if (forceNoZoom)
        flags &= ~juce::ComponentPeer::windowHasMaximiseButton;
    return flags;
}

void Window::closeButtonPressed()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

void Window::broughtToFront()
{
    manager.refreshUserInterface (false);
}

bool Window::anyShowingComponentOwnsNativeFocus()
{
    // Depth-first search that skips a hidden component with its whole subtree. The property only
    // has to exist; its value is not read.
    std::function<bool (juce::Component&)> owns = [&owns] (juce::Component& c)
    {
        if (! c.isShowing())
            return false;
        if (c.getProperties().contains ("ownsNativeFocus"))
            return true;
        for (auto* child : c.getChildren())
            if (owns (*child))
                return true;
        return false;
    };

    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && owns (*c))
            return true;
    return false;
}

bool Window::keyPressed (const juce::KeyPress& key)
{
    // Tab is left alone while a JUCE component has the focus or a showing component is marked as
    // owning native focus, so this does not take the key from a native text field.
    if (key.getKeyCode() != juce::KeyPress::tabKey || juce::Component::getCurrentlyFocusedComponent() != nullptr
        || anyShowingComponentOwnsNativeFocus())
        return false;

    if (auto* content = getContentComponent())
        if (auto traverser = content->createKeyboardFocusTraverser())
            if (auto* first = traverser->getDefaultComponent (content))
            {
                // The default component takes the focus first to give the move a starting point;
                // Tab then goes one step forward and Shift+Tab one step back.
                first->grabKeyboardFocus();
                first->moveKeyboardFocusToSibling (! key.getModifiers().isShiftDown());
            }
    return true;
}
} // namespace velmo::application
