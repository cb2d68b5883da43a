/*
 * Picks a game to promote, prepares its texts and pictures ahead of time, and shows it on request.
 * GetData waits for the program's own id, loads the document if needed, and lets Prepare draw a
 * candidate and start the picture downloads. The Promo object is handed out empty and filled in
 * later, so its users must check IsLoaded. CurrentPromo is the promotion being prepared, while
 * _shownPromo is the one in the window. Show counts and the document's cache live in the store and
 * so outlast the objects here.
 */
#include "services/promotion/cross_promo_mgr.h"

#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/device/device.h"
#include "platform/math/random.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "platform/web/request.h"
#include "services/promotion/check_bundle.h"

namespace vantorra {
namespace {

constexpr int kPictureSide = 512;

const std::string& StoreIdOf(const promotion::Game& game) {
    switch (CrossPromoMgr::currentPlatform) {
        case CurrentPlatformEnum::Ios: return game.IOSMarketId;
        case CurrentPlatformEnum::Amazon: return game.AmazonMarketId;
        default: return game.PlayMarketId;
    }
}

}  // namespace

REGISTER_COMPONENT(CrossPromoMgr);

void CrossPromoMgr::Describe(Type<CrossPromoMgr>& type) {
    DESCRIBE_FIELDS(XML_URL, Format, GameName, GameDesc, TargetImage, EnableDebugMessage);
    DESCRIBE_OPERATIONS(Show, ExecuteCurrentURL, CloseCurrentWindow);
}

void CrossPromoMgr::OnStart() {
    // The flag is static, so only the first instance sets up the shared state and starts a
    // download.
    if (std::exchange(m_Loaded, true)) return;
    BundleVersion = application::Version();
    // A language code that is not in LangsEnum falls back to English.
    Language = TryParseEnum<LangsEnum>(text::CurrentLanguageCode()).value_or(LangsEnum::en);
    if (application::Device() == DeviceKind::Ios) currentPlatform = CurrentPlatformEnum::Ios;
    // The answer may come later, which is why GetData waits until the identifier is filled.
    if (BundleIdentifier.empty()) device::AskOwnPackageName([](const std::string& name) { BundleIdentifier = name; });
    SetChildsVisible(false);
    // This comes last because preparing a promotion reads the language and the platform set above.
    CurrentPromo = StartDownloadRandomPromo();
}

void CrossPromoMgr::Show() {
    if (!CurrentPromo || !CurrentPromo->IsLoaded()) return;
    const Asset<Promo> shown = CurrentPromo;
    // Showing comes before the next preparation: it raises the show count that Candidates reads,
    // and it sets _shownPromo, which keeps GetData from closing the window.
    ShowPromo(shown);
    CurrentPromo = StartDownloadRandomPromo();
}

void CrossPromoMgr::ShowPromo(Asset<Promo> promo) {
    SetChildsVisible(true);
    TargetImage->sprite = promo->Texture;
    GameName->SetText(promo->Name);
    GameDesc->SetText(promo->Text);
    DeltaBundleShowedCount(promo->BundleId, 1);
    _shownPromo = promo;
}

void CrossPromoMgr::ExecuteCurrentURL() {
    // Adding the full limit of 10 brings any count to 10, so CanShowBundle turns this game down
    // from now on.
    DeltaBundleShowedCount(_shownPromo->BundleId, DEFAULT_SHOW_COUNT);
    // The address is opened before the children are hidden, because hiding them clears
    // _shownPromo.
    ExecutePromoURL(_shownPromo);
    SetChildsVisible(false);
}

void CrossPromoMgr::ExecutePromoURL(Asset<Promo> promo) {
    device::OpenAddress(promo->PlayMarketId + "&utm_source=crosspromo");
}

void CrossPromoMgr::SetChildsVisible(bool visible) {
    for (const Ref<SceneObject>& child : Object().Children()) {
        child->SetActive(visible);
    }
    // GetData takes a null _shownPromo to mean that nothing is on show, so hiding has to clear it.
    if (!visible) _shownPromo = nullptr;
}

int CrossPromoMgr::GetBundleShowedCount(const std::string& bundleId) {
    return std::max(0, store::GetInt(GetBundleKey(bundleId)));
}

void CrossPromoMgr::DeltaBundleShowedCount(const std::string& bundleId, int delta) {
    // The stored count is brought into 0 to 10 before the addition, so a huge stored number cannot
    // overflow. A count of 3 plus 10 gives 13 and is stored as 10.
    const int count = std::min(GetBundleShowedCount(bundleId), DEFAULT_SHOW_COUNT);
    store::SetInt(GetBundleKey(bundleId), math::Clamp(count + delta, 0, DEFAULT_SHOW_COUNT));
}

bool CrossPromoMgr::GetCachedXml(std::string& text) {
    const DateTime now = DateTime::Now();
    const DateTime stamped{std::max<std::int64_t>(store::GetLong(PREFS_UPDATE_KEY), 0)};
    if (store::Has(PREFS_UPDATE_KEY) && (now - stamped).TotalDays() > UPDATE_INTERVAL_DAYS) {
        // The stamp is renewed before the download. If that download fails, the old text is still
        // in the store, and the next call within the day returns it instead of asking the network
        // again.
        store::SetLong(PREFS_UPDATE_KEY, now.ticks);
        return false;
    }
    if (store::Has(PREFS_XML_KEY)) text = store::GetText(PREFS_XML_KEY);
    return store::Has(PREFS_XML_KEY);
}

void CrossPromoMgr::SetCachedXml(const std::string& text) {
    store::SetText(PREFS_XML_KEY, text);
    store::SetLong(PREFS_UPDATE_KEY, DateTime::Now().ticks);
}

Asset<Promo> CrossPromoMgr::StartDownloadRandomPromo() {
    const Asset<Promo> promo = std::make_shared<Promo>();
    StartRoutine(GetData(promo));
    return promo;
}

Routine CrossPromoMgr::GetData(Asset<Promo> promoToFill) {
    // Candidates leaves out this program by comparing ids, so an empty identifier would let it
    // advertise itself.
    while (BundleIdentifier.empty()) {
        co_await NextFrame();
    }
    if (!cfg) co_await LoadDocument();
    bool isPrepared = false;
    try {
        // FindLang raises an error for a doubled language. It is caught here and treated as having
        // nothing to show.
        isPrepared = cfg && Prepare(promoToFill);
    } catch (const Error& error) {
        LogDebug(error.what());
    }
    // Having nothing to show next does not take away what is on show.
    if (!isPrepared && !_shownPromo) SetChildsVisible(false);
}

// A download is only cached once it has parsed.
Routine CrossPromoMgr::LoadDocument() {
    std::string text;
    const bool isCached = GetCachedXml(text);
    if (!isCached) {
        const web::Request request = web::Get(XML_URL);
        co_await request;
        if (request.Failed()) LogDebug(request.Error());
        if (!request.Failed()) text = request.Body();
    }
    if (!text.empty()) LogDebug((isCached ? "CacheLoaded -> " : "NetLoaded -> ") + text);
    try {
        cfg = CrossPromoCfg::LoadCfg(text);
        // LoadCfg throws before this line for a malformed document, and cfg then keeps its value.
        // While cfg is empty, the next GetData tries again.
        if (!isCached) SetCachedXml(text);
    } catch (const ParseError& error) {
        log::Error(std::string("The cross-promotion document cannot be read: ") + error.what());
    }
}

// Collects the games that may be shown: enabled, not installed, not this program, shown fewer than
// ten times, and with a store id for the current platform. Featured games displace the others, so
// with two featured among ten eligible games only those two are returned. The pointers lead into
// cfg and hold only while it is unchanged.
List<const promotion::Game*> CrossPromoMgr::Candidates() {
    List<const promotion::Game*> all;
    List<const promotion::Game*> featured;
    for (const promotion::Game& game : cfg->Game) {
        const bool isEligible = game.HasPlainId() && CanShowBundle(game.BundleId) &&
                                game.BundleId != BundleIdentifier && game.Enabled &&
                                !CheckBundle::IsAppInstaled(game.BundleId) && !StoreIdOf(game).empty();
        if (isEligible) all.Add(&game);
        if (isEligible && game.Featured) featured.Add(&game);
    }
    return featured.empty() ? all : featured;
}

// Fills the texts at once and leaves the pictures to routines that finish later. False means that
// there was no candidate, or that the drawn game has no entry in the current language. The braced
// values follow the order of Promo's members, so the two must change together.
bool CrossPromoMgr::Prepare(Asset<Promo> promo) {
    const List<const promotion::Game*> candidates = Candidates();
    if (candidates.empty()) return false;
    const promotion::Game& game = *candidates[Random().Range(0, candidates.Count())];
    const promotion::Lang* lang = game.FindLang(ToString(Language));
    if (lang == nullptr) return false;

    *promo = {lang->Name,          lang->Text,    game.PlayMarketId, game.IOSMarketId,
              game.AmazonMarketId, game.BundleId, game.ShowIcon};
    log::Info(fmt::format("Current promo: {}, showicon {}", game.BundleId, Value(game.ShowIcon).ToText()));
    // The downloads start after the promotion is filled, because both take the file name from its
    // BundleId.
    if (game.ShowIcon && !lang->IconURL.empty()) StartRoutine(DownloadIcon(lang->IconURL, promo));
    StartRoutine(
        DownloadTexture(Format == FormatEnum::Portrait ? lang->PicturePortraitURL : lang->PictureLandscapeURL, promo));
    return true;
}

std::string CrossPromoMgr::GetTextureFilename(const std::string& keyName) {
    return fmt::format("{}/crosspromo_{}.jpg", files::DataFolder(), keyName);
}
std::string CrossPromoMgr::GetIconFilename(const std::string& keyName) {
    return fmt::format("{}/icon_{}.jpg", files::DataFolder(), keyName);
}

// Takes for each target pixel the nearest source pixel at or before its scaled position, without
// blending. The proportions are not kept: 1024 by 512 becomes 512 by 512 if asked.
Asset<Texture> CrossPromoMgr::Resize(const Asset<Texture>& picture, int newWidth, int newHeight) {
    const Image& source = picture->Pixels();
    Image scaled(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            // Multiplying before dividing keeps the precision. From width 100 to 64, x = 63 reads
            // column 6300 / 64 = 98, and the result stays below the source width.
            scaled.At(x, y) = source.At(x * source.width / newWidth, y * source.height / newHeight);
        }
    }
    scaled.MakeOpaque();
    return Texture::Create(std::move(scaled), picture->Name());
}

