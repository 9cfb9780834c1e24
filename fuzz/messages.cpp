// libFuzzer target: frames as the unit sends them (type and payload chosen by the fuzzer, see
// FuzzFrames.h) through the trailer and payload decoding, the message catalogue's parse and a
// unit's receiver registry, into a main model made from the application's documents with a
// repository built from the catalogue seed. Every receiver the application registers is there:
// the type byte chooses it. A series of frames in one input reaches chunked transfers and
// receivers that build on what an earlier message left.
//
// Each input starts from a new main model and new receivers, so a finding replays alone.
//
// Checks: the registry holds exactly the application's receiver types; a receiver answers
// handled or parse-failed and nothing else, parse-failed exactly when the catalogue cannot
// parse the payload as the type's class (the local-backup receiver, which reads its text as
// bytes, may take more; the downloads-queue one takes every payload unread).

#include "FuzzEnvironment.h"
#include "FuzzFrames.h"

#include "app/core/NotificationService.h"
#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/program/ProgramNodes.h"
#include "app/state/UndoRedoReplyReceiver.h"
#include "app/state/UnitReceivers.h"
#include "app/usb/DeviceMessage.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/BackupsForwardMessageReceiver.h"
#include "app/usb/receivers/BulkOperationMessageReceiver.h"
#include "app/usb/receivers/CloudBackupMessageReceiver.h"
#include "app/usb/receivers/CloudLoginMessageReceiver.h"
#include "app/usb/receivers/CloudProductMessageReceiver.h"
#include "app/usb/receivers/CompilerInhibitedModulesMessageReceiver.h"
#include "app/usb/receivers/ConfirmationMessageReceiver.h"
#include "app/usb/receivers/DefaultParametersMessageReceiver.h"
#include "app/usb/receivers/FileMessageReceiver.h"
#include "app/usb/receivers/GenericErrorMessageReceiver.h"
#include "app/usb/receivers/GridMessageReceiver.h"
#include "app/usb/receivers/GridMoveMessageReceiver.h"
#include "app/usb/receivers/IOMeterMessageReceiver.h"
#include "app/usb/receivers/LocalBackupMessageReceiver.h"
#include "app/usb/receivers/LogsForwardMessageReceiver.h"
#include "app/usb/receivers/LogsMessageReceiver.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"
#include "app/usb/receivers/ModelPresetMessageReceiver.h"
#include "app/usb/receivers/NewModelsMessageReceiver.h"
#include "app/usb/receivers/PinnedModelsMessageReceiver.h"
#include "app/usb/receivers/PresetDirtyMessageReceiver.h"
#include "app/usb/receivers/ProcessDownloadsQueueMessageReceiver.h"
#include "app/usb/receivers/ProductForwardMessageReceiver.h"
#include "app/usb/receivers/RecallPresetMessageReceiver.h"
#include "app/usb/receivers/RecentsFavoritesMessageReceiver.h"
#include "app/usb/receivers/SceneColorMessageReceiver.h"
#include "app/usb/receivers/SceneCopyMessageReceiver.h"
#include "app/usb/receivers/SceneLabelMessageReceiver.h"
#include "app/usb/receivers/SceneMessageReceiver.h"
#include "app/usb/receivers/SetlistPositionMessageReceiver.h"
#include "app/usb/receivers/SettingsReceivers.h"
#include "app/usb/receivers/SuspendConnectionMessageReceiver.h"
#include "app/usb/receivers/UpdaterForwardMessageReceiver.h"
#include "app/usb/receivers/UpdaterMessageReceiver.h"
#include "app/usb/receivers/VelmoCapture2MessageReceiver.h"
#include "app/usb/receivers/VelmoCaptureMessageReceiver.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <algorithm>
#include <cstdlib>

