#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

namespace velmo::mvc::vlang
{
std::unique_ptr<MVCVarEnvironment> MVCVarEnvironment::defaultEnvironment = MVCVarEnvironment::makeDefaultEnvironment (nullptr);

MVCVarEnvironment::MVCVarEnvironment (ModelNode* model)
    // Read as it is now: still empty while the default environment itself is being built.
    : VarEnvironment (defaultEnvironment.get(), true)
{
    setAttachedModel (model);
}

MVCVarEnvironment::MVCVarEnvironment (const MVCVarEnvironment* parent, bool share)
    : VarEnvironment (parent, share)
{
    if (parent != nullptr)
    {
        PropertyLookup copy (parent->propertyLookup);
        propertyLookup.swap (copy);
        referenceOrigin = parent->referenceOrigin;
    }
}

void MVCVarEnvironment::setAttachedModel (ModelNode* model)
{
    attachedModel = model;

    // Swapped rather than assigned: std::function's converting assignment would need the
    // lookup's result type complete, and only the model layer defines it.
    PropertyLookup none;
    propertyLookup.swap (none);
    referenceOrigin = nullptr;

    if (model != nullptr && lookupInstaller != nullptr)
        lookupInstaller (*this);
}

std::unique_ptr<MVCVarEnvironment> MVCVarEnvironment::makeDefaultEnvironment (ModelNode* model)
{
    auto environment = VarEnvironment::makeDefaultEnvironment<MVCVarEnvironment> (model);
    auto& scope = *environment->scopes.back();

    scope.sealed = false;

    environment->defineFunction ("valueToText", [] (const juce::String& key, const juce::var& value) -> juce::var
    {
        auto* factory = TextConversionFactory::getInstance();
        return factory != nullptr ? factory->convertToText (juce::Identifier (key), value) : juce::String();
    });

    environment->defineFunction ("textToValue", [] (const juce::String& key, const juce::String& text) -> juce::var
    {
        auto* factory = TextConversionFactory::getInstance();
        return factory != nullptr ? factory->convertFromText (juce::Identifier (key), text) : juce::var();
    });

    scope.sealed = true;
    return environment;
}
} // namespace velmo::mvc::vlang
