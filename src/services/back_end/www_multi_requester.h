#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/web/request.h"

namespace vantorra {

// The shared download pool. It keeps a few requests in flight, hands each finished one to everybody who asked for its
// address, and keeps it, failed or not, so that no address is fetched twice in a run.
class WWWMultiRequester : public Component {
public:
    using Callback = std::function<void(const web::Request&)>;

    int maxQueriesAtOnce = 4;

    // Made on first use.
    static Ref<WWWMultiRequester> Instance();
    // For an address that has been fetched already, the callback runs before this returns.
    static void AddRquest(const std::string& url, Callback callback);

    int InFlightCount() const { return static_cast<int>(_loadingWWW.size()); }

    static void Describe(Type<WWWMultiRequester>& type);

private:
    struct Wanted {
        std::string url;
        std::vector<Callback> callbacks;
    };

    static inline Ref<WWWMultiRequester> _instance;

    void OnCreate() override;
    Routine RunPasses();
    void ServeWaiting();
    void CollectFinished();

    std::map<std::string, web::Request> _loadedWWW;
    std::map<std::string, web::Request> _loadingWWW;
    // In the order in which they were first asked for.
    std::vector<Wanted> _urlsToLoad;
};

}  // namespace vantorra
