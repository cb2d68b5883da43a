#pragma once

#include <functional>
#include <string>

#include "platform/web/request.h"

// What the device services share among themselves.
namespace vantorra::device {

void OnNextFrame(std::function<void()> call);
void WhenDone(web::Request request, std::function<void(const web::Request&)> call);

const std::string& ServerName();

}  // namespace vantorra::device
