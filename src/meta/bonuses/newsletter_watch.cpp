/*
 * Polls the server until it confirms the subscription, then has the window pay the bonus and
 * stops. A failed request counts like any other answer: it is asked again after the pause.
 */
#include "meta/bonuses/newsletter_watch.h"

#include "meta/bonuses/bonuses_ui.h"
#include "platform/scene/type.h"
#include "platform/web/request.h"
#include "protocol/encoding.h"
#include "protocol/web.h"
#include "services/back_end/web_database.h"

namespace vantorra {
namespace {

constexpr float kSecondsBetweenQuestions = 3;

}  // namespace

REGISTER_COMPONENT(NewsletterWatch);

void NewsletterWatch::Describe(Type<NewsletterWatch>& type) {
    DESCRIBE_FIELDS(window);
}

std::string NewsletterWatch::ReaderId() {
    // The same GUID gives the same id each time, and the prefix makes it differ from a plain hash
    // of the GUID.
    return protocol::Sha256Hex("newsletter:" + WebDatabase::PlayerGUID());
}

Routine NewsletterWatch::Watch() {
    while (window->mailSubscribe.Enabled()) {
        const web::Request status = web::Get(fmt::format("{}?reader={}", protocol::kSubscriptionPath, ReaderId()));
        co_await status;
        if (!status.Failed() && status.Body() == protocol::kSubscribedReply) {
            window->RewardSubscriber();
            co_return;
        }
        co_await Seconds(kSecondsBetweenQuestions);
    }
}

}  // namespace vantorra
