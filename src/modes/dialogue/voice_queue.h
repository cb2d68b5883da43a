#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

namespace vantorra {

inline constexpr float kVoicePollPeriod = 0.1F;

// Gives the component's object an audio source, and moves a free-standing one to the listener.
Ref<AudioSource> SetUpVoice(Component& speaker);

// Voice clips that wait their turn. An Item has a `SpeechClip` and an `IsProcessed` flag.
template <class Item>
class VoiceQueue {
public:
    const List<std::shared_ptr<Item>>& Items() const { return _items; }
    const std::shared_ptr<Item>& Current() const { return _current; }

    void Add(Item item) { _items.Add(std::make_shared<Item>(std::move(item))); }

    template <class Test>
    bool Has(Test test) const {
        return std::any_of(_items.begin(), _items.end(), [&](const auto& item) { return test(*item); });
    }

    bool HasClip(const Asset<Sound>& clip) const {
        return Has([&](const Item& item) { return item.SpeechClip == clip; });
    }

    // The item whose turn has come plays on all the same.
    template <class Test>
    void RemoveIf(Test test) {
        _items.RemoveIf([&](const auto& item) { return test(*item); });
    }

    // One poll either chooses the next item or finds that the chosen one may begin; then it answers true.
    bool Poll(bool isVoiceBusy) {
        const auto hasClip = [](const auto& item) { return bool(item->SpeechClip); };
        const auto mute = std::find_if_not(_items.begin(), _items.end(), hasClip);
        if (mute != _items.end()) _items.erase(mute);

        if (_current) return !isVoiceBusy && !_current->IsProcessed;
        const auto next = std::find_if(_items.begin(), _items.end(), hasClip);
        if (next != _items.end()) _current = *next;
        return false;
    }

    void DropCurrent() {
        _items.Remove(_current);
        _current.reset();
    }

private:
    List<std::shared_ptr<Item>> _items;
    std::shared_ptr<Item> _current;
};

}  // namespace vantorra
