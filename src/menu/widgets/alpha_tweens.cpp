/*
 * Moves an alpha value between From and To and writes it to a text, an image or a group. A
 * subclass picks its target in OnStart, calls Reset to go to the start, and feeds Step from
 * OnFrame with its own clock. Step moves the value and Arrive decides what happens at the end,
 * with TurnRound left to the subclass.
 */
#include "menu/widgets/alpha_tweens.h"

#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr float kArrivalDistance = 0.05F;

}  // namespace

void AlphaTween::Describe(Type<AlphaTween>& type) {
    DESCRIBE_FIELDS(TweenTarget, Style, From, To, Speed, DefaultColor, PingPongIterationMax);
}

void AlphaTween::ChooseGraphic() {
    curImage = Get<ui::Image>();
    currentText = Get<ui::Text>();
    if (currentText) {
        TweenTarget = TweenTargetType::Text;
        DefaultColor = currentText->color;
    } else if (curImage) {
        TweenTarget = TweenTargetType::Image;
        DefaultColor = curImage->color;
    }
}

// A target that has not been found yet is skipped, so Reset may run before ChooseGraphic.
void AlphaTween::SetCurrentValue(float value) {
    curValue = value;
    if (TweenTarget == TweenTargetType::Image && curImage) curImage->color = DefaultColor.WithAlpha(value);
    if (TweenTarget == TweenTargetType::Text && currentText) currentText->color = DefaultColor.WithAlpha(value);
    if (TweenTarget == TweenTargetType::CanvasGroup && currentCanvasGroup) currentCanvasGroup->alpha = value;
}

void AlphaTween::Step(float frameTime) {
    if (IsCompleted) return;
    if (Style == TweenStyle::Sin) {
        SetCurrentValue(From + (From - To) / 2 * std::sin(Speed * time::Now()));
        return;
    }
    // Speed is alpha per second: at 0.3, going from 1 to 0 takes about 3.3 seconds. Once simply
    // rests at To, without arriving or setting IsCompleted.
    SetCurrentValue(math::MoveTowards(curValue, To, Speed * frameTime));
    if (Style != TweenStyle::Once && std::abs(curValue - To) < kArrivalDistance) Arrive();
}

void AlphaTween::Arrive() {
    if (Style == TweenStyle::PinPong) {
        TurnRound();
    } else {
        SetCurrentValue(From);
    }
    // PinPong3 jumps back to From on each arrival; with a maximum of 10, the tenth one sets the
    // alpha to 1 and destroys the tween.
    if (Style != TweenStyle::Loop) ++CurrentPingPongIterations;
    if (Style != TweenStyle::PinPong3 || CurrentPingPongIterations < PingPongIterationMax) return;

    SetCurrentValue(1);
    IsCompleted = true;
    Destroy(this);
}

REGISTER_COMPONENT(UIAnimationAlpha);

void UIAnimationAlpha::Describe(Type<UIAnimationAlpha>& type) {
    type.Base<AlphaTween>();
    DESCRIBE_FIELDS(Delay);
    DESCRIBE_OPERATIONS(Reset);
}

void UIAnimationAlpha::OnStart() {
    currentCanvasGroup = Get<ui::Group>();
    if (currentCanvasGroup) TweenTarget = TweenTargetType::CanvasGroup;
    ChooseGraphic();
    Reset();
}

// TurnRound swaps From and To, so the first call saves them and each call restores them; otherwise
// a reset on the way back would start from the wrong end. Values assigned to From or To after the
// first call are therefore lost at the next reset.
void UIAnimationAlpha::Reset() {
    if (!std::exchange(resetValuesSaved, true)) {
        baseFrom = From;
        baseTo = To;
    }
    From = baseFrom;
    To = baseTo;
    SetCurrentValue(From);
    IsCompleted = false;
    NextDelay = time::Now() + Delay;
}

void UIAnimationAlpha::OnFrame() {
    if (time::Now() >= NextDelay) Step(time::RealDelta());
}

REGISTER_COMPONENT(TweenAlpha_StandartGUI);

void TweenAlpha_StandartGUI::Describe(Type<TweenAlpha_StandartGUI>& type) {
    type.Base<AlphaTween>();
    DESCRIBE_OPERATIONS(Reset);
}

void TweenAlpha_StandartGUI::OnStart() {
    ChooseGraphic();
    Reset();
}

void TweenAlpha_StandartGUI::Reset() {
    SetCurrentValue(From);
    IsCompleted = false;
}

void TweenAlpha_StandartGUI::OnFrame() {
    Step(time::Delta());
}

}  // namespace vantorra
