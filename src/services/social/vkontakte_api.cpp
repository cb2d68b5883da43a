#include "services/social/vkontakte_api.h"

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/device/page.h"
#include "services/social/social_users.h"

namespace vantorra {
namespace {

constexpr const char* kPlayerParameter = "viewer_id";

constexpr std::string_view kInitScript = R"(VK.init(function() {{
    VK.addCallback('onWindowBlur', function() {{ document.getElementById('ostrelPlayer').style.visibility = 'hidden'; }});
    VK.addCallback('onWindowFocus', function() {{ document.getElementById('ostrelPlayer').style.visibility = 'visible'; }});
    VK.addCallback('onSettingsChanged', function(settings) {{ {}settings === undefined ? 0 : settings); }});
    {}'');
}});)";

}  // namespace

REGISTER_COMPONENT(VKontakteAPI);

void VKWallImage::Describe(Type<VKWallImage>& type) {
    DESCRIBE_FIELDS(pid, id, aid, owner_id, src, src_big, src_small, src_xbig, width, height, text, created);
}

void VKontakteAPI::Describe(Type<VKontakteAPI>& type) {
    type.Base<PageAPI>();
    type.Operation("VKTestOK", &VKontakteAPI::OnTestPassed);
    type.Operation("VKTestFaild", &VKontakteAPI::OnTestFailed);
    type.Operation("VKApiResult", &VKontakteAPI::OnResult);
    DESCRIBE_OPERATIONS(VKApiInitialized, VKApiSettingsChanged, ShowSettingsBox);
    DESCRIBE_PROPERTIES(userSettings);
}

SocialUser VKontakteAPI::NewUser() const {
    return {std::make_shared<VKontakteUser>()};
}

PageAPI::Dialect VKontakteAPI::GetDialect() const {
    return {"VK", "VK", "VK API Request", "VKApiResult:\r\n", "VK API Result: call callback faild\r\n"};
}

Routine VKontakteAPI::Initialize() {
    const float started = time::RealNow();
    _lastApiCall = started;
    JSHelper::Eval(fmt::format(kInitScript, Sending("VKApiSettingsChanged"), Sending("VKApiInitialized")), "InitVKApi");
    co_await WaitUntilLibraryIsReady();
    CurrentUser = GetUserById(PageParameter(kPlayerParameter));
    log::Info(fmt::format("VK API initialization done:  totalTime: {}", time::RealNow() - started));
    co_await NextFrame();
}

void VKontakteAPI::VKApiInitialized() {
    log::Info("VKApiInitialized");
    _apiInitialized = true;
}

void VKontakteAPI::VKApiSettingsChanged(const std::string& settings) {
    userSettings = JSONExtender::GetInt(Value(settings));
}

void VKontakteAPI::ShowSettingsBox(int requiredSettings) {
    device::page::Evaluate(fmt::format("VK.callMethod('showSettingsBox', {});", requiredSettings));
}

std::string VKontakteAPI::CallScript(const PageRequest& request) const {
    return fmt::format(
        " console.log('vk api call: {0}');\r\nVK.api('{0}', {1}, function(data) {{ \r\n"
        "     data.rId = \"{2}\";\r\n     {3}$.toJSON(data)); \r\n}});",
        device::page::Escape(request.method), JSONExtender::ToJSON(request.parameters, true), request.id,
        Sending("VKApiResult"));
}

std::pair<std::string, Value> VKontakteAPI::UserQuery(const List<std::string>& uids) const {
    return {"users.get", ValueTable{{"uids", strings::Join(uids, ",")}, {"fields", VKontakteUser::UserFields}}};
}

void VKontakteAPI::ParseUserList(const PageRequest& request) {
    if (!request.answer.Contains("response")) return log::Info("VK API ParseUserList: response null");
    LoadUserList(request, kPlayerParameter);
}

void VKontakteAPI::SaveWallPost(PicturePost post, PostCallback onEndCallback) {
    StartRoutine(UploadAndPost(std::move(post), std::move(onEndCallback)));
}

Routine VKontakteAPI::UploadAndPost(PicturePost post, PostCallback onEndCallback) {
    ValueTable parameters{{"uid", CurrentUser->UserId()}};
    const Request server = Api("photos.getWallUploadServer", parameters);
    co_await server;
    const web::Request upload = Upload(JSONExtender::GetString(server->ResponseTable(), "upload_url"), "file1", post);
    co_await upload;

    const ValueTable uploaded = ReadUploadReply(upload);
    for (const auto& [step, key] : {std::pair(4, "server"), std::pair(5, "photo"), std::pair(7, "hash")}) {
        parameters[key] = JSONExtender::GetString(uploaded, key);
        log::Info(fmt::format("{}. {} = {}", step, key, parameters[key].AsText()));
    }
    const Request saved = Api("photos.saveWallPhoto", parameters);
    co_await saved;

    const List<VKWallImage> images = JSONExtender::ToList<VKWallImage>(saved->ResponseList());
    if (!images.empty())
        co_return SaveWallPost(SocialNetworkPost{images.front().id, post.url, post.message}, onEndCallback);
    if (onEndCallback) onEndCallback(false, "Не удалось сохранить фотографию");
}

void VKontakteAPI::SaveWallPost(SocialNetworkPost postData, PostCallback onEndCallback) {
    ValueTable parameters{{"attachments", postData.vkImageId + (postData.vkUrl.empty() ? "" : "," + postData.vkUrl)},
                          {"owner_id", CurrentUser->UserId()}};
    if (postData.text) parameters["message"] = *postData.text;
    Api("wall.post", parameters, [onEndCallback = std::move(onEndCallback)](const PageRequest& reply) {
        // The network answers a refused post with an error instead of a response, and that is no post.
        const bool isPosted = reply.answer.Contains("response");
        if (onEndCallback) onEndCallback(isPosted, isPosted ? "Пост на стену выполнен" : "Пост на стену не выполнен");
    });
}

}  // namespace vantorra
