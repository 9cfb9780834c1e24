#pragma once
// The capture's IR picker open over the capture wizard in the program, over a booted simulated
// unit whose catalogue holds a single and a dual IR loader and a plain model, with the library's
// IR folders filled by the test. A second host shows the IR browser with the panels' layout.

#include "gui/capture_wizard/CaptureWizardFixture.h"

#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/capture/VelmoCapturePickIrViewController.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace malvor::test
{
/** An owner of the browser that records what it is told and answers from two keys. */
struct RecordingIrOwner final : velmo::malvor::common::IrUtils::BrowserStateSource
{
    bool isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item) override { return keyOf (item) == auditionedKey; }
    bool isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item) override { return keyOf (item) == selectedKey; }
    void irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed) override
    {
        picks.add (keyOf (item) + (confirmed ? "!" : ""));
    }

    static juce::String keyOf (const std::shared_ptr<velmo::mvc::ModelNode>& item)
    {
        return item != nullptr ? item->get ("key").toString() : juce::String ("(none)");
    }

    juce::String selectedKey, auditionedKey;
    juce::StringArray picks;
};

struct IrPickerProgram : CaptureWizardProgram
{
    IrPickerProgram()
    {
        // The panels' browser in a plain host, as a panel embeds it.
        documents.add ("testIrBrowserHostViewController.xml", R"(<malvorDialogViewController name="testIrBrowserHost" layout="testIrBrowserHostView.xml">
              <children><child name="customIrBrowserViewController" definition="customIrBrowserViewController.xml"
                               layout="customIrBrowserView.xml" view="irBrowserView"/></children>
            </malvorDialogViewController>)");
        documents.add ("testIrBrowserHostView.xml", R"(<layout><view name="testIrBrowserHostView" styleName="modalMask" bounds="rx:0px, ry:0px, w:100%, h:100%">
              <subviews><view name="irBrowserView" styleName="N30ViewCorner16" bounds="rx:20px, ry:20px, w:816px, h:407px"/></subviews>
            </view></layout>)");
    }

