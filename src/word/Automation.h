#pragma once

// A thin late-bound automation layer: an object's members are reached by name at run time,
// as a scripting client reaches an automation server. Plain C++ on purpose, so that a COM
// IDispatch backend can stand behind it as well as the built-in document engine.

#include <concepts>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace word {

class TDispatch;
using TDispatchPtr = std::shared_ptr<TDispatch>;

// An optional argument left out on purpose.
struct TMissing
{
    bool operator==(const TMissing&) const = default;
};

// A value crossing the automation boundary. Text is UTF-8.
using TVariant = std::variant<TMissing, bool, int, double, std::string, TDispatchPtr>;

// One argument: positional when its name is empty.
struct TArg
{
    template <class T>
        requires std::constructible_from<TVariant, T>
    TArg(T&& AValue) : Value(std::forward<T>(AValue)) {}
    template <class T>
        requires std::constructible_from<TVariant, T>
    TArg(const char* AName, T&& AValue) : Name(AName), Value(std::forward<T>(AValue)) {}

    std::string Name;
    TVariant Value;
};

using TArgs = std::vector<TArg>;

// A failed automation call; what() names the member or argument at fault.
class EAutomationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An automation object. Get is a method-or-property get, Call a method call.
class TDispatch
{
public:
    virtual ~TDispatch() = default;
    virtual TVariant Get(const std::string& AMember, const TArgs& AArgs) = 0;
    virtual void Set(const std::string& AMember, const TVariant& AValue) = 0;
    virtual TVariant Call(const std::string& AMember, const TArgs& AArgs) = 0;
};

// Where automation objects come from, by program id ("Word.Application"). Both throw
// EAutomationError when the class cannot be reached.
class TOleServer
{
public:
    virtual ~TOleServer() = default;
    // A new instance.
    virtual TDispatchPtr CreateOleObject(const std::string& AProgID) = 0;
    // The instance already running.
    virtual TDispatchPtr GetActiveOleObject(const std::string& AProgID) = 0;
};

// A reference to an automation object with the calls written as a client writes them:
// App.Get("Selection").Call("TypeText", {Text}).
class TOleObject
{
public:
    explicit TOleObject(TDispatchPtr ADispatch);

    // A member whose value is an object; anything else is an error.
    TOleObject Get(const std::string& AMember) const;
    TVariant Value(const std::string& AMember) const;
    void Set(const std::string& AMember, const TVariant& AValue) const;
    TVariant Call(const std::string& AMember, std::initializer_list<TArg> AArgs = {}) const;
    TOleObject CallObject(const std::string& AMember, std::initializer_list<TArg> AArgs = {}) const;

    const TDispatchPtr& Dispatch() const { return FDispatch; }

private:
    TDispatchPtr FDispatch;
};

// Conversions as an automation client makes them; a value of another kind is an error.
int VariantToInt(const TVariant& AValue);
double VariantToDouble(const TVariant& AValue);
bool VariantToBool(const TVariant& AValue);
std::string VariantToString(const TVariant& AValue);
TDispatchPtr VariantToObject(const TVariant& AValue);
bool IsMissing(const TVariant& AValue);

// Readable form for messages and recordings: 12, 2.5, true, "text", missing, object.
std::string VariantText(const TVariant& AValue);

// Case-insensitive comparison of member and argument names, as automation names are.
bool SameName(std::string_view A, std::string_view B);

} // namespace word
