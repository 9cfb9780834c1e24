#pragma once
// The device settings window in the program over a booted simulated unit that keeps its
// settings and answers their changes: the window opened where the program opens it (the main
// menu's "Settings", the logo), its browser rows and pages, clicks given through the window,
// the general-settings messages the unit receives, and the log lines a screen must not give.
// The toast view is taken away, so that the toasts stay queued where the tests read them.

#include "gui/root_view/TopBarProgram.h"

#include "app/ui/settings/DeviceSettingsViewController.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

#include <google/protobuf/descriptor.h>

namespace malvor::test
{
struct DeviceSettingsProgram : TopBarProgram
{
    static constexpr int pm = 0, udra = 1;

    /** A unit of that type (0 the full-size unit, 1 the small one). */
    static UnitConnection unitOfType (int deviceType)
    {
        auto script = UnitConnection::bootable();
        script.deviceType = deviceType;
        return script;
    }

    /** Boots the unit into the main view, with the settings family answering its settings
        (and the stock library, when asked for). */
    bool boot (const UnitConnection& script = unitOfType (pm))
    {
        startProgram();
        stepTo (4600);
        if (beforeUnitComes)
            beforeUnitComes();
        unit = program.plug (pathA, script);
        settings.teach (*unit);
        if (withLibrary)
        {
            library.stock();
            library.teach (*unit);
        }
        if (stepUntil ([&] { return topBar() != nullptr && topBar()->isViewLoaded(); }, 30000) < 0.0)
            return false;
        stepTo (clock.now - start + 200.0);
        if (auto view = program.getRoot()->findChild ("toastViewController"))
            program.getRoot()->removeChild (view);
        return true;
    }

    /** Steps until the internet check finds the computer as the test set it. */
    bool goOnline (bool online)
    {
        program.setInternetReachable (online);
        auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
        return main != nullptr
               && stepUntil ([&] { return (bool) main->get ("internetAvailable") == online; }, clock.now - start + 30000.0) >= 0.0;
    }

    /** Boots, opens the window from the menu and shows the section. */
    bool openOn (const juce::String& value, const UnitConnection& script = unitOfType (pm))
    {
        return boot (script) && openFromMenu() && choose (value);
    }

    /** The main menu's "Settings", as the user chooses it. */
    bool openFromMenu()
    {
        chooseFromMainMenu (*topBar(), "Settings");
        return shown();
    }

    /** A click on the top bar's logo, which opens the window on "Contact Support". */
    bool openFromLogo()
    {
        auto logo = topBar()->getComponent ("logoButton");
        if (logo == nullptr)
            return false;
        click (*logo);
        return shown();
    }

