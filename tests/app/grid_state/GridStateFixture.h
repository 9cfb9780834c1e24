#pragma once
// A connected simulated unit whose catalogue holds the blocks the grid tests place, its main
// state controller with the grid state controller, and a preset of four chains that the unit
// recalls on request. The unit's recalls reach the grid as the application's recall receiver
// brings them: a "didLoadPresetNotification" with the recalled preset.

#include "app/main_controller/MainControllerFixture.h"
#include "app/presets/PresetTestSupport.h"

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/GridMessageSender.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

/** A receiver that posts the unit's recalled presets for the grid, as the application's
    recall receiver does. */
std::unique_ptr<velmo::malvor::usb::MessageReceiver> makeRecallReceiver();

class GridStateFixture : public MainControllerFixture
{
protected:
    using Grid = velmo::malvor::common::GridStateController;
    using Slot = Grid::Slot;

    static juce::String catalogue()
    {
        return juce::String (presetCatalogue)
            .replace ("</Category>\n  <Category id=\"5\"",
                      "<Model id=\"27000\" name=\"Looper\" blob=\"l\"><Parameter name=\"REC\" type=\"float\" min=\"0\" max=\"1\"/></Model>\n"
                      "<Model id=\"29001\" name=\"IR\" blob=\"i\">" + irParameters() + "</Model>\n"
                      "<Model id=\"29003\" name=\"Dual IR\" blob=\"i\">" + irParameters() + "</Model>\n"
                      "  </Category>\n  <Category id=\"5\"");
    }

    /** Eleven parameters: the loaders keep their impulse responses in 2 and 10. */
    static juce::String irParameters()
    {
        juce::String text;
        for (int i = 0; i < 11; ++i)
            text << "<Parameter name=\"P" << i << "\" type=\"" << (i == 2 || i == 10 ? "string" : "float") << "\" min=\"0\" max=\"1\"/>";
        return text;
    }

    /** A Plexi at (0, 0) and (0, 1), a Looper at (1, 2), the rest empty; default scene 3. */
    static ::BinaryPreset preset()
    {
        auto made = gridPresetMessage ([] (int row, int column) {
            const bool plexi = row == 0 && column < 2;
            const bool looper = row == 1 && column == 2;
            return plexi ? modelMessage (1001, 5) : looper ? modelMessage (27000, 3) : ::Model();
        });
        for (int scene = 0; scene < 8; ++scene)
        {
            made.add_scene_labels ("Scene " + std::to_string (scene));
            made.add_scene_colors ((std::uint32_t) scene);
        }
        made.set_default_scene (3);
        return made;
    }

    void SetUp() override
    {
        MainControllerFixture::SetUp();
        DeviceStateController::registerReceiverClass (Type::RecallPreset, [] { return makeRecallReceiver(); });
    }

    void TearDown() override
    {
        MainControllerFixture::TearDown();
        DeviceStateController::unregisterReceiverClass (Type::RecallPreset);
    }

    /** Connects the unit with the grid catalogue and has it recall the preset. */
    Grid* connectGrid()
    {
        auto script = healthy();
        const auto bytes = gzip (catalogue());
        script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
        auto* main = connectUnit (script, [&] { return models().getModelRepository()->hasModel (27000); });
        gridController = main != nullptr ? main->getGridStateController() : nullptr;
        if (gridController == nullptr || ! recall (family().reportRecall (std::nullopt, preset())))
            return nullptr;
        return gridController;
    }

    /** The unit sends the recall; true once the grid shows a loaded preset of the unit's. */
    bool recall (const UnitFrame& frame)
    {
        gridModel().set ("presetLoaded", false);
        unit->send (frame);
        return until ([&] { return gridModel().get<bool> ("presetLoaded"); });
    }

    velmo::mvc::ModelNode& gridModel() { return *models().getGridModel(); }
    velmo::malvor::program::Program& program() { return *models().getProgramModel(); }
    std::shared_ptr<velmo::malvor::program::Model> block (int chain, int column) { return program().getChain (chain)->getModel (column); }
    int idAt (int chain, int column) { return block (chain, column)->getId(); }

    /** Posts a notification as a receiver would and runs the loop until it has been delivered. */
    void post (const juce::String& name, const juce::var& payload = {})
    {
        bool delivered = false;
        velmo::mvc::NotificationObserver marker;
        marker.ownerIdentifier = "GridStateFixtureMarker";
        marker.notificationNames = { "gridStateFixtureMarker" };
        marker.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) { delivered = true; };
        manager.getNotificationManager()->addObserver (marker);
        velmo::malvor::common::services::post (name, payload);
        velmo::malvor::common::services::post ("gridStateFixtureMarker");
        until ([&] { return delivered; });
        manager.getNotificationManager()->removeObserver (marker);
    }

    template <typename Message>
    std::vector<Message> sentSince (int type, size_t since) { return received<Message> (type, since); }

    size_t gridMark() const { return mark (Type::Grid); }
    std::vector<pb::GridMessage> gridSince (size_t since) { return received<pb::GridMessage> (Type::Grid, since); }

    /** Runs the loop until the unit holds n more grid messages than at the mark. */
    bool gridArrived (size_t since, size_t n) { return unitReceived (Type::Grid, since + n); }

    velmo::malvor::modelRepo::Model* repositoryModel (int id) { return models().getModelRepository()->getModel (id).get(); }

    SimulatedGridFamily& family() { return grid; }

    Grid* gridController = nullptr;
};
} // namespace malvor::test
