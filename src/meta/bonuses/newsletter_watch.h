#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class BonusesUI;

// Asks the server, for as long as the bonuses window is open, whether the player has subscribed on the newsletter's
// page, and then has that bonus paid.
class NewsletterWatch : public Component {
public:
    Ref<BonusesUI> window;

    // What the newsletter knows this installation by. It gives away neither the player GUID nor the leaderboard's id.
    static std::string ReaderId();

    static void Describe(Type<NewsletterWatch>& type);

private:
    void OnEnable() override { StartRoutine(Watch()); }
    Routine Watch();
};

}  // namespace vantorra
