/*
 * Carries out an automation object model in-process. CreateWordEngine builds a TApplicationObject
 * over one shared TEngineState. Each object reached from it is a TEngineObject that holds that
 * state and answers calls from a name table filled in its constructor. Bind maps positional and
 * named arguments to parameter slots, and members refuse argument values they do not carry out.
 * Selection, font, paragraph and view objects look up the active document, the last one added, at
 * each call rather than when the object was made. Saving hands .docx bytes to the WriteFile
 * callback, and making the application visible saves and shows, or hands over, each document not
 * yet shown.
 */
#include "word/WordEngine.h"

#include "word/DocxWriter.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace word {

namespace {

// Word's numbers for the values the engine understands.
constexpr int wdLine = 5;
constexpr int wdStory = 6;
constexpr int wdCell = 12;
constexpr int wdGoToPage = 1;
constexpr int wdGoToNext = 2;
constexpr int wdSectionBreakNextPage = 2;
constexpr int wdSeekMainDocument = 0;
constexpr int wdSeekCurrentPageHeader = 9;
constexpr int wdWord9TableBehavior = 1;

struct TOpenDocument {
    std::shared_ptr<TWordDocument> Document;
    std::string Filename;   // where it was saved; empty until then
    // Set once the document has been shown or handed to ShowModel, so a later Visible = true skips
    // it; SaveAs clears it so that the newly named file is shown again.
    bool Shown = false;
};

struct TEngineState {
    TEngineOptions Options;
    std::vector<std::shared_ptr<TOpenDocument>> Documents;
    bool Visible = false;
    bool DisplayAlerts = true;
    // One value for the whole engine rather than one per document; View.Type accepts 1 to 7.
    int ViewType = 3;   // print layout

    // The active document is the most recently added one, since documents are only appended here
    // and never removed. With none open, every member that needs a document fails with this error.
    TOpenDocument& Active()
    {
        if (Documents.empty())
            throw EAutomationError("This command is not available because no document is open");
        return *Documents.back();
    }
    TWordDocument& ActiveDocument() { return *Active().Document; }
};

// Saves the document whole under AFilename, which it keeps from then on.
void SaveDocument(const TEngineState& AState, TOpenDocument& AOpen, const std::string& AFilename)
{
    // Fails before any conversion when no writer was configured.
    if (!AState.Options.WriteFile)
        throw EAutomationError("Cannot save " + AFilename + ": the engine has no way to write files");
    // An EAutomationError from the writer passes through unchanged, while any other std::exception
    // is rewrapped with its message, so callers of the engine see automation errors.
    try {
        AState.Options.WriteFile(AFilename, DocxBytes(*AOpen.Document));
    } catch (const EAutomationError&) {
        throw;
    } catch (const std::exception& E) {
        throw EAutomationError(E.what());
    }
    // Recorded only after the write succeeded, so a failed save leaves the earlier filename, or
    // none, in place.
    AOpen.Filename = AFilename;
}

using TStatePtr = std::shared_ptr<TEngineState>;

// Converts a variant measure to twentieths, rounding to the nearest integer: 36 becomes 720 and
// 10.03 becomes lround(200.6) = 201. Used for column widths and tab positions.
int Points(const TVariant& AValue)
{
    return int(std::lround(VariantToDouble(AValue) * 20));
}

// An engine object: members looked up by name, case-insensitively, as automation does.
class TEngineObject : public TDispatch
{
public:
    TEngineObject(TStatePtr AState, std::string AName) : FState(std::move(AState)), FName(std::move(AName)) {}

    // Read-style access: a getter is used only when no arguments are given. Otherwise the method
    // handler is tried, so parameterised lookups such as Panes(1) also work through Get.
    TVariant Get(const std::string& AMember, const TArgs& AArgs) override
    {
        const TMember& Member = Find(AMember);
        if (Member.Get && AArgs.empty())
            return Member.Get();
        if (Member.Call)
            return Member.Call(AArgs);
        throw EAutomationError(FName + "." + AMember + ": wrong number of arguments");
    }

