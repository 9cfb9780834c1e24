// The scene, scene colour, scene label and scene copy receivers.
#include "app/usb/receivers/SceneColorMessageReceiver.h"
#include "app/usb/receivers/SceneCopyMessageReceiver.h"
#include "app/usb/receivers/SceneLabelMessageReceiver.h"
#include "app/usb/receivers/SceneMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/GridModels.h"
#include "app/usb/records/GridDataRecords.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

namespace
{
// Tests the number at 64 bits, before callers narrow it to int: 4294967296 would become 0 as an
// int and pass for the first scene.
bool isScene (juce::int64 scene) { return scene >= 0 && scene < grid::numScenes; }

bool checkScene (juce::int64 scene, const char* what)
{
    if (isScene (scene))
        return true;
    VELMO_LOG_ERROR ("SCENE MESSAGE IGNORED: " << what << " names scene " << scene);
    return false;
}

// Goes from the main model through its grid to the program. Callers keep the result and ask again
// on the next message while it is null.
std::shared_ptr<mvc::ModelNode> programOf (mvc::ModelNode* givenMain)
{
    return grid::subModel (grid::subModel (grid::mainModelOr (givenMain), "grid"), "program");
}

/** Writes one property of element index of the program's list in one change. */
void setListElement (const std::shared_ptr<mvc::ModelNode>& program, const char* listName, int index, const char* property, const juce::var& value)
{
    auto* list = dynamic_cast<mvc::CollectionModelNode*> (grid::subModel (program, listName).get());
    // A valid scene can still lie beyond the end of a shorter list; such an index is dropped
    // without a log line, as is a missing list.
    if (list == nullptr || ! juce::isPositiveAndBelow (index, list->getNumItems()))
        return;
    if (auto element = list->getItemUnchecked (index))
    {
        mvc::ModelTransaction transaction;
        element->set (property, value, &transaction);
        transaction.perform();
    }
}
} // namespace

int SceneMessageReceiver::handleParsedMessage (const pb::SceneMessage& message)
{
    // The presence test matters because an absent field reads as 0, which would select the first
    // scene.
    if (message.action() != pb::MessageAction::UPDATE || ! message.has_selected_scene())
        return handled;
    if (! checkScene (message.selected_scene(), "the selection"))
        return handled;
    // The grid is looked up once and kept; while there is none, the selection is dropped and the
    // message still counts as handled.
    if (gridModel == nullptr)
        gridModel = grid::subModel (grid::mainModelOr (givenMain), "grid");
    if (gridModel != nullptr)
    {
        mvc::ModelTransaction transaction;
        gridModel->set ("selectedScene", (int) message.selected_scene(), &transaction);
        transaction.perform();
    }
    return handled;
}

int SceneColorMessageReceiver::handleParsedMessage (const pb::SceneColorMessage& message)
{
    // The action is tested first, so messages with other actions are dropped without an error
    // line.
    if (message.action() != pb::MessageAction::UPDATE || ! checkScene (message.index(), "a colour"))
        return handled;
    if (program == nullptr)
        program = programOf (givenMain);
    // The colour's 32 bits as they came, top bit included.
    setListElement (program, "sceneColours", message.index(), "colour", (int) message.color());
    return handled;
}

int SceneLabelMessageReceiver::handleParsedMessage (const pb::SceneLabelMessage& message)
{
    if (message.action() != pb::MessageAction::UPDATE || ! checkScene (message.index(), "a label"))
        return handled;
    if (program == nullptr)
        program = programOf (givenMain);
    // The length passed on is in bytes, not characters, so a label with multi-byte characters is
    // read whole.
    setListElement (program, "sceneLabels", message.index(), "text",
                    juce::String::fromUTF8 (message.label().data(), (int) message.label().size()));
    return handled;
}

int SceneCopyMessageReceiver::handleParsedMessage (const pb::SceneCopyMessage& message)
{
    if (message.action() != pb::MessageAction::UPDATE || message.request_id() != 0)
        return handled;
    // Both ends must be scenes: a copy from 2 to 9 logs scene 9 and posts nothing.
    if (! checkScene (message.from_index(), "a copy") || ! checkScene (message.to_index(), "a copy"))
        return handled;
    // No model is changed here; the record only carries the two scenes and the swap flag. The var
    // holds a reference to the new record and so keeps it alive.
    grid::post (notifications::didReceiveSceneCopyDataNotification,
                juce::var (new SceneCopyData ((std::uint64_t) message.from_index(), (std::uint64_t) message.to_index(), message.is_swap())));
    return handled;
}
} // namespace velmo::malvor::usb
