#pragma once

#include <map>
#include <string>

#include "services/social/social_api.h"

namespace vantorra {

enum class SocialNetworkStatus { NotInitialized, Initialized, Initializing, InitializationFailed };
DESCRIBE_ENUM(SocialNetworkStatus, NotInitialized, Initialized, Initializing, InitializationFailed);

// The social hub. It learns the hosting page's address, chooses the first of its child back ends that initialises, and
// keeps the registries of users. Asking it anything creates it.
class SocialNetwork : public Component {
public:
    static inline std::map<std::string, std::string> UrlParams;
    static inline std::map<std::string, SocialUser> Users;
    static inline std::map<std::string, SocialUser> Friends;
    static inline std::map<std::string, SocialUser> FriendsInGame;

    static Ref<SocialNetwork> Instance();

    static SocialNetworkStatus Status() { return Instance()->_status; }
    static bool IsUrlParamsIsSet() { return Instance()->_isUrlParamsIsSet; }
    // True until the page's address is known.
    static bool IsHttps() { return !IsUrlParamsIsSet() || Instance()->_isHttps; }

    // Completes "HOST/PATH" with the page's scheme. A bare "/PATH" is on the game's server, which speaks only its own.
    static std::string WithScheme(std::string_view address);
    // None until a back end has been chosen.
    static Ref<SocialAPI> GetAPI() { return Instance()->_api; }
    static const List<Ref<SocialAPI>>& GetAPIs() { return Instance()->_apis; }
    static SocialUser CurrentUser() { return GetAPI() ? GetAPI()->CurrentUser : nullptr; }
    static std::string GroupUrl() { return GetAPI() ? GetAPI()->groupUrl : std::string(); }
    static std::string AppUrl() { return GetAPI() ? GetAPI()->appUrl : std::string(); }
    static bool IsSupportWallPost() { return GetAPI() && GetAPI()->IsSupportWallPost(); }
    // By an id with its network's prefix.
    static SocialUser GetUser(const std::string& userId);

    // Takes a PicturePost or a SocialNetworkPost.
    template <class Post>
    static void SaveWallPost(Post post, PostCallback onEndCallback) {
        if (GetAPI()) return GetAPI()->SaveWallPost(std::move(post), std::move(onEndCallback));
        if (onEndCallback) onEndCallback(false, "No social network");
    }

    // Has the page send its address to that operation of that object.
    static void GetUrlParams(const std::string& objName, const std::string& setUrlMethod);
    void SetUrl(const std::string& getRequest);

    static void Describe(Type<SocialNetwork>& type);

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(Initialize()); }
    Routine Initialize();
    Routine ChooseBackEnd();
    void SetStatus(SocialNetworkStatus status);

    static inline Ref<SocialNetwork> _instance;

    Ref<SocialAPI> _api;
    List<Ref<SocialAPI>> _apis;
    SocialNetworkStatus _status = SocialNetworkStatus::NotInitialized;
    bool _isUrlParamsIsSet = false;
    bool _isHttps = false;
    std::string url;
};

}  // namespace vantorra