    // Only members registered with a setter accept assignment; methods and read-only properties
    // fail here.
    void Set(const std::string& AMember, const TVariant& AValue) override
    {
        const TMember& Member = Find(AMember);
        if (!Member.Set)
            throw EAutomationError(FName + "." + AMember + " is read-only");
        Member.Set(AValue);
    }

    // The mirror image of Get: a method handler wins, and a property is read only when the call
    // has no arguments.
    TVariant Call(const std::string& AMember, const TArgs& AArgs) override
    {
        const TMember& Member = Find(AMember);
        if (Member.Call)
            return Member.Call(AArgs);
        if (AArgs.empty() && Member.Get)
            return Member.Get();
        throw EAutomationError(FName + "." + AMember + " is not a method");
    }

protected:
    // Property fills Get and optionally Set, while Method fills only Call, so each entry has at
    // least one handler.
    struct TMember {
        std::function<TVariant()> Get;
        std::function<void(const TVariant&)> Set;
        std::function<TVariant(const TArgs&)> Call;
    };

    // Members are appended in registration order and Find returns the first name match, so a
    // duplicate name would hide the later entry.
    void Property(const char* AName, std::function<TVariant()> AGet, std::function<void(const TVariant&)> ASet = {})
    {
        FMembers.push_back({AName, {std::move(AGet), std::move(ASet), {}}});
    }
    void Method(const char* AName, std::function<TVariant(const TArgs&)> ACall)
    {
        FMembers.push_back({AName, {{}, {}, std::move(ACall)}});
    }

    // The arguments of AMember by parameter: positional ones first, then named ones;
    // what is not given is missing. The first ARequired parameters must be given.
    std::vector<TVariant> Bind(const std::string& AMember, const TArgs& AArgs,
                               std::initializer_list<const char*> AParameters, size_t ARequired = 0) const
    {
        // Example for Tables.Add with the arguments (R, 2, NumColumns:=3). R and 2 fill slots 0
        // and 1 by position, and NumColumns lands in slot 2 by name. DefaultTableBehavior and
        // AutoFitBehavior stay missing, and the required count of 3 is met. An empty parameter
        // list makes any argument an error.
        const std::vector<const char*> Names(AParameters);
        std::vector<TVariant> Values(Names.size());
        size_t Position = 0;
        for (const TArg& Arg : AArgs) {
            size_t Index = Position;
            // Positional arguments fill slots from left to right; one more than there are
            // parameters is rejected.
            if (Arg.Name.empty()) {
                if (Position >= Names.size())
                    throw EAutomationError(FName + "." + AMember + ": too many arguments");
                ++Position;
            } else {
                // Named arguments are matched with SameName, the same comparison Find uses for
                // member names.
                Index = 0;
                while (Index < Names.size() && !SameName(Names[Index], Arg.Name))
                    ++Index;
                if (Index == Names.size())
                    throw EAutomationError(FName + "." + AMember + ": unknown argument name " + Arg.Name);
                // A second named value for a slot that is already filled is refused rather than
                // overwriting the first.
                if (!IsMissing(Values[Index]))
                    throw EAutomationError(FName + "." + AMember + ": argument " + Arg.Name + " given twice");
            }
            Values[Index] = Arg.Value;
        }
        // Only the leading ARequired slots are checked. Later parameters may stay missing, and
        // each member picks its own default, usually through IntOr.
        for (size_t I = 0; I < ARequired; ++I)
            if (IsMissing(Values[I]))
                throw EAutomationError(FName + "." + AMember + ": argument " + Names[I] + " is required");
        return Values;
    }

    // An argument value the engine does not carry out.
    [[noreturn]] void Unsupported(const std::string& AMember, const char* AArgument, const TVariant& AValue) const
    {
        throw EAutomationError(FName + "." + AMember + ": " + AArgument + " " + VariantText(AValue) + " is not supported");
    }

