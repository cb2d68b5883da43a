/*
 * Runs the web page's script in a Duktape engine and links it to the game. Evaluate creates the
 * engine on first use through OpenPage, which installs the host functions and loads page.js.
 * Script calls reach the game through those functions, and replies to requests go back as new
 * pieces of script. Text put into such a piece has to pass through Escape first.
 */
#include "platform/device/page.h"

#include <duktape.h>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/device/device.h"
#include "platform/device/pending.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"

namespace vantorra::device::page {
namespace {

// The engine leaves a failing native function by a long jump, so these use only its calls that cannot fail.
std::string TextAt(duk_context* engine, duk_idx_t index) {
    return duk_safe_to_string(engine, index);
}

void Run(duk_context* engine, const std::string& script) {
    // The evaluation leaves one value on the stack, the result or the error, and the pop below
    // removes it in both cases.
    if (duk_peval_lstring(engine, script.data(), script.size()) != 0)
        log::Error("Page script error: " + TextAt(engine, -1));
    duk_pop(engine);
}

duk_ret_t SendToObject(duk_context* engine) {
    // The arguments are copied into strings because the engine's stack does not outlast this call.
    // The method runs on a later frame, outside the script.
    OnNextFrame([name = TextAt(engine, 0), method = TextAt(engine, 1), text = TextAt(engine, 2)] {
        for (const Ref<SceneObject>& object : AllObjects()) {
            // The search goes on past objects of that name that do not take the message and stops
            // at the first that does.
            if (object && object->Name() == name && object->Send(method, text)) return;
        }
    });
    return 0;
}

duk_ret_t WriteToLog(duk_context* engine) {
    log::Info("Page: " + TextAt(engine, 0));
    return 0;
}

duk_ret_t OpenWindow(duk_context* engine) {
    OpenAddress(TextAt(engine, 0));
    return 0;
}

// Takes a request's number, a path on the game's server, and a body to post or the empty text.
duk_ret_t StartRequest(duk_context* engine) {
    const std::string path = TextAt(engine, 1);
    // The engine fills a missing argument with undefined, which becomes the text "undefined". A
    // script that wants a GET must pass an empty text.
    const std::string body = TextAt(engine, 2);
    WhenDone(
        body.empty() ? web::Get(path) : web::Post(path, body, "application/json"),
        [number = duk_get_int(engine, 0)](const web::Request& reply) {
            // The script's own number comes back so that it can match the answer. Request 7 with
            // the body it's gives page.answer(7, '', 'it\x27s');
            Evaluate(fmt::format("page.answer({}, '{}', '{}');", number, Escape(reply.Error()), Escape(reply.Body())));
        });
    return 0;
}

duk_context* OpenPage() {
    constexpr duk_function_list_entry kHost[]{
        {"send", SendToObject, 3}, {"log", WriteToLog, 1}, {"open", OpenWindow, 1}, {"request", StartRequest, 3}, {}};
    duk_context* engine = duk_create_heap_default();
    duk_push_object(engine);
    duk_put_function_list(engine, -1, kHost);
    duk_put_global_string(engine, "host");
    // The host object must be in place before page.js runs, and page.js before page.load is
    // called. These steps use Run because Evaluate would enter the engine's static initialisation
    // a second time.
    Run(engine, files::Read(files::ContentFolder() + "/page/page.js").value_or(""));
    Run(engine,
        fmt::format("page.load('{}', '{}');", Escape(SiteRoot()), Escape(store::GetText("page.network", "vk"))));
    return engine;
}

}  // namespace

bool Exists() {
    return application::Device() == DeviceKind::Web;
}

void Evaluate(const std::string& script) {
    if (!Exists()) return;
    static const std::unique_ptr<duk_context, decltype(&duk_destroy_heap)> kEngine(OpenPage(), duk_destroy_heap);
    Run(kEngine.get(), script);
}

std::string Escape(std::string_view text) {
    // These two end a line of script just as a line feed does.
    constexpr std::string_view kLineSeparator = "\u2028";
    constexpr std::string_view kParagraphSeparator = "\u2029";
    std::string escaped;
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const bool isSeparator = text.starts_with(kLineSeparator) || text.starts_with(kParagraphSeparator);
        if (isSeparator) {
            escaped += text.starts_with(kLineSeparator) ? "\\u2028" : "\\u2029";
        } else if (byte < ' ' || byte == '\'' || byte == '"' || byte == '\\') {
            // A line feed becomes \x0a and a single quote \x27, so the text can neither end its
            // literal nor break the line.
            escaped += fmt::format("\\x{:02x}", byte);
        } else {
            escaped += text.front();
        }
        // Both separators take three bytes in UTF-8, so one size serves for either.
        text.remove_prefix(isSeparator ? kLineSeparator.size() : 1);
    }
    return escaped;
}

}  // namespace vantorra::device::page
