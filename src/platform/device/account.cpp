/*
 * Signs the player in with a token kept on the device, and asks the server for a new account when
 * there is none or the server does not know it. Requests go through Call(), which reads the token
 * file each time, so a token that was just stored is used by the next request. A reply reaches the
 * caller with either a parsed table or an error text.
 */
#include "platform/device/account.h"

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/strings.h"
#include "platform/device/pending.h"

namespace vantorra::device::account {
namespace {

constexpr float kTimeoutSeconds = 10;
constexpr int kUnknownToken = 401;

std::string TokenFile() {
    return files::DataFolder() + "/account-token";
}

// The file has a line "SERVER TOKEN" for each account, so that no server sees another's token. The last one counts.
std::string StoredToken() {
    std::string token;
    for (const std::string& line : strings::Split(files::Read(TokenFile()).value_or(""), '\n')) {
        // The space keeps a server "alpha" from matching a line of "alpha2".
        if (line.starts_with(ServerName() + " ")) token = strings::Trim(line.substr(ServerName().size()));
    }
    return token;
}

// An older token stays in the file: the server that knew it may come back.
bool StoreToken(const std::string& token) {
    // Limited to lower-case hex digits, as a space or line break would upset the file's line
    // format. Any other token is refused before the write.
    const bool isPlain = !token.empty() && token.find_first_not_of("0123456789abcdef") == std::string::npos;
    const std::string lines = files::Read(TokenFile()).value_or("") + ServerName() + " " + token + "\n";
    return isPlain && files::Write(TokenFile(), lines, files::Access::UserOnly);
}

Reply Read(const web::Request& request) {
    Reply reply{request.Status(), request.Error()};
    const std::optional<Value> body = json::TryParse(request.Body());
    if (body && body->Is(Value::Kind::Table)) {
        reply.body = body->AsTable();
    } else if (reply.error.empty()) {
        reply.error = "The reply is not a JSON object";
    }
    return reply;
}

void Create(std::function<void(const Reply&)> done) {
    Call("/account/create", {}, [done = std::move(done)](Reply reply) {
        if (reply.error.empty() && !StoreToken(reply.body.Get("token").TextOr("")))
            reply.error = "The account cannot be stored";
        // The token stays in here; the caller gets only the status and the error.
        reply.body.Clear();
        done(reply);
    });
}

}  // namespace

void SignIn(std::function<void(const Reply&)> done) {
    if (StoredToken().empty()) return Create(std::move(done));
    // Only this status leads to a new account. After a timeout the caller gets the error and the
    // stored token remains in use.
    Call("/account/check", {},
         [done = std::move(done)](const Reply& reply) { reply.status == kUnknownToken ? Create(done) : done(reply); });
}

void Call(std::string_view path, const ValueTable& arguments, std::function<void(const Reply&)> done) {
    const web::RequestOptions options{.headers = {{"Authorization", "Bearer " + StoredToken()}},
                                      .timeout = kTimeoutSeconds};
    WhenDone(web::Post(path, json::Write(arguments), "application/json", options),
             [done = std::move(done)](const web::Request& request) { done(Read(request)); });
}

}  // namespace vantorra::device::account