    // A missing argument yields ADefault; a present one goes through VariantToInt, so callers
    // still validate an explicit value.
    int IntOr(const TVariant& AValue, int ADefault) const { return IsMissing(AValue) ? ADefault : VariantToInt(AValue); }

    TStatePtr FState;
    std::string FName;

private:
    // Linear search with SameName; an unknown member fails, naming both the object and the member.
    const TMember& Find(const std::string& AMember) const
    {
        for (const auto& [Name, Member] : FMembers)
            if (SameName(Name, AMember))
                return Member;
        throw EAutomationError("Unknown name: " + FName + " has no member " + AMember);
    }

    std::vector<std::pair<std::string, TMember>> FMembers;
};

// Builds a fresh engine object of type T and wraps it as a dispatch variant, so each property read
// that uses Make returns a new object sharing the same TEngineState.
template <class T, class... A>
TVariant Make(A&&... AArgs)
{
    return TDispatchPtr(std::make_shared<T>(std::forward<A>(AArgs)...));
}

// Has no members of its own. It only carries a document and a position, so that Tables.Add can
// recognise it with dynamic_pointer_cast and insert the table there.
class TRangeObject final : public TEngineObject
{
public:
    TRangeObject(TStatePtr AState, std::shared_ptr<TWordDocument> ADocument, TPosition APosition)
        : TEngineObject(std::move(AState), "Range"), Document(std::move(ADocument)), Position(std::move(APosition))
    {
    }
    std::shared_ptr<TWordDocument> Document;
    TPosition Position;
};

class TColumnObject final : public TEngineObject
{
public:
    TColumnObject(TStatePtr AState, std::shared_ptr<TWordDocument> ADocument, TTable* ATable, int AColumn)
        : TEngineObject(std::move(AState), "Column")
    {
        // Both ColumnWidth and RulerStyle are required; the width goes through Points, while
        // RulerStyle reaches the document as a plain integer.
        Method("SetWidth", [this, ADocument, ATable, AColumn](const TArgs& A) {
            const auto V = Bind("SetWidth", A, {"ColumnWidth", "RulerStyle"}, 2);
            ADocument->SetColumnWidth(*ATable, AColumn, Points(V[0]), VariantToInt(V[1]));
            return TMissing{};
        });
    }
};

class TColumnsObject final : public TEngineObject
{
public:
    TColumnsObject(TStatePtr AState, std::shared_ptr<TWordDocument> ADocument, TTable* ATable)
        : TEngineObject(std::move(AState), "Columns")
    {
        Property("Count", [ATable] { return int(ATable->ColumnWidths.size()); });
        Method("Item", [this, ADocument, ATable](const TArgs& A) {
            const int Index = VariantToInt(Bind("Item", A, {"Index"}, 1)[0]);
            // Columns are counted from 1 up to the number of recorded column widths; 0, negative
            // or larger indexes fail as a missing collection member.
            if (Index < 1 || size_t(Index) > ATable->ColumnWidths.size())
                throw EAutomationError("Columns.Item: the requested member of the collection does not exist");
            return Make<TColumnObject>(FState, ADocument, ATable, Index);
        });
    }
};

class TTableObject final : public TEngineObject
{
public:
    TTableObject(TStatePtr AState, std::shared_ptr<TWordDocument> ADocument, TTable* ATable)
        : TEngineObject(std::move(AState), "Table")
    {
        Property("Columns", [this, ADocument, ATable] { return Make<TColumnsObject>(FState, ADocument, ATable); });
    }
};

class TTablesObject final : public TEngineObject
{
public:
    TTablesObject(TStatePtr AState, std::shared_ptr<TWordDocument> ADocument)
        : TEngineObject(std::move(AState), "Tables")
    {
        Property("Count", [ADocument] { return ADocument->TableCount(); });
        Method("Item", [this, ADocument](const TArgs& A) {
            // The table is resolved by the document's Table lookup when Item is called, and the
            // returned Table object keeps a pointer to it rather than the index.
            TTable& Table = ADocument->Table(VariantToInt(Bind("Item", A, {"Index"}, 1)[0]));
            return Make<TTableObject>(FState, ADocument, &Table);
        });
        Method("Add", [this, ADocument](const TArgs& A) {
            const auto V = Bind("Add", A, {"Range", "NumRows", "NumColumns", "DefaultTableBehavior", "AutoFitBehavior"}, 3);
            const auto Range = std::dynamic_pointer_cast<TRangeObject>(VariantToObject(V[0]));
            // The range must come from this same document object; a range from another document,
            // or a value that is not a range, fails here.
            if (!Range || Range->Document != ADocument)
                throw EAutomationError("Tables.Add: the range is not in this document");
            // Only a behaviour of 0 or wdWord9TableBehavior is accepted, and AddTable receives it
            // as a flag that is true for the latter.
            const int Behavior = IntOr(V[3], 0);
            if (Behavior != 0 && Behavior != wdWord9TableBehavior)
                Unsupported("Add", "DefaultTableBehavior", V[3]);
            const int AutoFit = IntOr(V[4], 0);
            if (AutoFit < 0 || AutoFit > 2)
                Unsupported("Add", "AutoFitBehavior", V[4]);
            ADocument->AddTable(Range->Position, VariantToInt(V[1]), VariantToInt(V[2]), Behavior == wdWord9TableBehavior);
            // Returns the table at index TableCount(), the highest index once the table has been
            // added.
            return Make<TTableObject>(FState, ADocument, &ADocument->Table(ADocument->TableCount()));
        });
    }
};

class TFontObject final : public TEngineObject
{
public:
    explicit TFontObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Font")
    {
        // Each handler asks FState for the active document when it runs, so a Font object kept by
        // the caller follows whichever document is active later.
        auto Document = [this]() -> TWordDocument& { return FState->ActiveDocument(); };
        Property("Name", [Document] { return Document().InsertionFormat().FontName; },
                 [Document](const TVariant& V) {
                     const std::string Name = VariantToString(V);
                     Document().ChangeFont([&](richtext::TCharFormat& F) { F.FontName = Name; });
                 });
        Property("Size", [Document] { return Document().InsertionFormat().PointSize; },
                 [Document](const TVariant& V) {
                     const double Size = VariantToDouble(V);
                     // Written as a negated range test so that NaN, which fails every comparison,
                     // is rejected along with sizes below 1 or above 1638.
                     if (!(Size >= 1 && Size <= 1638))
                         throw EAutomationError("Font.Size: the value is out of range");
                     Document().ChangeFont([&](richtext::TCharFormat& F) { F.PointSize = Size; });
                 });
        // Registers a boolean property for one TCharFormat field through a member pointer. Reads
        // report -1 for on and 0 for off, and writes go through ChangeFont like the name and size.
        auto Switch = [=, this](const char* AName, bool richtext::TCharFormat::*AField) {
            Property(AName, [Document, AField] { return Document().InsertionFormat().*AField ? -1 : 0; },
                     [Document, AField](const TVariant& V) {
                         const bool On = VariantToBool(V);
                         Document().ChangeFont([&](richtext::TCharFormat& F) { F.*AField = On; });
                     });
        };
        Switch("Bold", &richtext::TCharFormat::Bold);
        Switch("Italic", &richtext::TCharFormat::Italic);
        Switch("Underline", &richtext::TCharFormat::Underline);
    }
};

class TTabStopsObject final : public TEngineObject
{
public:
    explicit TTabStopsObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "TabStops")
    {
        Method("Add", [this](const TArgs& A) {
            const auto V = Bind("Add", A, {"Position", "Alignment", "Leader"}, 1);
            // Alignment and Leader each accept 0 to 3 and default to 0 when missing; the position
            // goes through Points, so 144 becomes 2880.
            const int Alignment = IntOr(V[1], 0);
            if (Alignment < 0 || Alignment > 3)
                Unsupported("Add", "Alignment", V[1]);
            const int Leader = IntOr(V[2], 0);
            if (Leader < 0 || Leader > 3)
                Unsupported("Add", "Leader", V[2]);
            FState->ActiveDocument().AddTabStop({Points(V[0]), TTabAlignment(Alignment), Leader});
            return TMissing{};
        });
    }
};

