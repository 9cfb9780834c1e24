#pragma once
// The capture wizard's cabinet and IR-loader steps in the program over a booted simulated
// unit whose repository holds the eight IR loaders (29001 to 29008) and a guitar cabinet
// (12027), inside the stand-in wizard of either capture version. What the steps send is read
// back from the unit as {index, value} of the cabinet or IR model's parameters.
//
// The IR loaders have the parameters 0 to 21: 0 and 1 switches, 2 the IR key, the others
// knobs 0 to 10 dB. 29001 differs where the knob's own cases need it: 3 has five named steps
// over 0 to 4, 4 a maximum below its minimum, 5 five unnamed steps over 0 to 4, and it has two
// more parameters, 22 and 24 ("FAR", whose index the capture model has no element for).
// 29004 stops at parameter 8 (the repository appends "MUTE" and "BYPASS" as 9 and 10 to every
// model), so it lacks the second IR's knobs and the second page.
// The cabinet has the parameters 0 to 18, knobs 0 to 10 dB but for 0, 1, 6 and the like.

#include "gui/capture_wizard/CaptureWizardFixture.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/capture/VelmoCaptureCabsimParameterViewController.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"


namespace malvor::test
{
struct CaptureStepsProgram : CaptureWizardProgram
{
    /** One cabinet or IR parameter the unit was sent: a float or a text value. */
    struct Sent
    {
        int index;
        juce::var value;
        bool operator== (const Sent& other) const { return index == other.index && value.toString() == other.value.toString(); }
        friend std::ostream& operator<< (std::ostream& out, const Sent& sent)
        {
            return out << "{" << sent.index << ", " << sent.value.toString() << "}";
        }
    };

    static std::string parameterXml (const juce::String& attributes) { return ("<Parameter " + attributes + "/>").toStdString(); }

