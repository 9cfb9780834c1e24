/*
 * Runs one unit, found by its path, from detection to teardown. A timer posts to the message
 * thread, where each tick copies the device status into the unit's model and then passes received
 * messages to their receivers. Connecting fills the application's main model and makes the
 * receivers and the main state controller; teardown undoes this, and deviceModelActive tells which
 * of the two holds. While a builder thread makes the model repository, dispatch is suspended, and
 * installing the result resumes it. The first Updater message after that completes the boot.
 */
#include "app/state/DeviceStateController.h"

#include "app/audio/AudioService.h"
#include "app/cloud/CloudService.h"
#include "app/core/NotificationService.h"
#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ModelService.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DeviceModelDefinition.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/PresetState.h"
#include "app/usb/DeviceState.h"
#include "app/usb/PluggedDevice.h"
#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <map>
#include <mutex>

namespace velmo::malvor::common
{
namespace
{
    namespace StateId = usb::DeviceStateId;

    std::mutex receiverClassesLock;
    // Built on first use, so a class can be registered even during static initialisation. Callers
    // hold receiverClassesLock for as long as they use the reference.
    std::map<int, DeviceStateController::ReceiverMaker>& receiverClasses()
    {
        static std::map<int, DeviceStateController::ReceiverMaker> classes;
        return classes;
    }

    ModelService* modelService() { return ModelService::getCurrent(); }
    UsbService* usbService() { return UsbService::getCurrent(); }
    CloudService* cloudService() { return CloudService::getCurrent(); }
    AudioService* audioService() { return AudioService::getCurrent(); }

    void post (const char* name)
    {
        // Without a notification service the call is dropped; posting does not create one.
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (velmo::mvc::Notification().setName (name));
    }

    bool isTrue (const mvc::ModelNode* node, const char* property)
    {
        // Only a real bool counts: a missing property, or a 1 stored as an integer, reads as
        // false.
        return node != nullptr && node->get (property).isBool() && (bool) node->get (property);
    }

    /** Clears every link a program node keeps into the model repository, in the whole subtree. */
    void unlinkFromRepository (mvc::ModelNode& node)
    {
        if (auto* program = dynamic_cast<program::Program*> (&node))
            program->repository = nullptr;
        else if (auto* chain = dynamic_cast<program::Chain*> (&node))
            chain->repository = nullptr;
        else if (auto* model = dynamic_cast<program::Model*> (&node))
        {
            model->repository = nullptr;
            model->repositoryModel = nullptr;
        }
        else if (auto* value = dynamic_cast<program::ParameterValue*> (&node))
            value->repositoryParameter = nullptr;
        else if (auto* parameter = dynamic_cast<program::Parameter*> (&node))
            parameter->repositoryParameter = nullptr;

        for (auto& [name, subModel] : node.subModels)
            if (subModel != nullptr)
                unlinkFromRepository (*subModel);
        // A collection's items are walked as well as the named sub-models, so nodes nested in
        // lists lose their links too.
        if (auto* collection = dynamic_cast<mvc::CollectionModelNode*> (&node))
            for (const auto& item : collection->getItems())
                if (item != nullptr)
                    unlinkFromRepository (*item);
    }

    /** Puts a repository node in the main model's place for it; the old one goes when its last
        holder lets go. The program's links into the old one go first, so none outlives it;
        the program then reads the new one. */
    void replaceRepository (mvc::ModelNode& main, program::Program* program, std::shared_ptr<modelRepo::Repository> repository)
    {
        // Without a replacement nothing changes, and the main model keeps the node and links it
        // has.
        if (repository == nullptr)
            return;
        if (program != nullptr)
            unlinkFromRepository (*program);
        const juce::Identifier id ("modelRepoRepository");
        // Another holder may keep the old node alive after this call, so its link to the parent is
        // cleared before the map lets go of it.
        if (auto old = main.subModels.find (id); old != main.subModels.end() && old->second != nullptr)
            old->second->setParent (nullptr);
        repository->setName (id.toString());
        main.subModels[id] = repository;
        repository->setParent (&main);
        if (program != nullptr)
            program->setRepository (repository.get());
    }