class TParagraphFormatObject final : public TEngineObject
{
public:
    explicit TParagraphFormatObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "ParagraphFormat")
    {
        Property("TabStops", [this] { return Make<TTabStopsObject>(FState); });
        // Reads and sets alignment on the active document; values outside 0 to 3 fail before the
        // document is touched.
        Property("Alignment", [this] { return int(FState->ActiveDocument().Alignment()); },
                 [this](const TVariant& V) {
                     const int Alignment = VariantToInt(V);
                     if (Alignment < 0 || Alignment > 3)
                         Unsupported("Alignment", "value", V);
                     FState->ActiveDocument().SetAlignment(richtext::TAlignment(Alignment));
                 });
    }
};

class TParagraphsObject final : public TEngineObject
{
public:
    explicit TParagraphsObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Paragraphs")
    {
        // Both members take no arguments and move the indent by one step: +1 for Indent and -1 for
        // Outdent.
        Method("Indent", [this](const TArgs& A) {
            Bind("Indent", A, {});
            FState->ActiveDocument().Indent(1);
            return TMissing{};
        });
        Method("Outdent", [this](const TArgs& A) {
            Bind("Outdent", A, {});
            FState->ActiveDocument().Indent(-1);
            return TMissing{};
        });
    }
};

class TSelectionObject final : public TEngineObject
{
public:
    explicit TSelectionObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Selection")
    {
        Method("WholeStory", [this](const TArgs& A) { return Do("WholeStory", A, [](TWordDocument& D) { D.SelectWholeStory(); }); });
        Method("TypeParagraph", [this](const TArgs& A) { return Do("TypeParagraph", A, [](TWordDocument& D) { D.TypeParagraph(); }); });
        Method("TypeText", [this](const TArgs& A) {
            Document().TypeText(VariantToString(Bind("TypeText", A, {"Text"}, 1)[0]));
            return TMissing{};
        });
        Property("ParagraphFormat", [this] { return Make<TParagraphFormatObject>(FState); });
        Property("Font", [this] { return Make<TFontObject>(FState); });
        Property("Paragraphs", [this] { return Make<TParagraphsObject>(FState); });
        // Takes the active document's insertion point at the moment of reading; the document
        // pointer it keeps is what Tables.Add later compares against.
        Property("Range", [this] {
            const auto& Open = FState->Active();
            return Make<TRangeObject>(FState, Open.Document, Open.Document->InsertionPoint());
        });
        // Only moving forward by pages is carried out. What and Which default to those values, and
        // Name must be absent. Count, which defaults to 1, repeats GotoNextPage, so a Count of 0
        // or below moves nowhere.
        Method("GoTo", [this](const TArgs& A) {
            const auto V = Bind("GoTo", A, {"What", "Which", "Count", "Name"});
            if (IntOr(V[0], wdGoToPage) != wdGoToPage)
                Unsupported("GoTo", "What", V[0]);
            if (IntOr(V[1], wdGoToNext) != wdGoToNext)
                Unsupported("GoTo", "Which", V[1]);
            if (!IsMissing(V[3]))
                Unsupported("GoTo", "Name", V[3]);
            for (int I = IntOr(V[2], 1); I > 0; --I)
                Document().GotoNextPage();
            return TMissing{};
        });
        // Moving requires Unit to be present: MoveDown needs wdLine, MoveRight needs wdCell, and
        // Count defaults to 1 in both.
        Method("MoveDown", [this](const TArgs& A) {
            const auto V = Moving("MoveDown", A, wdLine);
            Document().MoveDownLine(IntOr(V[1], 1));
            return TMissing{};
        });
        Method("MoveRight", [this](const TArgs& A) {
            const auto V = Moving("MoveRight", A, wdCell);
            Document().MoveRightCell(IntOr(V[1], 1));
            return TMissing{};
        });
        Method("HomeKey", [this](const TArgs& A) {
            const auto V = Bind("HomeKey", A, {"Unit", "Extend"});
            // A missing Unit counts as wdStory, so HomeKey with no arguments goes to the start of
            // the story; any Extend other than 0 is refused.
            if (VariantToInt(IsMissing(V[0]) ? TVariant(wdStory) : V[0]) != wdStory)
                Unsupported("HomeKey", "Unit", V[0]);
            if (IntOr(V[1], 0) != 0)
                Unsupported("HomeKey", "Extend", V[1]);
            Document().HomeStory();
            return TMissing{};
        });
        Method("InsertBreak", [this](const TArgs& A) {
            const auto V = Bind("InsertBreak", A, {"Type"}, 1);
            // Only a next-page section break is carried out; every other break type fails.
            if (VariantToInt(V[0]) != wdSectionBreakNextPage)
                Unsupported("InsertBreak", "Type", V[0]);
            Document().InsertSectionBreak();
            return TMissing{};
        });
        // Only FileName is carried out; any other argument that is present fails, whatever its
        // value.
        Method("InsertFile", [this](const TArgs& A) {
            const auto V = Bind("InsertFile", A, {"FileName", "Range", "ConfirmConversions", "Link", "Attachment"}, 1);
            for (size_t I = 1; I < V.size(); ++I)
                if (!IsMissing(V[I]))
                    Unsupported("InsertFile", "argument", V[I]);
            InsertFile(VariantToString(V[0]));
            return TMissing{};
        });
        Method("Paste", [this](const TArgs& A) {
            Bind("Paste", A, {});
            // Without a ClipboardPicture callback the clipboard counts as empty, giving the same
            // error as when it holds no picture.
            auto Picture = FState->Options.ClipboardPicture ? FState->Options.ClipboardPicture() : std::nullopt;
            if (!Picture)
                throw EAutomationError("Selection.Paste: the clipboard holds no picture");
            Document().InsertPicture(std::move(*Picture));
            return TMissing{};
        });
    }

private:
    TWordDocument& Document() { return FState->ActiveDocument(); }