    static std::string irLoaderXml (int id, const char* name)
    {
        std::string xml = "<Model id=\"" + std::to_string (id) + "\" name=\"" + name + "\" blob=\"ir\">";
        xml += parameterXml ("name=\"BYPASS 1\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"");
        xml += parameterXml ("name=\"PHASE 1\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"");
        xml += parameterXml ("name=\"IR 1\" type=\"string\"");
        for (int i = 3; i <= (id == 29004 ? 8 : 21); ++i)
        {
            if (id == 29001 && i == 3)
                xml += parameterXml ("name=\"MODE\" type=\"float\" min=\"0\" max=\"4\" steps=\"5\" stepNames=\"A,B,C,D,E\" defaultValue=\"0\"");
            else if (id == 29001 && i == 4)
                xml += parameterXml ("name=\"STUCK\" type=\"float\" min=\"5\" max=\"2\" defaultValue=\"5\"");
            else if (id == 29001 && i == 5)
                xml += parameterXml ("name=\"SPREAD\" type=\"float\" min=\"0\" max=\"4\" steps=\"5\" defaultValue=\"0\"");
            else
                xml += parameterXml ("name=\"P" + juce::String (i) + "\" type=\"float\" min=\"0\" max=\"10\" units=\"dB\" defaultValue=\"5\"");
        }
        if (id == 29001)
            for (int i = 22; i <= 24; ++i)
                xml += parameterXml ("name=\"" + juce::String (i == 24 ? "FAR" : "P" + juce::String (i)) + "\" type=\"float\" min=\"0\" max=\"10\"");
        return xml + "</Model>";
    }

    static std::string cabinetXml()
    {
        std::string xml = "<Model id=\"12027\" name=\"Test 4x12\" blob=\"cab\">";
        for (int i = 0; i <= 18; ++i)
        {
            if (i == 0 || i == 8 || i == 6 || i == 14)
                xml += parameterXml ("name=\"S" + juce::String (i) + "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"");
            else if (i == 1 || i == 9)
                xml += parameterXml ("name=\"IR" + juce::String (i) + "\" type=\"string\" defaultValue=\"Cab_4x12_SM57_0\"");
            else
                xml += parameterXml ("name=\"C" + juce::String (i) + "\" type=\"float\" min=\"0\" max=\"10\" units=\"dB\" defaultValue=\"5\"");
        }
        return xml + "</Model>";
    }

    static std::string gzipped (const std::string& text)
    {
        juce::MemoryOutputStream out;
        {
            juce::GZIPCompressorOutputStream gzip (out, -1, 15 + 16);
            gzip.write (text.data(), text.size());
        }
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    static std::string stepsCatalogue()
    {
        std::string xml = "<Models><Category id=\"90\" name=\"Delay\" hidden=\"true\"><Model id=\"25000\" name=\"Tempo\" blob=\"t\">"
                          "<Parameter name=\"BPM\" type=\"float\" min=\"40\" max=\"240\" defaultValue=\"120\"/></Model></Category>";
        xml += "<Category id=\"12\" name=\"Cabsim Guitar (M)\">" + cabinetXml() + "</Category>";
        xml += "<Category id=\"29\" name=\"IRLoaders\">";
        const std::pair<int, const char*> loaders[] { { 29001, "Single (M)" }, { 29002, "Single (ST)" }, { 29003, "Dual (M)" },
                                                      { 29004, "Dual (ST)" },  { 29005, "Single (M) Lite" }, { 29006, "Single (ST) Lite" },
                                                      { 29007, "Dual (M) Lite" }, { 29008, "Dual (ST) Lite" } };
        for (const auto& [id, name] : loaders)
            xml += irLoaderXml (id, name);
        return gzipped (xml + "</Category></Models>");
    }

    /** Boots the unit with the steps' repository and opens the stand-in wizard of the first
        capture version, with the cabinet switched off. */
    bool openStepsWizard()
    {
        auto script = UnitConnection::bootable();
        script.catalogueBytes = stepsCatalogue();
        // A library whose root folder of the user's IRs is empty: the tests put their IRs in.
        return openWizard (script, [this] (SimulatedUnit& taught) {
            malvor_protobuf_v2::FolderInfo irs;
            irs.set_key ("local_ir_root");
            irs.set_name ("Library");
            irs.set_parent_key ("irs");
            library.addFolder (SimulatedUnitLibrary::impulseResponses, irs);
            library.teach (taught);
        });
    }

    /** Puts the stand-in wizard of the second capture version in place of the first's (the
        capture screen keeps one wizard, of the selected version). */
    bool switchToSecondVersion()
    {
        capture()->set ("cabsimActive", false);
        capture()->set ("selectedCaptureVersion", 1);
        stepTo (clock.now - start + 30.0);
        if (auto real = host()->findChild ("version2Controller"))
            host()->removeChild (real);
        host()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                      .withDefinition ("testCaptureWizardViewController.xml")
                                      .withName ("version2Controller"));
        const auto shown = stepUntil ([&] { return host()->findChild ("version2Controller") != nullptr && shownWizard()->isViewAttached(); },
                                      clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return shown >= 0.0;
    }

    std::shared_ptr<TestCaptureWizard> shownWizard() const
    {
        auto screen = host();
        if (screen == nullptr)
            return nullptr;
        for (const char* name : { "version1Controller", "version2Controller" })
            if (auto found = std::dynamic_pointer_cast<TestCaptureWizard> (screen->findChild (name)))
                return found;
        return nullptr;
    }

    /** Switches the cabinet on with that model and waits for its step to show. */
    template <typename Step>
    std::shared_ptr<Step> showStep (int modelId)
    {
        capture()->set ("cabsimUUID", modelId);
        capture()->set ("cabsimActive", true);
        const auto step = [&] {
            auto shown = shownWizard();
            return shown != nullptr ? std::dynamic_pointer_cast<Step> (shown->getCabsimStepChild()) : nullptr;
        };
        stepUntil ([&] { return step() != nullptr && step()->isViewAttached(); }, clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return step();
    }

    velmo::malvor::modelRepo::Repository* repository() const
    {
        return main().getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository").get();
    }
    const velmo::malvor::modelRepo::Parameter* parameterOf (int modelId, int index) const
    {
        auto model = repository() != nullptr ? repository()->getModel (modelId) : nullptr;
        return model != nullptr ? model->getParameter (index).get() : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> element (int index) const
    {
        auto array = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (capture());
        return array != nullptr ? array->getItemUnchecked (index) : nullptr;
    }

    /** The cabinet or IR parameters the act sent, of either capture message, in order: a
        first-version request sent after it marks the end, as the link keeps the order. */
    std::vector<Sent> cabinetSends (const std::function<void()>& act)
    {
        const auto firstFrom = framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture).size();
        const auto secondFrom = unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture2).size();
        act();
        auto* usb = velmo::malvor::common::getMainStateController()->getUsbController();
        velmo::malvor::common::VelmoCaptureMessageSender (usb).updatePort (11, 0.0f);
        EXPECT_TRUE (unit->waitUntil ([&] {
            const auto messages = framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture);
            return messages.size() > firstFrom && messages.back().parameters_size() == 1 && messages.back().parameters (0).index() == 11;
        }));
        std::vector<Sent> sent;
        const auto add = [&sent] (const auto& model) {
            for (const auto& parameter : model.params())
                for (const auto& value : parameter.param_values())
                    sent.push_back ({ (int) parameter.index(), value.has_string_value() ? juce::var (juce::String (value.string_value()))
                                                                                         : juce::var (value.float_value()) });
        };
        const auto first = framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture);
        for (size_t i = firstFrom; i + 1 < first.size(); ++i)
            if (first[i].has_model_ab())
                add (first[i].model_ab());
        const auto second = framesOf<malvor_protobuf_v2::VelmoCapture2Message> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture2);
        for (size_t i = secondFrom; i < second.size(); ++i)
            if (second[i].has_cabsim())
                add (second[i].cabsim());
        stepTo (clock.now - start + 30.0);
        return sent;
    }

    /** Puts an IR into the library's root folder of the user's IRs. */
    void addUserIr (const juce::String& key, const juce::String& name)
    {
        auto root = directory().getLocalIRsRootFolder();
        ASSERT_NE (root, nullptr);
        auto ir = velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml");
        ir->set ("name", name);
        ir->set ("key", key);
        ir->set ("folderKey", juce::String ("local_ir_root"));
        root->addListItem (ir, nullptr);
    }

    velmo::malvor::common::DirectoryStateController& directory() const
    {
        return *velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    }

    SimulatedUnitLibrary library;

    template <typename T = juce::Component>
    static std::shared_ptr<T> componentOf (velmo::mvc::ViewController& screen, const char* name)
    {
        return std::dynamic_pointer_cast<T> (screen.getComponent (name));
    }
};
} // namespace malvor::test
