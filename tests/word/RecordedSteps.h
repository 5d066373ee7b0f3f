#pragma once

// Expected recordings written as the steps read: each step names its object as reached
// from the application ("set Selection.Font.Size = 18") and expands to the gets (and calls,
// for a segment with arguments) that reach it afresh, followed by the step itself.

#include <initializer_list>
#include <string>
#include <vector>

using TLines = std::vector<std::string>;

inline TLines Steps(std::initializer_list<std::string> ASteps)
{
    TLines Lines;
    for (const std::string& Step : ASteps) {
        const size_t Blank = Step.find(' ');
        const std::string Verb = Step.substr(0, Blank);
        if (Verb == "create" || Verb == "getactive") {
            Lines.push_back(Step);
            continue;
        }
        // The target ends before " = " (set) or before the arguments of the last member (call).
        size_t End = Step.size();
        if (Verb == "set") {
            End = Step.find(" = ");
        } else if (Verb == "call") {
            int Open = 0;
            do {
                --End;
                Open += Step[End] == ')' ? 1 : Step[End] == '(' ? -1 : 0;
            } while (Open > 0 || Step[End] != '(');
        }
        const std::string Target = Step.substr(Blank + 1, End - Blank - 1);
        int Depth = 0;
        for (size_t I = 0; I < Target.size(); ++I) {
            if (Target[I] == '(')
                ++Depth;
            else if (Target[I] == ')')
                --Depth;
            else if (Target[I] == '.' && Depth == 0) {
                const std::string Prefix = Target.substr(0, I);
                Lines.push_back((Prefix.back() == ')' ? "call " : "get ") + Prefix);
            }
        }
        Lines.push_back(Step);
    }
    return Lines;
}

inline TLines operator+(TLines A, const TLines& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// A table added at the insertion point: the range is fetched first.
inline TLines AddTableSteps(int ARows, int AColumns)
{
    return Steps({"get Selection.Range",
                  "call ActiveDocument.Tables.Add(Range=object, NumRows=" + std::to_string(ARows) + ", NumColumns=" +
                      std::to_string(AColumns) + ", DefaultTableBehavior=1, AutoFitBehavior=0)"});
}

inline TLines HeaderSteps(const std::string& AText)
{
    return Steps({"get ActiveWindow.View.SplitSpecial", "get ActiveWindow.ActivePane.View.Type",
                  "set ActiveWindow.ActivePane.View.SeekView = 9", "call Selection.TypeText(Text=\"" + AText + "\")",
                  "call Selection.WholeStory()", "set Selection.ParagraphFormat.Alignment = 1",
                  "call Selection.goto(What=1, Which=2, Count=1)"});
}

inline TLines TabStopSteps(int APosition, int AAlignment)
{
    return Steps({"call Selection.ParagraphFormat.TabStops.Add(Position=" + std::to_string(APosition) +
                  ", Alignment=" + std::to_string(AAlignment) + ", Leader=0)"});
}

inline std::string Type(const std::string& AText)
{
    return "call Selection.TypeText(\"" + AText + "\")";
}

// Empty when equal, else where the two recordings part, to read in a failure.
inline std::string Difference(const TLines& AActual, const TLines& AExpected)
{
    size_t I = 0;
    while (I < AActual.size() && I < AExpected.size() && AActual[I] == AExpected[I])
        ++I;
    if (I == AActual.size() && I == AExpected.size())
        return {};
    auto At = [I](const TLines& L) { return I < L.size() ? L[I] : std::string("(end)"); };
    return "line " + std::to_string(I) + ": actual " + At(AActual) + " | expected " + At(AExpected);
}
