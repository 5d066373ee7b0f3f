#pragma once

#include <QDBusConnection>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TXSession;

// A private D-Bus session bus for the programs of one test suite. A program started on it
// finds the accessibility bus through it (at-spi-bus-launcher and the registry are started
// by D-Bus activation and end with the bus).
class TSessionBus
{
public:
    explicit TSessionBus(const TXSession& ASession);
    ~TSessionBus();
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

    QString Address() const { return FAddress; }

private:
    QTemporaryDir FDir;
    std::unique_ptr<QProcess> FDaemon;
    QString FAddress;
};

// States of an accessible object, numbered as AT-SPI numbers them.
enum class TAccessibleState : int {
    Checked = 4,
    Enabled = 8,
    Focused = 12,
    Selected = 23,
    Showing = 25,
};

// One object of an application's accessibility tree as a screen reader sees it, with the
// parts shown on screen below it.
struct TAccessible
{
    QString Service; // D-Bus address of the object
    QString Path;
    QString Role;    // AT-SPI role name: "push button", "radio button", "page tab", ...
    QString Name;
    QRect Extents;   // screen coordinates
    quint64 States = 0;
    std::vector<TAccessible> Children;

    bool Is(TAccessibleState AState) const { return (States >> int(AState)) & 1u; }
    QPoint Centre() const { return Extents.center(); }

    // The first object below this one (depth first) with the role and name; null when none.
    const TAccessible* Find(const QString& ARole, const QString& AName) const;
    const TAccessible* Find(const std::function<bool(const TAccessible&)>& AMatch) const;
    // Each step (role, name) is looked for below the object the step before found.
    const TAccessible* FindPath(const std::vector<std::pair<QString, QString>>& ASteps) const;
    std::vector<const TAccessible*> FindAll(const QString& ARole) const;
    // The object and everything below it, one line each, for failure messages.
    QString Describe(int AIndent = 0) const;
};

// A query on a snapshot: the object it looks for, or null.
using TAccessibleQuery = std::function<const TAccessible*(const TAccessible& ARoot)>;

// A client of the accessibility bus, as a screen reader is one.
// Failures throw std::runtime_error with what was expected and the tree that was seen.
class TAccessibility
{
public:
    explicit TAccessibility(const TSessionBus& ABus);
    ~TAccessibility();
    TAccessibility(const TAccessibility&) = delete;
    TAccessibility& operator=(const TAccessibility&) = delete;

    // The tree of the program with this process id, without the parts that are hidden;
    // an empty root (no children) when the program has not registered yet.
    TAccessible Snapshot(qint64 APid) const;
    // Polls until the query finds an object and returns a copy. A steady object was found in
    // the same place twice in a row: a page still being laid out moves its controls away
    // from under the mouse.
    TAccessible WaitFor(qint64 APid, const QString& AWhat, const TAccessibleQuery& AQuery, bool ASteady = true) const;
    // The text of an edit or label, through the Text interface.
    QString Text(const TAccessible& AObject) const;

private:
    QStringList ApplicationsOf(qint64 APid) const;
    void Fill(std::vector<TAccessible*> ALevel) const;

    QString FConnectionName;
    std::unique_ptr<QDBusConnection> FBus;
};