    std::shared_ptr<modelRepo::Repository> makeEmptyRepository()
    {
        if (auto* factory = mvc::ModelFactory::getInstance())
            return std::dynamic_pointer_cast<modelRepo::Repository> (factory->createModel (juce::String ("modelRepoRepository.xml")));
        return nullptr;
    }
} // namespace

//==============================================================================
void DeviceStateController::registerReceiverClass (int messageType, ReceiverMaker maker)
{
    // A second class for the same type replaces the first. Receivers are made when a unit
    // connects, so those already made are not affected.
    const std::scoped_lock lock (receiverClassesLock);
    receiverClasses()[messageType] = std::move (maker);
}

void DeviceStateController::unregisterReceiverClass (int messageType)
{
    const std::scoped_lock lock (receiverClassesLock);
    receiverClasses().erase (messageType);
}

//==============================================================================
DeviceStateController::DeviceStateController (const juce::String& path) : devicePath (path)
{
    // Must come before the setup, which looks the device up by this path.
    if (auto* usb = usbService())
        usb->addPluggedDevice (devicePath);

    setUp = setupDeviceModel();
}

std::shared_ptr<DeviceStateController> DeviceStateController::create (const juce::String& path)
{
    auto made = std::make_shared<DeviceStateController> (path);
    // The timer waits until make_shared has returned, because its callback uses weak_from_this,
    // which is empty while the constructor runs. A controller whose setup failed is still
    // returned, but without a running poll.
    if (made->setUp)
        made->startTimer (pollIntervalMs);
    return made;
}

DeviceStateController::~DeviceStateController()
{
    // No new ticks come after this, and those already posted find an expired weak reference and do
    // nothing.
    stopTimer();
    teardown();
    // The refresher reads the environment's tokens: it stops before the environment goes.
    tokenRefresher.reset();
    if (vanished)
        return; // the path may belong to a later controller by now
    if (auto* cloud = cloudService())
        cloud->removeEnvironment (devicePath);
    if (auto* usb = usbService())
        usb->unregisterPluggedDevice (devicePath);
}

void DeviceStateController::unitDidVanish()
{
    if (vanished)
        return;
    stopTimer();
    // One last read, so that a final state or failure still reaches the unit's model while the
    // device is registered.
    refreshFromDeviceStatus();
    // The main state controller was made with a reference to the plugged device, so it has to go
    // before the device is unregistered.
    teardown();
    if (auto* cloud = cloudService())
        cloud->removeEnvironment (devicePath);
    if (auto* usb = usbService())
        usb->unregisterPluggedDevice (devicePath);
    // Set last, because getPluggedDevice answers null from here on and the final refresh still
    // needs the device.
    vanished = true;
}

bool DeviceStateController::setupDeviceModel()
{
    auto* device = getPluggedDevice();
    if (device == nullptr || ! device->getDeviceInfo (status))
        return false;
    // Remembers which device object this controller runs on; readDeviceStatus compares later
    // reports with it to notice a replacement at the same path.
    deviceObjectId = status.deviceObjectId;

    const auto file = deviceDefinitionFileFor (status.deviceType, status.isEss);
    if (! file.has_value())
    {
        VELMO_LOG_ERROR ("NO DEVICE DEFINITION FOR DEVICE TYPE " << status.deviceType << ": " << devicePath);
        return false;
    }

    auto* models = modelService();
    auto* context = models != nullptr ? models->getContext (devicePath) : nullptr;
    if (context == nullptr || context->model == nullptr)
        return false;

    // Kept because activateDeviceModel loads the same document again, into the application's main
    // model.
    definitionFile = *file;
    return applyDeviceModelDefinition (definitionFile, *context->model);
}

//==============================================================================
DeviceStateController::WeakSelf DeviceStateController::weakSelf()
{
    // Never locked here: a thread other than the message thread must not become the last
    // owner (the destructor would then wait for that very thread).
    return WeakSelf { weak_from_this() };
}

// Looks the device up on each call instead of storing it, because the registration can end while a
// message is being handled. Fetch it again after any such step.
usb::PluggedDevice* DeviceStateController::getPluggedDevice() const
{
    if (vanished)
        return nullptr;
    auto* usb = usbService();
    return usb != nullptr ? dynamic_cast<usb::PluggedDevice*> (usb->getPluggedDevice (devicePath)) : nullptr;
}

// Answers with the "version" node of the unit's own context, not with the application's main
// model. The pointer is borrowed: the context's model keeps the node alive.
velmo::mvc::ModelNode* DeviceStateController::getDeviceModel() const
{
    auto* models = modelService();
    auto* context = models != nullptr ? models->getContext (devicePath) : nullptr;
    if (context == nullptr || context->model == nullptr)
        return nullptr;
    return context->model->getSubModel ("version").get();
}

int DeviceStateController::readInt (const char* property, int whenMissing) const
{
    auto* model = getDeviceModel();
    if (model == nullptr || ! model->hasProperty (property))
        return whenMissing;
    return (int) model->get (property);
}

juce::String DeviceStateController::readText (const char* property) const
{
    auto* model = getDeviceModel();
    return model != nullptr ? model->get (property).toString() : juce::String();
}

bool DeviceStateController::cloudKindIs (int kind) const
{
    auto* cloud = cloudService();
    auto* environment = cloud != nullptr ? cloud->getEnvironment (devicePath) : nullptr;
    return environment != nullptr && environment->getKind() == kind;
}

bool DeviceStateController::isBootPending() const
{
    // The flag lives on the device: connect sets it, and dispatchMessage clears it on the Updater
    // message that completes the boot.
    auto* device = getPluggedDevice();
    return device != nullptr && device->getFirstBootPending() != 0;
}

FitCheckState* DeviceStateController::getFitCheckState() const
{
    if (presetState == nullptr)
        return nullptr;
    return dynamic_cast<FitCheckState*> (presetState->getFitCheckState().get());
}

MainStateController* DeviceStateController::getMainStateController() const
{
    // The lock covers only the reading of the pointer. The next teardown releases the controller,
    // so the pointer must not be kept beyond that.
    const juce::ScopedLock sl (controllerMutex);
    return mainStateController.get();
}

juce::String DeviceStateController::getEffectiveName (const juce::String& name) const
{
    // Only the test trims: a name of blanks gives the unit's "deviceName", while " Studio " is
    // returned with its spaces.
    return name.trim().isNotEmpty() ? name : readText ("deviceName");
}

bool DeviceStateController::setDeviceCustomName (const juce::String& name)
{
    const auto state = getDeviceState();
    if (state == StateId::Invalid || state == StateId::Failed)
        return false;

    const auto effective = getEffectiveName (name);
    if (effective == getDeviceCustomName())
        return false;

    // The model is not written here; updateCustomName takes over the name that the status reports.
    if (auto* device = getPluggedDevice())
        device->setCustomName (effective);
    return true;
}

//==============================================================================
void DeviceStateController::hiResTimerCallback()
{
    // The timer's own thread: only a post, one per tick.
    juce::MessageManager::callAsync (
        [weak = weakSelf()]
        {
            if (auto self = weak.lock())
            {
                self->refreshFromDeviceStatus();
                self->drainIncomingMessages();
            }
        });
}

void DeviceStateController::refreshFromDeviceStatus()
{
    auto* device = getPluggedDevice();
    if (device == nullptr || ! readDeviceStatus (*device))
        return;

    auto* model = getDeviceModel();
    if (model == nullptr)
        return;

    if (status.versionStrings.has_value())
    {
        updateCustomName();
        static const char* const versionProperties[] = { "linuxKernelVersion", "kiposGitHash", "kipwirelessFwVersion",
                                                         "ubootVersion", "appFwVersion", "bootloaderFwVersion",
                                                         "deviceSerialNumber", "macAddress", "kipcoderFwApp",
                                                         "kipcoderFwBootloader" };
        // Entry 0 is the custom name, so the properties are shifted by one: "linuxKernelVersion"
        // takes entry 1 and "kipcoderFwBootloader" entry 10.
        for (size_t i = 0; i < 10; ++i)
            model->set<juce::String> (versionProperties[i], (*status.versionStrings)[i + 1]);
    }

    registerCloudEnvironment();

    if (auto* info = model->getPropertyInfo ("deviceVersion"))
        info->value = status.deviceVersion; // every poll, without notification

    updateDeviceState();
    updateErrorCode();

    const auto state = getDeviceState();
    // Checked after the state and error code are in the unit's model, so the failure stays visible
    // there. Later polls of a failed unit come here again, and teardown then returns at once.
    if (state == StateId::Failed)
    {
        teardown();
        return;
    }
    if (state == StateId::Booting || state == StateId::Connected)
        updateInternetAvailability();
    // Initializing may pass between two polls when the unit answers at once: until the boot
    // completes, a later state still starts the build, and the boot waits for it because
    // dispatch stays suspended meanwhile (this step runs before the drain).
    if (state == StateId::Initializing || ((state == StateId::Booting || state == StateId::Connected) && isBootPending()))
        startModelRepoLoader();
}

bool DeviceStateController::readDeviceStatus (usb::PluggedDevice& device)
{
    const bool found = device.getDeviceInfo (status);
    if (found && status.deviceObjectId == deviceObjectId)
        return true;

    // The device object the connection ran on is gone: unplugged, its link ended, or deleted
    // after a failure to be opened afresh, maybe before any poll saw it fail. The connection
    // goes with it. A failure it was deleted for is still readable and shows first (Failed
    // tears down like any failure); otherwise the model keeps its last values, or shows the
    // new object's status when the path was opened again meanwhile.
    usb::DeviceStatus failure;
    const bool failed = device.getFailedDeviceInfo (failure) && failure.deviceObjectId == deviceObjectId;
    // Say the connection ran on object 7 and the path now holds object 8. The id moves to 8 at
    // once, so the next poll treats 8 as the normal case, while this one still shows a readable
    // failure of 7.
    if (found)
        deviceObjectId = status.deviceObjectId;
    if (failed)
    {
        status = std::move (failure);
        return true;
    }
    teardown();
    return found;
}

void DeviceStateController::updateCustomName()
{
    // Relies on the caller having checked that the version strings are there.
    const auto name = getEffectiveName ((*status.versionStrings)[0]);
    if (auto* model = getDeviceModel())
        model->set<juce::String> ("deviceCustomName", name);

    // A unit that is only detected keeps its name in its own model; the application's models
    // follow the connected one alone.
    if (! deviceModelActive)
        return;
    if (auto* main = ModelService::getCurrentMainModel())
        if (auto version = main->getSubModel ("version"))
            version->set<juce::String> ("deviceCustomName", name);
    if (auto* models = modelService(); models != nullptr && models->getRootContext() != nullptr)
        if (auto root = models->getRootContext()->model)
            root->set<juce::String> ("lastConnectedDeviceName", name);
}

void DeviceStateController::registerCloudEnvironment()
{
    auto* cloud = cloudService();
    if (cloud == nullptr || cloud->hasEnvironment (devicePath) || ! status.cloudEndpoint.has_value())
        return;
    // Code 3 is what the disconnect below reports for an unknown endpoint name, so a unit that
    // already shows it is not disconnected again on each poll.
    if (getErrorCode() == 3)
        return;

    const auto endpoint = cloud::endpointFromName (*status.cloudEndpoint);
    if (endpoint.has_value())
        cloud->addEnvironment (devicePath, *endpoint);
    else if (auto* device = getPluggedDevice())
        device->disconnectWithError (3);
}

void DeviceStateController::updateDeviceState()
{
    // A state id below Invalid leaves the last state in the model.
    if (status.stateId < StateId::Invalid)
        return;
    // Read before the model is written, so the notification goes out on a change only, although
    // the value is set on each poll.
    const auto old = getDeviceState();
    if (auto* model = getDeviceModel())
        model->set ("deviceState", status.stateId);
    if (old != status.stateId)
        post ("didChangeDeviceStateNotification");
}

void DeviceStateController::updateErrorCode()
{
    if (status.errorCode == getErrorCode())
        return;
    if (auto* model = getDeviceModel())
        model->set ("deviceErrorCode", status.errorCode);
    post ("didChangeDeviceErrorCodeNotification");
}

void DeviceStateController::updateInternetAvailability()
{
    auto* main = ModelService::getCurrentMainModel();
    if (main == nullptr)
        return;
    const bool wasOnline = isTrue (main, "internetAvailable");
    main->set ("internetAvailable", status.internetAvailable);
    // Only the step from offline to online asks for the login state; a unit that stays online is
    // not asked again here. A property not yet set counts as offline.
    if (status.internetAvailable && ! wasOnline)
        sendCloudLoginRead();
}

//==============================================================================
void DeviceStateController::drainIncomingMessages()
{
    // Messages stay in the device's queue meanwhile and are handled by a later tick, once the
    // repository is installed.
    if (dispatchSuspended.load())
        return;
    auto* device = getPluggedDevice();
    if (device == nullptr)
        return;

    auto message = device->createMessage();
    while (device->popReceivedMessage (message))
    {
        dispatchMessage (message);
        device = getPluggedDevice(); // a receiver may have ended the unit's registration
        if (device == nullptr || dispatchSuspended.load())
            return;
        message = device->createMessage();
    }
}

void DeviceStateController::dispatchMessage (const usb::DeviceMessage& message)
{
    // Messages of a failed unit are still taken off the queue but reach no receiver.
    if (getDeviceState() == StateId::Failed)
        return;

    auto* receiver = receivers.find (message.getType());
    // A type without a receiver is dropped. As this returns early, an Updater message can complete
    // the boot only if a receiver for that type is registered.
    if (receiver == nullptr)
        return;

    const auto result = receiver->handleMessage (message);
    // Any result but handled serves as the error code of the disconnect.
    if (result != usb::MessageReceiver::handled)
        if (auto* device = getPluggedDevice())
            device->disconnectWithError (result);

    const auto state = getDeviceState();
    if (message.getType() == usb::MalvorMessageType::Updater && (state == StateId::Connected || state == StateId::Booting))
    {
        auto* device = getPluggedDevice();
        if (device != nullptr && device->getFirstBootPending() != 0)
        {
            // Cleared before the boot is completed, so later Updater messages do not complete it
            // again.
            device->clearFirstBootPending();
            completeBoot();
        }
    }
}

//==============================================================================
void DeviceStateController::connect()
{
    if (vanished)
        return;
    const auto state = getDeviceState();
    if (state == StateId::Invalid || state == StateId::Failed || state == StateId::Connected)
        return;

    auto* device = getPluggedDevice();
    // With the models already active, only the device's own connect below is repeated.
    if (! deviceModelActive)
    {
        // Set before the link opens, so the first Updater message finds it.
        if (device != nullptr)
            device->setFirstBootPending();
        activateDeviceModel();
        // The receivers come before the main state controller, whose lookup can find only those
        // already made.
        createMessageReceivers();
        createMainStateController();
    }
    if (device != nullptr)
        device->connect();
}

void DeviceStateController::disconnect()
{
    const auto state = getDeviceState();
    if (state == StateId::Invalid || state == StateId::Failed || state == StateId::Disconnected)
        return;
    if (auto* device = getPluggedDevice())
        device->disconnect();
    // Done at once, without waiting for a poll to report the new state.
    teardown();
}

void DeviceStateController::activateDeviceModel()
{
    if (auto* audio = audioService())
        audio->addDevice (devicePath, getDeviceTypeName());

    if (auto* main = ModelService::getCurrentMainModel())
    {
        // The definition goes in first and the unit's own version values on top; the other way
        // round its defaults would overwrite them.
        applyDeviceModelDefinition (definitionFile, *main);
        if (auto* deviceModel = getDeviceModel())
            if (auto version = main->getSubModel ("version"))
                version->copyFrom (*deviceModel, false, nullptr);
    }
    // From here teardown has something to undo, and name changes also reach the main model.
    deviceModelActive = true;
}

void DeviceStateController::createMessageReceivers()
{
    std::map<int, ReceiverMaker> classes;
    {
        const std::scoped_lock lock (receiverClassesLock);
        // Copied so that the makers run without the lock: std::mutex is not recursive, and a maker
        // that registered a class would otherwise deadlock.
        classes = receiverClasses();
    }
    for (const auto& [type, make] : classes)
        if (make)
            receivers.add (type, make());
}

void DeviceStateController::createMainStateController()
{
    const juce::ScopedLock sl (controllerMutex);
    auto* device = getPluggedDevice();
    if (device == nullptr)
        return;

    // The lookup holds a weak reference because this object owns the controller that keeps it; a
    // strong one would form a cycle and neither would go. What it returns is borrowed and lasts
    // until the receivers are cleared.
    MainStateController::ReceiverLookup lookup = [weak = weakSelf()] (int type) -> usb::MessageReceiver*
    {
        const auto self = weak.lock();
        return self != nullptr ? self->receivers.find (type) : nullptr;
    };
    auto made = std::make_shared<MainStateController> (*device, std::move (lookup));
    std::swap (mainStateController, made);

    // The grid state controller owns the preset state; the connection shares it until teardown.
    if (auto* grid = mainStateController->getGridStateController())
        presetState = grid->getPresetState();
}

void DeviceStateController::startModelRepoLoader()
{
    // Polls call this repeatedly while the unit initializes. A running builder, and afterwards the
    // built repository tested below, keep a second build from starting.
    if (builderThread != nullptr)
        return;

    auto* device = getPluggedDevice();
    if (status.modelRepoPayload == nullptr)
    {
        if (device != nullptr)
            device->disconnectWithError (5);
        return;
    }

    auto* models = modelService();
    if (auto* repository = models != nullptr ? models->getModelRepository() : nullptr; repository != nullptr && repository->isBuilt())
        return;

    // Set before the thread starts, so no message is handled between the start of the build and
    // its installation.
    dispatchSuspended = true;
    // The loader copies the payload, so later polls may overwrite the status during the build. The
    // completion captures a bare this, which holds because deleting the builder, a member, waits
    // for its thread.
    builderThread = std::make_unique<DeviceModelBuilderThread> (*status.modelRepoPayload, getKiposGitHash(),
                                                                [this] { modelRepoLoaded(); });
}

void DeviceStateController::modelRepoLoaded()
{
    // The builder's thread: only a post; the reference is locked on the message thread.
    juce::MessageManager::callAsync (
        [weak = weakSelf()]
        {
            if (auto self = weak.lock())
                self->installModelRepository();
        });
}

void DeviceStateController::installModelRepository()
{
    // A late call from a builder that a teardown already deleted finds nothing to install.
    if (builderThread == nullptr)
        return;

    auto result = builderThread->takeResult();
    // The thread may still be returning from its completion; deleting the builder waits for that.
    builderThread.reset();

    auto* models = modelService();
    auto* main = models != nullptr ? models->getMainModel() : nullptr;
    if (main == nullptr)
        return;

    if (result.repository.repository == nullptr || ! result.repository.repository->isBuilt())
    {
        VELMO_LOG_ERROR ("MODEL REPOSITORY NOT BUILT: THE CATALOGUE DID NOT UNPACK OR PARSE: " << devicePath);
        if (auto* device = getPluggedDevice())
            device->disconnectWithError (5);
        dispatchSuspended = false;
        return;
    }

    // Everything the builder made goes in at once: the repository node, then the tempo values
    // and the factory folders in one transaction.
    replaceRepository (*main, models->getProgramModel(), result.repository.repository);
    {
        const juce::ScopedLock sl (controllerMutex);
        // The index was made from this very catalogue, so the two are handed over together.
        if (mainStateController != nullptr)
            mainStateController->setCatalogueIndex (std::move (result.catalogueIndex), result.repository.repository->getCatalogue());
    }

    mvc::ModelTransaction transaction;
    auto* tempo = models->getTempoModel();
    // A catalogue without tempo values leaves the present list as it is.
    if (tempo != nullptr && ! result.repository.tempoValues.empty())
    {
        tempo->clearListItems (&transaction);
        for (auto& value : result.repository.tempoValues)
            tempo->addListItem (value, &transaction);
    }
    auto* directory = models->getDirectoryModel();
    if (directory != nullptr)
        DeviceFactoryContentLoader::restoreFolders (result.factoryContent, *directory, transaction);
    transaction.perform();

    // Has to follow perform, because until then the restored folders are only recorded and there
    // are no references in the model to resolve.
    if (directory != nullptr && ! result.factoryContent.folders.empty())
        DeviceFactoryContentLoader::resolveReferences (*directory, mainStateController != nullptr ? mainStateController->getCaptureQueries() : nullptr);

    startTokenRefresher();
    // Last, so that queued messages find the repository and the factory folders in place.
    dispatchSuspended = false;
}

void DeviceStateController::startTokenRefresher()
{
    if (tokenRefresher != nullptr)
        return;
    auto* cloud = cloudService();
    auto* environment = cloud != nullptr ? cloud->getEnvironment (devicePath) : nullptr;
    if (environment == nullptr)
        return;

    // A production environment gets the larger pair, 300000 with 30 minutes; others get 60000 with
    // 5 minutes.
    const bool production = environment->isProd();
    tokenRefresher = std::make_unique<DeviceTokenRefresher> (
        environment->getCredentials(), production ? 300000 : 60000, juce::RelativeTime::minutes (production ? 30 : 5),
        [this] { tokenRefreshRequested(); });
    tokenRefresher->startThread (juce::Thread::Priority::high);
}

void DeviceStateController::tokenRefreshRequested()
{
    // Reached through the refresher's callback, so it only posts: the state and the controller are
    // then read on the message thread.
    juce::MessageManager::callAsync (
        [weak = weakSelf()]
        {
            if (auto self = weak.lock())
                self->sendCloudLoginRead();
        });
}

void DeviceStateController::sendCloudLoginRead()
{
    const auto state = getDeviceState();
    if (state != StateId::Booting && state != StateId::Connected)
        return;

    const juce::ScopedLock sl (controllerMutex);
    if (mainStateController != nullptr)
        CloudLoginMessageSender (mainStateController->getUsbController()).readLoginState();
}

void DeviceStateController::completeBoot()
{
    // Without module stats the unit is disconnected with code 6; the notifications below are
    // posted in both cases.
    if (status.moduleStats != nullptr)
    {
        const juce::ScopedLock sl (controllerMutex);
        if (presetState != nullptr)
            presetState->setModuleStats (*status.moduleStats);
    }
    else if (auto* device = getPluggedDevice())
    {
        device->disconnectWithError (6);
    }

    post ("didRequestFileDataLazyLoadingNotification");
    post ("didRequestPresetDataLazyLoadingNotification");
    post ("didCompleteBootMessagesParsingNotification");
}

//==============================================================================
void DeviceStateController::teardown()
{
    // Failure, disconnect, a vanished unit and the destructor all lead here, so a repeated call
    // must find nothing left to do.
    if (! deviceModelActive)
        return;

    tokenRefresher.reset();
    // Waits for the builder's thread, which can hold up the caller until the running job reaches
    // its next stop check.
    builderThread.reset();

    // No fit check may still read the repository when it goes.
    if (auto* fitCheck = getFitCheckState())
        fitCheck->stopAndWait();

    std::shared_ptr<MainStateController> released;
    {
        const juce::ScopedLock sl (controllerMutex);
        // Taken out under the lock but destroyed after it, so other threads already read null and
        // do not wait for the destruction.
        std::swap (released, mainStateController);
    }
    released.reset();

    // After the controller, whose lookup hands out pointers to these receivers.
    receivers.clear();
    resetApplicationModels();
    // A build cancelled above never gets to clear this flag, and the next connection would then
    // handle no messages.
    dispatchSuspended = false;
}

void DeviceStateController::resetApplicationModels()
{
    deviceModelActive = false;

    auto* models = modelService();
    if (auto* main = models != nullptr ? models->getMainModel() : nullptr)
    {
        // The program and the tempo values point into the repository: they let go of it first.
        if (presetState != nullptr)
            presetState->resetProgram (nullptr);
        if (auto* program = models->getProgramModel())
        {
            unlinkFromRepository (*program);
            program->resetToDefault (true, nullptr);
        }
        if (auto* tempo = models->getTempoModel())
            tempo->clearListItems (nullptr);

        // The built repository must not stay: startModelRepoLoader skips the build when it finds
        // one, and the next unit would run on this unit's catalogue.
        replaceRepository (*main, models->getProgramModel(), makeEmptyRepository());
        main->resetToDefault (true, nullptr);
    }
    // Kept until here because the program reset above goes through it.
    presetState.reset();

    // Undoes the addDevice call of activateDeviceModel.
    if (auto* audio = audioService())
        audio->removeDevice (devicePath);
}
} // namespace velmo::malvor::common
