/*
 * Connects the game to its server, either the one named in the options or a private one started in
 * this process. The constructor settles on one address and gives it to both the relay client, for
 * rooms, and the web client, for the back end, then sets both to the same lockstep mode. From then
 * on Dispatch pumps the two clients, and the destructor quiets them before the private server
 * goes.
 */
#include "app/network.h"

#include "platform/base/files.h"
#include "platform/relay/view.h"
#include "platform/web/back_end.h"
#include "server/server.h"

namespace vantorra {
namespace {

// Its one client may outrun real time or sit in a debugger, and is trusted.
constexpr server::rooms::RoomLimits kPrivateLimits{.maxPeers = 16,
                                                   .silenceSeconds = 60,
                                                   .messagesPerSecond = 0,
                                                   .bytesPerSecond = 0,
                                                   .joinsPerMinute = 0,
                                                   .joinsPerMinutePerAddress = 0,
                                                   .queuedBytes = 0};
constexpr server::web::WebLimits kPrivateWebLimits{.answerSeconds = 0,
                                                   .connectionsPerAddress = 0,
                                                   .accountsPerHour = 0,
                                                   .writesPerMinute = 0,
                                                   .writtenBytesPerHour = 0,
                                                   .allWrittenBytesPerHour = 0,
                                                   .freeDiskBytes = 0};

// Gives back a server that is already built, so its address can be asked for at once. A
// std::runtime_error is reworded into advice that the player can act on, with the original reason
// in brackets.
std::unique_ptr<server::Server> StartPrivateServer(const std::string& dataFolder) {
    try {
        return std::make_unique<server::Server>(server::ServerOptions{
            .dataFolder = dataFolder + "/server",
            .documentFolders = {files::ContentFolder() + "/documents", files::BakedFolder() + "/textures"},
            .limits = kPrivateLimits,
            .webLimits = kPrivateWebLimits,
            // It serves this one game.
            .workers = 1,
            .log = [](std::string_view line) { log::Warning(fmt::format("Private server: {}", line)); },
        });
    } catch (const std::runtime_error& error) {
        throw Error(
            fmt::format("The game's own server cannot start in the folder {}/server ({}). Make room on that "
                        "disk or make the folder writable, or start the game with --data-dir and another "
                        "folder.",
                        dataFolder, error.what()));
    }
}

// Rooms answer without the web back end, so the game looks online, but nothing of the player's is kept or paid there.
std::string UntrustedServerProblem(const std::string& reason) {
    return fmt::format(
        "The game cannot reach the web back end of its server at {}: this machine does not trust the server's "
        "certificate ({}). Rooms work, but the server keeps no saved game, and there are no daily rewards or "
        "challenges. The README tells how to install the certificate, under \"Hosting a game for friends\" in the "
        "paragraph on HTTPS.",
        web::ServerUrl("/"), reason);
}

// Port 0 is refused like a text that does not parse, since it names no port that a client could
// connect to.
protocol::Address AddressFrom(const std::string& text) {
    const std::optional<protocol::Address> address = protocol::Address::Parse(text);
    if (!address || address->port == 0) throw Error("--server takes HOST:PORT, which \"" + text + "\" is not");
    return *address;
}

}  // namespace

Network::Network(const Options& options, std::function<void(const Untrusted&)> tellPlayer) {
    if (options.server.empty()) _privateServer = StartPrivateServer(options.dataFolder);
    // Exactly one source applies: _privateServer is null whenever the options name a server.
    const protocol::Address address = _privateServer ? _privateServer->GetAddress() : AddressFrom(options.server);
    Relay().SetServer(address);
    web::SetServer(address);
    // The callback outlives this constructor, so it takes tellPlayer over by move instead of
    // referring to the parameter.
    web::OnUntrustedServer([tellPlayer = std::move(tellPlayer)](const std::string& reason) {
        tellPlayer({.address = web::ServerUrl("/"), .reason = reason, .problem = UntrustedServerProblem(reason)});
    });

    // Without a window, frames are stepped by a script, and its waits must not outrun the server's answers.
    const bool isStepped = options.display != Display::Window;
    // SteppedWindow counts as stepped too, although it draws in a window; Window alone runs free.
    Relay().SetLockstep(isStepped);
    web::SetLockstep(isStepped);
}

// The callback is cleared first, so that nothing which still arrives during the drain reaches
// tellPlayer. The private server is a member and is destroyed after this body, so it is still
// there while both clients finish with it.
Network::~Network() {
    web::OnUntrustedServer({});
    Relay().Abandon();
    web::Drain();
}

void Network::Dispatch() {
    web::Pump();
    relay::Pump();
}

}  // namespace vantorra
