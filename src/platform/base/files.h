#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/list.h"

namespace vantorra::files {

enum class Access { Everyone, UserOnly };

// The hand-written content and what the baker made of its recipes. Both lie beside the programs' folder.
std::string ContentFolder();
std::string BakedFolder();

// Where this player's settings store, log and caches live.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

bool Exists(const std::string& path);
std::optional<std::string> Read(const std::string& path);
// Makes the folders on the way and replaces the file whole or not at all.
bool Write(const std::string& path, std::string_view bytes, Access access = Access::Everyone);
bool Remove(const std::string& path);
// The files below `folder` that end in `ending`, relative to it and sorted.
List<std::string> Below(const std::string& folder, std::string_view ending);

}  // namespace vantorra::files
