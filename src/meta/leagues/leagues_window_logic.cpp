/*
 * Builds the leagues window from the table in LeaguesManager and the player's rating.
 * RebuildWindow removes the rows of the last build, then goes through the leagues once: each row
 * gets its heading, rewards and stars, and the player's own league also fills the progress bar and
 * starts the scroll towards its row. The rows depend on the names of the objects inside the
 * templates, which RowParts looks up. Rating and best leagues are read afresh at each build,
 * whereas the icon on the main screen is set only at the start.
 */
#include "meta/leagues/leagues_window_logic.h"

#include "core/helpers/extension_methods.h"
#include "menu/widgets/currency_widgets.h"
#include "meta/leagues/leagues_manager.h"
#include "meta/leagues/seasons_manager.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"

namespace vantorra {
namespace {

// Must agree with the number of templates at the head of elementsRoot, since a rebuild passes it
// as the count of children to spare.
constexpr int kTemplateCount = 2;
constexpr int kStarCount = 3;
constexpr float kSecondsBetweenRows = 0.07F;
constexpr float kUnearnedAlpha = 0.5F;

int PlayerRating() {
    return LeaguesManager::GetSummaryEloCorrectedForLeagues();
}

// The rating is written into every row, but CurrentEloGroup shows it only in the player's own.
// "Value" occurs in both groups, so each is reached through Below.
void FillHeading(const RowParts& row, const LeagueSettings& league, bool isCurrent) {
    row.SetSprite("Icon", league.icon);
    row.SetText("Name", text::ToUpper(text::Translate(league.name)));
    for (const char* underlay : {"Underlay", "Underlay2", "Underlay3"}) {
        row.Tint(underlay, league.color);
    }
    row.Show("CurrentEloGroup", isCurrent);
    row.Below("CurrentEloGroup").SetText("Value", std::to_string(PlayerRating()));
    row.Below("RequiredEloGroup").SetText("Value", std::to_string(league.elo));
    row.Show("SelectedOutline", isCurrent);
}

// Places are named from 1, so the reward at index 0 goes to "Currency1". A reward without a place,
// a widget or a known currency is passed over, and the others are still drawn.
void DrawRewards(SceneObject& group, const List<CurrencyCost>& rewards) {
    for (int index = 0; index < rewards.Count(); ++index) {
        const Ref<SceneObject> place = group.FindDescendant(fmt::format("Currency{}", index + 1));
        const Ref<CurrencyDrawable> widget = place ? place->Get<CurrencyDrawable>() : nullptr;
        const Currency* currency = CurrencyBehaviour::Instance->GetCurency(rewards[index].Type);
        if (widget && currency != nullptr) widget->Draw(currency->Icon, rewards[index].Cost);
    }
}

}  // namespace

REGISTER_COMPONENT(LeaguesWindowLogic);

void LeaguesWindowLogic::Describe(Type<LeaguesWindowLogic>& type) {
    // After the end of a season has cut the rating.
    type.Order(1);
    DESCRIBE_FIELDS(LeagueIconOnMain, LeagueIcon, lockedStar, unlockedStar, elementsRoot, elementTemplate,
                    separatorElementTemplate, scrollRect, viewTransform, contentTransform, leagueProgressBar,
                    leagueProgressCurrentLeagueIcon, leagueProgressNextLeagueIcon, leagueProgressCurrentLeagueUnderlay,
                    leagueProgressNextLeagueUnderlay, leagueProgressFirstStar, leagueProgressSecondStar,
                    leagueProgressThirdStar);
    DESCRIBE_OPERATIONS(OnWindowOpen, OpenLeagueInfoPanel);
}

void LeaguesWindowLogic::OnStart() {
    LeaguesManager::Instance()->ForCurrentLeague([this](const LeagueSettings& league, int /*index*/) {
        LeagueIconOnMain->sprite = league.icon;
        LeagueIcon->sprite = league.icon;
    });
}

void LeaguesWindowLogic::RebuildWindow(AnimationType animationType) {
    const LeaguesManager& leagues = *LeaguesManager::Instance();
    const int currentIndex = leagues.IndexOfLeague(PlayerRating());
    DestroyAllChildrensImmediate(elementsRoot, kTemplateCount);

    bool hasSeasonTimer = false;
    leagues.ForEachLeague([&](const LeagueSettings& league, int index) {
        // `next` stays null for the last league. Otherwise it points into the table itself, so it
        // remains valid after the callback returns.
        const LeagueSettings* next = nullptr;
        leagues.ForNextLeagueFrom(league, [&next](const LeagueSettings& found) { next = &found; });

        const Ref<SceneObject> content = AddRow(elementTemplate);
        const RowParts row(content);
        FillHeading(row, league, index == currentIndex);
        FillRewards(row, league, index);
        FillStars(row, league, next);
        if (animationType == AnimationType::ON_WINDOW_OPEN) {
            // Rows appear one after another: the first at once, the fourth after 0.21 seconds.
            row.DelayAppearance(static_cast<float>(index) * kSecondsBetweenRows);
        }
        if (index == currentIndex) {
            ShowProgress(league, next);
            StartRoutine(SnapScollAreaTo(content->Get<ui::Box>()));
        }
        // The timer stands once, between the last common row and the first seasonal one. If the
        // league at index 5 is the first seasonal one, row 4 adds the timer and sets the flag; row
        // 5 may also have a seasonal successor, but finds the flag set. The exchange must stay
        // last in the condition, or the first common row would use up the flag.
        if (next != nullptr && next->seasonal && !std::exchange(hasSeasonTimer, true)) AddSeasonTimer();
    });
}

// The copy is switched on whatever the state of its template. Callers get "Content" rather than
// the row, so their names are looked up below that.
Ref<SceneObject> LeaguesWindowLogic::AddRow(Ref<SceneObject> rowTemplate) const {
    const Ref<SceneObject> row = Instantiate(rowTemplate, elementsRoot);
    row->SetActive(true);
    return RowParts(row).Find("Content");
}

void LeaguesWindowLogic::AddSeasonTimer() const {
    const RowParts row(AddRow(separatorElementTemplate));
    row.SetText("SeasonEndsTimer", SeasonsManager::Instance()->GetCurrentSeasonEndTime());
}

void LeaguesWindowLogic::FillRewards(const RowParts& row, const LeagueSettings& league, int index) const {
    const bool isEntryLeague = index == 0;
    const int best =
        league.seasonal ? LeaguesManager::BestReachedSeasonalLeague() : LeaguesManager::BestReachedCommonLeague();
    // Common and seasonal leagues are measured against separate records. With a best common league
    // of 3, rows 1 to 3 show the reward as received, while row 4 shows it dimmed and locked. An
    // earned seasonal row keeps its reward in view, undimmed, because it is paid again at a later
    // season's end.
    const bool isEarned = best >= index;
    const bool isReceived = !isEntryLeague && isEarned && !league.seasonal;

    row.Show("RewardPromo", isEntryLeague);
    row.Show("RewardGroup", !isEntryLeague && !isReceived);
    row.Show("RewardReceived", isReceived);
    row.Show("LockIcon", !isEarned);
    DrawRewards(*row.Find("RewardGroup"), league.rewards);
    if (const Ref<ui::Group> amounts = row.Find("RewardGroupSub")->Get<ui::Group>()) {
        amounts->alpha = isEarned ? 1 : kUnearnedAlpha;
    }
}

// The stars mark the quarters of the way to the next league. The top league's all come with it.
const ui::Sprite& LeaguesWindowLogic::StarOf(int star, const LeagueSettings& league, const LeagueSettings* next) const {
    // Three stars split the way into four parts, the last of which ends at the next league. From
    // 100 to 250 a part is 37.5, and rounding up puts the stars at 138, 175 and 213, so a rating
    // of 180 lights two. Without a next league the part is 0 and all three thresholds equal the
    // league's own.
    const float quarter = next != nullptr ? static_cast<float>(next->elo - league.elo) / (kStarCount + 1) : 0;
    const int threshold = math::CeilToInt(static_cast<float>(star + 1) * quarter + static_cast<float>(league.elo));
    return PlayerRating() >= threshold ? unlockedStar : lockedStar;
}

void LeaguesWindowLogic::FillStars(const RowParts& row, const LeagueSettings& league,
                                   const LeagueSettings* next) const {
    for (int star = 0; star < kStarCount; ++star) {
        row.SetSprite(fmt::format("StarIcon{}", star), StarOf(star, league, next));
    }
}

void LeaguesWindowLogic::ShowProgress(const LeagueSettings& league, const LeagueSettings* next) const {
    leagueProgressCurrentLeagueIcon->sprite = league.icon;
    leagueProgressCurrentLeagueUnderlay->color = league.color;
    // The top league has no distance to measure; going on would read through a null pointer.
    if (next == nullptr) return;

    leagueProgressNextLeagueIcon->sprite = next->icon;
    leagueProgressNextLeagueUnderlay->color = next->color;
    // The player's league is the highest one reached, so the next threshold lies above the rating
    // and the divisor is positive. From 100 to 250, a rating of 180 fills 80 / 150, about 0.53.
    // The casts keep the division from being cut to 0.
    leagueProgressBar->fill =
        static_cast<float>(PlayerRating() - league.elo) / static_cast<float>(next->elo - league.elo);
    leagueProgressFirstStar->sprite = StarOf(0, league, next);
    leagueProgressSecondStar->sprite = StarOf(1, league, next);
    leagueProgressThirdStar->sprite = StarOf(2, league, next);
}

Routine LeaguesWindowLogic::SnapScollAreaTo(Ref<ui::Box> target) {
    co_await NextFrame();
    // Another rebuild may have destroyed the row during the wait.
    if (target) {
        const ui::Box& area = *scrollRect->Get<ui::Box>();
        // The offset is cleared before measuring, so that the row's position does not include an
        // earlier scroll. Both points are taken in the scroll view's own space: a view at 400 and
        // a row at 1000 give an offset of -600, which brings the row to the view.
        contentTransform->at.offset = {0, 0};
        const Vec2 view = area.ScreenToLocal(viewTransform->ScreenPosition());
        contentTransform->at.offset.x = view.x - area.ScreenToLocal(target->ScreenPosition()).x;
    }

    // A row near an end cannot reach the middle: the view is given a moment to settle, and then held there.
    for (const ui::ScrollLimit limit : {ui::ScrollLimit::Elastic, ui::ScrollLimit::Clamped}) {
        scrollRect->limit = limit;
        co_await NextFrame();
        co_await NextFrame();
    }
    // Drops the speed left over from settling, which could carry the content on.
    scrollRect->velocity = {0, 0};
}

}  // namespace vantorra