    // Shared body for actions without arguments: Bind with an empty list rejects any argument
    // before the action runs on the active document.
    TVariant Do(const char* AMember, const TArgs& AArgs, void (*AAction)(TWordDocument&))
    {
        Bind(AMember, AArgs, {});
        AAction(Document());
        return TMissing{};
    }

    // Returns the Unit, Count and Extend slots in that order, so callers read Count at index 1.
    std::vector<TVariant> Moving(const char* AMember, const TArgs& AArgs, int AUnit)
    {
        auto V = Bind(AMember, AArgs, {"Unit", "Count", "Extend"});
        if (IsMissing(V[0]) || VariantToInt(V[0]) != AUnit)
            Unsupported(AMember, "Unit", V[0]);
        if (IntOr(V[2], 0) != 0)
            Unsupported(AMember, "Extend", V[2]);
        return V;
    }

    void InsertFile(const std::string& AFilename)
    {
        std::error_code Error;
        // The error_code overload keeps filesystem errors from throwing, so an unreadable path
        // reports the same not-found error as a missing file.
        if (!std::filesystem::is_regular_file(AFilename, Error))
            throw EAutomationError("Selection.InsertFile: the file could not be found (" + AFilename + ")");
        if (!FState->Options.LoadRichText)
            throw EAutomationError("Selection.InsertFile: no reader for " + AFilename);
        richtext::TDocument Inserted;
        // Reader failures are rewrapped with the file name, and the document is changed only after
        // the whole file has been read.
        try {
            Inserted = FState->Options.LoadRichText(AFilename);
        } catch (const std::exception& E) {
            throw EAutomationError("Selection.InsertFile: " + AFilename + ": " + E.what());
        }
        Document().InsertDocument(Inserted);
    }
};

