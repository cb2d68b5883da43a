/*
 * Reads prices from the products table and asks the player to confirm a purchase on a sheet. The
 * answer travels from the sheet through OnNextFrame to the caller's `done`.
 */
#include "platform/device/store_front.h"

#include "platform/content/library.h"
#include "platform/device/pending.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra::device {
namespace {

// Asks the player to confirm one purchase. Going away unanswered, as with its scene, declines it.
class PurchaseSheet : public Component {
public:
    Ref<ui::Text> product;
    Ref<ui::Text> price;
    std::function<void(bool)> done;

    void Answer(bool granted) {
        // Taking `done` out leaves it empty, so the Answer(false) from OnDestroy cannot overturn a
        // purchase already granted.
        if (done) OnNextFrame([done = std::exchange(done, {}), granted] { done(granted); });
        Destroy(Object());
    }

    static void Describe(Type<PurchaseSheet>& type) {
        DESCRIBE_FIELDS(product, price);
        DESCRIBE_OPERATIONS(Answer);
    }

private:
    void OnDestroy() override { Answer(false); }
};

REGISTER_COMPONENT(PurchaseSheet);

}  // namespace

std::string PriceText(std::string_view product) {
    const content::Node& entry = content::Table("products")[product];
    return entry ? entry["price"].Text() : std::string();
}

void Purchase(const std::string& product, std::function<void(bool)> done) {
    const content::Node& entry = content::Table("products")[product];
    if (!entry) log::Fault(fmt::format("the store has no product \"{}\"", product));
    // One sheet is open at a time: a second purchase meanwhile is declined, and the first keeps
    // its `done`. An unknown product is declined in the same way.
    if (!entry || Find<PurchaseSheet>()) return OnNextFrame([done = std::move(done)] { done(false); });

    const Ref<PurchaseSheet> sheet = Instantiate(content::FindTemplate("device/PurchaseSheet"))->Get<PurchaseSheet>();
    sheet->product->SetText(text::Translate(entry["term"].Text()));
    sheet->price->SetText(PriceText(product));
    sheet->done = std::move(done);
}

}  // namespace vantorra::device
