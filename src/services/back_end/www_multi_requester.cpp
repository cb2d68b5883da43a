/*
 * Moves each address from _urlsToLoad by way of _loadingWWW to _loadedWWW, with one endless
 * routine making a pass about every 0.01 seconds. AddRquest just queues an address, unless its
 * result is there already. A pass serves before it collects, so callers that are waiting get a
 * finished request on the following pass.
 */
#include "services/back_end/www_multi_requester.h"

#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kPassSeconds = 0.01F;

}  // namespace

REGISTER_COMPONENT(WWWMultiRequester);

void WWWMultiRequester::Describe(Type<WWWMultiRequester>& type) {
    DESCRIBE_FIELDS(maxQueriesAtOnce);
    DESCRIBE_PROPERTIES(InFlightCount);
}

Ref<WWWMultiRequester> WWWMultiRequester::Instance() {
    // Relies on OnCreate to set _instance while the component is being added.
    if (!_instance) CreateObject("WWWMultiRequester")->Add<WWWMultiRequester>();
    return _instance;
}

void WWWMultiRequester::OnCreate() {
    _instance = this;
    KeepAcrossScenes(Object());
    StartRoutine(RunPasses());
}

void WWWMultiRequester::AddRquest(const std::string& url, Callback callback) {
    log::Info("WWW request: " + url);
    WWWMultiRequester& pool = *Instance();
    const auto loaded = pool._loadedWWW.find(url);
    // Without a callback there is nobody to answer, and the call serves to load an address ahead
    // of time.
    if (loaded != pool._loadedWWW.end() && callback) return callback(loaded->second);

    // Two requests for one waiting address share an entry with two callbacks. A new entry goes to
    // the end, which keeps the order of first asking.
    auto wanted = std::find_if(pool._urlsToLoad.begin(), pool._urlsToLoad.end(),
                               [&url](const Wanted& entry) { return entry.url == url; });
    if (wanted == pool._urlsToLoad.end()) wanted = pool._urlsToLoad.insert(wanted, {url, {}});
    if (callback) wanted->callbacks.push_back(std::move(callback));
}

Routine WWWMultiRequester::RunPasses() {
    for (;;) {
        ServeWaiting();
        CollectFinished();
        co_await Seconds(kPassSeconds);
    }
}

void WWWMultiRequester::ServeWaiting() {
    std::vector<Wanted> served;
    // The queue is emptied into a temporary first, so that entries can be put back into
    // _urlsToLoad during the loop.
    for (Wanted& wanted : std::exchange(_urlsToLoad, {})) {
        const bool isLoaded = _loadedWWW.contains(wanted.url);
        // An entry stays queued while its request is in flight, hence the second test against
        // fetching it twice. With a limit of 4 and four in flight, a fifth address waits for a
        // later pass.
        if (!isLoaded && !_loadingWWW.contains(wanted.url) && InFlightCount() < maxQueriesAtOnce) {
            _loadingWWW.emplace(wanted.url, web::Get(wanted.url));
        }
        (isLoaded ? served : _urlsToLoad).push_back(std::move(wanted));
    }
    // Last, and one by one, so that a callback may ask for more, or fail, without harm to the pool.
    for (const Wanted& wanted : served) {
        for (const Callback& callback : wanted.callbacks) {
            // The reference handed out stays valid even if the callback adds requests: a std::map
            // does not move its elements, and nothing is erased from _loadedWWW.
            RunCallback(*this, [&] { callback(_loadedWWW.at(wanted.url)); });
        }
    }
}

// A request tells of its failure only once it is done, so there is never one to restart.
void WWWMultiRequester::CollectFinished() {
    // The condition also does the moving: a finished request is copied into _loadedWWW, and a
    // successful insert lets it be erased here.
    std::erase_if(_loadingWWW,
                  [this](const auto& entry) { return entry.second.IsDone() && _loadedWWW.insert(entry).second; });
}

}  // namespace vantorra
