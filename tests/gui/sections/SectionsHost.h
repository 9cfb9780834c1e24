#pragma once
// A stand-in for the main view around the shipped sections: a full-window dialog on the root
// whose layout has the main view's drag-and-drop area "sectionsDragAndDropView" (the top bar's
// 48 px above it, 710 px high) and whose one child is "sectionsViewController.xml"; and, when
// a test wants them, plain stand-ins for the three section screens.

#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "support/FixtureDocumentFolder.h"

#include <memory>

namespace malvor::test
{
struct SectionsHost
{
    static constexpr const char* sectionNames[] = { "directoryViewController", "gridViewController", "cloudViewController" };

    static void addHostDocuments (const FixtureDocumentFolder& documents)
    {
        documents.add ("sectionsHostViewController.xml", R"(
            <viewController name="sectionsHostViewController" layout="sectionsHostView.xml" view="applicationView">
              <children><child definition="sectionsViewController.xml"/></children>
            </viewController>)");
        documents.add ("sectionsHostView.xml", R"(
            <layout><view name="sectionsHostView" styleName="transparentView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <view name="sectionsContainerView" styleName="transparentView" bounds="rx:0px, ry:48px, w:100%, h:710px"><subviews>
                <dragAndDropView name="sectionsDragAndDropView" styleName="transparentDragAndDropView" bounds="rx:0%, ry:0%, w:100%, h:100%"/>
              </subviews></view>
            </subviews></view></layout>)");
    }

    static void addSectionDocuments (const FixtureDocumentFolder& documents)
    {
        for (const juce::String name : sectionNames)
        {
            const auto view = name.replace ("ViewController", "FixtureView");
            documents.add (name + ".xml", "<viewController name=\"" + name + "\" layout=\"" + view + ".xml\"/>");
            documents.add (view + ".xml", "<layout><view name=\"" + view + "\" styleName=\"transparentView\" bounds=\"rx:0%, ry:0%, w:100%, h:100%\"/></layout>");
        }
    }

    /** Opens the stand-in on the root; its sections, or null. */
    static std::shared_ptr<velmo::malvor::common::SectionsViewController> open (velmo::malvor::common::ApplicationViewController& root)
    {
        auto host = root.getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("sectionsHostViewController.xml").attachedToRoot().asModal());
        auto sections = host != nullptr ? host->findChild ("sectionsViewController") : nullptr;
        return std::dynamic_pointer_cast<velmo::malvor::common::SectionsViewController> (sections);
    }

    /** The identifier of the section shown, or "(none)". */
    static juce::String shown (const velmo::malvor::common::SectionsViewController& sections)
    {
        auto child = sections.getCurrentChild();
        return child != nullptr ? child->getIdentifier().toString() : juce::String ("(none)");
    }
};
} // namespace malvor::test
