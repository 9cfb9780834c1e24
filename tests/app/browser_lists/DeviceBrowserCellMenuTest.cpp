// The model browser's rows: the menu of a model or capture row (pin, virtual device presets)
// with what its pin item sends, and what a dragged row carries and shows.
#include "BrowserListsFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/grid/State.h"
#include "app/usb/senders/PinnedModelsMessageSender.h"
#include "support/recording_sender/RecordingDataSender.h"

namespace malvor::test
{
namespace
{
    using velmo::layout::NavigationList;

    class BrowserRows : public BrowserListsFixture
    {
    protected:
        /** The texts of the menu's items, separators as "-". */
        static juce::String textsOf (const juce::PopupMenu& menu)
        {
            juce::StringArray texts;
            // The iterator stays on the top level, so the items inside a submenu do not appear in
            // the text. Joining everything into one string checks texts, order and separators
            // together.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);
            return texts.joinIntoString ("|");
        }

        // The answer points into the menu itself, so it may be used only while that menu lives and
        // is unchanged; null means no item has the text.
        static const juce::PopupMenu::Item* itemOf (const juce::PopupMenu& menu, const juce::String& text)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().text == text)
                    return &it.getItem();
            return nullptr;
        }

        /** The row of the amps' list that shows the model. */
        velmo::IndexPath ampRow (const State& state, int id)
        {
            // Only the first subcategory is searched, which is why the section in the answer is 0.
            // A model that is not listed gives a default path.
            const auto sub = repository->getCategory (ampCategory)->getSubCategory (0);
            for (int row = 0; row < state.getNumSubCategoryRows (sub.get()); ++row)
                if (state.getSubCategoryModel (sub.get(), row)->get<int> ("id") == id)
                    return { 0, row };
            return {};
        }
    };
} // namespace

TEST_F (BrowserRows, TheMenuOffersThePinItemAndForASlotTheVirtualDevicePresets)
{
    auto capturesFolder = folder (localRoot, "Amps");
    auto pinnedCapture = capture (capturesFolder, "One", { { "pinned", true } });
    capturesFolder->set ("collapsed", false);
    auto state = makeState();
    // Model 1100 becomes the legacy model, for which the cases below expect no pin item.
    state->setLegacyModel (repository->getModel (1100));
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    repository->getModel (1002)->set ("pinned", 1);

    // The separator belongs to the pin item before it: an amp with a pin item has "|-|" ahead of
    // the section, while the legacy model's menu starts with the section itself.
    const juce::String section = "VIRTUAL DEVICE PRESETS|Factory Presets|User Presets", presets = "|-|" + section;
    struct Case
    {
        int device;
        int model; // 0: the first capture
        bool pinned, slot;
        juce::String texts;
    };
    // The label follows the pinned argument and not the row's own property: the capture was
    // created pinned, yet the last case passes false and expects the text for pinning. Presets
    // need both a virtual device and a selected slot, so captures never show them here, and the
    // legacy model without a slot is left with an empty menu.
    for (const auto& c : { Case { ampCategory, 1001, false, true, "Pin Virtual Device to top" + presets },
                           Case { ampCategory, 1002, true, true, "Unpin Virtual Device" + presets },
                           Case { ampCategory, 1001, false, false, "Pin Virtual Device to top" },
                           Case { ampCategory, 1100, false, true, section },
                           Case { ampCategory, 1100, false, false, "" },
                           Case { captureCategory, 0, true, true, "Unpin Velmo Capture" },
                           Case { captureCategory, 0, false, false, "Pin Velmo Capture to top" } })
    {
        SCOPED_TRACE (juce::String (c.device) + " " + juce::String (c.model) + (c.slot ? " slot" : " no slot"));
        grid->set ("selectedDevice", c.device);
        // The path { -1, -1 } stands for no selected slot.
        grid->set ("selectedSlot", c.slot ? velmo::IndexPath { 0, 1 }.toVar() : velmo::IndexPath { -1, -1 }.toVar());
        // The captures are refreshed after the device has changed, so that the path { 0, 0 } finds
        // the first capture in the section.
        state->getCapturesList().refreshAllSections();
        const auto path = c.model == 0 ? velmo::IndexPath { 0, 0 } : ampRow (*state, c.model);
        juce::PopupMenu menu;
        lists.fillCellMenu (menu, path, c.pinned);
        EXPECT_EQ (textsOf (menu), c.texts);
        // Only the amp cases with a slot get past this condition; in the others the item is
        // absent, as the text comparison has already checked.
        if (const auto* submenu = itemOf (menu, "Factory Presets"))
        {
            EXPECT_NE (submenu->subMenu, nullptr);
            EXPECT_TRUE (submenu->isEnabled);
        }
    }
    // Filling a menu is enough to mark it as open, even though none was put on screen.
    EXPECT_TRUE (lists.isCellMenuOpen());

    // A row gone since gives an empty menu.
    juce::PopupMenu gone;
    lists.fillCellMenu (gone, { 0, 40 }, false);
    EXPECT_EQ (gone.getNumItems(), 0);
    (void) pinnedCapture;
}

