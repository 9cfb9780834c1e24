#include "EvalTestHelpers.h"

namespace malvor::test
{
TEST (VLangOperators, ArithmeticFollowsVarKinds)
{
    const SnippetCase cases[] = {
        { "var a = \"1\" + 2; var b = \"5\" - 2; var c = 1 + 2.5; var d = true + true;", "a=\"12\" ; b=3 ; c=3.5d ; d=2" },
        { "var a = 2 * 3; var b = 1.5 * 2; var c = \"a\" * 2; var d = 2 - 0.5;", "a=6 ; b=3d ; c=0 ; d=1.5d" },
        { "var e = 7 / 2; var f = -7 / 2; var g = -7 % 2; var k = 7.5 % 2;", "e=3 ; f=-3 ; g=-1 ; k=1.5d" },
        { "var h = 7.0 / 0; var n = 0.0 % 0;", "h=inf ; n=nan" },
        { "var i = 7 / 0;", "i=0", "", "Division by zero!" },
        { "var j = 7 % 0;", "j=0", "", "Modulo by zero!" },
        { "var v; var w = v + 1; var t = \"x\" + v;", "w=1 ; t=\"x\"" },
        { "var v; var w = v + v;", "w=void", "Cannot add given types! ; Unknown binary operator '+'!" },
        { "var v; var w = v - v; var x = v * v; var y = v / v; var z = v % v;", "w=void ; x=void ; y=void ; z=void",
          "Cannot subtract given types! ; Unknown binary operator '-'! ; Cannot multiply given types! ; Unknown binary operator '*'! ; "
          "Cannot divide given types! ; Unknown binary operator '/'! ; Cannot compute remainder of given types! ; Unknown binary operator '%'!" },
        { "var l = [1]; var w = l + 1;", "w=void", "Cannot perform binary operation on non-var values! ; Unknown binary operator '+'!" },
        // 64-bit overflow wraps instead of trapping.
        { "var m = -9223372036854775807 - 1; var q = m / -1; var r = m % -1; var s = m - 1;",
          "m=-9223372036854775808 ; q=-9223372036854775808 ; r=0 ; s=9223372036854775807" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

TEST (VLangOperators, ComparisonAndLogicUseVarSemantics)
{
    const SnippetCase cases[] = {
        { "var a = 1 < 2; var b = \"abc\" < \"abd\"; var c = 2 == 2.0; var d = \"1\" == 1;", "a=true ; b=true ; c=true ; d=true" },
        { "var e = 1 != 2; var f = 3 >= 3; var g = 2 > 3; var h = 2 <= 1; var i = true == 1;", "e=true ; f=true ; g=false ; h=false ; i=true" },
        { "var a = true && false; var b = 0 || 1; var c = !0; var d = !\"\"; var e = 2.5 && 1;", "a=false ; b=true ; c=true ; d=true ; e=true" },
        // Both operands of && and || are always evaluated.
        { "var n = 0; var bump() { n++; return true; } var a = false && bump(); var b = true || bump();", "n=2 ; a=false ; b=true" },
        { "var v; var a = v == v; var b = v < 1;", "a=true ; b=true" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

TEST (VLangOperators, AssignmentsIncrementsAndConstants)
{
    const SnippetCase cases[] = {
        { "var x = 10; x += 5; x -= 3; x *= 2; x /= 4; x %= 4;", "x=2" },
        { "var s = \"a\"; s += 1; var v; v += 1;", "s=\"a1\" ; v=1" },
        { "var x = 1; x /= 0;", "x=0", "", "Division by zero!" },
        { "var a = 5; var b = a++; var c = a--; var d = --a; var e = ++a;", "a=5 ; b=5 ; c=6 ; d=4 ; e=5" },
        { "var f = 1.5; f++; var t = true; ++t; var s = \"x\"; ++s; s++;", "f=2.5d ; t=2 ; s=\"x\"" },
        { "var a = 5; var b = -a; var c = +a; var d = !a; var e = -2.5; var g = +true;", "b=-5 ; c=5 ; d=false ; e=-2.5d ; g=true" },
        { "var s = \"x\"; var a = -s;", "a=void", "Cannot perform given pre unary operator on those types!" },
        { "var a = -[1]; var b = [1]; b++;", "a=void ; b=[1]",
          "Cannot perform pre unary op '-' on non-variable expression! ; Cannot perform post unary op '++' on non-variable expression!" },
        { "var a = ++3; var b = 3++;", "a=3 ; b=3", "Cannot increment non-assignable value!" },
        { "const var k = 1; k = 2; k++; ++k; --k; k += 1;", "k=const 1",
          "Cannot assign to const identifier! ; Unknown binary operator '='! ; Cannot modify const identifier! ; "
          "Cannot increment const value! ; Cannot decrement const value! ; Cannot assign to const identifier! ; Unknown binary operator '+='!" },
        // Plain assignment copies the const flag; a compound result is never const.
        { "const var k = 1; var x = 0; x = k; x = 3;", "x=const 1", "Cannot assign to const identifier! ; Unknown binary operator '='!" },
        { "var k = 1; var y = 0; y += k;", "y=1" },
        // An assignment to an undeclared name reports once and yields the right-hand value.
        { "var r = (y = 3);", "r=3 ; y=<unbound>", "Cannot find identifier 'y'!" },
        { "var l = [1, 2]; l[0] = 7; (l[1])++; l[1] += 10;", "l=[7, 13]" },
        { "var o = testObj; o.memberVar = 1;", "o=\"testObjValue\"", "Cannot assign to const identifier! ; Unknown binary operator '='!" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

// Each side of an assignment is evaluated once, so its side effects happen once.
TEST (VLangOperators, AssignmentEvaluatesEachSideOnce)
{
    const SnippetCase cases[] = {
        { "var y = 5; var x = 0; x = y++;", "x=5 ; y=6" },
        { "var l = [1, 2, 3]; var x = 0; x = l.pop();", "x=3 ; l=[1, 2]" },
        { "var n = 0; var next() { n++; return n; } var l = [0, 0, 0]; l[next()] = next();", "n=2 ; l=[0, 2, 0]" },
        { "var l = [1]; var x = 0; x += l.pop();", "x=1 ; l=[]" },
        { "var l = 0; l = [1, 2];", "l=[1, 2]" },
        { "var z = y = 2;", "z=2", "Cannot find identifier 'y'!" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

TEST (VLangOperators, PostfixOperatorTableIsCalledBeforeIncrement)
{
    VarEnvironment environment (true);
    environment.postfixOperators["px"] = Value::Function { [] (Value* arguments, int count)
    {
        return Value (juce::var (count == 1 ? static_cast<double> (*arguments[0].getVar()) * 2.0 : -1.0), false);
    }, 1 };

    Snippet run ("var w = 3 px; var k = 0; var u = k px;", &environment);
    EXPECT_EQ (run.values ({ "w", "k", "u" }), "w=6d ; k=0 ; u=0d");
    EXPECT_EQ (run.errors(), "");

    Snippet unknown ("var j = 1; var percent = j%;", &environment);
    EXPECT_EQ (unknown.errors(), "Unknown postfix operator '%'!");
    EXPECT_EQ (unknown.values ({ "j", "percent" }), "j=1 ; percent=1");
}
} // namespace malvor::test
