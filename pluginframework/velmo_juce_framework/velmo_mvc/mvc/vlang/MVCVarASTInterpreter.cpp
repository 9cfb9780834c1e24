#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"
#include "velmo_vlang/eval/SharedEvaluation.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;

namespace
{
std::shared_ptr<vl::Value> voidValue() { return std::make_shared<vl::Value>(); }

std::shared_ptr<vl::Value> varValue (const juce::var& datum) { return std::make_shared<vl::Value> (datum, false); }

MVCVarEnvironment* environmentOf (vl::VarASTInterpreter& interpreter)
{
    return static_cast<MVCVarASTInterpreter&> (interpreter).mvcEnvironment;
}

juce::var currentValue (const ModelNodePropertyData& data)
{
    if (auto* info = data.getInfo())
        return info->getValue();
    return {};
}
} // namespace

MVCVarASTInterpreter::MVCVarASTInterpreter (MVCVarEnvironment* environmentToUse)
    : VarASTInterpreter (environmentToUse, getExpressionLookupTable(), getStatementLookupTable()),
      mvcEnvironment (environmentToUse)
{
}

const MVCVarASTInterpreter::ExprLookupTable& MVCVarASTInterpreter::getExpressionLookupTable()
{
    static const ExprLookupTable table = []
    {
        auto built = VarASTInterpreter::createDefaultExpressionLookupTable();
        ExprBase::addExpressionHandler<ASTExprProperty> (built, &MVCVarASTInterpreter::evaluateProperty);
        ExprBase::addExpressionHandler<vl::ASTExprMemberAccess> (built, &MVCVarASTInterpreter::evaluateMemberAccess);
        return built;
    }();
    return table;
}

const MVCVarASTInterpreter::StatementLookupTable& MVCVarASTInterpreter::getStatementLookupTable()
{
    static const StatementLookupTable table = VarASTInterpreter::createDefaultStatementLookupTable();
    return table;
}

std::shared_ptr<vl::Value> MVCVarASTInterpreter::evaluateProperty (vl::VarASTInterpreter& self, ASTExprProperty& node)
{
    auto read = MVCVarEnvironment::readReference (environmentOf (self), node);

    if (! read.found)
    {
        VELMO_LOG_ERROR ("Property '" << node.path << "' not found!");
        return voidValue();
    }

    if (read.datum.has_value())
        return vl::resultOf (node, *read.datum);
    return voidValue();
}

std::shared_ptr<vl::Value> MVCVarASTInterpreter::evaluateMemberAccess (vl::VarASTInterpreter& self, vl::ASTExprMemberAccess& node)
{
    if (node.object == nullptr)
    {
        self.addError (node, "Missing expression in member access operator!");
        return voidValue();
    }

    auto* calleeObject = self.takeCalleeObjectSlot();
    auto object = self.visitExpression (*node.object);

    if (object == nullptr)
    {
        self.addError (node, "Missing identifier for member access!");
        return voidValue();
    }

    if (calleeObject != nullptr)
        *calleeObject = object;

    if (node.object->typeId == ASTExprProperty::getClassTypeId())
    {
        auto& reference = static_cast<ASTExprProperty&> (*node.object);
        auto resolved = MVCVarEnvironment::lookUp (environmentOf (self), reference);

        if (! resolved.has_value())
        {
            self.addError (node, "Missing property for member access");
            return voidValue();
        }

        if (resolved->definition == nullptr || resolved->getInfo() == nullptr)
        {
            self.addError (node, "Missing property definition for member access");
            return voidValue();
        }

        const auto& property = *resolved->definition;

        if (auto* attribute = property.attributes.getVarPointer (node.member))
            return varValue (*attribute);

        if (property.type != nullptr && property.type->getTypeIdentifier() == PropertyTypeKeys::enumProperty)
        {
            const auto* datum = object->getVar();
            auto entry = findEnumValue (resolved->definition, datum != nullptr ? *datum : juce::var());

            if (! entry.has_value())
            {
                self.addError (node, "Invalid value for enum property member access");
                return voidValue();
            }

            if (auto* attribute = entry->properties.getVarPointer (node.member))
                return varValue (*attribute);

            self.addError (node, "Enum property value does not have attribute '" + node.member.toString() + "'!");
            return voidValue();
        }
    }

    if (auto member = object->getMember (node.member))
        return member;

    self.addError (node, "Variable does not have member '" + node.member.toString() + "'!");
    return voidValue();
}

// Declines only while the right side is still unevaluated (the left side is no reference, or
// one that does not resolve), so the base assignment that follows evaluates it once. Once it has
// evaluated the right side the assignment is its own: it writes the model, or reports why not
// and gives the value the base's assignment to the reference's temporary would have given.
bool MVCVarASTInterpreter::assignSpecial (vl::ASTExprBinary& node, vl::Value& result)
{
    if (node.left == nullptr || node.left->typeId != ASTExprProperty::getClassTypeId())
        return false;

    auto& reference = static_cast<ASTExprProperty&> (*node.left);
    auto resolved = MVCVarEnvironment::lookUp (mvcEnvironment, reference);

    if (! resolved.has_value() || resolved->node == nullptr)
    {
        addError (reference, "Property '" + reference.path + "' not found!");
        return false;
    }

    auto right = evaluate (node.right.get());
    const auto* rightVar = right->getVar();
    const bool plain = node.opKind == vl::BinaryOperator::assign;

    if (rightVar == nullptr)
    {
        addError (reference, "Cannot assign non-var value to property!");
        if (plain)
            result = *right;
        return true;
    }

    if (plain)
    {
        juce::var toStore (*rightVar);
        resolved->node->set (resolved->name, toStore, nullptr);
        result.setVar (*rightVar);
        return true;
    }

    const auto binaryOperator = vl::arithmeticOf (node.opKind);

    if (binaryOperator == vl::BinaryOperator::unknown)
    {
        addError (node, "Unknown operator '" + node.op + "' in assignment!");
        return true;
    }

    const vl::Value left (currentValue (*resolved), false);

    if (! evaluateBinaryOperation (node, left, binaryOperator, *right, result))
    {
        addError (node, "Invalid operator '" + node.op.dropLastCharacters (1) + "' in assignment!");
        return true;
    }

    const auto* combined = result.getVar();

    if (combined == nullptr)
    {
        addError (node, "Non var value cannot be assigned to property!");
        return true;
    }

    juce::var toStore (*combined);
    resolved->node->set (resolved->name, toStore, nullptr);
    return true;
}
} // namespace velmo::mvc::vlang
