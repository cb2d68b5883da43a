#pragma once

#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"
#include "services/promotion/cross_promo.h"

namespace vantorra {

enum class CurrentPlatformEnum { Android, Ios, Amazon };
enum class LangsEnum { en, ru };
DESCRIBE_ENUM(LangsEnum, en, ru);
enum class FormatEnum { Portrait, Landscape };
DESCRIBE_ENUM(FormatEnum, Portrait, Landscape);

// Advertises the maker's other games. It fetches their document at most once a day, prepares one promotion ahead of
// time, and shows it in the window that its children make up. A game is shown at most ten times.
class CrossPromoMgr : public Component {
public:
    static constexpr const char* PREFS_XML_KEY = "cross_promo_cache";
    static constexpr const char* PREFS_UPDATE_KEY = "cross_promo_updated";
    static constexpr const char* PREFS_SHOWED_KEY_PREFIX = "cross_promo_showed_bundle_";
    static constexpr int UPDATE_INTERVAL_DAYS = 1;
    static constexpr int DEFAULT_SHOW_COUNT = 10;
    static constexpr int kIconSide = 64;

    static inline std::optional<CrossPromo> cfg;
    static inline Asset<Promo> CurrentPromo;
    static inline std::string BundleIdentifier;
    static inline std::string BundleVersion;
    static inline LangsEnum Language = LangsEnum::en;
    static inline CurrentPlatformEnum currentPlatform = CurrentPlatformEnum::Android;

    std::string XML_URL = "/cross.xml";
    FormatEnum Format = FormatEnum::Portrait;
    Ref<ui::Text> GameName;
    Ref<ui::Text> GameDesc;
    Ref<ui::Image> TargetImage;
    bool EnableDebugMessage = false;

    void Show();
    void ShowPromo(Asset<Promo> promo);
    Asset<Promo> StartDownloadRandomPromo();
    void ExecuteCurrentURL();
    static void ExecutePromoURL(Asset<Promo> promo);
    void CloseCurrentWindow() { SetChildsVisible(false); }
    void SetChildsVisible(bool visible);

    static std::string GetBundleKey(const std::string& bundleId) { return PREFS_SHOWED_KEY_PREFIX + bundleId; }
    static int GetBundleShowedCount(const std::string& bundleId);
    static bool CanShowBundle(const std::string& bundleId) {
        return GetBundleShowedCount(bundleId) < DEFAULT_SHOW_COUNT;
    }
    static void DeltaBundleShowedCount(const std::string& bundleId, int delta);

    static std::string GetTextureFilename(const std::string& keyName);
    static std::string GetIconFilename(const std::string& keyName);
    static Asset<Texture> Resize(const Asset<Texture>& picture, int newWidth, int newHeight);
    // Hands on the picture of the file at `path`, downloading it first when there is none. It hands on nothing when
    // that fails, and the file is only written once the bytes have decoded.
    static Routine FetchPicture(std::string url, std::string path,
                                std::function<void(Asset<Texture>, bool isFresh)> done);

    static bool GetCachedXml(std::string& text);
    static void SetCachedXml(const std::string& text);

    static void Describe(Type<CrossPromoMgr>& type);

private:
    void OnStart() override;
    void OnQuit() override { StopAllRoutines(); }

    Routine GetData(Asset<Promo> promoToFill);
    Routine LoadDocument();
    static List<const promotion::Game*> Candidates();
    bool Prepare(Asset<Promo> promo);
    Routine DownloadTexture(std::string url, Asset<Promo> promo);
    Routine DownloadIcon(std::string url, Asset<Promo> promo);
    void LogDebug(std::string_view line) const;

    static inline bool m_Loaded = false;

    Asset<Promo> _shownPromo;
};

}  // namespace vantorra
