/*
 * Acts as an AT-SPI client for end-to-end tests. TSessionBus starts a private dbus-daemon and
 * reads its address. TAccessibility asks that bus to start the accessibility bus, connects to it,
 * and reads a program's accessible objects into a TAccessible tree. Snapshot finds the program's
 * applications by process id, Fill walks their trees level by level with asynchronous calls, and
 * hidden branches are then pruned; WaitFor repeats Snapshot until a query matches. TReference
 * carries AT-SPI's (so) object references, and RegisterTypes must run before any reply that holds
 * one is read.
 */
#include "e2e/Accessibility.h"

#include "e2e/XSession.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>
#include <stdexcept>

namespace {

// Timeouts for starting the buses and for each wait or blocking call, and the pause between polls
// in WaitFor.
constexpr int StartTimeoutMs = 20000;
constexpr int WaitTimeoutMs = 20000;
constexpr int PollMs = 50;

// The root object's path: on the registry service it lists the applications, and on an
// application's service it is the top of that application's tree.
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// The single way errors leave this file, so callers see std::runtime_error carrying the message.
[[noreturn]] void Fail(const QString& AMessage)
{
    throw std::runtime_error(AMessage.toStdString());
}

// An object reference as AT-SPI passes it: (so).
struct TReference
{
    QString Service;
    QDBusObjectPath Path;
};

// Writes a structure of a string then an object path, matching the (so) signature; operator>>
// below must read the fields in the same order.
QDBusArgument& operator<<(QDBusArgument& AArgument, const TReference& AReference)
{
    AArgument.beginStructure();
    AArgument << AReference.Service << AReference.Path;
    AArgument.endStructure();
    return AArgument;
}

const QDBusArgument& operator>>(const QDBusArgument& AArgument, TReference& AReference)
{
    AArgument.beginStructure();
    AArgument >> AReference.Service >> AReference.Path;
    AArgument.endStructure();
    return AArgument;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, between the two
// anonymous-namespace blocks.
Q_DECLARE_METATYPE(TReference)

namespace {

// The static's initializer runs once per process, so constructing several TAccessibility objects
// registers the types only once. QList<uint> is the type of a GetState reply.
void RegisterTypes()
{
    static const bool Registered = [] {
        qDBusRegisterMetaType<TReference>();
        qDBusRegisterMetaType<QList<TReference>>();
        qDBusRegisterMetaType<QList<uint>>();
        return true;
    }();
    (void)Registered;
}

// Only builds the method-call message; the caller decides whether it goes out as a blocking call
// or through asyncCall.
QDBusMessage Call(const QString& AService, const QString& APath, const QString& AInterface, const QString& AMethod,
                  const QVariantList& AArguments = {})
{
    QDBusMessage Message = QDBusMessage::createMethodCall(AService, APath, AInterface, AMethod);
    Message.setArguments(AArguments);
    return Message;
}

// A placeholder holding only the D-Bus address; Fill adds the name, role, state, extents and
// children later.
TAccessible Reference(const QString& AService, const QString& APath)
{
    TAccessible Object;
    Object.Service = AService;
    Object.Path = APath;
    return Object;
}

// Removes children whose Showing bit is clear, at every depth. Fill lists such objects at their
// parent's level and only skips their own children, so this removes the objects themselves.
void LeaveOutHidden(TAccessible& AObject)
{
    std::erase_if(AObject.Children, [](const TAccessible& AChild) { return !AChild.Is(TAccessibleState::Showing); });
    for (TAccessible& Child : AObject.Children)
        LeaveOutHidden(Child);
}

} // namespace

// Creates a temporary folder with an owner-only runtime subfolder and runs dbus-daemon in the
// foreground with its socket in that folder. Because of --print-address, the daemon's first output
// line is the bus address, and the constructor waits for that line.
TSessionBus::TSessionBus(const TXSession& ASession)
{
    if (!FDir.isValid())
        Fail(QStringLiteral("cannot create a folder for the session bus"));
    QDir(FDir.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(FDir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // The services it starts (the accessibility bus) belong to this display and folder only.
    Environment.insert(QStringLiteral("DISPLAY"), ASession.Display());
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FDir.filePath(QStringLiteral("runtime")));
    Environment.insert(QStringLiteral("HOME"), FDir.path());
    // Without this, services the daemon activates would inherit the address of whatever session
    // bus the test runner had.
    Environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    FDaemon = std::make_unique<QProcess>();
    FDaemon->setProgram(QStringLiteral("dbus-daemon"));
    FDaemon->setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                           QStringLiteral("--address=unix:dir=") + FDir.path()});
    FDaemon->setProcessEnvironment(Environment);
    FDaemon->setStandardErrorFile(FDir.filePath(QStringLiteral("dbus.log")));
    TieChildToParent(*FDaemon);
    FDaemon->start();
    if (!FDaemon->waitForStarted(StartTimeoutMs))
        Fail(QStringLiteral("cannot start dbus-daemon (is the dbus package installed?): ") + FDaemon->errorString());
    // Waits for the first output line and stops early if the daemon exits. If no line comes,
    // readLine returns nothing and the empty-address check fails.
    QDeadlineTimer Deadline(StartTimeoutMs);
    while (!FDaemon->canReadLine() && !Deadline.hasExpired() && FDaemon->state() == QProcess::Running)
        FDaemon->waitForReadyRead(PollMs);
    FAddress = QString::fromUtf8(FDaemon->readLine()).trimmed();
    if (FAddress.isEmpty())
        Fail(QStringLiteral("dbus-daemon printed no address"));
}

// Asks the daemon to end, kills it if it is still running after 5 s, and waits again so the killed
// process is reaped.
TSessionBus::~TSessionBus()
{
    FDaemon->terminate();
    if (!FDaemon->waitForFinished(5000))
        FDaemon->kill();
    FDaemon->waitForFinished(5000);
}

// Depth-first preorder over the descendants only: a child is tested before its own subtree, and
// this object itself is never matched.
const TAccessible* TAccessible::Find(const std::function<bool(const TAccessible&)>& AMatch) const
{
    for (const TAccessible& Child : Children) {
        if (AMatch(Child))
            return &Child;
        if (const TAccessible* Found = Child.Find(AMatch))
            return Found;
    }
    return nullptr;
}

const TAccessible* TAccessible::Find(const QString& ARole, const QString& AName) const
{
    return Find([&](const TAccessible& AObject) { return AObject.Role == ARole && AObject.Name == AName; });
}

// Each step searches the whole subtree under the previous hit, not only its direct children. For
// example, steps (page tab, A) then (push button, OK) find the first OK button anywhere under tab
// A. An empty list returns this object.
const TAccessible* TAccessible::FindPath(const std::vector<std::pair<QString, QString>>& ASteps) const
{
    const TAccessible* Found = this;
    for (const auto& [Role, Name] : ASteps) {
        Found = Found->Find(Role, Name);
        if (!Found)
            return nullptr;
    }
    return Found;
}

// Collects matches in the same preorder as Find and leaves out this object.
std::vector<const TAccessible*> TAccessible::FindAll(const QString& ARole) const
{
    std::vector<const TAccessible*> Result;
    for (const TAccessible& Child : Children) {
        if (Child.Role == ARole)
            Result.push_back(&Child);
        const std::vector<const TAccessible*> Below = Child.FindAll(ARole);
        Result.insert(Result.end(), Below.begin(), Below.end());
    }
    return Result;
}

// Indents two spaces per level. A focused push button "OK" at depth 1 gives two spaces, push
// button "OK" at x,y wxh focused. Enabled objects get no state word; only those without Enabled
// are marked disabled.
QString TAccessible::Describe(int AIndent) const
{
    QString Line = QString(AIndent * 2, QLatin1Char(' ')) + Role + QStringLiteral(" \"") + Name + QLatin1Char('"');
    Line += QStringLiteral(" at %1,%2 %3x%4")
                .arg(Extents.x())
                .arg(Extents.y())
                .arg(Extents.width())
                .arg(Extents.height());
    for (const auto& [State, Text] : {std::pair{TAccessibleState::Checked, "checked"},
                                      std::pair{TAccessibleState::Selected, "selected"},
                                      std::pair{TAccessibleState::Focused, "focused"}})
        if (Is(State))
            Line += QLatin1Char(' ') + QLatin1String(Text);
    if (!Is(TAccessibleState::Enabled))
        Line += QStringLiteral(" disabled");
    Line += QLatin1Char('\n');
    for (const TAccessible& Child : Children)
        Line += Child.Describe(AIndent + 1);
    return Line;
}

// A uniquely named session connection is used only for GetAddress and then closed. The UUID names
// keep two TAccessibility objects in one process from sharing one of Qt's named connections, since
// connectToBus returns an existing connection that has the same name.
TAccessibility::TAccessibility(const TSessionBus& ABus)
    : FConnectionName(QUuid::createUuid().toString())
{
    RegisterTypes();
    QDBusConnection Session =
        QDBusConnection::connectToBus(ABus.Address(), FConnectionName + QStringLiteral("-session"));
    if (!Session.isConnected())
        Fail(QStringLiteral("cannot connect to the session bus %1: %2").arg(ABus.Address(), Session.lastError().message()));
    // Asking for the address starts the accessibility bus.
    const QDBusReply<QString> Address = Session.call(
        Call(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
             QStringLiteral("GetAddress")),
        QDBus::Block, StartTimeoutMs);
    QDBusConnection::disconnectFromBus(FConnectionName + QStringLiteral("-session"));
    if (!Address.isValid())
        Fail(QStringLiteral("no accessibility bus (is at-spi2-core installed?): ") + Address.error().message());
    FBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(Address.value(), FConnectionName));
    if (!FBus->isConnected())
        Fail(QStringLiteral("cannot connect to the accessibility bus %1: %2")
                 .arg(Address.value(), FBus->lastError().message()));
}