class TViewObject final : public TEngineObject
{
public:
    explicit TViewObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "View")
    {
        // Always 0, meaning no split pane.
        Property("SplitSpecial", [] { return 0; });
        // The view type lives in the engine state, so every View object reads and writes the same
        // value.
        Property("Type", [this] { return FState->ViewType; },
                 [this](const TVariant& V) {
                     const int Type = VariantToInt(V);
                     if (Type < 1 || Type > 7)
                         Unsupported("Type", "value", V);
                     FState->ViewType = Type;
                 });
        // The seek state is not stored but derived from whether the active document's insertion
        // point is in the header; only header and main document can be set.
        Property("SeekView", [this] { return FState->ActiveDocument().InsertionPoint().InHeader ? wdSeekCurrentPageHeader : wdSeekMainDocument; },
                 [this](const TVariant& V) {
                     const int Seek = VariantToInt(V);
                     if (Seek == wdSeekCurrentPageHeader)
                         FState->ActiveDocument().SeekHeader();
                     else if (Seek == wdSeekMainDocument)
                         FState->ActiveDocument().SeekMainDocument();
                     else
                         Unsupported("SeekView", "value", V);
                 });
    }
};

class TPaneObject final : public TEngineObject
{
public:
    explicit TPaneObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Pane")
    {
        Property("View", [this] { return Make<TViewObject>(FState); });
        // Always fails, since the engine models one pane per window.
        Method("Close", [](const TArgs&) -> TVariant { throw EAutomationError("Pane.Close: the only pane of a window cannot be closed"); });
    }
};

