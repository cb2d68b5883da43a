#include "services/social/social_network.h"

#include "core/singleton.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/device/page.h"
#include "platform/scene/type.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"

namespace vantorra {
namespace {

constexpr const char* kHubName = "SocialNetwork";
constexpr const char* SecureProtocol = "https://";
constexpr const char* Protocol = "http://";
constexpr float kTimeoutSeconds = 10;

void ReadQuery(std::string_view address, std::map<std::string, std::string>& parameters) {
    for (const std::string& piece : strings::Split(address.substr(address.find('?') + 1), '&')) {
        const std::size_t equals = piece.find('=');
        if (equals == std::string::npos) continue;
        const std::string key(strings::Trim(std::string_view(piece).substr(0, equals)));
        parameters[key] = web::Unescape(strings::Trim(std::string_view(piece).substr(equals + 1)));
    }
}

}  // namespace

REGISTER_COMPONENT(SocialNetwork);

void SocialNetwork::Describe(Type<SocialNetwork>& type) {
    DESCRIBE_OPERATIONS(SetUrl);
    DESCRIBE_PROPERTIES(_status, _api, url);
}

Ref<SocialNetwork> SocialNetwork::Instance() {
    if (!_instance) Instantiate(content::FindTemplate(kHubName));
    return _instance;
}

void SocialNetwork::OnCreate() {
    if (PublishForTheRun(_instance, *this)) Object().SetName(kHubName);
}

std::string SocialNetwork::WithScheme(std::string_view address) {
    if (address.starts_with('/')) return web::ServerUrl(address);
    return fmt::format("{}{}", IsHttps() ? SecureProtocol : Protocol, address);
}

void SocialNetwork::SetStatus(SocialNetworkStatus status) {
    _status = status;
    log::Info("SocialNetwork.Status: " + ToString(status));
}

Routine SocialNetwork::Initialize() {
    log::Info("SocialNetwork.Start: Старт инициалиации социального апи...");
    SetStatus(SocialNetworkStatus::Initializing);
    _apis = Object().GetAllInChildren<SocialAPI>();
    if (_apis.empty()) {
        log::Info("SocialNetwork.Start: Не найдены доступные социальные API");
        co_return SetStatus(SocialNetworkStatus::InitializationFailed);
    }
    _isUrlParamsIsSet = _isUrlParamsIsSet || !device::page::Exists();
    if (!_isUrlParamsIsSet) GetUrlParams(Object().Name(), "SetUrl");
    while (!_isUrlParamsIsSet) {
        co_await NextFrame();
    }
    co_await ChooseBackEnd();
}

Routine SocialNetwork::ChooseBackEnd() {
    for (float waited = time::Delta(); waited <= kTimeoutSeconds; waited += time::Delta()) {
        for (const Ref<SocialAPI>& api : _apis) {
            if (api->Status != SocialAPIStatus::Initialized) continue;
            _api = api;
            co_return SetStatus(SocialNetworkStatus::Initialized);
        }
        co_await NextFrame();
    }
    log::Info("SocialNetwork.Start: Таймаут инициализации социального API");
    SetStatus(SocialNetworkStatus::InitializationFailed);
}

void SocialNetwork::GetUrlParams(const std::string& objName, const std::string& setUrlMethod) {
    device::page::Evaluate(fmt::format("u.getOstrel().SendMessage('{}', '{}', window.location.toString());",
                                       device::page::Escape(objName), device::page::Escape(setUrlMethod)));
}

void SocialNetwork::SetUrl(const std::string& getRequest) {
    if (_isUrlParamsIsSet) return;
    url = getRequest;
    _isHttps = strings::LowerAscii(url).starts_with("https");
    log::Info("document location: " + url);
    ReadQuery(url, UrlParams);
    List<std::string> lines;
    for (const auto& [key, value] : UrlParams) {
        lines.Add(key + " = " + value);
    }
    log::Info("url parameters: \r\n" + strings::Join(lines, "\r\n"));
    _isUrlParamsIsSet = true;
}

SocialUser SocialNetwork::GetUser(const std::string& userId) {
    if (const auto known = Users.find(userId); known != Users.end()) return known->second;
    for (const Ref<SocialAPI>& api : GetAPIs()) {
        if (!api->UserIdPrefix().empty() && userId.starts_with(api->UserIdPrefix())) return api->GetUser(userId);
    }
    return GetAPI() ? GetAPI()->GetUser(userId) : nullptr;
}

}  // namespace vantorra
