#pragma once

#include "velmo_application/TerminationSignal.h"
#include "velmo_application/Window.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::application
{
/** The application object the platform runner drives. It owns the manager and the main window;
    the window always goes before the manager. */
template <typename ManagerType>
class Application : public juce::JUCEApplication
{
public:
    Application() = default;

    ~Application() override
    {
        window.reset();
        manager.reset();
    }

    const juce::String getApplicationName() override { return getIdentity().product; }
    const juce::String getApplicationVersion() override { return getIdentity().version; }

    bool moreThanOneInstanceAllowed() override
    {
        const auto* config = velmo::mvc::Configuration::getInstance();
        return config != nullptr && config->isMultipleInstancesAllowed();
    }

    void initialise (const juce::String&) override
    {
        // A termination request (log-out, shutdown, kill) quits as the close button does.
        terminationSignal = std::make_unique<TerminationSignal> ([this] { systemRequestedQuit(); });

        window.reset(); // a window never outlives the manager it was made with
        manager = std::make_unique<ManagerType>();

        const auto* config = velmo::mvc::Configuration::getInstance();
        const bool addToDesktop = config != nullptr && config->isAddedToDesktopOnCreation();
        const auto title = getIdentity().product;

        window = std::make_unique<Window> (title, *manager, addToDesktop);
        window->applyTitleBarSettings (config != nullptr ? config->getTitleBarButtons() : 0,
                                       config == nullptr || config->areTitleBarButtonsOnLeft(),
                                       config == nullptr || config->isUsingNativeTitleBar());

        if (! addToDesktop)
        {
            window->addToDesktop();
            manager->windowAddedToDesktop();
        }
    }

    void shutdown() override
    {
        // Without a manager, initialise never ran: the runner found another copy holding
        // the single-instance lock, and this start ends here.
        if (manager == nullptr && window == nullptr && terminationSignal == nullptr)
            ManagerType::logAnotherInstanceRunning();

        terminationSignal.reset(); // a second termination request during shutdown ends the process
        window.reset();
        manager.reset();
    }

    void anotherInstanceStarted (const juce::String&) override {}

    void systemRequestedQuit() override
    {
        if (manager != nullptr && manager->canQuit())
            quit();
    }

    void suspended() override
    {
        if (manager != nullptr)
            manager->applicationSuspended();
    }

    void resumed() override
    {
        if (manager != nullptr)
            manager->applicationResumed();
    }

    void memoryWarningReceived() override {}
    bool backButtonPressed() override { return false; }

    ManagerType* getManager() const noexcept { return manager.get(); }
    Window* getWindow() const noexcept { return window.get(); }

private:
    static ApplicationIdentity getIdentity()
    {
        if (const auto* config = velmo::mvc::Configuration::getInstance())
            return config->getIdentity();
        return getApplicationIdentity();
    }

    std::unique_ptr<TerminationSignal> terminationSignal;
    std::unique_ptr<ManagerType> manager;
    std::unique_ptr<Window> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Application)
};
} // namespace velmo::application