namespace
{
namespace usb = velmo::malvor::usb;
using T = usb::MalvorMessageType;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

/** Every receiver the application registers for a unit, over the given main model. */
void addUnitReceivers (usb::MessageReceiverRegistry& registry, velmo::mvc::ModelNode* main, const juce::File& backupFolder)
{
    usb::addSettingsReceivers (registry, main);
    const auto lookup = [main] { return main; };
    registry.add (T::Grid, std::make_unique<usb::GridMessageReceiver> (main));
    registry.add (T::GridMove, std::make_unique<usb::GridMoveMessageReceiver> (main));
    registry.add (T::Scene, std::make_unique<usb::SceneMessageReceiver> (main));
    registry.add (T::SceneColor, std::make_unique<usb::SceneColorMessageReceiver> (main));
    registry.add (T::SceneLabel, std::make_unique<usb::SceneLabelMessageReceiver> (main));
    registry.add (T::SceneCopy, std::make_unique<usb::SceneCopyMessageReceiver> (main));
    registry.add (T::UndoRedo, std::make_unique<usb::UndoRedoReplyReceiver> (main));
    registry.add (T::IOMeter, std::make_unique<usb::IOMeterMessageReceiver> (main));
    registry.add (T::VelmoCapture, std::make_unique<usb::VelmoCaptureMessageReceiver> (lookup));
    registry.add (T::VelmoCapture2, std::make_unique<usb::VelmoCapture2MessageReceiver> (lookup));
    registry.add (T::ProductForward, std::make_unique<usb::ProductForwardMessageReceiver>());
    registry.add (T::BackupsForward, std::make_unique<usb::BackupsForwardMessageReceiver>());
    registry.add (T::LogsForward, std::make_unique<usb::LogsForwardMessageReceiver> (main));
    registry.add (T::UpdaterForward, std::make_unique<usb::UpdaterForwardMessageReceiver>());
    registry.add (T::CloudLogin, std::make_unique<usb::CloudLoginMessageReceiver> (main));
    registry.add (T::CloudBackup, std::make_unique<usb::CloudBackupMessageReceiver> (main));
    registry.add (T::CloudProduct, std::make_unique<usb::CloudProductMessageReceiver> (main));
    registry.add (T::Updater, std::make_unique<usb::UpdaterMessageReceiver> (main));
    registry.add (T::Logs, std::make_unique<usb::LogsMessageReceiver> (main));
    registry.add (T::ProcessDownloadsQueue, std::make_unique<usb::ProcessDownloadsQueueMessageReceiver>());
    registry.add (T::BulkOperation, std::make_unique<usb::BulkOperationMessageReceiver> (main));
    registry.add (T::CompilerInhibitedModules, std::make_unique<usb::CompilerInhibitedModulesMessageReceiver> (main));
    registry.add (T::Confirmation, std::make_unique<usb::ConfirmationMessageReceiver> (main));
    registry.add (T::DefaultParameters, std::make_unique<usb::DefaultParametersMessageReceiver>());
    registry.add (T::File, std::make_unique<usb::FileMessageReceiver> (main));
    registry.add (T::GenericError, std::make_unique<usb::GenericErrorMessageReceiver> (main));
    registry.add (T::LocalBackup, std::make_unique<usb::LocalBackupMessageReceiver> (main, backupFolder));
    registry.add (T::ModelPreset, std::make_unique<usb::ModelPresetMessageReceiver> (main));
    registry.add (T::NewModels, std::make_unique<usb::NewModelsMessageReceiver> (main));
    registry.add (T::PinnedModels, std::make_unique<usb::PinnedModelsMessageReceiver> (main));
    registry.add (T::PresetDirty, std::make_unique<usb::PresetDirtyMessageReceiver> (main));
    registry.add (T::RecallPreset, std::make_unique<usb::RecallPresetMessageReceiver> (main));
    registry.add (T::RecentsFavorites, std::make_unique<usb::RecentsFavoritesMessageReceiver> (main));
    registry.add (T::SetlistPosition, std::make_unique<usb::SetlistPositionMessageReceiver> (main));
    registry.add (T::SuspendConnection, std::make_unique<usb::SuspendConnectionMessageReceiver> (main));
}

/** The registry's types are the application's, and those are the types the link hands on. */
void checkCoverage (const usb::MessageReceiverRegistry& registry)
{
    auto registered = velmo::malvor::common::getUnitReceiverTypes();
    check (registry.size() == registered.size());
    for (int type : registered)
        check (registry.find (type) != nullptr);
    for (int type = 0; type <= 255; ++type)
        check ((registry.find (type) != nullptr) == usb::MessageReceiverRegistry::isReceivedType (type));
}

/** Made once: the environment, the catalogue's bytes, a repository whose tempo parameters the
    tempo values are bound to, and where local backups go. */
struct Shared
{
    Shared()
    {
        prepareFuzzEnvironment();
        velmo::malvor::NotificationService::getInstance(); // receivers post into it; nobody listens
        catalogue.loadFileAsData (bytes);
        tempoSource = velmo::malvor::modelRepo::buildModelRepository (bytes, {});
        check (tempoSource.repository != nullptr && tempoSource.repository->isBuilt() && ! tempoSource.tempoValues.empty());
        backupFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("local backups");
    }