// The address, the path and the callback are taken by value, because the routine outlives the call
// that started it.
Routine CrossPromoMgr::FetchPicture(std::string url, std::string path, std::function<void(Asset<Texture>, bool)> done) {
    // A readable file settles the matter without using the address. A missing file, or one that
    // yields no picture, leads to the download, which then overwrites it.
    if (const Asset<Texture> stored = Texture::Decode(files::Read(path).value_or(""))) co_return done(stored, false);
    const web::Request request = web::Get(url);
    co_await request;
    const Asset<Texture> picture = request.Failed() ? nullptr : Texture::Decode(request.Body());
    // The callback needs the write to succeed as well, so a picture that could not be stored is
    // not handed on.
    if (picture && files::Write(path, request.Body())) co_return done(picture, true);
    log::Warning(fmt::format("A promotion's picture was not loaded: {}", request.Failed() ? request.Error() : url));
}

Routine CrossPromoMgr::DownloadTexture(std::string url, Asset<Promo> promo) {
    return FetchPicture(std::move(url), GetTextureFilename(promo->BundleId),
                        [promo](Asset<Texture> picture, bool isFresh) {
                            promo->Texture = isFresh ? Resize(picture, kPictureSide, kPictureSide) : picture;
                        });
}

Routine CrossPromoMgr::DownloadIcon(std::string url, Asset<Promo> promo) {
    return FetchPicture(std::move(url), GetIconFilename(promo->BundleId),
                        [promo](Asset<Texture> picture, bool) { promo->Icon = Resize(picture, kIconSide, kIconSide); });
}

void CrossPromoMgr::LogDebug(std::string_view line) const {
    if (EnableDebugMessage) log::Info(line);
}

}  // namespace vantorra
