#pragma once

#include <string>
#include <string_view>

// The web page that hosts the game under `--device web`. It is content/page/page.js, run in a script engine of its own.
// The setting "page.network" (vk, odk, mm or fb) says whose page it is. The page answers by messages to named objects.
namespace vantorra::device::page {

bool Exists();
// Does nothing on the other devices. An error in the script is logged.
void Evaluate(const std::string& script);
// What to write between quotes of either kind so that a script reads `text`.
std::string Escape(std::string_view text);

}  // namespace vantorra::device::page
