#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct xcb_connection_t;

// Waits for a program's window on an X display by listening to the display's property
// changes, and closes it as the window manager's close button does. Waiting this way spawns
// no helper and polls nothing, so a start being measured has the machine to itself.
// Failures throw std::runtime_error.
class TWindowWatch
{
public:
    explicit TWindowWatch(const QString& ADisplay);
    ~TWindowWatch();
    TWindowWatch(const TWindowWatch&) = delete;
    TWindowWatch& operator=(const TWindowWatch&) = delete;

    // The window of process APid once the window manager shows it maximised; no value when
    // AEnded reports the process gone first or ADeadline passes.
    std::optional<std::uint32_t> WaitForMaximised(std::int64_t APid, const QDeadlineTimer& ADeadline,
                                                  const std::function<bool()>& AEnded);
    // Asks the window manager to close AWindow (_NET_CLOSE_WINDOW).
    void Close(std::uint32_t AWindow);

private:
    std::uint32_t Atom(const char* AName) const;
    std::vector<std::uint32_t> Property(std::uint32_t AWindow, std::uint32_t AProperty, std::uint32_t AType) const;
    std::optional<std::uint32_t> MaximisedWindowOf(std::int64_t APid);
    // Blocks until the display sends an event or AMs pass; drops what arrived.
    void AwaitEvents(int AMs);

    xcb_connection_t* FConnection = nullptr;
    std::uint32_t FRoot = 0;
    std::uint32_t FClientList = 0;
    std::uint32_t FPid = 0;
    std::uint32_t FState = 0;
    std::uint32_t FMaximisedVert = 0;
    std::uint32_t FMaximisedHorz = 0;
    std::uint32_t FCloseWindow = 0;
    std::vector<std::uint32_t> FWatched;
};