// The held handle is released first, and then the named connection is closed.
TAccessibility::~TAccessibility()
{
    FBus.reset();
    QDBusConnection::disconnectFromBus(FConnectionName);
}

// Asks the registry for every application, then asks the bus daemon for each application service's
// process id and keeps those that match APid. A service whose pid cannot be read is left out.
QStringList TAccessibility::ApplicationsOf(qint64 APid) const
{
    const QDBusMessage Reply =
        FBus->call(Call(QStringLiteral("org.a11y.atspi.Registry"), RootPath, AccessibleInterface,
                        QStringLiteral("GetChildren")),
                   QDBus::Block, WaitTimeoutMs);
    if (Reply.type() != QDBusMessage::ReplyMessage)
        Fail(QStringLiteral("the accessibility registry does not answer: ") + Reply.errorMessage());
    QList<TReference> Applications;
    // The first reply argument arrives still marshalled, and it is read here through the
    // TReference operator>> registered by RegisterTypes.
    Reply.arguments().value(0).value<QDBusArgument>() >> Applications;
    QStringList Result;
    for (const TReference& Application : Applications) {
        const QDBusReply<uint> Pid = FBus->interface()->servicePid(Application.Service);
        if (Pid.isValid() && Pid.value() == APid)
            Result << Application.Service;
    }
    return Result;
}

