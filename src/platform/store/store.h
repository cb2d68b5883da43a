#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/list.h"

// The player's settings store: integers, floats and texts under text keys. Nobody flushes it: all of a frame's changes
// are committed as one transaction when the frame ends. A key of another kind reads as the fallback.
namespace vantorra::store {

bool Has(std::string_view key);
void Remove(std::string_view key);
void RemoveAll();
List<std::string> Keys();

int GetInt(std::string_view key, int fallback = 0);
std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetText(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetLong(std::string_view key, std::int64_t value);
void SetFloat(std::string_view key, float value);
void SetText(std::string_view key, std::string_view value);

}  // namespace vantorra::store