    bool shown()
    {
        const auto ok = stepUntil ([&] { return window() != nullptr && window()->isViewAttached() && window()->getCurrentChild() != nullptr
                                                && window()->getCurrentChild()->isViewAttached(); },
                                   clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return ok >= 0.0;
    }

    std::shared_ptr<velmo::malvor::common::DeviceSettingsViewController> window() const
    {
        auto root = program.getRoot();
        return root != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::DeviceSettingsViewController> (
                                     root->findChild ("modalSettingsViewController"))
                               : nullptr;
    }

    /** The page shown, of that class; null when another is shown. */
    template <typename Page = velmo::mvc::ViewController>
    std::shared_ptr<Page> page() const
    {
        auto shownWindow = window();
        return shownWindow != nullptr ? std::dynamic_pointer_cast<Page> (shownWindow->getCurrentChild()) : nullptr;
    }

    juce::String pageName() const
    {
        auto shownPage = page();
        return shownPage != nullptr ? shownPage->getIdentifier().toString() : juce::String ("(none)");
    }

    std::shared_ptr<velmo::mvc::ModelNode> browserModel() const { return subModel ("deviceSettingsBrowser"); }
    juce::String section() const { return browserModel()->get ("selectedSettingsSection").toString(); }

    juce::TreeView& tree() const
    {
        return std::dynamic_pointer_cast<velmo::layout::TreeView> (window()->getComponent ("deviceSettingsBrowser"))->getTreeView();
    }

    /** The browser as "value" rows, a header as "CATEGORY:" followed by its rows in brackets. */
    juce::String browserRows() const
    {
        juce::StringArray rows;
        auto* root = tree().getRootItem();
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
        {
            auto* item = root->getSubItem (i);
            if (item->getNumSubItems() == 0)
            {
                rows.add (item->getUniqueName());
                continue;
            }
            juce::StringArray children;
            for (int j = 0; j < item->getNumSubItems(); ++j)
                children.add (item->getSubItem (j)->getUniqueName());
            rows.add (item->getUniqueName() + ": [" + children.joinIntoString (", ") + "]");
        }
        return rows.joinIntoString (", ");
    }

    /** The values of the selected browser rows. */
    juce::StringArray selectedRows() const
    {
        juce::StringArray values;
        for (int i = 0; i < tree().getNumSelectedItems(); ++i)
            values.add (tree().getSelectedItem (i)->getUniqueName());
        return values;
    }

    /** A click on the section's browser row. */
    void clickRow (const juce::String& value)
    {
        const auto found = window()->getSectionItems().find (value);
        ASSERT_NE (found, window()->getSectionItems().end()) << value;
        tree().scrollToKeepItemVisible (found->second);
        stepTo (clock.now - start + 30.0);
        auto* row = tree().getItemComponent (found->second);
        ASSERT_NE (row, nullptr) << value;
        click (*row);
    }

    /** Shows the section as the user does: its row clicked. */
    bool choose (const juce::String& value)
    {
        clickRow (value);
        return shown() && section() == value;
    }

    /** A press and release of the left button at the component's centre, through the window,
        where nothing covers the component. */
    void click (juce::Component& component)
    {
        auto* hit = program.getWindow()->getComponentAt (centreOf (component));
        EXPECT_TRUE (hit == &component || component.isParentOf (hit))
            << component.getName() << " is covered by " << (hit != nullptr ? hit->getName() : juce::String ("nothing"));
        clickAt (centreOf (component));
        stepTo (clock.now - start + 30.0);
    }

    /** Moves the pointer to the component's centre (or far away), through the window. */
    void pointAt (juce::Component* component)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = component != nullptr
                            ? program.getWindow()->getLocalPoint (component, component->getLocalBounds().getCentre()).toFloat()
                            : juce::Point<float> (2.0f, 2.0f);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        stepTo (clock.now - start + 30.0);
    }

    static std::shared_ptr<juce::Component> componentOf (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        return screen.isViewLoaded() ? screen.getComponent (name) : nullptr;
    }

    template <typename Widget>
    static std::shared_ptr<Widget> widgetOf (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        return std::dynamic_pointer_cast<Widget> (componentOf (screen, name));
    }

    static bool isShown (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto component = componentOf (screen, name);
        return component != nullptr && component->isShowing();
    }

    static juce::String textOf (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        if (auto label = widgetOf<velmo::layout::TextLabel> (screen, name))
            return label->getText();
        if (auto button = widgetOf<juce::Button> (screen, name))
            return button->getButtonText();
        return "(no " + name + ")";
    }

    static juce::Colour textColourOf (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto label = widgetOf<velmo::layout::TextLabel> (screen, name);
        auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }

    static bool switchState (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto toggle = widgetOf<velmo::layout::Switch> (screen, name);
        EXPECT_NE (toggle, nullptr) << name;
        return toggle != nullptr && toggle->getState();
    }

    /** Which check mark the image draws, told from its pixels: "on" (filled), "over" (a light
        ring), "off" (a dark ring), else "?". */
    static juce::String markOf (velmo::mvc::ViewController& screen, int option)
    {
        auto mark = componentOf (screen, "checkmark" + juce::String (option));
        if (mark == nullptr || mark->getWidth() != 24)
            return "?";
        const auto picture = mark->createComponentSnapshot (mark->getLocalBounds(), false, 1.0f);
        const auto inside = picture.getPixelAt (7, 12), ring = picture.getPixelAt (3, 12);
        if (inside.getAlpha() > 200 && inside.getBrightness() > 0.9f)
            return "on";
        if (inside.getAlpha() < 40 && ring.getAlpha() > 200)
            return ring.getBrightness() > 0.55f ? "over" : "off";
        return "?";
    }

