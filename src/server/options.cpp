/*
 * Declares the server's command line on a CLI11 app and binds it to a ServerOptions.
 * DeclareServerOptions adds the general options, then the room and web limits, with AddLimit for
 * counts and rates and AddSize for sizes. No argument is read here: the app keeps references into
 * the options and writes through them when it parses. So the defaults must be in place before the
 * call, and the ServerOptions must stay where it is until parsing is done.
 */
#include "server/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vantorra::server {
namespace {

// Ends the help text of a limit and, by not being empty, also makes AddLimit accept 0.
constexpr std::string_view kOff = "; 0 turns it off";

// Refuses what is not a number that a T holds, negative numbers, and 0 unless `isZeroTaken`; nan and the infinities
// too, which would turn a limit into one that refuses everything or nothing. The refusal names the bounds as a reader
// would write them.
template <typename T>
CLI::Validator LimitCheck(bool isZeroTaken) {
    // Worked out once and copied into the check, which runs after this function has returned.
    const std::string wanted =
        std::is_integral_v<T>
            ? fmt::format("a whole number from {} to {}", isZeroTaken ? 0 : 1, std::numeric_limits<T>::max())
            : (isZeroTaken ? "a finite number, 0 or more" : "a finite number above 0");
    return {[wanted, isZeroTaken](std::string& text) -> std::string {
                double value = 0;
                // Read as a double, so that a minus sign or a number beyond the range of T is
                // still there to compare. For a 32-bit int, 2147483647 is taken and 2147483648
                // refused, as a double holds both exactly.
                const bool isTaken = CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value >= 0 &&
                                     (isZeroTaken || value > 0) &&
                                     value <= static_cast<double>(std::numeric_limits<T>::max());
                // CLI11 takes an empty answer as acceptance and other text as the reason for the
                // refusal.
                return isTaken ? "" : fmt::format("Value {} is not {}", text, wanted);
            },
            std::is_integral_v<T> ? "UINT" : "NUMBER"};
}

// A count or a rate whose default shows in the help. It takes no negative value, and 0 only where `zero` says what 0
// means.
template <typename T>
void AddLimit(CLI::App& app, const std::string& name, T& value, const std::string& description,
              const std::string& group, std::string_view zero = kOff) {
    // capture_default_str copies the value held at this moment into the help; a default set later
    // would not show.
    auto* option = app.add_option(name, value, description + std::string(zero))->capture_default_str()->group(group);
    // An empty `zero` has two effects: the help says nothing about 0, and 0 is refused.
    option->check(LimitCheck<T>(!zero.empty()));
}

// A size given in units of 2^`shift` bytes, refused where its bytes would not fit; 0 turns it off.
template <typename Bytes>
void AddSize(CLI::App& app, const std::string& name, Bytes& bytes, int shift, const std::string& description,
             const std::string& group) {
    // The largest number of units whose bytes still fit. For a 32-bit unsigned Bytes and a shift
    // of 10 it is 4194303, as one more would make 2^32 bytes. The min keeps the result within the
    // signed type that the option is read as.
    const auto most = static_cast<std::int64_t>(
        std::min<std::uint64_t>(std::numeric_limits<Bytes>::max() >> shift, std::numeric_limits<std::int64_t>::max()));
    // Units are read as signed, so that a negative number reaches the range check as one. With a
    // shift of 10, 512 is stored as 524288 bytes. The default goes the other way and is rounded
    // down: 1536 bytes show as 1.
    app.add_option_function<std::int64_t>(
           name, [&bytes, shift](std::int64_t units) { bytes = static_cast<Bytes>(units) << shift; },
           description + std::string(kOff))
        ->default_str(std::to_string(bytes >> shift))
        ->check(CLI::Range(std::int64_t{0}, most))
        ->group(group);
}

// An address is an IP address, whatever the port.
void DeclareRoomLimits(CLI::App& app, rooms::RoomLimits& limits) {
    const std::string group = "Room limits";
    // Unlike the limits below, this one refuses 0, and its upper bound follows the transport, one
    // short of kMaxPeers.
    app.add_option("--max-peers", limits.maxPeers, "Room connections in all")
        ->capture_default_str()
        ->check(CLI::Range(1, protocol::Transport::kMaxPeers - 1))
        ->group(group);
    AddLimit(app, "--connections-per-address", limits.connectionsPerAddress, "Room connections from one address",
             group);
    AddLimit(app, "--joins-per-minute", limits.joinsPerMinute, "Rooms that one connection may create or join", group);
    AddLimit(app, "--joins-per-minute-per-address", limits.joinsPerMinutePerAddress,
             "Rooms that the connections of one address may create or join together", group);
    AddLimit(app, "--wrong-passwords-per-minute", limits.wrongPasswordsPerMinutePerAddress,
             "Wrong room passwords from one address; beyond them its tries are refused unchecked", group);
    // Counts by room where the option before counts by address, so guesses spread over many
    // addresses still meet a limit.
    AddLimit(app, "--wrong-passwords-per-minute-per-room", limits.wrongPasswordsPerMinutePerRoom,
             "Wrong passwords a minute that one room takes from everybody; beyond them its tries are refused", group);
    AddSize(app, "--queue-limit", limits.queuedBytes, 10,
            "kB that may wait for one connection; one that stays above it is dropped", group);
    // The empty text makes 0 an error here; --queue-limit is the one of the pair that 0 turns off.
    AddLimit(app, "--queue-seconds", limits.queuedSeconds, "How long a connection may stay above --queue-limit", group,
             "");
}

// Per client address, but for what one account keeps.
void DeclareWebLimits(CLI::App& app, web::WebLimits& web) {
    const std::string group = "Web limits";
    AddLimit(app, "--web-request-seconds", web.requestSeconds, "Time to send a whole request, headers and body", group);
    AddLimit(app, "--web-answer-seconds", web.answerSeconds, "Time to take a whole answer", group);
    // 0 is accepted here too but has a meaning of its own, so this text takes the place of kOff.
    AddLimit(app, "--web-idle-seconds", web.idleSeconds,
             "Time a connection is kept after an answer for the next request", group,
             "; 0 closes each connection after its answer");
    AddLimit(app, "--web-requests-per-connection", web.requestsPerConnection,
             "Requests answered on one connection before it is closed", group);
    AddLimit(app, "--web-connections-per-address", web.connectionsPerAddress,
             "Web connections open at once from one address", group);
    AddLimit(app, "--web-connections", web.connections, "Web connections open at once in all", group,
             "; 0 takes as many as the descriptors and the memory allow");
    AddLimit(app, "--web-handshakes-per-address", web.handshakesPerAddress,
             "TLS handshakes under way at once from one address", group);
    AddLimit(app, "--web-unfinished-handshakes-per-minute", web.unfinishedHandshakesPerMinute,
             "TLS handshakes that one address may leave unfinished; beyond them its connections are closed unread",
             group);
    // A shift of 20 makes a unit 1048576 bytes, so 64 is stored as 67108864.
    AddSize(app, "--web-held-mb", web.heldBytes, 20,
            "Megabytes of requests and answers that web connections hold together; one address a sixteenth", group);
    AddLimit(app, "--accounts-per-hour", web.accountsPerHour, "Accounts made from one address", group);
    AddLimit(app, "--writes-per-minute", web.writesPerMinute, "Requests that write, from one address", group);
    AddSize(app, "--written-mb-per-hour", web.writtenBytesPerHour, 20, "Megabytes written by one address", group);
    AddSize(app, "--all-written-mb-per-hour", web.allWrittenBytesPerHour, 20,
            "Megabytes written by all clients together", group);
    // A floor where its neighbours are ceilings: a larger number stops writes sooner.
    AddSize(app, "--min-free-disk-mb", web.freeDiskBytes, 20,
            "Megabytes kept free on the database's disk: below them writes are answered 507, reads go on", group);
    AddSize(app, "--account-mb", web.accountBytes, 20, "Megabytes that one account may keep", group);
}

}  // namespace

