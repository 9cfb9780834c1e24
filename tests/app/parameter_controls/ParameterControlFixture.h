/*
 * Lets a test open single parameter controls on small views and follow what they send to the unit.
 * SetUp registers the view documents, openControlPanel then loads the preset, selects a slot and
 * shows the host panel, and openControl adds controls to that panel, so the calls must come in
 * this order. A value action from a control ends in HostPanel, which uses the sender's tag as the
 * parameter index. The static helpers read the resulting parts, and TearDown takes the controls
 * off the panel before the base fixture is torn down.
 */
#pragma once
// Parameter controls over a connected simulated unit, as children of a block panel on the root
// view. The unit's catalogue adds a control test block (5100) at (0, 3) with pedal-assignable,
// switch, three-way, text-button, meter and stepped parameters, and models 3008 and 1139 at
// (0, 4) and (0, 5), whose names keep their case.

#include "app/block_panels/BlockPanelFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"

namespace malvor::test
{
/** A panel that takes the controls' value actions, by the tag of the sending component, as a
    block panel does. */
struct HostPanel : velmo::malvor::common::BasePanelViewController
{
    using BasePanelViewController::BasePanelViewController;

    void registerActions() override
    {
        BasePanelViewController::registerActions();
        // Without a source the tag becomes the largest unsigned long, far above the parameter
        // indexes used here. A component whose tag reads -1 ends at the same number through the
        // cast.
        const auto tag = [] (const ActionArguments& arguments)
        { return arguments.source != nullptr ? (unsigned long) getNodeTag (*arguments.source) : ~0ul; };
        registerActionForNames ({ "setParameterValue", "chooseParameterValue" },
                                [this, tag] (const ActionArguments& arguments) { setParameterValue (tag (arguments), arguments.value); });
        registerAction ("setParameterValueFromText",
                        [this, tag] (const ActionArguments& arguments) { setParameterValue (tag (arguments), arguments.value.toString()); });
        registerAction ("toggleParameterValue", [this, tag] (const ActionArguments& arguments) { setParameterValue (tag (arguments)); });
        // Two-way and three-way controls share step numbers: Off and Min write 0, On and Mid write
        // 1, and Max writes 2.
        const std::pair<const char*, int> fixed[] = { { "setParameterValueOff", 0 }, { "setParameterValueMin", 0 }, { "setParameterValueOn", 1 },
                                                      { "setParameterValueMid", 1 }, { "setParameterValueMax", 2 } };
        // The capture is written value = value because a structured binding cannot be captured by
        // its bare name before C++20. The copy also keeps each action's own number after the loop
        // has ended.
        for (const auto& [name, value] : fixed)
            registerAction (name, [this, tag, value = value] (const ActionArguments& arguments) { setParameterValue (tag (arguments), juce::var (value)); });
    }
};

class ParameterControlFixture : public BlockPanelFixture
{
protected:
    using Control = velmo::malvor::common::ParameterViewController;

    static constexpr int controlBlock = 5100;
    static constexpr int controlColumn = 3;
    // The numbers must follow the order of the Parameter elements in unitCatalogue, since they
    // serve as parameter indexes. Eight are declared there, and MUTE and BYPASS bring the count to
    // ten.
    enum ControlParameter
    {
        gain = 0,
        mode = 1,
        range = 2,
        boost = 3,
        reduction = 4,
        voicing = 5,
        distance = 6,
        detune = 7,
        numControlParameters = 10 // with the repository's MUTE and BYPASS
    };

    juce::String unitCatalogue() const override
    {
        const char* block = R"xml(
    <Model id="5100" name="Control Test" blob="q">
      <Parameter name="Gain" type="float" min="0" max="10" defaultValue="5" expAssignable="true" tooltip="Drive &lt;b&gt;amount&lt;/b&gt;"/>
      <Parameter name="Mode" type="switch" min="0" max="1" steps="2" stepNames="Off,On" expAssignable="true"/>
      <Parameter name="Range" type="switch" min="0" max="2" steps="3" stepNames="Lo,Mid,Hi"/>
      <Parameter name="Boost" type="toggleButton" min="0" max="1" steps="2" stepNames="Off,On" expAssignable="true"/>
      <Parameter name="GR" type="grMeter" min="-20" max="0"/>
      <Parameter name="Voicing" type="int" min="0" max="2" steps="3" stepNames="Warm,Flat,Bright"/>
      <Parameter name="Distance" type="int" min="0" max="2" steps="3"/>
      <Parameter name="Detune" type="int" min="-12" max="12" steps="25" units="Semitones" expAssignable="true"/>
    </Model>
    <Model id="1139" name="Keeps Case" blob="k"><Parameter name="Depth Mix" type="float" min="0" max="1"/></Model>
    )xml";
        // The catalogue is extended by text replacement: the new models go in front of model
        // 13000, and the self-closing 3008 gets a parameter. A search text that no longer matches
        // the base catalogue is passed over without an error, and the models or the parameter
        // would then be missing.
        return BlockPanelFixture::unitCatalogue()
            .replace ("<Model id=\"13000\"", juce::String (block) + "<Model id=\"13000\"")
            .replace ("<Model id=\"3008\" name=\"Boost\" blob=\"b\"/>",
                      "<Model id=\"3008\" name=\"Boost\" blob=\"b\"><Parameter name=\"Tone Shape\" type=\"float\" min=\"0\" max=\"1\"/></Model>");
    }