    /** The messages of the type that the program sends while the act runs: a request that
        always goes follows it (the cloud backup list, which the unit does not answer here),
        and once that has arrived everything before it has too; then the unit's answers to them
        have reached the program's models. */
    template <typename Message>
    std::vector<Message> sentOfTypeBy (velmo::malvor::usb::MalvorMessageType::Enum type, const std::function<void()>& act)
    {
        const auto before = unit->frames().size();
        act();
        if (auto* usb = getMainStateController() != nullptr ? getMainStateController()->getUsbController() : nullptr)
            CloudBackupMessageSender (usb).readBackups();
        const auto frames = [&] { return unit->frames(); };
        EXPECT_TRUE (unit->waitUntil ([&] {
            const auto all = frames();
            for (auto i = before; i < all.size(); ++i)
                if (all[i].frame.type == (int) velmo::malvor::usb::MalvorMessageType::CloudBackup)
                    return true;
            return false;
        }));
        EXPECT_TRUE (unit->waitUntilSent());
        stepTo (clock.now - start + 100.0);
        std::vector<Message> sent;
        const auto all = frames();
        for (auto i = before; i < all.size(); ++i)
            if (all[i].frame.type == (int) type)
                sent.push_back (all[i].frame.template parsed<Message>());
        return sent;
    }

    /** The general-settings messages the program sends while the act runs. */
    std::vector<pb::GeneralSettingsMessage> sentBy (const std::function<void()>& act)
    {
        return sentOfTypeBy<pb::GeneralSettingsMessage> (velmo::malvor::usb::MalvorMessageType::GeneralSettings, act);
    }

    /** A press of the left button on the slider where it shows the value, through the window. */
    void slideTo (juce::Slider& slider, int value)
    {
        const juce::Point<int> at (juce::roundToInt (slider.getPositionOfValue (value)), slider.getHeight() / 2);
        const auto inWindow = program.getWindow()->getLocalPoint (&slider, at);
        auto* hit = program.getWindow()->getComponentAt (inWindow);
        EXPECT_TRUE (hit == &slider || slider.isParentOf (hit)) << slider.getName() << " is covered";
        clickAt (inWindow);
        stepTo (clock.now - start + 30.0);
    }

    /** The message's fields other than its action and request id, by name. */
    static juce::StringArray fieldsOf (const pb::GeneralSettingsMessage& message)
    {
        std::vector<const google::protobuf::FieldDescriptor*> fields;
        message.GetReflection()->ListFields (message, &fields);
        juce::StringArray names;
        for (const auto* field : fields)
            if (field->name() != "action" && field->name() != "request_id")
                names.add (field->name());
        return names;
    }

    /** Steps until the condition holds (the unit's answer has reached the model), or a second. */
    bool settleUntil (const std::function<bool()>& condition) { return stepUntil (condition, clock.now - start + 3000.0) >= 0.0; }

    /** The queued toasts as "title: message", oldest first, emptying the queue. */
    juce::StringArray takeToasts()
    {
        juce::StringArray texts;
        auto* toasts = program.getManager().getToastMessageManager();
        while (toasts != nullptr && toasts->getNumToastMessages() > 0)
        {
            auto toast = toasts->takeNextToastMessage();
            texts.add (toast->getIdentifier() + ": " + toast->getMessage());
        }
        return texts;
    }

    /** The log lines of a screen that lacks something: a style, a component, a document or a
        picture. */
    static juce::StringArray missingThings (const LogCapture& log)
    {
        juce::StringArray found;
        for (const auto* needle : { "Cannot find style", "cannot find component", "CANNOT FIND", "Resource not found", "not found in layout resources",
                                    "Invalid drawable", "Could not find", "Cannot find path", "undefined colour" })
            found.addArray (log.linesWith (needle));
        return found;
    }

    juce::Colour palette (const char* name) const
    {
        auto skin = program.getManager().getLayoutFactory()->getSkinManager().getSkin();
        return skin->getColourPalette().getColour (name);
    }

    SimulatedSettingsFamily settings;
    /** Run after the services start and before the unit comes (the cloud's addresses, say). */
    std::function<void()> beforeUnitComes;
    /** The stock library, taught to the unit when the test asks for it before booting. */
    SimulatedUnitLibrary library;
    bool withLibrary = false;
};
} // namespace malvor::test
