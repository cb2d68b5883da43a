// The newsletter's subscribers. The server only keeps their addresses; writing to them is up to whoever runs it.
#include <algorithm>
#include <cctype>

#include "protocol/encoding.h"
#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

constexpr std::size_t kReaderDigits = 64;
constexpr std::size_t kMaxAddressBytes = 254;

// A reader is 64 hexadecimal digits in lower case; one digit more or less, or a capital, raises
// BadRequest before the database is asked.
const std::string& ReaderOf(const WebRequest& request) {
    const std::string& reader = request.Parameter("reader");
    if (reader.size() != kReaderDigits || reader.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw BadRequest("The parameter reader is not valid.");
    }
    return reader;
}

// Takes at most 254 bytes, all of them visible characters, with text on both sides of the @: "a@b"
// passes, "a@" and "a b@c" do not. Whether the address exists is not asked.
bool IsMailAddress(std::string_view text) {
    // isgraph is undefined for a negative char, so each byte comes in as unsigned.
    const auto isVisible = [](unsigned char character) { return std::isgraph(character) != 0; };
    const std::vector<std::string_view> halves = protocol::SplitAt(text, '@');
    return text.size() <= kMaxAddressBytes && std::all_of(text.begin(), text.end(), isVisible) && halves.size() == 2 &&
           !halves[0].empty() && !halves[1].empty();
}

// The address is the only field of the page's form.
std::string AddressOf(const WebRequest& request) {
    constexpr std::string_view kField = "address=";
    // The body is decoded before the field's name is cut off: address=a%40b becomes address=a@b,
    // and a@b is returned.
    const std::optional<std::string> field = protocol::PercentDecode(request.body);
    if (!field || !field->starts_with(kField) || !IsMailAddress(field->substr(kField.size()))) {
        throw BadRequest("That is not a mail address.");
    }
    return field->substr(kField.size());
}

void Subscribe(const WebContext& context, const WebRequest& request) {
    // Both checks run before Within takes from the quotas, so a malformed form costs its client
    // nothing. A second form from the same reader replaces the address and keeps the time of the
    // first.
    const std::string& reader = ReaderOf(request);
    const std::string address = AddressOf(request);
    context.quotas->Within(request, [&] {
        context.database.Execute(
            "INSERT INTO subscribers (reader, address, at) VALUES (?, ?, ?) "
            "ON CONFLICT (reader) DO UPDATE SET address = excluded.address",
            {reader, address, static_cast<std::int64_t>(context.clock.UnixSeconds())});
    });
}

WebReply TellStatus(const WebContext& context, const WebRequest& request) {
    const bool isKnown =
        !context.database.Query("SELECT 1 FROM subscribers WHERE reader = ?", 1, {ReaderOf(request)}).empty();
    return {std::string(isKnown ? protocol::kSubscribedReply : "unknown")};
}

}  // namespace

void AddNewsletter(Routes& routes, const WebContext& context) {
    // The primary key on reader is what ON CONFLICT in Subscribe relies on.
    context.database.Execute(
        "CREATE TABLE IF NOT EXISTS subscribers (reader TEXT PRIMARY KEY, address TEXT NOT NULL, at BIGINT NOT NULL)");
    // The handlers hold the context by reference, so it must outlive the routes.
    routes.get[std::string(protocol::kSubscriptionPath)] = [&context](const WebRequest& request) {
        return TellStatus(context, request);
    };
    // The form posts to its own page's address, which brings the reader along.
    for (const std::string folder : {"/en/", "/ru/"}) {
        // The fallback is copied as it stands now, so it must be set before this runs. When
        // Subscribe throws, the page is not asked for.
        routes.post[folder + "newsletter"] = [&context, folder,
                                              documents = routes.fallback](const WebRequest& request) {
            Subscribe(context, request);
            return documents({.path = folder + "subscribed"});
        };
    }
}

}  // namespace vantorra::server::web
