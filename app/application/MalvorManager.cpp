#include "app/application/MalvorManager.h"

#include "app/core/ApplicationEnums.h" // its registration objects fill the enumeration factory before start-up
#include "app/application/ApplicationTypes.h"
#include "app/core/ServiceEnvironment.h"
#include "app/core/SettingsService.h"
#include "app/services/ServiceProvider.h"
#include "app/services/StateProvider.h"
#include "app/ui/debugger/AudioSettingsTabComponent.h"
#include "app/ui/debugger/DirectoryTabComponent.h"
#include "app/usb/HidLogger.h"
#include "app/usb/HotplugThread.h"
#include "app/usb/ProtobufLogger.h"
#include "app/usb/UsbService.h"
#include "velmo_core/logmessage/CrashHandler.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include <google/protobuf/stubs/common.h>

#include <cstdlib>
#include <mutex>

namespace velmo::malvor
{
namespace
{
using velmo::logmessage::Logger;

/** The protocol library is shut down once, when the process exits: after its shutdown no
    message may be parsed or built, and a program started again in the same process (as tests
    do) would still need it. */
void shutDownProtocolLibraryAtExit()
{
    static std::once_flag registered;
    std::call_once (registered, [] { std::atexit ([] { google::protobuf::ShutdownProtobufLibrary(); }); });
}

ApplicationSettings* getApplicationSettings()
{
    auto* provider = ServiceProvider::getInstance();
    auto* settings = provider != nullptr ? provider->getSettingsService() : nullptr;
    return settings != nullptr ? settings->getApplicationSettings() : nullptr;
}

constexpr int applicationLevelMask = velmo::logmessage::WARN | velmo::logmessage::ERROR | velmo::logmessage::FATAL;

Logger::Options loggerOptions (const velmo::application::ApplicationIdentity& identity)
{
    return Logger::Options (identity.maker, identity.product, identity.version)
        .withLevelMask (applicationLevelMask)
        .withMessageReserveSize (0x8000)
        .withConsoleOutput (true)
        .withFileOutput (true)
        .withMaxNumberOfFiles (10)
        .withMaxFileSize (0x7de000);
}
} // namespace

void MalvorManager::logAnotherInstanceRunning()
{
    // The one line of a start that ends at once: INFO is let through for it alone.
    const auto identity = serviceEnvironment::getApplicationIdentity();
    auto* logger = Logger::getInstance();
    if (logger == nullptr)
        return;
    logger->start (loggerOptions (identity).withLevelMask (applicationLevelMask | velmo::logmessage::INFO));
    VELMO_LOG_INFO ("Another copy of " << identity.product << " is already running: this one quits.");
    logger->shutdown();
}

MalvorManager::MalvorManager()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();

    if (auto* logger = Logger::getInstance())
        logger->start (loggerOptions (identity));

    velmo::logmessage::installCrashHandler();

    VELMO_LOG_WARN (identity.product << ": Log started.");

    usb::HidLogger::getInstance();
    usb::ProtobufLogger::getInstance();
    shutDownProtocolLibraryAtExit();

    // Before any model is built, any layout is read and the state provider starts its threads:
    // every type table with its factory.
    registerApplicationTypes();

    // The real bus, unless a test has given the program its simulated one.
    if (! UsbService::hasDefaultHotplugThreadFactory())
        UsbService::setDefaultHotplugThreadFactory ([] (const usb::HotplugSettings& settings)
                                                    { return std::make_unique<usb::HotplugThread> (settings); });

    if (auto* stateProvider = StateProvider::getInstance())
        stateProvider->start (*this);
}

MalvorManager::~MalvorManager()
{
    if (auto* stateProvider = StateProvider::getInstance())
        stateProvider->stop();

    usb::ProtobufLogger::deleteInstance();
    usb::HidLogger::deleteInstance();

    if (auto* logger = Logger::getInstanceWithoutCreating())
        logger->shutdown();

    // The parsed view files outlive the program in the process-wide cache: a program started
    // later in the same process (as tests do) reads them afresh.
    if (auto* views = velmo::mvc::vml::VMLCache::getInstance())
        views->clear();
}

void MalvorManager::applicationSuspended()
{
    Manager::applicationSuspended();
    if (auto* logger = Logger::getInstanceWithoutCreating())
        logger->suspend();
}

void MalvorManager::applicationResumed()
{
    if (auto* logger = Logger::getInstanceWithoutCreating())
        logger->resume();
    Manager::applicationResumed();
}

bool MalvorManager::canQuit()
{
    auto* stateProvider = StateProvider::getInstance();
    if (stateProvider == nullptr || ! stateProvider->isStarted())
        return true; // nothing left that could refuse
    return stateProvider->getApplicationStateController().requestQuit();
}

MalvorManager::WindowState MalvorManager::getSavedWindowState()
{
    auto* settings = getApplicationSettings();
    auto* file = settings != nullptr ? settings->getUserSettingsFile() : nullptr;
    if (file == nullptr)
        return {};
    settings->loadAllUserSettings();
    return { file->getValue (windowStateKey), {} };
}

void MalvorManager::saveWindowState (const WindowState& state)
{
    auto* settings = getApplicationSettings();
    auto* file = settings != nullptr ? settings->getUserSettingsFile() : nullptr;
    if (file == nullptr)
        return;
    file->setValue (windowStateKey, state.first);
    settings->saveAllUserSettings();
}

void MalvorManager::willLoadUserInterface()
{
    // Around a reload the views see the same notifications as around a suspension, but the
    // logger keeps running.
    if (isReloadingUserInterface())
        Manager::applicationResumed();
}

void MalvorManager::didUnloadUserInterface()
{
    if (isReloadingUserInterface())
        Manager::applicationSuspended();
}

MalvorManager::DebugPanelTabs MalvorManager::getDebugPanelTabs()
{
    DebugPanelTabs tabs;
    tabs.emplace ("Audio settings", std::make_unique<debugger::AudioSettingsTabComponent>());
    tabs.emplace ("Directory", std::make_unique<debugger::DirectoryTabComponent>());
    return tabs;
}
} // namespace velmo::malvor