    /** A unit whose repository has the single loader 29001, the dual loader 29003 and the
        model 25000. */
    static UnitConnection unitWithIrLoaders()
    {
        auto script = UnitConnection::bootable();
        const juce::String catalogue = R"xml(<Models><Category id="90" name="Delay" hidden="true">
              <Model id="25000" name="Tempo" blob="t">
                <Parameter name="BPM" type="float" min="40" max="240" defaultValue="120"/>
              </Model>
              <Model id="29001" name="Single (M)" blob="s"><Parameter name="IR" type="string"/></Model>
              <Model id="29003" name="Dual (M)" blob="d"><Parameter name="IR" type="string"/></Model>
            </Category></Models>)xml";
        juce::MemoryOutputStream bytes;
        {
            juce::GZIPCompressorOutputStream zipper (bytes, 6, juce::GZIPCompressorOutputStream::windowBitsGZIP);
            zipper.writeString (catalogue);
        }
        const auto block = bytes.getMemoryBlock();
        script.catalogueBytes.assign (static_cast<const char*> (block.getData()), block.getSize());
        return script;
    }

    /** Opens the wizard over that unit with the stock library. */
    bool openWizardWithLibrary()
    {
        unitLibrary.stock();
        return openWizard (unitWithIrLoaders(), [this] (SimulatedUnit& plugged) { unitLibrary.teach (plugged); });
    }

    velmo::malvor::common::DirectoryStateController& directory() const
    {
        return *velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    }
    std::shared_ptr<velmo::mvc::ModelNode> browserState() const { return subModel ("grid")->getSubModel ("irBrowserModel"); }

    static std::shared_ptr<velmo::mvc::ModelNode> makeIr (const juce::String& key, const juce::String& name, juce::int64 date = 0)
    {
        auto ir = velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml");
        ir->set ("key", key);
        ir->set ("name", name);
        ir->set ("date", date);
        return ir;
    }

    /** Fills the folder with the IRs, replacing what it held. */
    static void fill (const std::shared_ptr<velmo::mvc::ListModelNode>& folder, const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& irs)
    {
        ASSERT_NE (folder, nullptr);
        folder->clearListItems (nullptr);
        for (const auto& ir : irs)
            folder->addListItem (ir, nullptr);
    }

    /** The library root's IRs: "IR 10", "Cab 1", "IR 2", "Room", "ABC" and one without a name. */
    void fillLibrary()
    {
        library = { makeIr ("CIR_10", "IR 10", march7th2024), makeIr ("CIR_cab", "Cab 1"), makeIr ("CIR_2", "IR 2", march7th2024 + 86400000),
                    makeIr ("CIR_room", "Room"), makeIr ("CIR_abc", "ABC"), makeIr ("CIR_blank", "") };
        fill (std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (std::shared_ptr<velmo::mvc::ModelNode> (directory().getLocalIRsRootFolder())), library);
    }

    /** Opens the picker for the capture parameter, shown with its browser handed the picker. */
    bool openPicker (unsigned long index)
    {
        wizard()->openPickIrController (index);
        const auto shown = stepUntil ([&] {
            auto list = browser();
            return list != nullptr && list->isViewAttached() && list->getBrowserStateSource() == picker().get();
        },
                                      clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return shown >= 0.0;
    }

    std::shared_ptr<velmo::malvor::common::VelmoCapturePickIrViewController> picker() const
    {
        auto shown = wizard();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::VelmoCapturePickIrViewController> (shown->findChild ("pickIrController"))
                                : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::CustomIrBrowserViewController> browser() const
    {
        auto shown = picker();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CustomIrBrowserViewController> (
                                      shown->findChild ("customIrBrowserViewController"))
                                : nullptr;
    }

    /** The shown IRs' names, in list order. */
    juce::String names (velmo::malvor::common::CustomIrBrowserViewController& shown) const
    {
        juce::StringArray texts;
        for (const auto& entry : shown.getEntries())
            texts.add (directory().resolveReference (entry.item)->get ("name").toString());
        return texts.joinIntoString (", ");
    }

    /** The list's cell of the row; null when it is not made. */
    static velmo::malvor::common::layout::DirectoryEntryCell* cellOf (velmo::malvor::common::CustomIrBrowserViewController& shown, int row)
    {
        auto* list = shown.getIrList();
        auto* cell = list != nullptr ? list->findCell ({ 0, row }) : nullptr;
        return dynamic_cast<velmo::malvor::common::layout::DirectoryEntryCell*> (cell);
    }

    /** The capture parameter element. */
    std::shared_ptr<velmo::mvc::ModelNode> parameter (int index) const
    {
        auto array = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (capture());
        return array != nullptr ? array->getItemUnchecked (index) : nullptr;
    }

    /** The IR parameters the messages sent, as "index=value". */
    static juce::StringArray irParametersOf (const std::vector<malvor_protobuf_v2::VelmoCaptureMessage>& messages)
    {
        juce::StringArray sent;
        for (const auto& message : messages)
            if (message.has_model_ab())
                for (const auto& param : message.model_ab().params())
                    sent.add (juce::String (param.index()) + "="
                              + (param.param_values_size() > 0 ? juce::String (param.param_values (0).string_value()) : juce::String()));
        return sent;
    }

    /** The browser of the panels' layout in its own host over the window. */
    std::shared_ptr<velmo::malvor::common::CustomIrBrowserViewController> openPanelBrowser()
    {
        auto host = program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("testIrBrowserHostViewController.xml").withName ("testIrBrowserHost").asModal());
        std::shared_ptr<velmo::malvor::common::CustomIrBrowserViewController> shown;
        stepUntil ([&] {
            shown = host != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CustomIrBrowserViewController> (
                                          host->findChild ("customIrBrowserViewController"))
                                    : nullptr;
            return shown != nullptr && shown->isViewAttached();
        },
                   clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return shown;
    }

    static constexpr juce::int64 march7th2024 = 1709812800000; // 2024-03-07 12:00 UTC
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> library;
    SimulatedUnitLibrary unitLibrary;
};
} // namespace malvor::test