class TWindowObject final : public TEngineObject
{
public:
    explicit TWindowObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Window")
    {
        Property("View", [this] { return Make<TViewObject>(FState); });
        Property("ActivePane", [this] { return Make<TPaneObject>(FState); });
        // Only index 1 exists; each call returns a new Pane object over the same state.
        Method("Panes", [this](const TArgs& A) {
            if (VariantToInt(Bind("Panes", A, {"Index"}, 1)[0]) != 1)
                throw EAutomationError("Window.Panes: the requested member of the collection does not exist");
            return Make<TPaneObject>(FState);
        });
    }
};

class TDocumentObject final : public TEngineObject
{
public:
    TDocumentObject(TStatePtr AState, std::shared_ptr<TOpenDocument> AOpen)
        : TEngineObject(std::move(AState), "Document")
    {
        // Bound to this document rather than the active one, so Tables keeps working on it after
        // another document has been added.
        Property("Tables", [this, AOpen] { return Make<TTablesObject>(FState, AOpen->Document); });
        Method("SaveAs", [this, AOpen](const TArgs& A) {
            const auto V = Bind("SaveAs", A, {"FileName", "FileFormat"}, 1);
            if (!IsMissing(V[1]))
                Unsupported("SaveAs", "FileFormat", V[1]);
            const std::string Filename = VariantToString(V[0]);
            SaveDocument(*FState, *AOpen, Filename);
            // Cleared so that the next time the application becomes visible, the document is shown
            // again from its new file.
            AOpen->Shown = false;
            return TMissing{};
        });
    }
};

class TDocumentsObject final : public TEngineObject
{
public:
    explicit TDocumentsObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Documents")
    {
        Property("Count", [this] { return int(FState->Documents.size()); });
        Method("Add", [this](const TArgs& A) {
            const auto V = Bind("Add", A, {"Template", "NewTemplate", "DocumentType", "Visible"});
            // Every parameter is refused when present, so only a plain Add() creates a document.
            for (const TVariant& Value : V)
                if (!IsMissing(Value))
                    Unsupported("Add", "argument", Value);
            auto Open = std::make_shared<TOpenDocument>();
            Open->Document = std::make_shared<TWordDocument>(FState->Options.Page, FState->Options.Language);
            // Appending makes the new document the active one, since Active returns the last
            // entry.
            FState->Documents.push_back(Open);
            return Make<TDocumentObject>(FState, Open);
        });
    }
};