// Breadth first: for every object of the current level, all five calls are sent before any reply
// is awaited, so the round trips of one level overlap. Pointers into Children stay valid because
// each object's Children is complete before pointers to its elements are collected for the next
// level.
void TAccessibility::Fill(std::vector<TAccessible*> ALevel) const
{
    // One level at a time, every question in flight at once: the program answers them in a row.
    bool Roots = true;
    while (!ALevel.empty()) {
        struct TQuestions
        {
            QDBusPendingCall Name, Role, State, Extents, Children;
        };
        std::vector<TQuestions> Asked;
        Asked.reserve(ALevel.size());
        for (TAccessible* Object : ALevel) {
            const auto Ask = [&](const QString& AInterface, const QString& AMethod, const QVariantList& AArguments = {}) {
                return FBus->asyncCall(Call(Object->Service, Object->Path, AInterface, AMethod, AArguments));
            };
            // Properties one by one: Qt 6.4's bridge crashes the program on GetAll.
            Asked.push_back({Ask(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                 {AccessibleInterface, QStringLiteral("Name")}),
                             Ask(AccessibleInterface, QStringLiteral("GetRoleName")),
                             Ask(AccessibleInterface, QStringLiteral("GetState")),
                             Ask(QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {uint(0)}),
                             Ask(AccessibleInterface, QStringLiteral("GetChildren"))});
        }
        std::vector<TAccessible*> Next;
        for (size_t I = 0; I < ALevel.size(); ++I) {
            TAccessible& Object = *ALevel[I];
            TQuestions& Questions = Asked[I];
            // Properties.Get wraps the name in a variant, which is unwrapped here to a string.
            const QDBusPendingReply<QDBusVariant> Name = Questions.Name;
            Object.Name = Name.argumentAt<0>().variant().toString();
            Object.Role = QDBusPendingReply<QString>(Questions.Role).argumentAt<0>();
            QDBusPendingReply<QList<uint>> State = Questions.State;
            State.waitForFinished();
            if (State.isValid()) {
                const QList<uint> Words = State.argumentAt<0>();
                // GetState returns the state set as 32-bit words, and word W fills bits 32W to
                // 32W+31. For example, Showing (25) is bit 25 of word 0. Only two words fit the
                // 64-bit States.
                for (qsizetype W = 0; W < Words.size() && W < 2; ++W)
                    Object.States |= quint64(Words[W]) << (32 * W);
            }
            QDBusPendingReply<QRect> Extents = Questions.Extents;
            Extents.waitForFinished();
            if (Extents.isValid())
                Object.Extents = Extents.argumentAt<0>();
            // The application is always opened; below it only what is on screen.
            if (!Roots && !Object.Is(TAccessibleState::Showing))
                continue;
            QDBusPendingReply<QList<TReference>> Children = Questions.Children;
            Children.waitForFinished();
            if (!Children.isValid())
                continue;
            for (const TReference& Child : Children.argumentAt<0>())
                Object.Children.push_back(Reference(Child.Service, Child.Path.path()));
        }
        // Collected only after every object of the level has its children, so the next level holds
        // exactly the objects added in this pass.
        for (TAccessible* Object : ALevel)
            for (TAccessible& Child : Object->Children)
                Next.push_back(&Child);
        ALevel = std::move(Next);
        Roots = false;
    }
}

