/*
 * Drives a bare server connection from a small immediate-mode screen. Connect creates the
 * connection, each later frame drains its arrivals into the status text, and quitting closes it.
 */
#include "net/dev/login.h"

#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "platform/web/back_end.h"

namespace vantorra {
namespace {

constexpr Rect kButton{5, 5, 200, 20};
constexpr Rect kLabel{5, 30, 100, 20};

// The screen carries on whatever the connection does.
void LoggingFailure(const std::function<void()>& step) {
    try {
        // Only std::runtime_error and its descendants are caught; anything else passes through to
        // the caller.
        step();
    } catch (const std::runtime_error& error) {
        log::Error(error.what());
    }
}

}  // namespace

void NetServer::Init(const protocol::Address& serverAdress, const std::string& aplicationName) {
    // A second Init replaces the connection. The new one is built before the old one is destroyed.
    _peer = std::make_unique<relay::Connection>(serverAdress, aplicationName);
}

void NetServer::Update() {
    // Takes everything that has arrived since the last frame; arrivals without a status are
    // dropped.
    while (const std::optional<relay::Connection::Arrival> arrival = Peer().Take()) {
        if (arrival->status) OnStatusChanged(*arrival->status);
    }
}

void NetServer::Desconnect() {
    Peer().Close();
}

void NetServer::OnStatusChanged(relay::ConnectionStatus status) {
    using enum relay::ConnectionStatus;
    switch (status) {
        case Connected: Status = "Connected"; break;
        case Closed:
        case TimedOut:
        case Forgotten:
        case ClosedByServer:
        case RejectedByServer: Status = "Disconncted"; break;
        default: Status = "Shit";
    }
}

relay::Connection& NetServer::Peer() const {
    if (!_peer) throw NullReferenceError("there is no connection");
    return *_peer;
}

REGISTER_COMPONENT(Login);

void Login::Describe(Type<Login>& type) {
    DESCRIBE_FIELDS(serverAddress);
    DESCRIBE_OPERATIONS(Connect);
    DESCRIBE_PROPERTIES(Status);
}

void Login::Connect() {
    // An address that cannot be parsed also falls back to the game's server.
    _netServer.Init(protocol::Address::Parse(serverAddress).value_or(web::Server()), "NetIntro");
    // Set after Init has returned, so that OnFrame does not call Update before there is a
    // connection.
    isConnected = true;
}

void Login::OnGui() {
    if (gui::Button(kButton, "Connect")) Connect();
    gui::Label(kLabel, Status());
}

void Login::OnFrame() {
    if (isConnected) LoggingFailure([this] { _netServer.Update(); });
}

void Login::OnQuit() {
    LoggingFailure([this] { _netServer.Desconnect(); });
}

}  // namespace vantorra