class TApplicationObject final : public TEngineObject
{
public:
    explicit TApplicationObject(TStatePtr AState)
        : TEngineObject(std::move(AState), "Application")
    {
        // Becoming visible shows every document not yet shown; setting the property to false only
        // records the flag.
        Property("Visible", [this] { return FState->Visible; },
                 [this](const TVariant& V) {
                     FState->Visible = VariantToBool(V);
                     if (FState->Visible)
                         ShowDocuments();
                 });
        // Stored as a flag and reported as an automation boolean, -1 or 0.
        Property("DisplayAlerts", [this] { return FState->DisplayAlerts ? -1 : 0; },
                 [this](const TVariant& V) { FState->DisplayAlerts = VariantToInt(V) != 0; });
        Property("Documents", [this] { return Make<TDocumentsObject>(FState); });
        Property("Selection", [this] {
            // Called only for its check: with no open document the property fails here rather than
            // handing out an object whose members would fail later.
            FState->Active();
            return Make<TSelectionObject>(FState);
        });
        Property("ActiveWindow", [this] {
            FState->Active();
            return Make<TWindowObject>(FState);
        });
        Property("ActiveDocument", [this] {
            FState->Active();
            // The document object wraps the same TOpenDocument entry, so SaveAs through it updates
            // the state's filename and shown flag.
            return Make<TDocumentObject>(FState, FState->Documents.back());
        });
    }

private:
    void ShowDocuments()
    {
        for (const auto& Open : FState->Documents) {
            // Documents already shown are skipped, so repeated Visible = true shows each one once
            // until SaveAs clears the flag.
            if (Open->Shown)
                continue;
            Open->Shown = true;
            // ShowModel takes precedence: when it is set, the document is handed over as it is and
            // is neither saved nor passed to ShowDocument.
            if (FState->Options.ShowModel) {
                FState->Options.ShowModel(*Open->Document);
                continue;
            }
            // An unsaved document is first saved under a fresh name from NewDocumentFilename,
            // because ShowDocument takes a filename; without that callback the property setter
            // fails.
            if (Open->Filename.empty()) {
                if (!FState->Options.NewDocumentFilename)
                    throw EAutomationError("Application.Visible: there is no place to save a new document");
                SaveDocument(*FState, *Open, FState->Options.NewDocumentFilename());
            }
            if (FState->Options.ShowDocument)
                FState->Options.ShowDocument(Open->Filename);
        }
    }
};

} // namespace

TDispatchPtr CreateWordEngine(const TEngineOptions& AOptions)
{
    // Each engine gets its own state, so documents made through one application object are not
    // seen by another; the options are copied in.
    auto State = std::make_shared<TEngineState>();
    State->Options = AOptions;
    return std::make_shared<TApplicationObject>(State);
}

TDispatchPtr CreateOleObject(const std::string& AProgID, const TEngineOptions& AOptions)
{
    // The program id is compared with SameName; any other id fails as an unregistered class does.
    if (!SameName(AProgID, "Word.Application"))
        throw EAutomationError("Invalid class string: " + AProgID);
    return CreateWordEngine(AOptions);
}

TDispatchPtr TEngineServer::CreateOleObject(const std::string& AProgID)
{
    return word::CreateOleObject(AProgID, FOptions);
}

TDispatchPtr TEngineServer::GetActiveOleObject(const std::string& AProgID)
{
    // Always fails, because each engine belongs only to the caller that created it and there is no
    // running instance to attach to.
    throw EAutomationError("Operation unavailable: the document engine has no running instance of " + AProgID);
}

} // namespace word