void DeclareServerOptions(CLI::App& app, ServerOptions& options) {
    // The app keeps its own copy of this lambda, which may therefore be local, but the copy still
    // refers to the caller's `options`.
    const auto setAddress = [&options](const std::string& text) {
        const std::optional<protocol::Address> address = protocol::Address::Parse(text);
        // Thrown while the app parses, so it is reported like other bad arguments, and
        // options.listen keeps its earlier value.
        if (!address) throw CLI::ValidationError("--listen", "expected HOST:PORT");
        options.listen = *address;
    };
    app.add_option_function<std::string>("--listen", setAddress,
                                         "Where players reach the server: the web back end on this TCP port, the "
                                         "first room worker on the same UDP port and the time service on the next; "
                                         "0.0.0.0 listens on every network, port 0 takes free ports")
        ->type_name("HOST:PORT")
        ->default_str(options.listen.ToText());
    app.add_option("--data-dir", options.dataFolder, "The folder of the server's SQLite database, made if missing")
        ->type_name("FOLDER")
        ->capture_default_str();
    // The environment variable counts only when the option is not on the command line. An empty
    // value means the SQLite file in --data-dir.
    app.add_option("--database", options.database,
                   "Keep the accounts, tables and shared rooms here instead: a SQLite file, or a postgresql:// "
                   "connection string for servers that share one")
        ->type_name("FILE|URL")
        ->envname("VANTORRA_DATABASE");
    auto* certificate = app.add_option("--tls-cert", options.tls.certificate,
                                       "Serve the web back end over HTTPS with this PEM certificate (chain); "
                                       "players then give https://HOST:PORT");
    auto* key = app.add_option("--tls-key", options.tls.key, "The PEM private key of --tls-cert");
    // Each option needs the other, so one alone is refused at parsing. Both must be declared
    // before they can be tied, hence these separate statements. The check looks only at whether
    // the files exist, not at what they hold.
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);
    // std::to_string makes the default show as a decimal number, even if the field is of a
    // character type.
    app.add_option("--tag-key", options.keys.tag,
                   "The byte mixed into the tag of each player's GUID; it must match the game's WebDatabase "
                   "component, so change it only for a game built with another")
        ->type_name("0-255")
        ->default_str(std::to_string(options.keys.tag));
    app.add_option("--argument-key", options.keys.argument,
                   "The byte that veils the rows that players send to the tables; like --tag-key, it must match "
                   "the game's WebDatabase component")
        ->type_name("0-255")
        ->default_str(std::to_string(options.keys.argument));
    app.add_option("--time", options.startTime,
                   "Start the server's clock at these Unix seconds instead of the machine's time, for tests")
        ->type_name("SECONDS");
    // 0 has to pass the check, as it asks for one worker per usable core. The bound is taken from
    // the field's own type, so it follows if that type changes.
    app.add_option("--workers", options.workers,
                   "Room workers, each on a core and a UDP port of its own; 0 starts one for each core that the "
                   "server may use")
        ->capture_default_str()
        ->check(LimitCheck<decltype(options.workers)>(true));
    app.add_option("--share-rooms", options.shareRoomsAs,
                   "Share rooms with the servers on the same --database; players reach this one's workers at HOST")
        ->type_name("HOST");
    // The name given to needs is looked up at once, so --share-rooms has to be declared above;
    // with the order reversed, this would throw before a single argument is parsed.
    app.add_flag_function(
           "--lobby-only", [&options](std::int64_t) { options.hostsRooms = false; },
           "Host no rooms, only hand each one to a server that shares them")
        ->needs("--share-rooms");
    // The flag can only clear the field; without it, options.web keeps the value it came with.
    app.add_flag_function(
        "--no-web", [&options](std::int64_t) { options.web = false; },
        "Host rooms alone, without the web back end and the time service (with --share-rooms and the others' "
        "--database)");
    // The order of these two calls is also the order of their groups in the help.
    DeclareRoomLimits(app, options.limits);
    DeclareWebLimits(app, options.webLimits);
}

}  // namespace vantorra::server
