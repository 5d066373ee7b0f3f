/*
 * Implements the recording automation server. Every object it hands out is a TObject that carries
 * its path from the application and a weak link to one shared TState. Each Get, Set and Call, and
 * each request for an instance, appends a TCall to TState before answering, so a FailWhen check
 * sees the request already recorded. A few members answer with state the way Word would: the table
 * count, SplitSpecial and the view type. Other gets, and the calls Add, Item and Panes, return
 * child objects whose path extends the parent's; every other call returns TMissing.
 */
#include "word/Recorder.h"

namespace word {

// Shared by the recorder and all of its objects. Owner points back to the recorder for its
// settings, and the recorder's destructor clears it.
struct TWordRecorder::TState {
    TWordRecorder* Owner = nullptr;
    std::vector<TCall> Calls;
    int TableCount = 0;

    void Record(TCall ACall)
    {
        Calls.push_back(std::move(ACall));
        // The call stays in Calls even when FailWhen throws, so the failing request is the last
        // line of the recording.
        if (Owner->FailWhen && Owner->FailWhen(Calls.back()))
            throw EAutomationError("Recorded failure at " + LineOf(Calls.back()));
    }
};

namespace {

// Compares the tail of AText with SameName. It returns false when AEnd is longer than AText.
bool EndsWith(const std::string& AText, const std::string& AEnd)
{
    return AText.size() >= AEnd.size() && SameName(std::string_view(AText).substr(AText.size() - AEnd.size()), AEnd);
}

std::string Join(const std::string& APath, const std::string& AMember)
{
    // Members of the application have an empty path, which gives "Selection" first and then
    // "Selection.Font".
    return APath.empty() ? AMember : APath + "." + AMember;
}

// Produces comma-separated values, with named ones written as Name=value, for example "unit=12,
// 25".
std::string ArgsText(const TArgs& AArgs)
{
    std::string Text;
    for (const TArg& Arg : AArgs) {
        if (!Text.empty())
            Text += ", ";
        if (!Arg.Name.empty())
            Text += Arg.Name + "=";
        Text += VariantText(Arg.Value);
    }
    return Text;
}

} // namespace

class TWordRecorder::TObject final : public TDispatch, public std::enable_shared_from_this<TObject>
{
public:
    TObject(const std::shared_ptr<TState>& AState, std::string APath)
        : FState(AState), FPath(std::move(APath))
    {
    }

    TVariant Get(const std::string& AMember, const TArgs& AArgs) override
    {
        State()->Record({TKind::Get, FPath, AMember, AArgs});
        // TableCount is shared, so every path ending in Tables reports how many Tables.Add calls
        // have been made anywhere.
        if (SameName(AMember, "Count") && EndsWith(FPath, "Tables"))
            return State()->TableCount;
        if (SameName(AMember, "SplitSpecial"))
            return State()->Owner->SplitSpecial;
        if (SameName(AMember, "Type") && EndsWith(FPath, "View"))
            return State()->Owner->ViewType;
        // Any other member yields a new child object, so chains such as Selection.Font keep being
        // recorded.
        return Child(Join(FPath, AMember));
    }

    void Set(const std::string& AMember, const TVariant& AValue) override
    {
        State()->Record({TKind::Set, FPath, AMember, {AValue}});
        if (SameName(AMember, "Type") && EndsWith(FPath, "View"))
            State()->Owner->ViewType = VariantToInt(AValue);
    }

    TVariant Call(const std::string& AMember, const TArgs& AArgs) override
    {
        State()->Record({TKind::Call, FPath, AMember, AArgs});
        // The child's path includes the arguments, for example Tables.Item(2), so objects reached
        // through different items record distinct paths.
        if (SameName(AMember, "Add") && EndsWith(FPath, "Tables"))
            ++State()->TableCount;
        if (SameName(AMember, "Add") || SameName(AMember, "Item") || SameName(AMember, "Panes"))
            return Child(Join(FPath, AMember) + "(" + ArgsText(AArgs) + ")");
        return TMissing{};
    }

private:
    // The recorded calls keep the objects passed as arguments, so an object only looks at the
    // recording: holding it would make a cycle that is never freed.
    std::shared_ptr<TState> State() const
    {
        // Once the recorder's state is gone, any further use of a kept object throws instead of
        // recording.
        std::shared_ptr<TState> Alive = FState.lock();
        if (!Alive)
            throw EAutomationError("The automation server is gone");
        return Alive;
    }

    TDispatchPtr Child(std::string APath) const { return std::make_shared<TObject>(State(), std::move(APath)); }

    std::weak_ptr<TState> FState;
    std::string FPath;
};

TWordRecorder::TWordRecorder()
    : FState(std::make_shared<TState>())
{
    FState->Owner = this;
}

TWordRecorder::~TWordRecorder()
{
    FState->Owner = nullptr;
}

// The request is recorded even when CanCreate is false and creation fails.
TDispatchPtr TWordRecorder::CreateOleObject(const std::string& AProgID)
{
    FState->Record({TKind::Create, {}, AProgID, {}});
    if (!CanCreate)
        throw EAutomationError("Invalid class string: " + AProgID);
    return std::make_shared<TObject>(FState, std::string());
}

// Running defaults to false, so by default this fails after recording; ObtainWord then goes on to
// CreateOleObject.
TDispatchPtr TWordRecorder::GetActiveOleObject(const std::string& AProgID)
{
    FState->Record({TKind::GetActive, {}, AProgID, {}});
    if (!Running)
        throw EAutomationError("Operation unavailable: no running " + AProgID);
    return std::make_shared<TObject>(FState, std::string());
}

const std::vector<TWordRecorder::TCall>& TWordRecorder::Calls() const
{
    return FState->Calls;
}

std::string TWordRecorder::LineOf(const TCall& ACall)
{
    // Indexed by TKind, so the order must match the enum: Create, GetActive, Get, Set, Call.
    static const char* const Verbs[] = {"create ", "getactive ", "get ", "set ", "call "};
    std::string Line = Verbs[int(ACall.Kind)];
    if (ACall.Kind == TKind::Create || ACall.Kind == TKind::GetActive)
        return Line.append(ACall.Member);
    Line.append(Join(ACall.Path, ACall.Member));
    if (ACall.Kind == TKind::Set)
        return Line.append(" = ").append(ArgsText(ACall.Args));
    // A get shows parentheses only when it has arguments, while a call always does, for example
    // "call Selection.InsertBreak(2)".
    if (ACall.Kind == TKind::Call || !ACall.Args.empty())
        Line.append(1, '(').append(ArgsText(ACall.Args)).append(1, ')');
    return Line;
}

std::vector<std::string> TWordRecorder::Lines() const
{
    std::vector<std::string> Result;
    Result.reserve(FState->Calls.size());
    for (const TCall& Call : FState->Calls)
        Result.push_back(LineOf(Call));
    return Result;
}

} // namespace word
