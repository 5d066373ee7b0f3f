/*
 * Wraps an automation dispatch object in TOleObject. Its Get, Value, Set, Call and CallObject
 * forward member names and arguments to that object. Strict helpers convert the TVariant results
 * and throw EAutomationError, naming the actual value, when its type does not fit. Get and
 * CallObject also require the result to be a non-null object.
 */
#include "word/Automation.h"

#include <cmath>
#include <cstdio>

namespace word {

namespace {

[[noreturn]] void TypeMismatch(const TVariant& AValue, const char* AExpected)
{
    throw EAutomationError("Type mismatch: " + VariantText(AValue) + " is not " + AExpected);
}

} // namespace

// A null dispatch is refused here, so the members dereference FDispatch without checking.
TOleObject::TOleObject(TDispatchPtr ADispatch)
    : FDispatch(std::move(ADispatch))
{
    if (!FDispatch)
        throw EAutomationError("Object required");
}

TOleObject TOleObject::Get(const std::string& AMember) const
{
    return TOleObject(VariantToObject(FDispatch->Get(AMember, {})));
}

TVariant TOleObject::Value(const std::string& AMember) const
{
    return FDispatch->Get(AMember, {});
}

void TOleObject::Set(const std::string& AMember, const TVariant& AValue) const
{
    FDispatch->Set(AMember, AValue);
}

TVariant TOleObject::Call(const std::string& AMember, std::initializer_list<TArg> AArgs) const
{
    return FDispatch->Call(AMember, TArgs(AArgs));
}

TOleObject TOleObject::CallObject(const std::string& AMember, std::initializer_list<TArg> AArgs) const
{
    return TOleObject(VariantToObject(FDispatch->Call(AMember, TArgs(AArgs))));
}

// A Boolean converts to -1 for true, as automation Booleans do. A double is rounded half away from
// zero, so 2.5 gives 3 and -2.5 gives -3. A double that is not finite, or whose magnitude is at
// least 2147483647, is a mismatch.
int VariantToInt(const TVariant& AValue)
{
    if (const int* I = std::get_if<int>(&AValue))
        return *I;
    if (const bool* B = std::get_if<bool>(&AValue))
        return *B ? -1 : 0;
    if (const double* D = std::get_if<double>(&AValue)) {
        if (std::isfinite(*D) && std::fabs(*D) < 2147483647.0)
            return int(std::lround(*D));
    }
    TypeMismatch(AValue, "an integer");
}

// Only doubles and integers are accepted; a Boolean or text is a mismatch.
double VariantToDouble(const TVariant& AValue)
{
    if (const double* D = std::get_if<double>(&AValue))
        return *D;
    if (const int* I = std::get_if<int>(&AValue))
        return *I;
    TypeMismatch(AValue, "a number");
}

// Any nonzero integer is true; a double is a mismatch even when it is whole.
bool VariantToBool(const TVariant& AValue)
{
    if (const bool* B = std::get_if<bool>(&AValue))
        return *B;
    if (const int* I = std::get_if<int>(&AValue))
        return *I != 0;
    TypeMismatch(AValue, "a Boolean");
}

std::string VariantToString(const TVariant& AValue)
{
    if (const std::string* S = std::get_if<std::string>(&AValue))
        return *S;
    TypeMismatch(AValue, "a text");
}

// A TDispatchPtr holding nothing is rejected like any other non-object.
TDispatchPtr VariantToObject(const TVariant& AValue)
{
    if (const TDispatchPtr* P = std::get_if<TDispatchPtr>(&AValue); P && *P)
        return *P;
    TypeMismatch(AValue, "an object");
}

bool IsMissing(const TVariant& AValue)
{
    return std::holds_alternative<TMissing>(AValue);
}

// Describes a value for error messages: texts in double quotes and doubles in %g form, so 1e20
// appears as "1e+20".
std::string VariantText(const TVariant& AValue)
{
    struct TVisitor {
        std::string operator()(TMissing) const { return "missing"; }
        std::string operator()(bool B) const { return B ? "true" : "false"; }
        std::string operator()(int I) const { return std::to_string(I); }
        std::string operator()(double D) const
        {
            char Buffer[32];
            std::snprintf(Buffer, sizeof Buffer, "%g", D);
            return Buffer;
        }
        std::string operator()(const std::string& S) const { return '"' + S + '"'; }
        std::string operator()(const TDispatchPtr& P) const { return P ? "object" : "nothing"; }
    };
    return std::visit(TVisitor{}, AValue);
}

// Ignores case only for ASCII letters, so "Visible" matches "VISIBLE". All other bytes, including
// those of UTF-8 letters, must match exactly.
bool SameName(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I) {
        auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; };
        if (Lower(A[I]) != Lower(B[I]))
            return false;
    }
    return true;
}

} // namespace word
