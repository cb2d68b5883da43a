/*
 * Shows a house ad full screen and tells the caller how it ended. FetchAd gets a document and then
 * one picture over the web, and AdScreen plays that picture under a countdown. VideoAds opens the
 * screen first and fetches behind it, while Interstitials fetches early, holds the picture and
 * opens the screen on Display. Both learn of the ending through AdScreen's End.
 */
#include "platform/device/ads.h"

#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/content/library.h"
#include "platform/device/pending.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "platform/web/reachability.h"

namespace vantorra::device {
namespace {

constexpr float kLongestAdSeconds = 30;

// The full-screen view of one ad. It covers the game from the moment the ad is asked for.
class AdScreen : public Component {
public:
    Ref<ui::Image> picture;
    Ref<ui::Text> countdown;

    static Ref<AdScreen> Open(std::function<void(ShowResult)> done) {
        const Ref<AdScreen> screen = Instantiate(content::FindTemplate("device/AdScreen"))->Get<AdScreen>();
        KeepAcrossScenes(screen->Object());
        screen->_done = std::move(done);
        return screen;
    }

    void Play(Asset<Texture> ad, float seconds) {
        // Without a picture the screen closes at once, so a failed fetch still reaches the
        // caller's callback.
        if (!ad) return End(ShowResult::Failed);
        picture->sprite = ad;
        StartRoutine(CountDown(seconds));
    }

    void Skip() { End(ShowResult::Skipped); }

    static void Describe(Type<AdScreen>& type) {
        DESCRIBE_FIELDS(picture, countdown);
        DESCRIBE_OPERATIONS(Skip);
    }

private:
    Routine CountDown(float seconds) {
        // The length is rounded up to whole steps: 2.5 shows 3, 2 and 1, and takes three seconds.
        for (int left = math::CeilToInt(seconds); left > 0; --left) {
            countdown->SetText(text::Translate("device/ad_countdown", left));
            co_await RealSeconds(1);
        }
        End(ShowResult::Finished);
    }

    void End(ShowResult result) {
        log::Info("Ad " + ToString(result));
        // Moving the callback out of _done lets it run once at most, even if Skip and the
        // countdown both come here. It is queued, so the caller's code does not run inside this
        // method.
        if (_done) OnNextFrame([done = std::exchange(_done, {}), result] { done(result); });
        Destroy(Object());
    }

    std::function<void(ShowResult)> _done;
};

REGISTER_COMPONENT(AdScreen);

// The back end's document gives the ads' pictures, which take turns, and their length. `done` gets no picture when
// either request fails.
void FetchAd(const std::string& placement, std::function<void(Asset<Texture>, float)> done) {
    // Shared by all placements, and counted up only when there is a picture to choose: three
    // pictures give the turns 0, 1, 2, 0.
    static std::size_t turn = 0;
    WhenDone(web::Get("/ads.json?placement=" + web::Escape(placement)), [done](const web::Request& answer) {
        const Value document = json::TryParse(answer.Body()).value_or(Value());
        const ValueTable offer = document.Is(Value::Kind::Table) ? document.AsTable() : ValueTable();
        const Value& pictures = offer.Get("pictures");
        if (!pictures.Is(Value::Kind::List) || pictures.AsList().empty()) return done({}, 0);
        // A missing length reads as 0 and becomes 1 second; 45 becomes 30.
        const float seconds = math::Clamp(offer.Get("seconds").FloatOr(0), 1, kLongestAdSeconds);
        const std::string address = pictures.AsList()[turn++ % pictures.AsList().size()].TextOr("");
        WhenDone(web::Get(address), [done, seconds](const web::Request& download) {
            done(download.Failed() ? nullptr : Texture::Decode(download.Body(), "ad"), seconds);
        });
    });
}

}  // namespace

VideoAds& VideoAds::Get() {
    static VideoAds service;
    return service;
}

bool VideoAds::IsSupported() const {
    return application::Device() != DeviceKind::Web;
}

void VideoAds::Initialize(const std::string& gameId, bool /*testMode*/) {
    _isInitialized = _isInitialized || (IsSupported() && !gameId.empty());
}

bool VideoAds::IsReady() const {
    return _isInitialized && web::IsVerified() && !IsShowing();
}
bool VideoAds::IsShowing() const {
    return static_cast<bool>(Find<AdScreen>());
}

void VideoAds::Show(const std::string& placement, std::function<void(ShowResult)> done) {
    FetchAd(placement, [screen = AdScreen::Open(std::move(done))](Asset<Texture> picture, float seconds) {
        // A skip during the fetch has destroyed the screen and already reported Skipped, so a
        // picture that comes later is dropped.
        if (screen) screen->Play(picture, seconds);
    });
}

Interstitials& Interstitials::Get() {
    static Interstitials plugIn;
    return plugIn;
}

void Interstitials::Request(const std::string& unitId) {
    if (_publisherId.empty()) return;
    FetchAd(unitId, [this](Asset<Texture> picture, float seconds) {
        // A failed fetch raises nothing and leaves an ad held from before in place.
        if (!picture) return;
        _picture = picture;
        _seconds = seconds;
        received.Raise();
    });
}

void Interstitials::Display() {
    // The picture is moved out, so one fetch serves one showing. With none held, Play ends as
    // Failed and dismissed is raised all the same.
    AdScreen::Open([this](ShowResult) { dismissed.Raise(); })->Play(std::exchange(_picture, {}), _seconds);
}

}  // namespace vantorra::device
