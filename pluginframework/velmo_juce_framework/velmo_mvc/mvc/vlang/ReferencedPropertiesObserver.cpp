/*
 * Turns the property references in a piece of VLang code into registry observers that share one
 * callback. The two updateFrom methods walk the syntax tree to collect the references and pass
 * them to update, which swaps the old observers for new ones.
 */
#include "velmo_mvc/mvc/vlang/ReferencedPropertiesObserver.h"

#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vlang/ReferenceGroups.h"

namespace velmo::mvc::vlang
{
ReferencedPropertiesObserver::ReferencedPropertiesObserver (MVCVarEnvironment* environmentToUse)
    : environment (environmentToUse)
{
}

ReferencedPropertiesObserver::~ReferencedPropertiesObserver()
{
    registry.removeAllObservers();
}

void ReferencedPropertiesObserver::update (const std::unordered_set<ASTExprProperty*>& references)
{
    // Without this, references from the previous code would go on firing the callback.
    registry.removeAllObservers();

    const auto groups = ReferenceGroups::make (references, environment);

    auto observe = [this] (const std::vector<ModelNodePropertyData>& list, std::uint8_t event)
    {
        for (auto& entry : list)
        {
            // The callback is looked up when the event fires, so the owner may set or replace it
            // after an update, and an empty one is skipped.
            ModelObserverSpec observerRequest (entry.name, event, [this]
            {
                if (callback)
                    callback();
            });
            registry.addObserver (entry.node.get(), observerRequest);
        }
    };

    observe (groups.aboutToChange, ModelObserverSpec::willChangeLate);
    observe (groups.values, ModelObserverSpec::didChangeLate);
}

void ReferencedPropertiesObserver::updateFromExpression (velmo::vlang::ASTExpr* expression)
{
    MVCASTPreprocessor preprocessor;
    preprocessor.walk (expression);
    update (preprocessor.referencedProperties);
}

void ReferencedPropertiesObserver::updateFromStatement (velmo::vlang::ASTStatement* statement)
{
    MVCASTPreprocessor preprocessor;
    preprocessor.walk (statement);
    update (preprocessor.referencedProperties);
}
} // namespace velmo::mvc::vlang
