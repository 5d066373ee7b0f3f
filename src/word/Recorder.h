#pragma once

#include "word/Automation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace word {

// A stand-in automation server for tests. It answers the members the two documents read as
// Word would (Tables.Count counts the tables added, and so on) and records, in order, every
// request for an instance and every member reached on any of its objects.
class TWordRecorder final : public TOleServer
{
public:
    enum class TKind { Create, GetActive, Get, Set, Call };

    struct TCall {
        TKind Kind;
        std::string Path;     // the object, as reached from the application ("Selection.Font")
        std::string Member;   // for Create and GetActive: the program id
        TArgs Args;           // for Set: the value, positional
    };

    TWordRecorder();
    ~TWordRecorder() override;

    TDispatchPtr CreateOleObject(const std::string& AProgID) override;
    TDispatchPtr GetActiveOleObject(const std::string& AProgID) override;

    // The recording, one line a request: "create Word.Application", "set Visible = false",
    // "get Selection.Range", "call Selection.goto(What=1, Which=2, Count=1)".
    std::vector<std::string> Lines() const;
    const std::vector<TCall>& Calls() const;

    // How the stand-in behaves; set before use.
    bool CanCreate = true;        // CreateOleObject succeeds
    bool Running = false;         // GetActiveOleObject finds an instance
    int SplitSpecial = 0;         // ActiveWindow.View.SplitSpecial
    int ViewType = 3;             // ActiveWindow.ActivePane.View.Type until set
    // A request for which this returns true fails with EAutomationError after it is recorded.
    std::function<bool(const TCall&)> FailWhen;

    static std::string LineOf(const TCall& ACall);

private:
    struct TState;
    class TObject;
    std::shared_ptr<TState> FState;
};

} // namespace word