// Builds a stand-alone root whose children are the program's applications, then fills and prunes
// them. With exactly one application that application is returned; otherwise the root is returned,
// with no children when the program has not registered.
TAccessible TAccessibility::Snapshot(qint64 APid) const
{
    TAccessible Root;
    Root.Role = QStringLiteral("application");
    const QStringList Services = ApplicationsOf(APid);
    for (const QString& Service : Services)
        Root.Children.push_back(Reference(Service, RootPath));
    std::vector<TAccessible*> Level;
    for (TAccessible& Application : Root.Children)
        Level.push_back(&Application);
    Fill(Level);
    for (TAccessible& Application : Root.Children)
        LeaveOutHidden(Application);
    // One program registers one application.
    return Root.Children.size() == 1 ? Root.Children.front() : Root;
}

// With ASteady, a match counts only if the poll before also matched with the same extents. For
// example, a button at 10,10 and then at 10,40 is refused, and it is accepted on the next poll if
// it is still at 10,40. Each poll takes a fresh snapshot, so a failure shows the last tree seen.
TAccessible TAccessibility::WaitFor(qint64 APid, const QString& AWhat, const TAccessibleQuery& AQuery,
                                    bool ASteady) const
{
    QDeadlineTimer Deadline(WaitTimeoutMs);
    TAccessible Tree;
    QRect Before;
    bool Seen = false;
    while (true) {
        Tree = Snapshot(APid);
        const TAccessible* Found = AQuery(Tree);
        if (Found && (!ASteady || (Seen && Before == Found->Extents)))
            return *Found;
        // A miss clears Seen, so the two equal positions must come from consecutive polls.
        Seen = Found;
        if (Found)
            Before = Found->Extents;
        if (Deadline.hasExpired())
            Fail(QStringLiteral("no %1 within %2 ms; the program's accessibility tree:\n%3")
                     .arg(AWhat)
                     .arg(WaitTimeoutMs)
                     .arg(Tree.Describe()));
        QThread::msleep(PollMs);
    }
}

// Start 0 and end -1 ask the Text interface for the whole text.
QString TAccessibility::Text(const TAccessible& AObject) const
{
    const QDBusReply<QString> Reply = FBus->call(
        Call(AObject.Service, AObject.Path, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"),
             {0, -1}),
        QDBus::Block, WaitTimeoutMs);
    if (!Reply.isValid())
        Fail(QStringLiteral("%1 \"%2\" gives no text: %3").arg(AObject.Role, AObject.Name, Reply.error().message()));
    return Reply.value();
}