TEST_F (BrowserRows, ThePinItemSendsCreateOrDeleteWithTheCaptureKeyOrTheModelId)
{
    auto capturesFolder = folder (localRoot, "Amps");
    auto one = capture (capturesFolder, "One");
    capturesFolder->set ("collapsed", false);
    auto state = makeState();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    RecordingDataSender sender;
    lists.setDataSender (&sender);

    struct Case
    {
        int device;
        bool pinned;
        const char* item;
        malvor_protobuf_v2::MessageAction::Enum action;
    };
    using Message = malvor_protobuf_v2::PinnedModelsMessage;
    // Pinning is sent as CREATE and unpinning as DELETE, once for a model and once for a capture.
    // The pinned argument alone picks the direction, since the same rows serve both.
    for (const auto& c : { Case { ampCategory, false, "Pin Virtual Device to top", malvor_protobuf_v2::MessageAction::CREATE },
                           Case { ampCategory, true, "Unpin Virtual Device", malvor_protobuf_v2::MessageAction::DELETE },
                           Case { captureCategory, false, "Pin Velmo Capture to top", malvor_protobuf_v2::MessageAction::CREATE },
                           Case { captureCategory, true, "Unpin Velmo Capture", malvor_protobuf_v2::MessageAction::DELETE } })
    {
        SCOPED_TRACE (c.item);
        grid->set ("selectedDevice", c.device);
        state->getCapturesList().refreshAllSections();
        // Earlier cases' calls are cleared, so the count of one below belongs to this item's
        // action.
        sender.clear();
        const auto path = c.device == captureCategory ? velmo::IndexPath { 0, 0 } : ampRow (*state, 1004);
        juce::PopupMenu menu;
        lists.fillCellMenu (menu, path, c.pinned);
        const auto* item = itemOf (menu, c.item);
        ASSERT_NE (item, nullptr);
        ASSERT_TRUE ((bool) item->action);
        // The action is called directly in place of a click, so no menu has to be shown and the
        // message can be checked straight after.
        item->action();
        ASSERT_EQ (sender.getCalls().size(), 1u);
        EXPECT_EQ (sender.last().type, 54);
        const auto& sent = sender.last().as<Message>();
        EXPECT_EQ (sent.action(), c.action);
        if (c.device == captureCategory)
        {
            // A capture travels by its key and a model by its id, each in its own repeated field,
            // and exactly one entry is expected.
            ASSERT_EQ (sent.captures_size(), 1);
            EXPECT_EQ (juce::String (sent.captures (0)), one->get ("key").toString());
        }
        else
        {
            ASSERT_EQ (sent.models_size(), 1);
            EXPECT_EQ ((int) sent.models (0), 1004);
        }
    }
}

TEST_F (BrowserRows, ADraggedRowCarriesItsModelAndKeyAndShowsItsTypesPicture)
{
    auto capturesFolder = folder (localRoot, "Amps");
    // The three captures cover the ways a picture is chosen: "Amp" with version 2 gives the V2
    // picture, "Cab" with version 1 the plain one, and a type without a picture of its own falls
    // back to the general capture picture.
    auto amp2 = capture (capturesFolder, "Amp two", { { "type", "Amp" }, { "version", 2 } });
    capture (capturesFolder, "Odd", { { "type", "Theremin" } });
    capture (capturesFolder, "Cab one", { { "type", "Cab" }, { "version", 1 } });
    capturesFolder->set ("collapsed", false);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    state->getCapturesList().refreshAllSections();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    // This refers to the section's own items, and they are read only before the sections are
    // cleared at the end of the test.
    const auto& items = state->getCapturesList().getSection (0)->items;
    ASSERT_EQ (items.size(), 3u);

    // The order of the items is not assumed; each row's expected picture is worked out from its
    // name.
    for (size_t row = 0; row < items.size(); ++row)
    {
        const auto name = items[row]->get ("name").toString();
        SCOPED_TRACE (name);
        const auto expected = name == "Amp two" ? "ampDraggedV2.svg" : name == "Odd" ? "captureDragged.svg" : "cabDragged.svg";
        EXPECT_EQ (lists.getDragImageName ({ 0, (juce::int64) row }), expected);
        // The file is written before the image is asked for, because the lists find it by name
        // through the search folder added in SetUp. The drag image is 140 by 140 although the file
        // is 24 by 24, so its size does not come from the picture.
        writePicture (expected);
        const auto image = lists.createDragImage ({ 0, (juce::int64) row });
        EXPECT_EQ (image.getWidth(), 140);
        EXPECT_EQ (image.getHeight(), 140);
    }
    juce::int64 ampRowIndex = 0;
    // The search stops at index 2, the last of the three rows, so it cannot run past the end.
    while (ampRowIndex < 2 && items[(size_t) ampRowIndex] != amp2)
        ++ampRowIndex;
    const auto description = lists.getDragDescription ({ 0, ampRowIndex });
    auto* payload = dynamic_cast<velmo::layout::grid::State::DeviceDragAndDropData*> (description.getObject());
    ASSERT_NE (payload, nullptr);
    // The id belongs to a version 2 capture, and the key tells which capture it is.
    EXPECT_EQ (payload->modelId, 14001u);
    EXPECT_EQ (payload->key, amp2->get ("key").toString());

    // An ordinary model drags its category's picture; a row gone since carries and shows nothing.
    grid->set ("selectedDevice", ampCategory);
    EXPECT_EQ (lists.getDragImageName (ampRow (*state, 1001)),
               velmo::malvor::common::layout::getCategoryIconName (repository->getCategory (ampCategory)->getIndex(), 4, false));
    grid->set ("selectedDevice", captureCategory);
    // The selected device still points at the captures, but the row has no item behind it any
    // more. Each of the three calls must answer with its own empty value: a void description, an
    // empty name and a null image.
    state->getCapturesList().clearAllSections();
    EXPECT_TRUE (lists.getDragDescription ({ 0, 0 }).isVoid());
    EXPECT_TRUE (lists.getDragImageName ({ 0, 0 }).isEmpty());
    EXPECT_TRUE (lists.createDragImage ({ 0, 0 }).isNull());
}
} // namespace malvor::test
