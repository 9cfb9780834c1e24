#pragma once
// The controller-tree fixture with the application's screen types and its shipped view-controller
// documents, for the settings, I/O, global EQ and account screens made by identifier.

#include "app/application/ApplicationTypes.h"
#include "framework/screens/ScreensFixture.h"
#include "support/ScreenLogGuard.h"

namespace malvor::test
{
struct SettingsScreensFixture : ScreensFixture
{
    SettingsScreensFixture()
    {
        velmo::malvor::registerApplicationTypes();
        const auto folder = sourceRoot().getChildFile ("Product/Resources/mvc/controllers");
        for (const auto& document : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
            files.add (document.getFileName(), document.loadFileAsString());
        // Only the controllers' documents are here: their views are looked for in vain.
        ScreenLogGuard::expect ("Resource not found: deviceSettings");
        ScreenLogGuard::expect ("The device settings window has no layout");
        ScreenLogGuard::expect ("Resource not found: ioSetting");
        ScreenLogGuard::expect ("The I/O settings window has no layout");
        ScreenLogGuard::expect ("Resource not found: globalEQ");
        // No skin is loaded either: the palette colours the pages' texts use are looked for in vain.
        ScreenLogGuard::expect ("getColour(N100) undefined colour");
    }

    /** The controller the shipped document makes, without a parent. */
    std::shared_ptr<velmo::mvc::ViewController> makeFromDocument (const juce::String& file)
    {
        auto definition = factory().getDefinition (file);
        return definition != nullptr ? factory().createWithDefinition (definition, *manager, nullptr, {}) : nullptr;
    }
};
} // namespace malvor::test
