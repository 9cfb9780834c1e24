#pragma once
// A block panel over a connected simulated unit, on the root view beside the grid editor.
// The unit's catalogue adds a test block (5000) whose parameters cover hidden ones, display
// positions, step names, a dynamic list and a single step, a model standing for one that is not
// in the catalogue (5001), the dual delay (6012) and a legacy
// splitter (10000, which a preset read makes a combined one); its preset puts the test block at
// (0, 0), the dual delay at (0, 1) and a Plexi at (0, 2), and gives every chain its splitter,
// mixer, input and output controls and the split and mix bypasses of eight scenes.

#include "app/grid_editor/GridEditorFixture.h"
#include "support/FixtureDocumentFolder.h"

#include "app/ui/panels/BasePanelViewController.h"

namespace malvor::test
{
class BlockPanelFixture : public GridEditorFixture
{
protected:
    using Panel = velmo::malvor::common::BasePanelViewController;

    static constexpr int testBlock = 5000;
    /** Parameter indexes of the test block; the repository adds the last two to every model. */
    enum TestParameter
    {
        level = 0,
        hiddenParameter = 1,
        miniOnly = 2,
        stepped = 3,
        dynamicList = 4,
        singleStep = 5,
        dependent = 6,
        mute = 7,
        bypass = 8,
        numTestParameters = 9
    };

    juce::String unitCatalogue() const override
    {
        const char* extra = R"xml(
    <Model id="5000" name="Panel Test" blob="p">
      <Parameter name="LEVEL" type="float" min="0" max="10" defaultValue="5" displayPos="3"/>
      <Parameter name="HIDDEN" type="float" min="0" max="1" hidden="true" displayPos="0"/>
      <Parameter name="MINI" type="float" min="0" max="1" hidden="UDRA" displayPos="1"/>
      <Parameter name="STEPS" type="int" min="-1200" max="1200" steps="5" stepNames="Off,Low,Mid,High,Max" displayPos="2"/>
      <Parameter name="DYN" type="float" min="0" max="1" dynamic="true" displayPos="4"/>
      <Parameter name="ONE" type="float" min="0" max="1" steps="1" displayPos="5"/>
      <Parameter name="DEP" type="float" min="0" max="1" toggleOn="3,5" displayPos="6"/>
    </Model>
    <Model id="5001" name="Orphan" blob="o" replaces="5999"><Parameter name="SELECT" type="float" min="0" max="1"/></Model>
    <Model id="6012" name="Dual Delay" blob="d">)xml";
        juce::String delay;
        for (int i = 0; i < 14; ++i)
            delay << "<Parameter name=\"D" << i << "\" type=\"float\" min=\"0\" max=\"2000\"/>";
        delay << "<Parameter name=\"LINK\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\"/></Model>\n"
              << "<Model id=\"10000\" name=\"Legacy Splitter\" blob=\"s\"><Parameter name=\"BAL\" type=\"float\" min=\"0\" max=\"10\"/></Model>\n";
        return editorCatalogue().replace ("<Model id=\"13000\"", juce::String (extra) + delay + "<Model id=\"13000\"");
    }

    static ::BinaryPreset panelPreset()
    {
        auto made = preset();
        addSplittersAndMixers (made, 7);
        for (int row = 0; row < made.chains_size(); ++row)
        {
            *made.mutable_chains (row)->add_input_control() = modelMessage (28000, 1);
            *made.mutable_chains (row)->add_output_control() = modelMessage (23000, 1);
        }
        auto& first = *made.mutable_chains (0);
        *first.mutable_models (0) = modelMessage (testBlock, numTestParameters, 8);
        *first.mutable_models (1) = modelMessage (6012, 15, 8);
        *first.mutable_models (2) = modelMessage (1001, 3, 8);
        first.mutable_models (0)->mutable_params (dynamicList)->add_dynamic_steps ("one");
        return made;
    }