    static ::BinaryPreset controlPreset()
    {
        // Models 3, 4 and 5 of the first chain are overwritten in place, so panelPreset must
        // already hold at least six there. The 3 passed for 3008 and 1139 is their one declared
        // parameter plus MUTE and BYPASS.
        auto made = panelPreset();
        auto& first = *made.mutable_chains (0);
        *first.mutable_models (controlColumn) = modelMessage (controlBlock, numControlParameters, 8);
        *first.mutable_models (4) = modelMessage (3008, 3, 8);
        *first.mutable_models (5) = modelMessage (1139, 3, 8);
        return made;
    }

    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        // The host: five places of one control each in a row, on the panel's dark ground.
        juce::String slots;
        // Slots start at x = 8, 108, 208, 308 and 408. The last ends at 408 + 96 = 504, inside the
        // host's 512. A sixth would not fit, so numSlots and the host's width go together.
        for (int i = 0; i < numSlots; ++i)
            slots << "<view styleName=\"transparentView\" name=\"slot" << i << "\" bounds=\"rx:" << (8 + 100 * i)
                  << "px, ry:8px, w:96px, h:128px\"/>";
        viewDocuments.add ("controlHostView.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><layout><view name=\"controlHostView\" "
                                                  "styleName=\"N30ViewCorner16\" bounds=\"rx:0px, ry:0px, w:512px, h:144px\"><subviews>"
                                                  + slots + "</subviews></view></layout>");
        viewDocuments.add ("controlBaseTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="controlBaseTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:100px, h:120px">
    <subviews>
      <textLabel styleName="N80Label11Centred" name="name" bounds="rx:0px, ry:0px, w:100px, h:16px"/>
      <drawableButton styleName="modalCloseButton" name="expressionButton" toggle="true" visible="false" bounds="rx:0px, ry:20px, w:16px, h:16px"/>
      <textButton styleName="panelBypassButton" name="parameterExpressionToggle" visible="false" bounds="rx:20px, ry:20px, w:16px, h:16px"/>
      <drawableImage styleName="parameterSceneModeIcon" name="parameterTooltip" visible="false" bounds="rx:40px, ry:20px, w:16px, h:16px"/>
      <view styleName="transparentView" name="disabledMask" visible="false" bounds="rx:0px, ry:0px, w:100%, h:100%"/>
    </subviews>
  </view>
</layout>)xml");
    }

    static constexpr int numSlots = 5;

    void TearDown() override
    {
        // The controls hold a raw pointer to the panel as their parent, so they are removed and
        // released while it still exists. The panel is null when a test never opened it.
        for (auto& made : controls)
            if (panel != nullptr)
                panel->removeChild (made);
        controls.clear();
        BlockPanelFixture::TearDown();
    }

    /** Opens the panel over the control preset with the slot selected. */
    bool openControlPanel (std::pair<int, int> slot = { 0, controlColumn })
    {
        if (openEditor (controlPreset()) == nullptr)
            return false;
        gridController->setSelectedSlot ({ slot.first, slot.second });
        auto root = manager.getRootViewController();
        panel = std::make_shared<HostPanel> (manager, root.get(), juce::Identifier ("blockPanelTest"), "controlHostView.xml");
        root->addAndShowChild (panel, {});
        flush();
        if (! panel->isViewLoaded())
            return false;
        bind (Panel::SlotModel, 0, (unsigned long) numControlParameters);
        return true;
    }

    /** A control of that class for the parameter, shown as a child of the panel. */
    template <typename T = Control, typename... Extra>
    std::shared_ptr<T> openControl (Panel::ModelType type, unsigned long index, const juce::String& viewFile = "controlBaseTestView.xml",
                                    Extra&&... extra)
    {
        auto made = std::make_shared<T> (type, index, manager, panel.get(),
                                         juce::Identifier ("parameter" + juce::String ((juce::uint64) index) + "ViewController"), viewFile,
                                         std::forward<Extra> (extra)...);
        // Places are reused in turn: the first five controls fill slot0 to slot4, and the sixth
        // goes over the first in slot0.
        made->setContainer ("slot" + juce::String ((int) (controls.size() % numSlots)));
        panel->addAndShowChild (made, {});
        flush();
        // A fatal assertion needs a function that returns void, so the failure is recorded and the
        // control is still returned. The part lookup below copes with a missing view.
        if (! made->isViewLoaded())
            ADD_FAILURE() << "the control's view did not load";
        controls.push_back (made);
        return made;
    }

    template <typename T>
    static T* part (velmo::mvc::ViewController& control, const juce::String& id)
    {
        // Gives null when there is no view, no tree, no component of that id, or one of another
        // type, so callers that go on to use the part check it or rely on the view file.
        auto* tree = control.getView() != nullptr ? control.getView()->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (id) ? dynamic_cast<T*> (tree->findComponent (id).get()) : nullptr;
    }

    /** A colour of the part's own style; transparent without one. */
    static juce::Colour styleColour (velmo::mvc::ViewController& control, const juce::String& id, const char* name)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (part<juce::Component> (control, id));
        return node != nullptr && node->getComponentStyle() != nullptr ? node->getComponentStyle()->getColour (name) : juce::Colour();
    }

    static bool shown (velmo::mvc::ViewController& control, const juce::String& id)
    {
        // A part the view lacks counts as not shown. The flag is the component's own, so a visible
        // part inside a hidden parent still counts as shown.
        auto* component = part<juce::Component> (control, id);
        return component != nullptr && component->isVisible();
    }

    std::shared_ptr<velmo::malvor::program::Parameter> controlParameter (int index, int column = controlColumn)
    {
        return block (0, column)->getParameter (index);
    }

    // Keeps the controls alive until TearDown, in the order they were opened, so that a test can
    // reach an earlier one by its index.
    std::vector<std::shared_ptr<velmo::mvc::ViewController>> controls;
};
} // namespace malvor::test
