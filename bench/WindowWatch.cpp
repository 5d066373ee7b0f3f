/*
 * Talks to an X display through xcb to find the top-level window of a given process once the
 * window manager marks it maximised both ways, and to ask the window manager to close it. The
 * constructor connects, looks up the atoms it needs and listens for property changes on the root
 * window. WaitForMaximised then alternates two steps until it finds a match, the process ends or
 * the deadline passes: a scan of the root's client list, and a bounded wait for any display event.
 * Each client window the scan sees is subscribed to property changes once and remembered in
 * FWatched.
 */
#include "bench/WindowWatch.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>

namespace {

// How often a wait with no events looks at whether the process has ended.
constexpr int EndCheckMs = 50;

// xcb replies are allocated by the library and released with free; this holder releases them when
// it goes out of scope.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
TReply<T> Owned(T* AReply)
{
    return TReply<T>(AReply, &std::free);
}

} // namespace

TWindowWatch::TWindowWatch(const QString& ADisplay)
{
    FConnection = xcb_connect(ADisplay.toLocal8Bit().constData(), nullptr);
    // A failed connection is still an object that needs xcb_disconnect, so it is released before
    // throwing.
    if (xcb_connection_has_error(FConnection)) {
        xcb_disconnect(FConnection);
        throw std::runtime_error("cannot connect to X display " + ADisplay.toStdString());
    }
    // Only the first screen's root is used.
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    FClientList = Atom("_NET_CLIENT_LIST");
    FPid = Atom("_NET_WM_PID");
    FState = Atom("_NET_WM_STATE");
    FMaximisedVert = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    FMaximisedHorz = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    FCloseWindow = Atom("_NET_CLOSE_WINDOW");
    // A new top-level window changes the root's client list.
    const std::uint32_t Mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &Mask);
    xcb_flush(FConnection);
}

TWindowWatch::~TWindowWatch()
{
    xcb_disconnect(FConnection);
}

std::uint32_t TWindowWatch::Atom(const char* AName) const
{
    // With only_if_exists set to 0 the server creates the atom if it lacks it, so a null reply
    // means the request itself failed.
    const auto Reply = Owned(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, std::uint16_t(std::strlen(AName)), AName), nullptr));
    if (!Reply)
        throw std::runtime_error(std::string("cannot look up the X atom ") + AName);
    return Reply->atom;
}

std::vector<std::uint32_t> TWindowWatch::Property(std::uint32_t AWindow, std::uint32_t AProperty,
                                                  std::uint32_t AType) const
{
    const auto Reply = Owned(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, AWindow, AProperty, AType, 0, 1024), nullptr));
    // Reads at most 1024 values from offset 0. No reply, or any format other than 32, gives an
    // empty list.
    if (!Reply || Reply->format != 32)
        return {};
    const auto* Values = static_cast<const std::uint32_t*>(xcb_get_property_value(Reply.get()));
    // The value length is in bytes: for example, 8 bytes give two values.
    return {Values, Values + xcb_get_property_value_length(Reply.get()) / 4};
}

std::optional<std::uint32_t> TWindowWatch::MaximisedWindowOf(std::int64_t APid)
{
    for (const std::uint32_t Window : Property(FRoot, FClientList, XCB_ATOM_WINDOW)) {
        // Watched before its state is read, so no later change of it goes unseen.
        if (std::find(FWatched.begin(), FWatched.end(), Window) == FWatched.end()) {
            const std::uint32_t Mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(FConnection, Window, XCB_CW_EVENT_MASK, &Mask);
            FWatched.push_back(Window);
        }
        const std::vector<std::uint32_t> Pid = Property(Window, FPid, XCB_ATOM_CARDINAL);
        // Windows of other processes, and windows with no PID property, are skipped but stay
        // watched.
        if (Pid.empty() || Pid.front() != APid)
            continue;
        const std::vector<std::uint32_t> State = Property(Window, FState, XCB_ATOM_ATOM);
        const auto Has = [&State](std::uint32_t AAtom) { return std::ranges::find(State, AAtom) != State.end(); };
        // Both maximised states must be present; a window maximised only one way does not count.
        if (Has(FMaximisedVert) && Has(FMaximisedHorz))
            return Window;
    }
    return std::nullopt;
}

void TWindowWatch::AwaitEvents(int AMs)
{
    xcb_flush(FConnection);
    bool Arrived = false;
    // Events already queued count as an arrival, so the caller rescans at once without blocking.
    while (xcb_generic_event_t* Event = xcb_poll_for_event(FConnection)) {
        std::free(Event);
        Arrived = true;
    }
    if (Arrived)
        return;
    // Only when nothing is queued does it block on the connection's socket, for at most AMs.
    pollfd Display{xcb_get_file_descriptor(FConnection), POLLIN, 0};
    poll(&Display, 1, AMs);
    // The events are dropped unread, because the caller rereads the properties anyway.
    while (xcb_generic_event_t* Event = xcb_poll_for_event(FConnection))
        std::free(Event);
    if (xcb_connection_has_error(FConnection))
        throw std::runtime_error("the X display closed the connection");
}

std::optional<std::uint32_t> TWindowWatch::WaitForMaximised(std::int64_t APid, const QDeadlineTimer& ADeadline,
                                                            const std::function<bool()>& AEnded)
{
    for (;;) {
        if (const std::optional<std::uint32_t> Window = MaximisedWindowOf(APid))
            return Window;
        // Checked after the scan, so a window that is already maximised is found even when the
        // deadline has passed.
        if (AEnded() || ADeadline.hasExpired())
            return std::nullopt;
        // Waits at most EndCheckMs, so AEnded is checked again even when no events come. For
        // example, with 20 ms left it waits 20 ms, and with 300 ms left it waits 50 ms.
        AwaitEvents(int(std::min<qint64>(EndCheckMs, ADeadline.remainingTime())));
    }
}

void TWindowWatch::Close(std::uint32_t AWindow)
{
    // Value-initialised, so the data words and fields not set below are 0.
    xcb_client_message_event_t Message{};
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = AWindow;
    Message.type = FCloseWindow;
    Message.data.data32[0] = XCB_CURRENT_TIME;
    // A source of 2 speaks for the user, as a pager or task bar does.
    Message.data.data32[1] = 2;
    // Sent to the root with the substructure masks, where the window manager receives client
    // requests; propagate is 0.
    xcb_send_event(FConnection, 0, FRoot,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&Message));
    xcb_flush(FConnection);
}