    void SetUp() override
    {
        GridEditorFixture::SetUp();
        viewDocuments.add ("blockPanelTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="blockPanelTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:600px, h:120px">
    <subviews>
      <textButton styleName="panelBypassButton" name="bypassButton" bounds="rx:100px, ry:10px, w:40px, h:20px"/>
      <view styleName="transparentView" name="bypassButtonNoExpressionWrapper" bounds="rx:150px, ry:10px, w:120px, h:20px">
        <subviews>
          <drawableSwitch styleName="panelBypassSwitch" name="bypassButtonNoExpressionOff" bounds="rx:0px, ry:0px, w:20px, h:20px"/>
          <view styleName="transparentView" name="bypassButtonNoExpressionOnWrapper" bounds="rx:30px, ry:0px, w:20px, h:20px"/>
          <drawableSwitch styleName="panelBypassSwitch" name="bypassMuteButtonNoExpression" bounds="rx:60px, ry:0px, w:20px, h:20px"/>
        </subviews>
      </view>
      <view styleName="transparentView" name="bypassButtonExpressionAssignedWrapper" bounds="rx:280px, ry:10px, w:200px, h:20px">
        <subviews>
          <textButton styleName="panelBypassButton" name="X1X2Button" bounds="rx:0px, ry:0px, w:30px, h:20px"/>
          <drawableSwitch styleName="panelBypassSwitch" name="bypassButtonExpressionAssignedOff" bounds="rx:40px, ry:0px, w:70px, h:20px"/>
          <drawableSwitch styleName="panelBypassSwitch" name="bypassMuteButtonExpressionAssignedOff" bounds="rx:120px, ry:0px, w:70px, h:20px"/>
        </subviews>
      </view>
      <drawableSwitch styleName="panelBypassSwitch" name="expressionBypassButton" bounds="rx:10px, ry:10px, w:20px, h:20px"/>
      <comboBox styleName="parameterComboBox" name="expressionBypassComboBox" bounds="rx:40px, ry:10px, w:50px, h:20px"/>
      <knob styleName="parameterKnob" name="panelKnob" bounds="rx:10px, ry:40px, w:60px, h:60px"/>
    </subviews>
  </view>
</layout>)xml");
    }

    void TearDown() override
    {
        if (panel != nullptr)
            if (auto root = manager.getRootViewController())
                root->removeChild (panel);
        panel.reset();
        GridEditorFixture::TearDown();
    }

    /** Opens the editor over the panel preset and a panel with the test view (or the one given)
        on the root view. */
    std::shared_ptr<Panel> openPanel (const juce::String& viewFile = "blockPanelTestView.xml")
    {
        if (openEditor (panelPreset()) == nullptr)
            return nullptr;
        auto root = manager.getRootViewController();
        panel = std::make_shared<Panel> (manager, root.get(), juce::Identifier ("blockPanelTest"), viewFile);
        root->addAndShowChild (panel, {});
        flush();
        if (! panel->isViewLoaded())
            ADD_FAILURE() << "the panel's view did not load";
        return panel->isViewLoaded() ? panel : nullptr;
    }

    /** Binds the panel afresh to what the grid has selected, with the parameters of the range. */
    void bind (Panel::ModelType type, unsigned long first, unsigned long last, bool keep = true, bool bindBypass = true)
    {
        panel->releaseModels();
        panel->clearParameters();
        panel->setPanelSource (type, bindBypass);
        panel->addParameterRange ({ first, last }, keep);
        panel->connectToBypassParameter();
    }

    template <typename T>
    T* component (const juce::String& id)
    {
        auto* tree = panel->getView() != nullptr ? panel->getView()->getTree() : nullptr;
        return tree != nullptr ? dynamic_cast<T*> (tree->findComponent (id).get()) : nullptr;
    }

    std::shared_ptr<velmo::malvor::program::Parameter> testParameter (int index) { return block (0, 0)->getParameter (index); }

    FixtureDocumentFolder viewDocuments;
    std::shared_ptr<Panel> panel;
};
} // namespace malvor::test
