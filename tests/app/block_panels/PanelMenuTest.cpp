// The panel header's menu and title over the simulated unit: the groups each menu bit gives, an
// empty mask, the first opening of a legacy block's menu (one clear-notify message, the update
// marker gone), the footswitch item's text, and the category and model name view the title
// reaches (layout widths, hover without a preset, the globally-bypassed mark).
#include "BlockPanelFixture.h"

#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_layout/TextButton.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;

namespace
{
using NameView = velmo::malvor::common::CategoryAndModelNameViewController;

struct PanelMenu : BlockPanelFixture
{
    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        viewDocuments.add ("panelMenuTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="panelMenuTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:600px, h:120px">
    <subviews>
      <textButton styleName="blockPanelTest" name="bypassButton" bounds="rx:100px, ry:10px, w:40px, h:20px"/>
      <textButton styleName="blockPanelTest" name="menuButton" bounds="rx:500px, ry:10px, w:20px, h:20px"/>
      <view styleName="transparentView" name="modelUpdateMarker" bounds="rx:530px, ry:10px, w:8px, h:8px"/>
      <view styleName="transparentView" name="categoryAndModelNameContainer" bounds="rx:10px, ry:40px, w:300px, h:24px"/>
    </subviews>
  </view>
</layout>)xml");
    }

    /** The grid editor's panel with the header test view, bound to the block at (0, column). */
    void openAt (int column)
    {
        ASSERT_NE (openPanel ("panelMenuTestView.xml"), nullptr);
        gridController->setSelectedSlot ({ 0, column });
        bind (Panel::SlotModel, 0, 1);
    }

    static juce::StringArray texts (const juce::PopupMenu& menu)
    {
        juce::StringArray found;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            found.add (it.getItem().text);
        return found;
    }

    juce::StringArray menuFor (unsigned options, std::function<void (juce::PopupMenu&)> extra = nullptr)
    {
        juce::PopupMenu menu;
        panel->fillPanelMenu (menu, options, false, extra);
        return texts (menu);
    }

    std::shared_ptr<NameView> addNameView()
    {
        auto view = std::make_shared<NameView> (manager, panel.get(), juce::Identifier (NameView::defaultChildType), "categoryAndModelNameView.xml");
        view->setContainer ("categoryAndModelNameContainer");
        panel->addAndShowChild (view, {});
        flush();
        return view->isViewLoaded() ? view : nullptr;
    }

    bool markerShown()
    {
        auto* marker = component<juce::Component> ("modelUpdateMarker");
        return marker != nullptr && marker->isVisible();
    }
};
} // namespace

TEST_F (PanelMenu, EachBitGivesItsGroupInOrderAndTheExtraItemsComeLast)
{
    openAt (2);
    struct Case
    {
        unsigned options;
        const char* items;
    };
    for (const auto& c : { Case { 1, "Plexi" }, Case { 2, "Reset to Defaults" }, Case { 4, "Set Parameters as Defaults" },
                           Case { 8, "Assign Expression Pedal" }, Case { 16, "Assign footswitch" }, Case { 32, "Change bypass to mute" },
                           Case { 64, "Copy Virtual Device|Paste Virtual Device" }, Case { 128, "Save Current Parameters as..." },
                           Case { 256, "Virtual Device Presets" } })
        EXPECT_EQ (menuFor (c.options).joinIntoString ("|"), c.items) << c.options;

    EXPECT_EQ (menuFor (2 | 256, [] (juce::PopupMenu& menu) { menu.addItem (99, "Extra"); }).joinIntoString ("|"),
               "Reset to Defaults|Virtual Device Presets|Extra");
    EXPECT_TRUE (menuFor (0).isEmpty());
}