    juce::File catalogue { MALVOR_FUZZ_REPOSITORY_CATALOGUE };
    juce::MemoryBlock bytes;
    velmo::malvor::modelRepo::BuiltModelRepository tempoSource;
    juce::File backupFolder;
};

/** A main model as a connected unit has it: its repository built from the catalogue and its
    tempo list holding a new value per tempo parameter. */
std::shared_ptr<velmo::mvc::ModelNode> makeMainModel (const Shared& shared)
{
    auto* factory = velmo::mvc::ModelFactory::getInstance();
    auto main = factory->createModel (juce::String ("mainModel.xml"));
    check (main != nullptr);
    if (auto* repository = dynamic_cast<velmo::malvor::modelRepo::Repository*> (main->getSubModel ("modelRepoRepository").get()))
        repository->buildFromCatalogue (velmo::malvor::modelRepo::unpackModelCatalogue (shared.bytes), {});
    if (auto* tempo = dynamic_cast<velmo::mvc::ListModelNode*> (main->getSubModel ("tempo").get()))
    {
        for (const auto& shown : shared.tempoSource.tempoValues)
        {
            auto value = std::dynamic_pointer_cast<velmo::malvor::program::ParameterValue> (
                factory->createModel (juce::String ("programParameterValue.xml")));
            check (value != nullptr);
            value->setRepositoryParameter (shown->getRepositoryParameter());
            tempo->addListItem (value, nullptr);
        }
    }
    return main;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto& shared = *new Shared(); // never destroyed, like the environment

    const auto frames = readFuzzFrames (data, size);
    if (frames.empty())
        return 0;

    auto main = makeMainModel (shared);
    usb::MessageReceiverRegistry registry;
    addUnitReceivers (registry, main.get(), shared.backupFolder);
    checkCoverage (registry);

    for (const auto& frame : frames)
    {
        const auto bytes = frame.bytes();
        const juce::MemoryBlock block (bytes.data(), bytes.size());
        usb::DeviceMessage message ("/dev/hidraw-fuzz");
        if (! message.decodeTrailer (block) || ! message.decodePayload (block))
            continue;

        const auto& payload = message.getPayload();
        const bool parses = usb::MessageCatalogue::parse (message.getType(), payload.getData(), payload.getSize()) != nullptr;
        if (auto* receiver = registry.find (message.getType()))
        {
            const auto result = receiver->handleMessage (message);
            check (result == usb::MessageReceiver::handled || result == usb::MessageReceiver::parseFailed);
            // The local-backup receiver reads the backup text as bytes, so it also takes text
            // that is not UTF-8, and the downloads-queue one reads nothing; every other
            // receiver parses as the catalogue does.
            if (result == usb::MessageReceiver::parseFailed)
                check (! parses);
            else
                check (parses || message.getType() == T::LocalBackup || message.getType() == T::ProcessDownloadsQueue);
        }
    }

    // A backup the input completed was written; the next input starts without it.
    shared.backupFolder.deleteRecursively();

    return 0;
}
