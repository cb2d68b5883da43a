#pragma once

#include <functional>
#include <string>
#include <string_view>

// The platform's store. It lists the prices of tables/products.yaml and asks for confirmation, but takes no money.
namespace vantorra::device {

// The empty text for an unknown product.
std::string PriceText(std::string_view product);
// Shows the confirmation sheet. `done` hears whether the product is to be granted.
void Purchase(const std::string& product, std::function<void(bool granted)> done);

}  // namespace vantorra::device