TEST_F (PanelMenu, AnEmptyMaskShowsNothingAndALegacyBlockIsAcknowledgedOnce)
{
    openAt (2);
    block (0, 2)->assignModel (1100); // replaced by a newer model
    block (0, 2)->set ("notify_flag", false); // as the unit reports a block it has updated
    bind (Panel::SlotModel, 0, 1);
    panel->updateModelUpdateMarker();
    EXPECT_TRUE (markerShown()) << "an update not yet seen";

    int overlays = 0;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "PanelMenuTest";
    observer.notificationNames = { "showContextMenuOverlayNotification" };
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) { ++overlays; };
    manager.getNotificationManager()->addObserver (observer);

    auto* button = component<juce::Button> ("menuButton");
    ASSERT_NE (button, nullptr);
    auto since = gridMark();
    panel->showMenu (*button, 0, nullptr);
    flush();
    EXPECT_EQ (overlays, 0) << "no menu, no overlay";
    EXPECT_TRUE (markerShown());

    panel->showMenu (*button, 1, nullptr);
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0].preset().chains (0).models (0).notify_flag());
    EXPECT_EQ ((int) sent[0].preset().chains (0).models (0).column(), 2);
    EXPECT_FALSE (markerShown());
    flush();
    EXPECT_GE (overlays, 1);
    velmo::mvc::ViewController::dismissAllMenus();
    flush();

    since = gridMark();
    panel->showMenu (*button, 1, nullptr);
    flush();
    velmo::mvc::ViewController::dismissAllMenus();
    flush();
    EXPECT_TRUE (gridSince (since).empty()) << "the second opening sends nothing";
    manager.getNotificationManager()->removeObserver (observer);
}

TEST_F (PanelMenu, TheFootswitchItemNamesTheAssignedFootswitch)
{
    struct Case
    {
        const char* name;
        const char* icon;
        const char* text;
    };
    for (const auto& c : { Case { "A", "", "Assigned to footswitch A" }, Case { "Lead", "guitar", "Assigned to footswitch Lead guitar" },
                           Case { "", "", "Assigned to footswitch " } })
        EXPECT_EQ (Panel::getFootswitchItemText (c.name, c.icon), c.text);

    openAt (2);
    EXPECT_EQ (panel->getStompsMenuItemInfo (0).text, "Assign footswitch");
    EXPECT_EQ (panel->getStompsMenuItemInfo (0).stompIndex, -1);
    gridController->addStompMode ({ 0, 2 }, 3, 0);
    const auto info = panel->getStompsMenuItemInfo (0);
    EXPECT_EQ (info.stompIndex, 3);
    EXPECT_TRUE (info.text.startsWith ("Assigned to footswitch "));
    EXPECT_EQ (panel->getStompsMenuItemInfo (1).stompIndex, -1) << "the other stomp type has none";
}

TEST_F (PanelMenu, TheNameViewTakesTheTitleItsWidthsAndTheBypassedMark)
{
    openAt (2);
    auto view = addNameView();
    ASSERT_NE (view, nullptr);
    panel->updateMissingCaptureView();
    EXPECT_EQ (view->getLabelText ("modelName"), "Plexi");
    EXPECT_EQ (view->getLabelText ("category"), panel->getPanelTitle().category);

    const int widths[] { 285, 255, 220 };
    for (int mode : { 0, 1, 2 })
    {
        view->setWidthForLayoutMode (mode);
        EXPECT_EQ (view->getView()->getTree()->getRootComponent()->getWidth(), widths[mode]) << mode;
    }

    view->performAction ("hoverStart", {});
    EXPECT_EQ (view->getLabelText ("modelName"), "Virtual Device Presets") << "no active preset";
    view->performAction ("hoverEnd", {});
    EXPECT_EQ (view->getLabelText ("modelName"), "Plexi");

    const auto before = view->getTooltipText();
    view->setGloballyBypassed (true);
    view->setGloballyBypassed (true);
    EXPECT_EQ (view->getTooltipText(), before + " GLOBALLY BYPASSED") << "marked once";
    view->setGloballyBypassed (false);
    EXPECT_EQ (view->getTooltipText(), before);
}

TEST_F (PanelMenu, TheBlockPresetsPointTheBrowserAtTheBlocksPresetsAndKeepTheTitle)
{
    openAt (2);
    auto presets = velmo::malvor::common::getCurrentMainModelNode ("specialPresets");
    ASSERT_NE (presets, nullptr);
    auto browser = presets->getSubModel ("specialPresetsBrowser");
    ASSERT_NE (browser, nullptr);
    panel->showVirtualDevicePresetsMenu();
    flush();
    EXPECT_EQ (browser->get ("specialPresetType").toString(), "virtualDevicePreset");
    EXPECT_EQ (velmo::IndexPath::fromVar (browser->get ("virtualDeviceIndexPathOnGrid")), (velmo::IndexPath { 0, 2 }));
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser->get ("userPresetsSourceModel")), repositoryModel (1001)->getSubModel ("userPresets"));
    ASSERT_TRUE (panel->getRequestedPresetsWindowTitle().has_value());
    EXPECT_EQ (panel->getRequestedPresetsWindowTitle()->name, "Plexi");
}
