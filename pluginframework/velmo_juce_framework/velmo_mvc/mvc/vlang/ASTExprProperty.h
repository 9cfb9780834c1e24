#pragma once

#include "velmo_mvc/mvc/vlang/PropertyReferenceType.h"
#include "velmo_vlang/ast/ASTExpr.h"

namespace velmo::mvc::vlang
{
/** A model property reference, "${path}", optionally qualified by ".previousValue",
    ".changed" or ".aboutToChange". Assignable: writing it writes the model. */
class ASTExprProperty : public velmo::vlang::ASTExprImpl<ASTExprProperty>
{
public:
    ASTExprProperty() = default;
    explicit ASTExprProperty (const juce::String& referencePath, int type = PropertyReferenceType::value)
        : path (referencePath), referenceType (type) {}

    bool isRValue() const override { return false; }

    /** The reference path as the token carries it, white space removed. */
    juce::String path;
    int referenceType = PropertyReferenceType::value;
};
} // namespace velmo::mvc::vlang
