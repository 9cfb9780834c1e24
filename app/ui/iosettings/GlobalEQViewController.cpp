#include "app/ui/iosettings/GlobalEQViewController.h"

namespace velmo::malvor::common
{
GlobalEQViewController::GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile),
      responseCalculator (std::make_unique<EqResponseCalculator> (0, numBands))
{
}

GlobalEQViewController::GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)),
      responseCalculator (std::make_unique<EqResponseCalculator> (0, numBands))
{
}

GlobalEQViewController::~GlobalEQViewController() = default;
} // namespace velmo::malvor::common
